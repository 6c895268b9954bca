// What the graphics, forms and dialogs modules register, in order, compared with golden lists
// under tests/data/bindings/registrations (the format of the other modules' lists: constants
// with their values, enumerations and sets with the value of every name, classes with their
// ancestors and the members they add, global functions with their categories).
#include "BindingTestUtil.h"

#include "TypInfo.h"
#include "od_idialogsrtti.h"
#include "od_iformsrtti.h"
#include "od_igraphicsrtti.h"
#include "od_isysrtti.h"

#include <algorithm>

namespace {

// Logs what a module registers while Recording is set and passes each call on to the real script,
// so that later registrations find the earlier ones. Members are not logged as they arrive;
// LogMembers reads them from the collected classes at the end.
class TRecordingScript : public TodScript
{
public:
    void AddType(const QString &TypeName, TodVarType ParentType) override
    {
        Log(QStringLiteral("type %1 %2").arg(TypeName).arg(static_cast<int>(ParentType)));
        TodScript::AddType(TypeName, ParentType);
    }
    void AddConst(const QString &Name, const QString &Typ, const Variant &Value) override
    {
        Log(QStringLiteral("const %1: %2 = %3").arg(Name, Typ, Value.AsString()));
        TodScript::AddConst(Name, Typ, Value);
    }
    void AddEnum(const QString &Typ, const QString &Names) override
    {
        // Registered before logging, the other way round from AddConst, because LogEnum looks
        // every name up in the script to read its value.
        TodScript::AddEnum(Typ, Names);
        LogEnum(QStringLiteral("enum"), Typ, Names);
    }
    void AddEnumSet(const QString &Typ, const QString &Names) override
    {
        TodScript::AddEnumSet(Typ, Names);
        LogEnum(QStringLiteral("set"), Typ, Names);
    }
    void AddMethod(const QString &Syntax, const TodCallMethodNewEvent &CallEvent, const QString &Category,
                   const QString &Description) override
    {
        Log(QStringLiteral("global %1 [%2]").arg(Syntax, Category));
        TodScript::AddMethod(Syntax, CallEvent, Category, Description);
    }
    void AddObject(const QString &Name, TPersistent *Obj) override
    {
        Log(QStringLiteral("object %1").arg(Name));
        TodScript::AddObject(Name, Obj);
    }
    TodClassVariable *AddClass(const TClassInfo *AClass, const QString &Ancestor) override
    {
        // The base call comes first since its result is logged too: null adds " known" to the
        // line, and such a class is not collected for LogMembers.
        TodClassVariable *Result = TodScript::AddClass(AClass, Ancestor);
        if (Result != nullptr && Recording)
            Classes.push_back(Result);
        Log(QStringLiteral("class %1(%2)%3").arg(AClass->ClassName(), Ancestor, Result == nullptr ? QStringLiteral(" known") : QString()));
        return Result;
    }

    void LogMembers()
    {
        for (TodClassVariable *Class : Classes) {
            // The search is repeated for each class because earlier inserts shift the lines. With
            // the class line at index 4, At is 5 and three members land at 5, 6 and 7. A line
            // ending in " known" is a different string and does not match.
            const qsizetype At = Lines.indexOf(QStringLiteral("class %1(%2)").arg(Class->Name(), Class->Ancestor())) + 1;
            QStringList Members;
            for (int i = 0; i < Class->MembersCount(); ++i) {
                TodCustomHelper *M = Class->Members(i);
                // Published properties are left out of the list; a member that is no property
                // stays in, as the cast gives null.
                if (auto *P = dynamic_cast<TodPropertyHelper *>(M); P != nullptr && P->IsPublished())
                    continue;
                QString Line = QStringLiteral("  ") + M->MemberText();
                if (dynamic_cast<TodEventHelper *>(M) == nullptr)
                    Line += M->IsReadOnly() ? QStringLiteral(" R") : QStringLiteral(" RW");
                if (Class->DefProperty() == M)
                    Line += QStringLiteral(" default");
                Members << Line;
            }
            // Adding i keeps the members in their own order; inserting them all at At would
            // reverse them.
            for (qsizetype i = 0; i < Members.size(); ++i)
                Lines.insert(At + i, Members.at(i));
        }
    }

    bool Recording = false;
    QStringList Lines;
    std::vector<TodClassVariable *> Classes;

private:
    void Log(const QString &Line)
    {
        if (Recording)
            Lines << Line;
    }
    void LogEnum(const QString &Kind, const QString &Typ, const QString &Names)
    {
        if (!Recording)
            return;
        QStringList Values;
        for (QString Name : Names.split(QLatin1Char(','))) {
            // A blank after a comma must go before the lookup. For example, "A, B" with values 0
            // and 1 is logged as "A=0, B=1".
            Name = Name.trimmed();
            Values << Name + QLatin1Char('=') + Find(Name)->ReadValue().AsString();
        }
        Lines << QStringLiteral("%1 %2: %3").arg(Kind, Typ, Values.join(QStringLiteral(", ")));
    }
};

// The registrations of Module, made after the modules before it in the list.
QStringList Registrations(TodRTTIModuleClass Module)
{
    TRecordingScript Script;
    const std::vector<TodRTTIModuleClass> Modules = *ScriptRttiModules();
    Script.SetAddedBy(odBindingItems);
    for (TodRTTIModuleClass Make : Modules) {
        // The earlier modules are made too, unrecorded, because this one may name their classes
        // and types. Making a module is what registers, so the flag is set before Make is called.
        // A module that is not in the list gives an empty result.
        Script.Recording = Make == Module;
        Script.Add(QString(), Make(&Script));
        if (Make == Module)
            break;
    }
    Script.Recording = false;
    Script.LogMembers();
    return Script.Lines;
}

} // namespace

TEST(od_controlModules, GraphicsFormsAndDialogsFollowEachOtherInTheList)
{
    const std::vector<TodRTTIModuleClass> List = *ScriptRttiModules();
    const auto At = [&](TodRTTIModuleClass Module) { return std::find(List.begin(), List.end(), Module) - List.begin(); };
    const auto Graphics = At(&CreateRTTIModule<od_igraphicsrtti::TFunctions>);
    const auto Forms = At(&CreateRTTIModule<od_iformsrtti::TFunctions>);
    const auto Dialogs = At(&CreateRTTIModule<od_idialogsrtti::TFunctions>);
    // A module that is not in the list gets the list's size as its position. Dialogs below that
    // size, with the two order checks further down, proves that all three are present.
    ASSERT_LT(Dialogs, std::ptrdiff_t(List.size()));
    EXPECT_EQ(List.front(), &CreateRTTIModule<TodSysFunctions>);
    EXPECT_LT(Graphics, Forms);
    EXPECT_LT(Forms, Dialogs);
}

TEST(od_controlModules, EachModuleRegistersTheGoldenList)
{
    const std::pair<const char *, TodRTTIModuleClass> Modules[] = {
        {"od_igraphicsrtti", &CreateRTTIModule<od_igraphicsrtti::TFunctions>},
        {"od_iformsrtti", &CreateRTTIModule<od_iformsrtti::TFunctions>},
        {"od_idialogsrtti", &CreateRTTIModule<od_idialogsrtti::TFunctions>},
    };
    for (const auto &[Name, Module] : Modules) {
        const QStringList Got = Registrations(Module);
        const QString Path = qvxtest::TestDataPath(QStringLiteral("bindings/registrations/%1.txt").arg(QLatin1String(Name)));
        // With this variable set the test rewrites the golden files and compares nothing, so a
        // pass then says nothing about the registrations.
        if (qEnvironmentVariableIsSet("QVX_WRITE_GOLDEN")) {
            QFile File(Path);
            ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
            File.write((Got.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            continue;
        }
        // The newline written at the end of the file is dropped again by SourceLines. A missing
        // file reads as an empty list, so it fails against any registrations.
        EXPECT_EQ(Got, bindtest::SourceLines(bindtest::ReadText(Path))) << Name;
    }
}
