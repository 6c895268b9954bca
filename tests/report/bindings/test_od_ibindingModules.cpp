// The module list after start-up and what each module registers. Each module's registrations
// are recorded as they happen (the registration operations of a script are virtual) and
// compared with a golden list under tests/data/bindings/registrations: constants with their
// values, enumerations and sets with the value of every name, classes with their ancestors and
// the members they add (declaration, read-only or writable, default), global functions with
// their categories.
#include "BindingTestUtil.h"

#include "od_ibindingModule.h"
#include "od_ibindingsStartup.h"
#include "od_iclassesrtti.h"
#include "od_idbrtti.h"
#include "od_idialogsrtti.h"
#include "od_iformsrtti.h"
#include "od_igraphicsrtti.h"
#include "od_iinirtti.h"
#include "od_isysrtti.h"
#include "qvxClassRTTI.h"
#include "qvxCustomDBRTTI.h"

#include "List.h"
#include "StringList.h"

#include <QFile>

#include <span>
#include <utility>
#include <vector>

namespace {

// A script that writes down what is registered while Recording is set.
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
        TodClassVariable *Result = TodScript::AddClass(AClass, Ancestor);
        if (Result != nullptr && Recording)
            Classes.push_back(Result);
        Log(QStringLiteral("class %1(%2)%3").arg(AClass->ClassName(), Ancestor, Result == nullptr ? QStringLiteral(" known") : QString()));
        return Result;
    }

    // The members each class got, appended under its line once the module is made.
    void LogMembers()
    {
        for (TodClassVariable *Class : Classes) {
            const qsizetype At = Lines.indexOf(QStringLiteral("class %1(%2)").arg(Class->Name(), Class->Ancestor())) + 1;
            QStringList Members;
            for (int i = 0; i < Class->MembersCount(); ++i) {
                TodCustomHelper *M = Class->Members(i);
                if (auto *P = dynamic_cast<TodPropertyHelper *>(M); P != nullptr && P->IsPublished())
                    continue;
                QString Line = QStringLiteral("  ") + M->MemberText();
                if (dynamic_cast<TodEventHelper *>(M) == nullptr)
                    Line += M->IsReadOnly() ? QStringLiteral(" R") : QStringLiteral(" RW");
                if (Class->DefProperty() == M)
                    Line += QStringLiteral(" default");
                Members << Line;
            }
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

// The program's modules, in the order of their places, with the name of their golden list.
const std::pair<const char *, TodRTTIModuleClass> ProgramModules[] = {
    {"od_isysrtti", &CreateRTTIModule<TodSysFunctions>},
    {"od_iclassesrtti", &CreateRTTIModule<od_iclassesrtti::TFunctions>},
    {"od_igraphicsrtti", &CreateRTTIModule<od_igraphicsrtti::TFunctions>},
    {"od_iformsrtti", &CreateRTTIModule<od_iformsrtti::TFunctions>},
    {"qvxClassRTTI", &CreateRTTIModule<qvxClassRTTI::TFunctions>},
    {"od_idialogsrtti", &CreateRTTIModule<od_idialogsrtti::TFunctions>},
    {"od_iinirtti", &CreateRTTIModule<od_iinirtti::TFunctions>},
    {"od_idbrtti", &CreateRTTIModule<od_idbrtti::TFunctions>},
    {"qvxCustomDBRTTI", &CreateRTTIModule<qvxCustomDBRTTI::TFunctions>},
};

TEST(od_ibindingModules, StartUpLeavesTheModulesInTheirPlaces)
{
    std::vector<TodRTTIModuleClass> Expected;
    for (const auto &Entry : ProgramModules)
        Expected.push_back(Entry.second);
    EXPECT_EQ(*ScriptRttiModules(), Expected);
    std::vector<int> Places;
    for (TodRTTIModuleClass Module : *ScriptRttiModules())
        Places.push_back(BindingModulePosition(Module));
    EXPECT_EQ(Places, (std::vector<int>{mpSystem, mpClasses, mpGraphics, mpForms, mpReport, mpDialogs, mpIni, mpData, mpReportData}));
    EXPECT_EQ(Places, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 13, 14}));
}

namespace {

class TLateModule : public TodRTTIModule
{
public:
    using TodRTTIModule::TodRTTIModule;
};
class TLateModule2 : public TodRTTIModule
{
public:
    using TodRTTIModule::TodRTTIModule;
};

} // namespace

TEST(od_ibindingModules, AUnitThatStartsLateLandsInItsPlace)
{
    // An empty chart slot (12) is filled after the others started, and a second unit takes the
    // graphics place (3): it comes after the unit already there, before the forms.
    RegisterBindingModule(mpChart, &CreateRTTIModule<TLateModule2>);
    RegisterBindingModule(mpGraphics, &CreateRTTIModule<TLateModule>);
    const std::vector<TodRTTIModuleClass> List = *ScriptRttiModules();
    ASSERT_EQ(List.size(), std::size(ProgramModules) + 2);
    EXPECT_EQ(List[2], &CreateRTTIModule<od_igraphicsrtti::TFunctions>);
    EXPECT_EQ(List[3], &CreateRTTIModule<TLateModule>);
    EXPECT_EQ(List[4], &CreateRTTIModule<od_iformsrtti::TFunctions>);
    EXPECT_EQ(List[7], &CreateRTTIModule<od_iinirtti::TFunctions>);
    EXPECT_EQ(List[8], &CreateRTTIModule<TLateModule2>);
    EXPECT_EQ(List[9], &CreateRTTIModule<od_idbrtti::TFunctions>);
    EXPECT_EQ(BindingModulePosition(&CreateRTTIModule<TLateModule>), mpGraphics);
    UnregisterBindingModule(&CreateRTTIModule<TLateModule>);
    UnregisterBindingModule(&CreateRTTIModule<TLateModule2>);
    EXPECT_EQ(ScriptRttiModules()->size(), std::size(ProgramModules));
    EXPECT_EQ(BindingModulePosition(&CreateRTTIModule<TLateModule>), 0);
}

TEST(od_ibindingModules, EachModuleRegistersTheGoldenList)
{
    // The built-in types and functions have their own tests.
    for (const auto &[Name, Module] : std::span(ProgramModules).subspan(1)) {
        const QStringList Got = Registrations(Module);
        const QString Path = qvxtest::TestDataPath(QStringLiteral("bindings/registrations/%1.txt").arg(QLatin1String(Name)));
        if (qEnvironmentVariableIsSet("QVX_WRITE_GOLDEN")) {
            QFile File(Path);
            ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
            File.write((Got.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            continue;
        }
        EXPECT_EQ(Got, bindtest::SourceLines(bindtest::ReadText(Path))) << Name;
    }
}

TEST(od_ibindingModules, WideStringsOnlyOnTopOfTheBasicClasses)
{
    for (const bool WithClasses : {false, true}) {
        TodScript Script;
        Script.SetAddedBy(odBindingItems);
        Script.Add(QString(), CreateRTTIModule<TodSysFunctions>(&Script));
        if (WithClasses)
            Script.Add(QString(), CreateRTTIModule<od_iclassesrtti::TFunctions>(&Script));
        Script.Add(QString(), CreateRTTIModule<qvxClassRTTI::TFunctions>(&Script));
        EXPECT_EQ(Script.FindClass(QStringLiteral("TWideStrings")) != nullptr, WithClasses);
        // The report classes register either way; their ancestors are only names until known.
        EXPECT_NE(Script.FindClass(QStringLiteral("TqvxReport")), nullptr);
    }
}

TEST(od_ibindingModules, TheDirectHandlersFindTheMemberByClassAndName)
{
    bindtest::BoundScript Host;
    // The module of the basic classes, as the engine would call it for a string list.
    od_iclassesrtti::TFunctions *Module = nullptr;
    for (int i = 0; i < Host.Script.Count() && Module == nullptr; ++i)
        Module = dynamic_cast<od_iclassesrtti::TFunctions *>(Host.Script.Objects(i));
    ASSERT_NE(Module, nullptr);
    TStringList List;
    List.Add(QStringLiteral("a"));
    EXPECT_EQ(Module->HandlePropertyGet(&List, &TStrings::StaticClassInfo(), QStringLiteral("COUNT")).AsInteger(), 1);
    Module->HandlePropertySet(&List, &TStrings::StaticClassInfo(), QStringLiteral("TEXT"), Variant(QStringLiteral("x\r\ny")));
    EXPECT_EQ(List.Count(), 2);
    // A name the class did not register, or a class that registered nothing, answers 0.
    EXPECT_EQ(Module->HandlePropertyGet(&List, &TStringList::StaticClassInfo(), QStringLiteral("COUNT")).AsInteger(), 0);
    EXPECT_EQ(Module->HandlePropertyGet(&List, &TStrings::StaticClassInfo(), QStringLiteral("NOSUCH")).AsInteger(), 0);
    // A wrong instance is refused like any other.
    TList Other;
    EXPECT_THROW(Module->HandlePropertyGet(&Other, &TStrings::StaticClassInfo(), QStringLiteral("COUNT")), EodBindingError);
}
