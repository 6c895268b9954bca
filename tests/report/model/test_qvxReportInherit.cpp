// Parent templates: a child loads equal to the flat template it stands for and writes only its
// differences; missing parents and cycles are errors, never a hang; InheritFromTemplate merges a
// report into a template in each mode, keeping the parent's script as comments.
#include "qvxReportTestUtil.h"

#include "ScriptedDialogs.h"
#include "od_iinterpreter.h"
#include "qvxClass_datasets.h"
#include "qvxClass_pages.h"
#include "qvxClass_shapes.h"
#include "qvxInheritError.h"
#include "qvxUtils.h"
#include "qvxVariables.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qvxtest;

namespace {

class ReportInheritTest : public ::testing::Test
{
protected:
    ScopedReportFactories FFactories;
    QTemporaryDir FDir;

    QString Path(const QString &Name) const { return FDir.filePath(Name); }
    // The XML declaration and Body, as Name in the temporary folder.
    void WriteTemplate(const QString &Name, const QByteArray &Body) const
    {
        WriteBytes(Path(Name), "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n" + Body);
    }
    // A template of a few shapes and variables, saved as Name in the temporary folder.
    QString SaveParent(const QString &Name, const QStringList &Shapes, const QStringList &Variables = {},
                       const QString &Language = QStringLiteral("RuvereRuvizu"), const QStringList &Script = {})
    {
        auto parent = NewSilentReport();
        Extended left = 0;
        for (const QString &shape : Shapes) {
            auto *s = NewComponent<TqvxShapeView>(parent.get());
            s->SetName(shape);
            s->SetBounds(left, 10, 20, 20);
            left += 30;
        }
        for (const QString &variable : Variables)
            parent->Variables()->SetVariable(variable, Variant(QStringLiteral("'parent'")));
        parent->SetScriptLanguage(Language);
        if (!Script.isEmpty())
            parent->SetScriptText(Script);
        const QString path = Path(Name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        parent->SaveToFile(path);
        return path;
    }
    // The objects but the data page every loaded report has (its own objects are listed).
    static QStringList Names(const TqvxReport &Report)
    {
        QStringList names;
        for (const TqvxComponent *c : Report.AllObjects())
            if (!dynamic_cast<const TqvxDataPage *>(c))
                names.append(c->Name() + (c->IsAncestor() ? QStringLiteral("*") : QString()));
        return names;
    }
};

} // namespace

TEST_F(ReportInheritTest, ChildLoadsEqualToTheFlatTemplate)
{
    auto child = NewSilentReport();
    ASSERT_TRUE(child->LoadFromFile(TemplateDir() + QStringLiteral("/inherit/sub/child.qv3")));
    auto flat = NewSilentReport();
    ASSERT_TRUE(flat->LoadFromFile(TemplateDir() + QStringLiteral("/inherit/flat.qv3")));
    EXPECT_TRUE(child->Errors().isEmpty()) << child->Errors().join(u'|').toStdString();
    ASSERT_EQ(child->AllObjects().size(), flat->AllObjects().size());
    for (TqvxComponent *expected : flat->AllObjects()) {
        SCOPED_TRACE(expected->Name().toStdString());
        TqvxComponent *actual = child->FindObject(expected->Name());
        ASSERT_NE(actual, nullptr);
        EXPECT_EQ(actual->ClassName(), expected->ClassName());
        EXPECT_EQ(actual->AllDiff(expected), expected->AllDiff(expected));
        EXPECT_EQ(expected->AllDiff(actual), actual->AllDiff(actual));
    }
    EXPECT_EQ(child->ScriptText(), flat->ScriptText());
    ASSERT_EQ(child->Variables()->Count(), flat->Variables()->Count());
    for (int i = 0; i < flat->Variables()->Count(); ++i) {
        EXPECT_EQ(child->Variables()->Items(i)->Name(), flat->Variables()->Items(i)->Name());
        EXPECT_EQ(child->Variables()->Items(i)->Value().AsString(), flat->Variables()->Items(i)->Value().AsString());
    }
    // The parent's objects are marked, the child's own are not.
    EXPECT_EQ(Names(*child), (QStringList{QStringLiteral("Shape1*"), QStringLiteral("Shape2*"), QStringLiteral("Line1*"),
                                          QStringLiteral("Shape3")}));
    ASSERT_NE(child->ParentReportObject(), nullptr);
    EXPECT_EQ(child->ParentReport(), QStringLiteral("..\\base.qv3"));
}

TEST_F(ReportInheritTest, SavedChildHoldsOnlyItsDifferences)
{
    auto child = NewSilentReport();
    ASSERT_TRUE(child->LoadFromFile(TemplateDir() + QStringLiteral("/inherit/sub/child.qv3")));
    child->FindObject(QStringLiteral("Shape2"))->SetTop(77);
    const QByteArray saved = SaveToBytes(*child);
    EXPECT_TRUE(saved.contains("<inherited Name=\"Shape2\" Top=\"77\"/>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<inherited Name=\"Shape1\" Left=\"15\"/>"));
    EXPECT_TRUE(saved.contains("<inherited Name=\"Line1\"/>"));
    EXPECT_TRUE(saved.contains("<TqvxShapeView Name=\"Shape3\""));
    // Nothing of the parent's root that the child did not change.
    EXPECT_FALSE(saved.contains("ScriptText"));
    EXPECT_FALSE(saved.contains(" Name=\"Shared\""));
    EXPECT_TRUE(saved.contains("InheritedName=\"Shared\" Value=\"2\""));
}

TEST_F(ReportInheritTest, ObjectsOfTheParentCannotBeRenamed)
{
    auto child = NewSilentReport();
    ASSERT_TRUE(child->LoadFromFile(TemplateDir() + QStringLiteral("/inherit/sub/child.qv3")));
    // Nor left without a name, by which the next load finds them in the parent.
    for (const QString &name : {QStringLiteral("Other"), QString()}) {
        try {
            child->FindObject(QStringLiteral("Shape1"))->SetName(name);
            ADD_FAILURE() << "renamed to " << name.toStdString();
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), qvxResourceText(QStringLiteral("clCantRen")).replace(QLatin1String("%s"), QStringLiteral("Shape1")));
        }
    }
    // The child's own objects can.
    child->FindObject(QStringLiteral("Shape3"))->SetName(QStringLiteral("Mine"));
    EXPECT_NE(child->FindObject(QStringLiteral("Mine")), nullptr);
}

TEST_F(ReportInheritTest, AMissingParentIsAnErrorAndTheReferenceIsKept)
{
    auto child = NewSilentReport();
    ASSERT_TRUE(child->LoadFromFile(TemplateDir() + QStringLiteral("/missingparent.qv3")));
    EXPECT_EQ(child->Errors(), QStringList{QStringLiteral("Parent template \"nothere.qv3\" not found")});
    EXPECT_NE(child->FindObject(QStringLiteral("Own1")), nullptr);
    EXPECT_EQ(child->ParentReportObject(), nullptr);
    EXPECT_TRUE(SaveToBytes(*child).contains("ParentReport=\"nothere.qv3\""));

    // Set by code on a report with content: the content stays.
    auto report = NewSilentReport();
    NewComponent<TqvxShapeView>(report.get())->SetName(QStringLiteral("Kept"));
    report->SetParentReport(Path(QStringLiteral("absent.qv3")));
    EXPECT_NE(report->FindObject(QStringLiteral("Kept")), nullptr);
    EXPECT_EQ(report->Errors().size(), 1);
}

TEST_F(ReportInheritTest, CyclesStopWithAnError)
{
    struct Case
    {
        const char *Name;
        std::vector<std::pair<const char *, const char *>> Files; // name, parent
        const char *Loaded;
    };
    const Case cases[] = {
        {"itself", {{"a.qv3", "a.qv3"}}, "a.qv3"},
        {"itself by another spelling", {{"a.qv3", ".\\sub\\..\\a.qv3"}}, "a.qv3"},
        {"two", {{"a.qv3", "b.qv3"}, {"b.qv3", "a.qv3"}}, "a.qv3"},
        {"three", {{"a.qv3", "b.qv3"}, {"b.qv3", "c.qv3"}, {"c.qv3", "a.qv3"}}, "a.qv3"},
        {"loop below the top", {{"a.qv3", "b.qv3"}, {"b.qv3", "c.qv3"}, {"c.qv3", "b.qv3"}}, "a.qv3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("sub"));
        for (const auto &[name, parent] : c.Files) {
            const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
                                                "<inherited ParentReport=\"%1\"><TqvxShapeView Name=\"In_%2\"/></inherited>")
                                     .arg(QString::fromUtf8(parent), QString::fromUtf8(name).left(1));
            WriteBytes(dir.filePath(QString::fromUtf8(name)), text.toUtf8());
        }
        auto report = NewSilentReport();
        ASSERT_TRUE(report->LoadFromFile(dir.filePath(QString::fromUtf8(c.Loaded))));
        ASSERT_EQ(report->Errors().size(), 1) << report->Errors().join(u'|').toStdString();
        EXPECT_TRUE(report->Errors().at(0).contains(QStringLiteral("refers back")));
        // Every template of the chain was read once.
        EXPECT_EQ(Names(*report).size(), qsizetype(c.Files.size()));
        // Saving and loading again stays finite too.
        const QByteArray saved = SaveToBytes(*report);
        auto again = NewSilentReport();
        again->SetFileName(dir.filePath(QString::fromUtf8(c.Loaded)));
        LoadFromBytes(*again, saved);
        EXPECT_EQ(again->Errors().size(), 1);
    }
}

// A template read again (undo, the read-back after a preview) inherits what it inherited: its
// parent copy as it had it, not the parent files as they are now. The parent changed on disk
// meanwhile, or a loop of parents cut at another place for a copy saved elsewhere, would make
// another report of it; a template opened anew takes its parents as they are.
TEST_F(ReportInheritTest, ReadingAgainKeepsWhatWasInherited)
{
    SaveParent(QStringLiteral("base/parent.qv3"), {QStringLiteral("Shape1")});
    {
        auto child = NewSilentReport();
        child->SetFileName(Path(QStringLiteral("child.qv3")));
        child->SetParentReport(QStringLiteral("base\\parent.qv3"));
        ASSERT_NE(child->FindObject(QStringLiteral("Shape1")), nullptr);
        auto *own = NewComponent<TqvxShapeView>(child.get());
        own->SetName(QStringLiteral("Own1"));
        child->SaveToFile(Path(QStringLiteral("child.qv3")));
    }
    auto report = NewSilentReport();
    ASSERT_TRUE(report->LoadFromFile(Path(QStringLiteral("child.qv3"))));
    const QStringList names = Names(*report);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Shape1*"), QStringLiteral("Own1")}));
    const QByteArray snapshot = SaveToBytes(*report);

    // The parent gains an object and moves its first one; the child read again keeps its own.
    SaveParent(QStringLiteral("base/parent.qv3"), {QStringLiteral("Moved"), QStringLiteral("Shape1"), QStringLiteral("Own1")});
    report->SetReloading(true);
    LoadFromBytes(*report, snapshot);
    report->SetReloading(false);
    EXPECT_EQ(Names(*report), names);
    EXPECT_EQ(report->FindObject(QStringLiteral("Shape1"))->Left(), 0);
    ASSERT_NE(report->ParentReportObject(), nullptr);
    EXPECT_EQ(report->ParentReportObject()->FindObject(QStringLiteral("Moved")), nullptr);
    EXPECT_EQ(FirstDifference(SaveToBytes(*report), snapshot), std::string());
    // Twice: the copy kept is the one it had.
    report->SetReloading(true);
    LoadFromBytes(*report, snapshot);
    report->SetReloading(false);
    EXPECT_EQ(Names(*report), names);
    // Saved elsewhere, the parent is named anew from there; read back as it was before (an undo
    // back past Save As), the old name names nothing there, and the parent stays the one it had.
    const QString moved = Path(QStringLiteral("moved/child.qv3"));
    QDir().mkpath(Path(QStringLiteral("moved")));
    report->KeepParentReportFor(moved);
    report->SaveToFile(moved);
    report->SetFileName(moved);
    EXPECT_EQ(report->ParentReport(), QStringLiteral("..\\base\\parent.qv3"));
    report->SetReloading(true);
    LoadFromBytes(*report, snapshot);
    report->SetReloading(false);
    EXPECT_EQ(Names(*report), names);
    EXPECT_TRUE(report->Errors().isEmpty()) << report->Errors().join(u'|').toStdString();
    EXPECT_EQ(FirstDifference(SaveToBytes(*report), snapshot), std::string());

    // Opened anew, the parent is taken as it now is: Own1 of the child, whole in its file,
    // stays the child's own beside the parent's of that name, and is written whole again.
    auto fresh = NewSilentReport();
    ASSERT_TRUE(fresh->LoadFromFile(Path(QStringLiteral("child.qv3"))));
    EXPECT_NE(fresh->FindObject(QStringLiteral("Moved")), nullptr);
    ASSERT_NE(fresh->FindObject(QStringLiteral("Own1")), nullptr);
    EXPECT_FALSE(fresh->FindObject(QStringLiteral("Own1"))->IsAncestor());
    const QByteArray saved = SaveToBytes(*fresh);
    EXPECT_TRUE(saved.contains("<TqvxShapeView Name=\"Own1\"")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("<inherited Name=\"Own1\"")) << saved.toStdString();
}

// A whole element naming an object of the parent is read over it and makes it the template's
// own, written whole from then on; while its attributes are read it is still the parent's, so
// that they cannot rename it.
TEST_F(ReportInheritTest, AWholeElementOverAParentsObjectMakesItTheTemplatesOwn)
{
    SaveParent(QStringLiteral("parent.qv3"), {QStringLiteral("Shape1"), QStringLiteral("Shape2")});
    WriteTemplate(QStringLiteral("child.qv3"),
                  "<inherited ParentReport=\"parent.qv3\">"
                  "<TqvxShapeView Name=\"Shape1\" Left=\"99\" Top=\"10\" Width=\"20\" Height=\"20\"/>"
                  "<TqvxShapeView Name=\"Shape2\" Name=\"\" Top=\"55\"/>"
                  "</inherited>");
    auto report = NewSilentReport();
    ASSERT_TRUE(report->LoadFromFile(Path(QStringLiteral("child.qv3"))));
    TqvxComponent *first = report->FindObject(QStringLiteral("Shape1"));
    TqvxComponent *second = report->FindObject(QStringLiteral("Shape2"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->IsAncestor());
    EXPECT_EQ(first->Left(), 99);
    EXPECT_FALSE(second->IsAncestor());
    EXPECT_EQ(second->Top(), 55);
    const QByteArray saved = SaveToBytes(*report);
    EXPECT_TRUE(saved.contains("<TqvxShapeView Name=\"Shape1\" Left=\"99\" Top=\"10\" Width=\"20\" Height=\"20\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<TqvxShapeView Name=\"Shape2\"")) << saved.toStdString();
    auto again = NewSilentReport();
    again->SetFileName(Path(QStringLiteral("child.qv3")));
    LoadFromBytes(*again, saved);
    EXPECT_EQ(FirstDifference(SaveToBytes(*again), saved), std::string());
}

// A host that reads templates from a store of its own (no files): a template that is its own
// parent, or a ring of them, is refused with the error the file path gives, after each
// template was read once.
TEST_F(ReportInheritTest, CyclesThroughAHostsLoaderStopWithTheSameError)
{
    struct Case
    {
        const char *Name;
        std::vector<std::pair<const char *, const char *>> Store; // name, parent
        const char *Refused;                                      // the parent name refused
    };
    const Case cases[] = {
        {"itself", {{"db:self", "db:self"}}, "db:self"},
        {"itself by another spelling", {{"db:self", "DB:Self "}}, "DB:Self "},
        // The host read the first one itself: the ring closes one template later.
        {"two", {{"db:a", "db:b"}, {"db:b", "db:a"}}, "db:b"},
        {"loop below the top", {{"db:a", "db:b"}, {"db:b", "db:c"}, {"db:c", "db:b"}}, "db:b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QHash<QString, QByteArray> store;
        for (const auto &[name, parent] : c.Store)
            store.insert(QString::fromUtf8(name).toLower(),
                         QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
                                        "<inherited ParentReport=\"%1\"><TqvxShapeView Name=\"In_%2\"/></inherited>")
                             .arg(QString::fromUtf8(parent), QString::fromUtf8(name).right(1))
                             .toUtf8());
        auto report = NewSilentReport();
        int asked = 0;
        report->OnLoadTemplate = [&](TqvxReport *Report, const QString &TemplateName) {
            ++asked;
            LoadFromBytes(*Report, store.value(TemplateName.trimmed().toLower()));
        };
        LoadFromBytes(*report, store.value(QString::fromUtf8(c.Store.front().first)));
        ASSERT_EQ(report->Errors().size(), 1) << report->Errors().join(u'|').toStdString();
        EXPECT_EQ(report->Errors().at(0),
                  QStringLiteral("Parent template \"%1\" refers back to a template being loaded").arg(QString::fromUtf8(c.Refused)));
        // Every template of the ring was read once (and once more for the copy the report keeps
        // of its parent): nowhere near the nesting limit.
        EXPECT_EQ(Names(*report).size(), qsizetype(c.Store.size()));
        EXPECT_LE(asked, 2 * int(c.Store.size()));
    }
}

TEST_F(ReportInheritTest, HostLoadsTheParentThroughOnLoadTemplate)
{
    const QString base = SaveParent(QStringLiteral("store/base.qv3"), {QStringLiteral("FromHost")});
    auto child = NewSilentReport();
    QStringList asked;
    child->OnLoadTemplate = [&](TqvxReport *Report, const QString &TemplateName) {
        asked.append(TemplateName);
        Report->LoadFromFile(base);
    };
    LoadFromBytes(*child, "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
                          "<inherited ParentReport=\"db:base\"><TqvxShapeView Name=\"Own\"/></inherited>");
    EXPECT_EQ(asked, QStringList{QStringLiteral("db:base")});
    EXPECT_EQ(Names(*child), (QStringList{QStringLiteral("FromHost*"), QStringLiteral("Own")}));
    EXPECT_EQ(child->ParentReport(), QStringLiteral("db:base"));
    ASSERT_NE(child->ParentReportObject(), nullptr);
    EXPECT_NE(child->ParentReportObject()->FindObject(QStringLiteral("FromHost")), nullptr);
}

TEST_F(ReportInheritTest, ErrorsOfAParentAreShownOnceWithTheChilds)
{
    WriteTemplate(QStringLiteral("base.qv3"), "<TqvxReport><TqvxNoSuchView Name=\"X\"/><TqvxShapeView Name=\"Base1\"/></TqvxReport>");
    WriteTemplate(QStringLiteral("child.qv3"), "<inherited ParentReport=\"base.qv3\"><TqvxShapeView Name=\"Own\" Left=\"bad\"/></inherited>");
    auto report = std::make_unique<TqvxReport>(nullptr);
    ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    ASSERT_TRUE(report->LoadFromFile(Path(QStringLiteral("child.qv3"))));
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_EQ(report->Errors().size(), 2) << report->Errors().join(u'|').toStdString();
    for (const QString &line : report->Errors())
        EXPECT_TRUE(dialogs.Calls().at(0).Message.Text.contains(line));
    EXPECT_EQ(Names(*report), (QStringList{QStringLiteral("Base1*"), QStringLiteral("Own")}));
}

TEST_F(ReportInheritTest, ParentOfAParentKeepsItsOwnCopy)
{
    SaveParent(QStringLiteral("grand.qv3"), {QStringLiteral("G1")});
    QDir().mkpath(Path(QStringLiteral("lib")));
    WriteTemplate(QStringLiteral("lib/parent.qv3"), "<inherited ParentReport=\"..\\grand.qv3\"><inherited Name=\"G1\" Left=\"99\"/><TqvxShapeView Name=\"P1\"/></inherited>");
    WriteTemplate(QStringLiteral("lib/child.qv3"), "<inherited ParentReport=\"parent.qv3\"><inherited Name=\"P1\" Top=\"5\"/><TqvxShapeView Name=\"C1\"/></inherited>");
    auto report = NewSilentReport();
    ASSERT_TRUE(report->LoadFromFile(Path(QStringLiteral("lib/child.qv3"))));
    EXPECT_TRUE(report->Errors().isEmpty()) << report->Errors().join(u'|').toStdString();
    EXPECT_EQ(Names(*report), (QStringList{QStringLiteral("G1*"), QStringLiteral("P1*"), QStringLiteral("C1")}));
    EXPECT_EQ(double(report->FindObject(QStringLiteral("G1"))->Left()), 99.0);
    EXPECT_EQ(double(report->FindObject(QStringLiteral("P1"))->Top()), 5.0);
    TqvxReport *parentCopy = report->ParentReportObject();
    ASSERT_NE(parentCopy, nullptr);
    EXPECT_EQ(double(parentCopy->FindObject(QStringLiteral("G1"))->Left()), 99.0);
    ASSERT_NE(parentCopy->ParentReportObject(), nullptr);
    EXPECT_EQ(double(parentCopy->ParentReportObject()->FindObject(QStringLiteral("G1"))->Left()), 0.0);
    // The child writes only what differs from its parent.
    const QByteArray saved = SaveToBytes(*report);
    EXPECT_TRUE(saved.contains("<inherited Name=\"G1\"/>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<inherited Name=\"P1\" Top=\"5\"/>"));
}

// A child's parent name is its own: it is written even where the parent names its parent by the
// same text (the same relative name a folder further up), or where the host's loader read nothing.
TEST_F(ReportInheritTest, TheChildsParentNameIsSavedWhateverTheParentNames)
{
    SaveParent(QStringLiteral("grand.qv3"), {QStringLiteral("G1")});
    QDir().mkpath(Path(QStringLiteral("lib/sub")));
    WriteTemplate(QStringLiteral("lib/grand.qv3"), "<inherited ParentReport=\"..\\grand.qv3\"><TqvxShapeView Name=\"P1\"/></inherited>");
    WriteTemplate(QStringLiteral("lib/sub/child.qv3"), "<inherited ParentReport=\"..\\grand.qv3\"><TqvxShapeView Name=\"C1\"/></inherited>");
    auto report = NewSilentReport();
    ASSERT_TRUE(report->LoadFromFile(Path(QStringLiteral("lib/sub/child.qv3"))));
    EXPECT_EQ(Names(*report), (QStringList{QStringLiteral("G1*"), QStringLiteral("P1*"), QStringLiteral("C1")}));
    EXPECT_TRUE(SaveToBytes(*report).contains("ParentReport=\"..\\grand.qv3\""));

    auto hosted = NewSilentReport();
    hosted->OnLoadTemplate = [](TqvxReport *, const QString &) {};
    LoadFromBytes(*hosted, "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
                           "<inherited ParentReport=\"db:gone\"><TqvxShapeView Name=\"Own\"/></inherited>");
    const QByteArray saved = SaveToBytes(*hosted);
    EXPECT_TRUE(saved.contains("ParentReport=\"db:gone\"")) << saved.toStdString();
}

// The script of a child knows the objects it inherits, from its parent and from the parent's
// parent, as it knows its own: expressions and event handlers of the child name them. Each name
// stands for the child's object, not for the parent's copy.
TEST_F(ReportInheritTest, TheScriptKnowsInheritedObjects)
{
    SaveParent(QStringLiteral("grand.qv3"), {QStringLiteral("G1")});
    WriteTemplate(QStringLiteral("parent.qv3"), "<inherited ParentReport=\"grand.qv3\"><TqvxShapeView Name=\"P1\" Left=\"40\"/></inherited>");
    WriteTemplate(QStringLiteral("child.qv3"), "<inherited ParentReport=\"parent.qv3\"><inherited Name=\"G1\" Left=\"7\"/><TqvxShapeView Name=\"C1\" Left=\"100\"/></inherited>");
    auto report = NewSilentReport();
    ASSERT_TRUE(report->LoadFromFile(Path(QStringLiteral("child.qv3"))));
    ASSERT_TRUE(report->Errors().isEmpty()) << report->Errors().join(u'|').toStdString();
    ASSERT_TRUE(report->PrepareScript());
    for (const char *name : {"G1", "P1", "C1"}) {
        SCOPED_TRACE(name);
        TodCustomVariable *item = report->Script()->Find(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        TqvxComponent *object = report->FindObject(QString::fromLatin1(name));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(item->ReadValue().AsObjectOf<TqvxComponent>(), object);
    }
}

// ---- InheritFromTemplate ----

namespace {

std::unique_ptr<TqvxReport> ownReport(const QStringList &Shapes, const QStringList &Variables)
{
    auto report = NewSilentReport();
    // As a loaded report has it.
    NewComponent<TqvxDataPage>(report.get())->SetName(QStringLiteral("Data"));
    Extended top = 100;
    for (const QString &shape : Shapes) {
        auto *s = NewComponent<TqvxShapeView>(report.get());
        s->SetName(shape);
        s->SetBounds(5, top, 8, 8);
        top += 10;
    }
    for (const QString &variable : Variables)
        report->Variables()->SetVariable(variable, Variant(QStringLiteral("'own'")));
    return report;
}

} // namespace

TEST_F(ReportInheritTest, InheritingFromItsOwnFileChangesNothing)
{
    const QString path = SaveParent(QStringLiteral("self.qv3"), {QStringLiteral("S")});
    QDir().mkpath(Path(QStringLiteral("sub")));
    auto report = NewSilentReport();
    ASSERT_TRUE(report->LoadFromFile(path));
    const QByteArray before = SaveToBytes(*report);
    QFile::link(path, Path(QStringLiteral("link.qv3")));
    for (const QString &name : {path, Path(QStringLiteral("sub/../self.qv3")), Path(QStringLiteral("link.qv3"))}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(report->InheritFromTemplate(name, imRename));
        EXPECT_EQ(SaveToBytes(*report), before);
    }
}

TEST_F(ReportInheritTest, InheritModesTreatClashingNames)
{
    struct Case
    {
        TqvxInheriteMode Mode;
        QStringList Names;
        QStringList Variables;
    };
    const Case cases[] = {
        {imDelete,
         {QStringLiteral("Shape1*"), QStringLiteral("Shape2*"), QStringLiteral("Mine")},
         {QStringLiteral("Shared"), QStringLiteral("Own")}},
        {imRename,
         {QStringLiteral("Shape1*"), QStringLiteral("Shape2*"), QStringLiteral("Shape3"), QStringLiteral("Mine")},
         {QStringLiteral("Shared"), QStringLiteral("Shared_renamed"), QStringLiteral("Own")}},
    };
    const QString base = SaveParent(QStringLiteral("base.qv3"), {QStringLiteral("Shape1"), QStringLiteral("Shape2")},
                                    {QStringLiteral("Shared")});
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Mode));
        auto report = ownReport({QStringLiteral("Shape1"), QStringLiteral("Mine")},
                                {QStringLiteral("Shared"), QStringLiteral("Own")});
        report->SetFileName(Path(QStringLiteral("mine.qv3")));
        ASSERT_TRUE(report->InheritFromTemplate(base, c.Mode));
        EXPECT_EQ(Names(*report), c.Names);
        QStringList variables;
        for (int i = 0; i < report->Variables()->Count(); ++i)
            variables.append(report->Variables()->Items(i)->Name());
        EXPECT_EQ(variables, c.Variables);
        EXPECT_EQ(report->Variables()->GetVariable(QStringLiteral("Shared")).AsString(), QStringLiteral("'parent'"));
        EXPECT_EQ(report->ParentReport(), QStringLiteral("base.qv3"));
        // The report's own object keeps its place and size.
        EXPECT_EQ(double(report->FindObject(QStringLiteral("Mine"))->Top()), 110.0);
        if (c.Mode == imRename) {
            EXPECT_EQ(double(report->FindObject(QStringLiteral("Shape3"))->Top()), 100.0);
        }

        // Saved and loaded again: the same report, written as differences from the parent.
        report->SaveToFile(Path(QStringLiteral("mine.qv3")));
        auto again = NewSilentReport();
        ASSERT_TRUE(again->LoadFromFile(Path(QStringLiteral("mine.qv3"))));
        EXPECT_TRUE(again->Errors().isEmpty()) << again->Errors().join(u'|').toStdString();
        EXPECT_EQ(Names(*again), c.Names);
    }
}

TEST_F(ReportInheritTest, DefaultModeAsksOnlyWhenNamesClash)
{
    const QString base = SaveParent(QStringLiteral("base.qv3"), {QStringLiteral("Shape1")});
    {
        // No clash: nothing asked.
        ScriptedDialogs dialogs;
        auto report = ownReport({QStringLiteral("Mine")}, {});
        EXPECT_TRUE(report->InheritFromTemplate(base));
        EXPECT_TRUE(dialogs.Calls().isEmpty());
        EXPECT_EQ(Names(*report), (QStringList{QStringLiteral("Shape1*"), QStringLiteral("Mine")}));
    }
    {
        // Cancelled: nothing changes.
        ScriptedDialogs dialogs;
        dialogs.Form([](QDialog &) { return int(QDialog::Rejected); });
        auto report = ownReport({QStringLiteral("Shape1"), QStringLiteral("Mine")}, {QStringLiteral("V")});
        const QByteArray before = SaveToBytes(*report);
        EXPECT_FALSE(report->InheritFromTemplate(base));
        EXPECT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(SaveToBytes(*report), before);
        EXPECT_EQ(report->ParentReport(), QString());
        EXPECT_EQ(report->ParentReportObject(), nullptr);
    }
    for (bool deleteDuplicates : {true, false}) {
        SCOPED_TRACE(deleteDuplicates ? "delete" : "rename");
        ScriptedDialogs dialogs;
        dialogs.Form([deleteDuplicates](QDialog &Form) {
            auto &form = dynamic_cast<TqvxInheritErrorForm &>(Form);
            (deleteDuplicates ? form.DeleteRB : form.RenameRB)->setChecked(true);
            return int(mrOk);
        });
        auto report = ownReport({QStringLiteral("Shape1")}, {});
        EXPECT_TRUE(report->InheritFromTemplate(base));
        EXPECT_EQ(Names(*report), deleteDuplicates ? QStringList{QStringLiteral("Shape1*")}
                                                   : (QStringList{QStringLiteral("Shape1*"), QStringLiteral("Shape2")}));
    }
}

TEST_F(ReportInheritTest, ARenamedDataSetJoinsDataSetsUnderItsNewName)
{
    auto parent = NewSilentReport();
    auto *parentData = NewComponent<TqvxUserDataSet>(parent.get());
    parentData->SetName(QStringLiteral("Data1"));
    parent->SaveToFile(Path(QStringLiteral("base.qv3")));
    auto report = NewSilentReport();
    auto *own = NewComponent<TqvxUserDataSet>(report.get());
    own->SetName(QStringLiteral("Data1"));
    report->DataSets()->Add(own);
    ASSERT_TRUE(report->InheritFromTemplate(Path(QStringLiteral("base.qv3")), imRename));
    TqvxComponent *renamed = nullptr;
    for (TqvxComponent *c : report->AllObjects())
        if (!c->IsAncestor())
            renamed = c;
    ASSERT_NE(renamed, nullptr);
    auto *ds = dynamic_cast<TqvxDataSet *>(renamed);
    ASSERT_NE(ds, nullptr);
    EXPECT_NE(ds->Name(), QStringLiteral("Data1"));
    EXPECT_EQ(ds->UserName(), ds->Name());
    EXPECT_NE(report->DataSets()->Find(ds), nullptr);
}

TEST_F(ReportInheritTest, ParentScriptStaysACommentInEveryLanguage)
{
    struct Case
    {
        const char *Language;
        QStringList OwnScript;
        const char *Marker;
    };
    const Case cases[] = {
        {"RuvereRuvizu", {QStringLiteral("begin"), QStringLiteral("end.")}, "//"},
        {"Z++Uravev", {QStringLiteral("{"), QStringLiteral("}")}, "//"},
        {"JScript", {QStringLiteral("var a = 1;")}, "//"},
        {"VirizIvizev", {QStringLiteral("Dim a")}, "'"},
    };
    // Every closing marker of a block comment, then text that is no code in any language.
    const QStringList parentScript{QStringLiteral("begin"), QStringLiteral("  }"), QStringLiteral("  */"),
                                   QStringLiteral("/\\"), QStringLiteral("  this is ) not ( code ;;"),
                                   QStringLiteral("end.")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Language);
        const QString language = QString::fromUtf8(c.Language);
        const QString base = SaveParent(QStringLiteral("base.qv3"), {QStringLiteral("Shape1")}, {}, language, parentScript);
        auto report = NewSilentReport();
        report->SetScriptLanguage(language);
        report->SetScriptText(c.OwnScript);
        ASSERT_TRUE(report->InheritFromTemplate(base, imRename));
        EXPECT_EQ(report->ScriptLanguage(), language);
        const QStringList lines = report->ScriptText();
        ASSERT_EQ(lines.size(), c.OwnScript.size() + 1 + parentScript.size());
        EXPECT_EQ(lines.mid(0, c.OwnScript.size()), c.OwnScript);
        const QString marker = QString::fromUtf8(c.Marker);
        EXPECT_EQ(lines.at(c.OwnScript.size()), marker + QStringLiteral("**********Script from parent report**********"));
        for (qsizetype i = 0; i < parentScript.size(); ++i)
            EXPECT_EQ(lines.at(c.OwnScript.size() + 1 + i), marker + parentScript.at(i));
        // The whole script compiles: nothing of the parent's text escaped its comment.
        EXPECT_TRUE(report->Script()->Compile()) << report->Script()->ErrorMsg().toStdString() << " at "
                                                 << report->Script()->ErrorPos().toStdString();
    }
}

TEST_F(ReportInheritTest, AChildsDataSetListReplacesTheParents)
{
    auto parent = NewSilentReport();
    for (const char *name : {"D1", "D2"}) {
        auto *ds = NewComponent<TqvxUserDataSet>(parent.get());
        ds->SetName(QString::fromLatin1(name));
        parent->DataSets()->Add(ds);
    }
    parent->SaveToFile(Path(QStringLiteral("base.qv3")));
    WriteTemplate(QStringLiteral("child.qv3"),
                  "<inherited ParentReport=\"base.qv3\"><Datasets><item DataSet=\"D2\" DataSetName=\"D2\"/></Datasets>"
                  "<inherited Name=\"D1\"/><inherited Name=\"D2\"/></inherited>");
    auto child = NewSilentReport();
    ASSERT_TRUE(child->LoadFromFile(Path(QStringLiteral("child.qv3"))));
    EXPECT_TRUE(child->Errors().isEmpty()) << child->Errors().join(u'|').toStdString();
    ASSERT_EQ(child->DataSets()->Count(), 1);
    EXPECT_EQ(child->DataSets()->GetItem(0)->DataSet(), child->FindObject(QStringLiteral("D2")));
    // Without a Datasets element the parent's list stands.
    WriteTemplate(QStringLiteral("plain.qv3"), "<inherited ParentReport=\"base.qv3\"/>");
    ASSERT_TRUE(child->LoadFromFile(Path(QStringLiteral("plain.qv3"))));
    EXPECT_EQ(child->DataSets()->Count(), 2);
}

TEST_F(ReportInheritTest, ThreadSafeReadingOfAChildTakesTheLockOnce)
{
    // The parent is read inside the child's load, which holds the serializer lock: taking it
    // again would never return.
    auto child = NewSilentReport();
    child->EngineOptions()->SetEnableThreadSafe(true);
    ASSERT_TRUE(child->LoadFromFile(TemplateDir() + QStringLiteral("/inherit/sub/child.qv3")));
    EXPECT_TRUE(child->Errors().isEmpty()) << child->Errors().join(u'|').toStdString();
    EXPECT_EQ(Names(*child), (QStringList{QStringLiteral("Shape1*"), QStringLiteral("Shape2*"), QStringLiteral("Line1*"),
                                          QStringLiteral("Shape3")}));
}

TEST_F(ReportInheritTest, InheritingFromAMissingTemplateKeepsTheReport)
{
    auto report = ownReport({QStringLiteral("Shape1"), QStringLiteral("Mine")}, {QStringLiteral("V")});
    const QByteArray before = SaveToBytes(*report);
    EXPECT_FALSE(report->InheritFromTemplate(Path(QStringLiteral("absent.qv3")), imRename));
    EXPECT_EQ(SaveToBytes(*report), before);
    ASSERT_EQ(report->Errors().size(), 1);
    EXPECT_TRUE(report->Errors().at(0).contains(QStringLiteral("absent.qv3")));
    EXPECT_EQ(report->ParentReport(), QString());
}
