// Template open and save with the DataStruct section, through the scripted dialogs: sections in
// every form a file may hold them, the questions before losing or replacing anything, data sets
// of one open never answering for the next, failed loads and writes that leave everything as it
// was, and hostile files.
#include "DBJsonHelper.h"
#include "ReportHelper.h"
#include "ScriptedDialogs.h"
#include "VyDesigner.h"
#include "VyTestSupport.h"

#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDBSet.h"
#include "qvxRes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>

namespace {

using namespace vytest;

const char *const NoSectionMessage = "模板中没有数据结构，请输入数据结构后才能修改模板。";

class VyFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FFolder.IsValid());
        FWindow = std::make_unique<TFormDesigner>();
        FWindow->show();
        ASSERT_NE(VyReport(), nullptr);
    }
    void TearDown() override
    {
        FWindow.reset();
        EXPECT_EQ(VyReport(), nullptr);
    }

    TqvxReport *Report() const { return VyReport(); }
    QString Write(const QString &Name, const QByteArray &Bytes)
    {
        const QString path = FFolder.Path(Name);
        EXPECT_TRUE(WriteFile(path, Bytes));
        return QFileInfo(path).absoluteFilePath();
    }
    bool Open(const QString &FileName)
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({FileName});
        return FWindow->qvxDesigner1LoadReport(Report());
    }
    bool SaveAs(const QString &FileName)
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.SaveFile(FileName);
        return FWindow->qvxDesigner1SaveReport(Report(), true);
    }
    template <class T>
    T *Object(const char *name) const
    {
        return dynamic_cast<T *>(Report()->FindObject(QString::fromLatin1(name)));
    }

    TCurrentFolder FFolder;
    std::unique_ptr<TFormDesigner> FWindow;
};

// The section in the forms a file may hold it: what the open takes as DataStruct, whether it
// says that there is none, and what the next save writes after the template.
TEST_F(VyFileTest, SectionsAsFilesHoldThem)
{
    const QString json = TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("x")}});
    const QString pretty = QStringLiteral("{\n  \"Tables\": [{\"Name\": \"T1\",\r\n  \"Cols\": [{\"FieldName\": \"Name\", "
                                          "\"FieldType\": \"str\"}], \"Data\": []}]\n}\n");
    const QString cdataEnd = QStringLiteral("{\"Tables\":[{\"Name\":\"T1\",\"Cols\":[{\"FieldName\":\"Name\","
                                            "\"FieldType\":\"str\"}],\"Data\":[{\"Name\":\"a]]>b\"}]}]}");
    const QByteArray xml = TemplateXml();
    struct TCase
    {
        const char *Name;
        QByteArray Section;
        QString Found;        // the DataStruct the open takes
        bool NoDataMessage;   // "no DataStruct" told (the preview then also reports the missing T1)
        QByteArray Written;   // the section the next save writes (null: the same bytes as read)
    };
    const TCase cases[] = {
        {"one line", TReportHelper::DataStructSection(json).toUtf8(), json, false, {}},
        {"several lines", "<DataStruct><!--n-->\n<![CDATA[" + pretty.toUtf8() + "]]></DataStruct>", pretty, false,
         TReportHelper::DataStructSection(pretty).toUtf8()},
        {"lower-case tags", "<datastruct><!--n--><![cdata[" + json.toUtf8() + "]]></datastruct>", json, false,
         TReportHelper::DataStructSection(json).toUtf8()},
        {"CDATA end inside the JSON", TReportHelper::DataStructSection(cdataEnd).toUtf8(), cdataEnd, false, {}},
        {"no section", {}, QString(), true, TReportHelper::DataStructSection(QString()).toUtf8()},
        {"empty JSON", "<DataStruct><!--n--><![CDATA[]]></DataStruct>", QString(), true, {}},
        {"section that cannot be read", "<DataStruct><!--n--><![CDATA[" + json.toUtf8() + "]]> </DataStruct>", QString(), true, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        FWindow = std::make_unique<TFormDesigner>();
        FWindow->show();
        const QString file = Write(QStringLiteral("case.qv3"), xml + c.Section);
        {
            qvxtest::ScriptedDialogs dialogs;
            dialogs.OpenFiles({file});
            if (c.NoDataMessage)
                dialogs.Message(mrOk).Message(mrOk);
            ASSERT_TRUE(FWindow->qvxDesigner1LoadReport(Report()));
            if (c.NoDataMessage) {
                EXPECT_EQ(dialogs.Calls().at(1).Message.Text.toStdString(), NoSectionMessage);
            }
        }
        EXPECT_EQ(FWindow->DataStruct(), c.Found);
        EXPECT_EQ(FWindow->windowTitle(), QString::fromUtf8("青梧云报表设计器-") + file);
        EXPECT_NE(Object<TqvxMemoView>("Memo2"), nullptr);
        const QString copy = FFolder.Path(QStringLiteral("copy.qv3"));
        QFile::remove(copy);
        ASSERT_TRUE(SaveAs(copy));
        const QByteArray saved = ReadFile(copy);
        EXPECT_EQ(SectionOf(saved).toStdString(), (c.Written.isNull() ? c.Section : c.Written).toStdString());
        // Without its table the template keeps the data set's name only.
        if (!c.NoDataMessage) {
            EXPECT_EQ(WithoutLastChange(TemplateOf(saved)).toStdString(), WithoutLastChange(xml).toStdString());
        }
    }
}

TEST_F(VyFileTest, OpenBindsTheTablesAndSaveWritesTheSectionBack)
{
    const QString json = TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}});
    const QByteArray original = TemplateFile(json);
    const QString file = Write(QStringLiteral("a.qv3"), original);
    ASSERT_TRUE(Open(file));
    ASSERT_NE(FWindow->CDSList(), nullptr);
    ASSERT_EQ(FWindow->CDSList()->WrapperCount(), 1);
    EXPECT_EQ(Object<TqvxMasterData>("MasterData1")->DataSet(), FWindow->CDSList()->Wrappers(0));
    EXPECT_EQ(Report()->FileName(), file);

    // The same bytes come back from a Save As of the untouched template.
    const QString copy = FFolder.Path(QStringLiteral("b.qv3"));
    ASSERT_TRUE(SaveAs(copy));
    EXPECT_EQ(ReadFile(copy).toStdString(), original.toStdString());
    EXPECT_EQ(Report()->FileName(), QFileInfo(copy).absoluteFilePath());

    // Then Save writes to the new name without a dialog.
    Object<TqvxMemoView>("Memo1")->SetText(QStringLiteral("changed"));
    {
        qvxtest::ScriptedDialogs dialogs;
        ASSERT_TRUE(FWindow->qvxDesigner1SaveReport(Report(), false));
        EXPECT_TRUE(dialogs.Calls().isEmpty());
    }
    EXPECT_TRUE(ReadFile(copy).contains("changed"));
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_EQ(SectionOf(ReadFile(copy)), SectionOf(original));

    // A new report keeps the DataStruct of the last open, and writes it.
    Report()->Clear();
    Report()->SetFileName(QString());
    const QString fresh = FFolder.Path(QStringLiteral("new.qv3"));
    ASSERT_TRUE(SaveAs(fresh));
    EXPECT_EQ(SectionOf(ReadFile(fresh)), SectionOf(original));
}

TEST_F(VyFileTest, ASecondOpenFindsOnlyItsOwnTables)
{
    const QString a = Write(QStringLiteral("a.qv3"),
                            TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("from A")}})));
    const QString b = Write(QStringLiteral("b.qv3"),
                            TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name"), QStringLiteral("Extra")},
                                                   {{QStringLiteral("from B"), QStringLiteral("e")}})));
    ASSERT_TRUE(Open(a));
    ASSERT_TRUE(Open(b));
    ASSERT_EQ(FWindow->CDSList()->WrapperCount(), 1);
    TqvxDataSet *bound = Object<TqvxMasterData>("MasterData1")->DataSet();
    ASSERT_EQ(bound, FWindow->CDSList()->Wrappers(0));
    EXPECT_EQ(bound->GetDisplayText(QStringLiteral("Name")), QStringLiteral("from B"));
    EXPECT_EQ(FWindow->CDSList()->ClientDataSets(0)->FieldCount(), 2);
    // A's data sets are out of the process-wide list at once and freed once the designer has
    // reloaded.
    EXPECT_EQ(RegisteredAs(QStringLiteral("T1")), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(RegisteredAs(QStringLiteral("T1")), 1);
}

TEST_F(VyFileTest, CancelledDialogsChangeNothing)
{
    const QString a = Write(QStringLiteral("a.qv3"), TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {})));
    ASSERT_TRUE(Open(a));
    const QString title = FWindow->windowTitle();
    const QString dataStruct = FWindow->DataStruct();
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.CancelFileDialog();
        EXPECT_FALSE(FWindow->qvxDesigner1LoadReport(Report()));
    }
    EXPECT_EQ(FWindow->windowTitle(), title);
    EXPECT_EQ(FWindow->DataStruct(), dataStruct);
    EXPECT_EQ(Report()->FileName(), a);

    const QByteArray before = ReadFile(a);
    Object<TqvxMemoView>("Memo1")->SetText(QStringLiteral("changed"));
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.CancelFileDialog();
        EXPECT_FALSE(FWindow->qvxDesigner1SaveReport(Report(), true));
    }
    EXPECT_EQ(ReadFile(a), before);
    EXPECT_EQ(Report()->FileName(), a);
}

// Open and Save As start in the folder of the template being designed; a template without a
// file (or whose folder is gone) starts in the folder chosen last, and before any choice in the
// working folder.
TEST_F(VyFileTest, FileDialogsStartInTheTemplatesFolder)
{
    const auto initialDir = [this](bool Save) {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.CancelFileDialog();
        if (Save)
            FWindow->qvxDesigner1SaveReport(Report(), true);
        else
            FWindow->qvxDesigner1LoadReport(Report());
        return dialogs.Calls().isEmpty() ? QStringLiteral("(no dialog)") : dialogs.Calls().at(0).FileDialog.InitialDir;
    };
    EXPECT_EQ(initialDir(false), QDir::currentPath());
    ASSERT_TRUE(QDir(FFolder.Path(QString())).mkpath(QStringLiteral("one")));
    ASSERT_TRUE(QDir(FFolder.Path(QString())).mkpath(QStringLiteral("two")));
    const QByteArray file = TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {}));
    const QString a = Write(QStringLiteral("one/a.qv3"), file);
    ASSERT_TRUE(Open(a));
    const QString one = QFileInfo(a).absolutePath();
    EXPECT_EQ(initialDir(false), one);
    EXPECT_EQ(initialDir(true), one);
    // Saved elsewhere, the template's new folder is where both start.
    const QString b = FFolder.Path(QStringLiteral("two/b.qv3"));
    ASSERT_TRUE(SaveAs(b));
    const QString two = QFileInfo(b).absolutePath();
    EXPECT_EQ(initialDir(false), two);
    EXPECT_EQ(initialDir(true), two);
    // A report without a file: the folder chosen last.
    Report()->SetFileName(QString());
    EXPECT_EQ(initialDir(false), two);
    ASSERT_TRUE(Open(a));
    Report()->SetFileName(FFolder.Path(QStringLiteral("gone/c.qv3")));
    EXPECT_EQ(initialDir(true), one);
}

TEST_F(VyFileTest, AnUnnamedSaveAsksForAName)
{
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.CancelFileDialog();
        EXPECT_FALSE(FWindow->qvxDesigner1SaveReport(Report(), false));
        ASSERT_EQ(dialogs.Calls().size(), 1);
        const TFileDialogRequest &request = dialogs.Calls().at(0).FileDialog;
        EXPECT_TRUE(request.Save);
        EXPECT_EQ(request.Title.toStdString(), "保存打印模板");
        EXPECT_EQ(request.Filter.toStdString(), "青梧云报表模板|*.qv3");
        EXPECT_EQ(request.DefaultExt, QStringLiteral("qv3"));
    }
    EXPECT_FALSE(QFileInfo::exists(FFolder.Path(QStringLiteral("untitle.qv3"))));
    // The default extension is added to a name without one.
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.SaveFile(FFolder.Path(QStringLiteral("named")));
        EXPECT_TRUE(FWindow->qvxDesigner1SaveReport(Report(), false));
    }
    EXPECT_TRUE(QFileInfo::exists(FFolder.Path(QStringLiteral("named.qv3"))));
    EXPECT_EQ(Report()->FileName(), QFileInfo(FFolder.Path(QStringLiteral("named.qv3"))).absoluteFilePath());
}

TEST_F(VyFileTest, SaveAsAsksBeforeReplacing)
{
    const QString existing = Write(QStringLiteral("old.qv3"), "keep me");
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.SaveFile(existing).Message(mrNo);
        EXPECT_FALSE(FWindow->qvxDesigner1SaveReport(Report(), true));
    }
    EXPECT_EQ(ReadFile(existing), QByteArray("keep me"));
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.SaveFile(existing).Message(mrYes);
        EXPECT_TRUE(FWindow->qvxDesigner1SaveReport(Report(), true));
    }
    EXPECT_TRUE(ReadFile(existing).startsWith("<?xml"));
}

TEST_F(VyFileTest, AWriteThatFailsLeavesTheNameAndSaysWhy)
{
    Report()->SetFileName(FFolder.Path(QStringLiteral("missing/folder/a.qv3")));
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    EXPECT_FALSE(FWindow->qvxDesigner1SaveReport(Report(), false));
    EXPECT_EQ(Report()->FileName(), FFolder.Path(QStringLiteral("missing/folder/a.qv3")));
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_TRUE(dialogs.Calls().at(0).Message.Text.contains(QStringLiteral("a.qv3")));
}

TEST_F(VyFileTest, OpenAsksBeforeAModifiedTemplateIsLost)
{
    const QString a = Write(QStringLiteral("a.qv3"), TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {})));
    const QString b = Write(QStringLiteral("b.qv3"), TemplateFile(TableJson(QStringLiteral("T2"), {QStringLiteral("Name")}, {})));
    ASSERT_TRUE(Open(a));
    Object<TqvxMemoView>("Memo1")->SetText(QStringLiteral("edited"));
    // The author's edit reaches the designer as its undo point; the menu's Open asks it first.
    ASSERT_NE(Report()->Designer(), nullptr);
    Report()->Designer()->SetModified(true);
    const auto open = [this] { FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger(); };
    {
        // Cancel: nothing is opened, nothing saved.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrCancel);
        open();
        ASSERT_FALSE(dialogs.Calls().isEmpty());
        EXPECT_TRUE(dialogs.Calls().at(0).Message.Text.contains(QStringLiteral("a.qv3?")));
    }
    EXPECT_EQ(Report()->FileName(), a);
    EXPECT_EQ(Object<TqvxMemoView>("Memo1")->Text(), QStringLiteral("edited"));
    EXPECT_FALSE(ReadFile(a).contains("edited"));
    {
        // Yes: saved under its name, then B opened.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrYes).OpenFiles({b});
        open();
    }
    EXPECT_TRUE(ReadFile(a).contains("edited"));
    EXPECT_EQ(Report()->FileName(), b);
}

// A file the reader cannot take puts the previous template, its data sets and its DataStruct
// back; the designer is told to reload all the same.
TEST_F(VyFileTest, ALoadThatFailsKeepsThePreviousTemplate)
{
    const QString json = TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}});
    const QString a = Write(QStringLiteral("a.qv3"), TemplateFile(json));
    ASSERT_TRUE(Open(a));
    const TqvxDataSet *wrapper = FWindow->CDSList()->Wrappers(0);
    const QString other = TableJson(QStringLiteral("T1"), {QStringLiteral("Other")}, {});
    // Well-formed XML, but no template the report can read (it has no declaration).
    const QString broken = Write(QStringLiteral("broken.qv3"),
                                 "<TqvxReport><TqvxReportPage Name=\"Other\"/></TqvxReport>"
                                     + TReportHelper::DataStructSection(other).toUtf8());
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({broken}).Message(mrOk);
        EXPECT_TRUE(FWindow->qvxDesigner1LoadReport(Report()));
        // The report tells what it could not read, once.
        ASSERT_EQ(dialogs.Calls().size(), 2);
        EXPECT_EQ(dialogs.Calls().at(1).Kind, TUICallKind::Message);
    }
    EXPECT_EQ(FWindow->DataStruct(), json);
    EXPECT_EQ(Report()->FileName(), a);
    EXPECT_NE(Object<TqvxMemoView>("Memo2"), nullptr);
    ASSERT_EQ(FWindow->CDSList()->Wrappers(0), wrapper);
    EXPECT_EQ(Object<TqvxMasterData>("MasterData1")->DataSet(), wrapper);
    EXPECT_EQ(RegisteredAs(QStringLiteral("T1")), 1);
    EXPECT_EQ(FWindow->windowTitle(), QString::fromUtf8("青梧云报表设计器-") + a);

    // A file that cannot be read changes nothing and asks for no reload.
    qvxtest::ScriptedDialogs dialogs;
    dialogs.OpenFiles({FFolder.Path(QStringLiteral("gone.qv3"))}).Message(mrOk);
    EXPECT_FALSE(FWindow->qvxDesigner1LoadReport(Report()));
    EXPECT_EQ(Report()->FileName(), a);
}

// While the preview tab builds the report, neither the menu's Open and New (disabled) nor the open
// handler itself replaces it: the handler says so with the string table's text, in the
// interface's language, and the title, the template's name, pages, script, DataStruct and
// modified mark stay as they were.
TEST_F(VyFileTest, OpenWhileReportRunsChangesNothing)
{
    const QString json =
        TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}, {QStringLiteral("beta")}});
    const QString a = Write(QStringLiteral("a.qv3"), TemplateFile(json, {QStringLiteral("begin"), QStringLiteral("end.")}));
    const QString b = Write(QStringLiteral("b.qv3"),
                            TemplateFile(TableJson(QStringLiteral("T2"), {QStringLiteral("Name")}, {}),
                                         {QStringLiteral("var x: Integer;"), QStringLiteral("begin"), QStringLiteral("end.")}));
    ASSERT_TRUE(Open(a));
    ASSERT_NE(Report()->Designer(), nullptr);
    Report()->Designer()->SetModified(true);
    const auto state = [this] {
        QStringList pages;
        for (int i = 0; i < Report()->PagesCount(); ++i)
            pages << Report()->Pages(i)->Name();
        return QStringList{FWindow->windowTitle(),
                           Report()->FileName(),
                           FWindow->DataStruct(),
                           pages.join(QLatin1Char(',')),
                           Report()->ScriptText().join(QLatin1Char('\n')),
                           Report()->Designer()->Code().join(QLatin1Char('\n')),
                           Report()->Designer()->Modified() ? QStringLiteral("modified") : QStringLiteral("unmodified")};
    };
    const QStringList before = state();
    // The menu's items are disabled for the run (the designer's commands are); what is called
    // all the same says why it does nothing.
    const struct
    {
        const char *Name;
        std::function<void()> Act;
        const char *Item;
    } cases[] = {
        {"the menu's Open", [this] { FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger(); }, "OpenMI"},
        {"the menu's New", [this] { FWindow->MenuItem(QStringLiteral("NewReportMI"))->trigger(); }, "NewReportMI"},
        {"the open handler", [this] { EXPECT_FALSE(FWindow->qvxDesigner1LoadReport(Report())); }, nullptr},
        {"a named template", [this, b] { EXPECT_FALSE(FWindow->OpenTemplateFile(Report(), b)); }, nullptr},
    };
    bool asked = false;
    Report()->OnBeforePrint = [&](TqvxReportComponent *) {
        if (asked)
            return;
        asked = true;
        ASSERT_TRUE(Report()->Preparing());
        for (const auto &c : cases) {
            SCOPED_TRACE(c.Name);
            qvxtest::ScriptedDialogs dialogs;
            if (c.Item) {
                EXPECT_FALSE(FWindow->MenuItem(QLatin1String(c.Item))->isEnabled());
                c.Act();
                EXPECT_TRUE(dialogs.Calls().isEmpty());
            } else {
                dialogs.Message(mrOk);
                c.Act();
                ASSERT_EQ(dialogs.Calls().size(), 1);
                EXPECT_EQ(dialogs.Calls().at(0).Message.Text, qvxResourceText(QStringLiteral("dsReportRunning")));
            }
            EXPECT_EQ(state(), before);
        }
    };
    FWindow->PageControl1()->setCurrentIndex(1);
    Report()->OnBeforePrint = nullptr;
    EXPECT_TRUE(asked);
    EXPECT_EQ(state(), before);
    FWindow->PageControl1()->setCurrentIndex(0);
}

// Files made to hurt: the template's root never ends, so the reader meets the section; a section
// of 100 MB; nothing but a section.
TEST_F(VyFileTest, HostileFiles)
{
    const QString json = TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}});
    const QByteArray xml = TemplateXml();
    const QByteArray noRootEnd = xml.left(xml.lastIndexOf("</TqvxReport>")) + TReportHelper::DataStructSection(json).toUtf8();
    {
        SCOPED_TRACE("no root end");
        const QString file = Write(QStringLiteral("noend.qv3"), noRootEnd);
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({file}).Message(mrOk);
        // No template: the root never ends. Nothing of it reaches the report.
        EXPECT_FALSE(FWindow->qvxDesigner1LoadReport(Report()));
        EXPECT_EQ(FWindow->DataStruct(), QString());
        EXPECT_EQ(Report()->FindObject(QStringLiteral("Memo2")), nullptr);
    }
    {
        SCOPED_TRACE("only a section");
        const QString file = Write(QStringLiteral("only.qv3"), TReportHelper::DataStructSection(json).toUtf8());
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({file}).Message(mrOk);
        EXPECT_TRUE(FWindow->qvxDesigner1LoadReport(Report()));
    }
    {
        SCOPED_TRACE("100 MB section");
        QString big = json;
        big.chop(1);
        big += QStringLiteral(",\"pad\":\"");
        big += QString(100 * 1024 * 1024, QLatin1Char('x'));
        big += QStringLiteral("\"}");
        const QString file = Write(QStringLiteral("big.qv3"), xml + TReportHelper::DataStructSection(big).toUtf8());
        ASSERT_TRUE(Open(file));
        EXPECT_EQ(FWindow->DataStruct().size(), big.size());
        const QString copy = FFolder.Path(QStringLiteral("bigcopy.qv3"));
        ASSERT_TRUE(SaveAs(copy));
        EXPECT_TRUE(SectionOf(ReadFile(copy)) == TReportHelper::DataStructSection(big).toUtf8());
    }
}

// Files that are no templates say so, with the place of the first XML fault where there is one,
// before anything else is said or changed: the open template, its data and the window's title
// stay.
TEST_F(VyFileTest, FilesThatAreNoTemplatesSaySoAndChangeNothing)
{
    const QString json = TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}});
    const QString a = Write(QStringLiteral("a.qv3"), TemplateFile(json));
    ASSERT_TRUE(Open(a));
    const QString title = FWindow->windowTitle();
    const QByteArray xml = TemplateXml();
    QBuffer before;
    before.open(QIODevice::WriteOnly);
    Report()->SaveToStream(&before, true, false);

    QByteArray binary(20 * 1024, '\0');
    quint32 seed = 12345;
    for (char &byte : binary) {
        seed = seed * 1103515245u + 12345u;
        byte = char(seed >> 24);
    }
    QList<QByteArray> lines = xml.split('\n');
    ASSERT_GT(lines.size(), 8);
    lines[6] = "  <TqvxMemoView Name=\"Broken\" Left=\"1\" <";
    const QByteArray lineSeven = lines.join('\n');
    const QByteArray half = xml.left(xml.size() / 2);

    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        qint64 Line;    // 0: no place; -1: somewhere
    };
    const Case cases[] = {
        {"empty", QByteArray(), 0},
        {"20 KB of binary", binary, -1},
        {"cut at half its length", half + TReportHelper::DataStructSection(json).toUtf8(), -1},
        {"an XML error on line 7", lineSeven, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Write(QStringLiteral("bad.qv3"), c.Bytes);
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({file}).Message(mrOk);
        EXPECT_FALSE(FWindow->qvxDesigner1LoadReport(Report()));
        ASSERT_EQ(dialogs.Calls().size(), 2);
        const TMessageRequest &message = dialogs.Calls().at(1).Message;
        EXPECT_EQ(message.Type, mtError);
        EXPECT_TRUE(message.Text.contains(QString::fromUtf8("不是打印模板"))) << message.Text.toStdString();
        EXPECT_TRUE(message.Text.contains(file)) << message.Text.toStdString();
        EXPECT_FALSE(message.Text.contains(QString::fromUtf8("数据结构"))) << message.Text.toStdString();
        if (c.Line > 0)
            EXPECT_TRUE(message.Text.contains(QString::fromUtf8("第 %1 行").arg(c.Line))) << message.Text.toStdString();
        else if (c.Line < 0)
            EXPECT_TRUE(message.Text.contains(QString::fromUtf8("行"))) << message.Text.toStdString();
        else
            EXPECT_TRUE(message.Text.contains(QString::fromUtf8("文件是空的"))) << message.Text.toStdString();
        QBuffer after;
        after.open(QIODevice::WriteOnly);
        Report()->SaveToStream(&after, true, false);
        EXPECT_EQ(after.data(), before.data());
        EXPECT_EQ(FWindow->windowTitle(), title);
        EXPECT_EQ(Report()->FileName(), a);
        EXPECT_EQ(FWindow->DataStruct(), json);
    }
    // A template written elsewhere whose XML only the strict reader finds fault with (a control
    // character written as a reference) still opens.
    QByteArray lenient = xml;
    lenient.replace("Name=\"Memo1\"", "Name=\"Memo1\" Hint=\"a&#27;b\"");
    ASSERT_NE(lenient, xml);
    EXPECT_TRUE(TReportHelper::CheckTemplateFile(lenient).IsTemplate);
    EXPECT_TRUE(TReportHelper::CheckTemplateFile(xml).IsTemplate);
}

// A template the load could not read whole (an object of a class this program does not know)
// is marked: the first Save asks before it writes over the file without what could not be
// read, and names it. Cancel leaves the file's bytes as they were; Save As writes another file,
// which never held the object, so saving it asks nothing; Save writes over the file, once asked.
TEST_F(VyFileTest, SavingATemplateThatLoadedWithErrorsAsksFirst)
{
    QByteArray bytes = TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}}));
    ASSERT_TRUE(bytes.contains("<TqvxMemoView Name=\"Memo2\""));
    bytes.replace("<TqvxMemoView Name=\"Memo2\"", "<TqvxGaugeView Name=\"Gauge1\" Left=\"10\"/><TqvxMemoView Name=\"Memo2\"");
    const QString a = Write(QStringLiteral("a.qv3"), bytes);
    const QString b = QFileInfo(FFolder.Path(QStringLiteral("b.qv3"))).absoluteFilePath();
    const auto open = [&] {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({a}).Message(mrOk);
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
        ASSERT_EQ(dialogs.Calls().size(), 2);
        EXPECT_TRUE(dialogs.Calls().at(1).Message.Text.contains(QStringLiteral("TqvxGaugeView")));
    };
    // An edit (an object moved, say), then Ctrl+S answered with the button named Answer (no
    // question expected without one); the question's text comes back.
    const auto save = [&](const char *Answer, const QString &SaveAsFile = QString()) {
        QString asked;
        qvxtest::ScriptedDialogs dialogs;
        if (Answer)
            dialogs.Form([&](QDialog &Form) {
                const QList<QLabel *> labels = Form.findChildren<QLabel *>();
                for (const QLabel *label : labels)
                    asked += label->text();
                auto *button = Form.findChild<QPushButton *>(QLatin1String(Answer));
                EXPECT_NE(button, nullptr) << Answer;
                if (button)
                    button->click();
                return Form.result();
            });
        if (!SaveAsFile.isEmpty())
            dialogs.SaveFile(SaveAsFile);
        Report()->Designer()->SetModified(true);
        FWindow->MenuItem(QStringLiteral("SaveMI"))->trigger();
        EXPECT_EQ(dialogs.Calls().size(), (Answer ? 1 : 0) + (SaveAsFile.isEmpty() ? 0 : 1));
        return asked;
    };

    open();
    EXPECT_EQ(Report()->FindObject(QStringLiteral("Gauge1")), nullptr);
    const QString asked = save("CancelB");
    EXPECT_TRUE(asked.contains(QStringLiteral("TqvxGaugeView"))) << asked.toStdString();
    EXPECT_TRUE(ReadFile(a) == bytes);
    EXPECT_TRUE(Report()->Designer()->Modified());

    save("SaveAsB", b);
    EXPECT_TRUE(ReadFile(a) == bytes);
    EXPECT_EQ(Report()->FileName(), b);
    EXPECT_TRUE(ReadFile(b).contains("Memo2"));
    EXPECT_FALSE(Report()->Designer()->Modified());
    save(nullptr);

    open();
    save("SaveB");
    EXPECT_FALSE(ReadFile(a).contains("TqvxGaugeView"));
    EXPECT_TRUE(ReadFile(a).contains("Memo2"));
    EXPECT_FALSE(Report()->Designer()->Modified());
    save(nullptr);
}

// Opening a template runs it into the preview, and a dialog page of the template is shown and
// answered there. Running the report changes nothing of the template: afterwards it is not
// modified, so neither Open nor Exit asks to save it, and it saves as the file holds it.
TEST_F(VyFileTest, OpeningATemplateWithADialogPageLeavesItUnmodified)
{
    QByteArray bytes = TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}}));
    const qsizetype end = bytes.lastIndexOf("</TqvxReport>");
    ASSERT_GT(end, 0);
    bytes.insert(end, "<TqvxDialogPage Name=\"DialogPage1\" Width=\"300\" Height=\"200\">"
                      "<TqvxEditControl Name=\"Edit1\" Left=\"20\" Top=\"20\" Width=\"121\" Height=\"21\" Text=\"typed\"/>"
                      "<TqvxButtonControl Name=\"Button1\" Left=\"20\" Top=\"80\" Width=\"75\" Height=\"25\" Caption=\"OK\" ModalResult=\"1\"/>"
                      "</TqvxDialogPage>");
    const QString a = Write(QStringLiteral("a.qv3"), bytes);
    {
        qvxtest::ScriptedDialogs dialogs;
        // The user moves the dialog, types over the edit and closes it with OK.
        dialogs.OpenFiles({a}).Form([](QDialog &Form) {
            Form.show();
            Form.move(Form.pos() + QPoint(40, 30));
            if (auto *edit = Form.findChild<QLineEdit *>())
                edit->setText(QStringLiteral("answered"));
            QCoreApplication::processEvents();
            return int(QDialog::Accepted);
        });
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
        EXPECT_EQ(dialogs.Calls().size(), 2);
    }
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(Report()->FileName(), a);
    EXPECT_FALSE(Report()->Designer()->Modified());
    EXPECT_FALSE(Report()->Modified());
    // Saved as it is, the template is what the file holds, the text of the edit too.
    const QString copy = QFileInfo(FFolder.Path(QStringLiteral("copy.qv3"))).absoluteFilePath();
    ASSERT_TRUE(SaveAs(copy));
    const QByteArray saved = ReadFile(copy);
    EXPECT_TRUE(saved.contains("Text=\"typed\""));
    EXPECT_FALSE(saved.contains("answered"));
    {
        // A template opened and not touched is closed without a question.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({a}).Form([](QDialog &) { return int(QDialog::Accepted); });
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
        EXPECT_EQ(dialogs.Calls().size(), 2);
    }
}

// After Save As the window's title names the file now being edited.
TEST_F(VyFileTest, SaveAsRenamesTheWindow)
{
    const QString a = Write(QStringLiteral("a.qv3"), TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {})));
    ASSERT_TRUE(Open(a));
    const QString copy = QFileInfo(FFolder.Path(QStringLiteral("copy.qv3"))).absoluteFilePath();
    // Through the menu, as the author does it.
    qvxtest::ScriptedDialogs dialogs;
    dialogs.SaveFile(copy);
    FWindow->MenuItem(QStringLiteral("SaveasMI"))->trigger();
    EXPECT_EQ(Report()->FileName(), copy);
    EXPECT_EQ(FWindow->windowTitle(), QString::fromUtf8("青梧云报表设计器-") + copy);
    EXPECT_TRUE(QFileInfo::exists(copy));
}

} // namespace

// A 2D code's Color in a template is the object's once the template is open, as a memo's or a
// shape's is: the preview's read-back after its run keeps it, the inspector shows it, and a
// save writes it back; an object without a colour writes none, as before.
TEST_F(VyFileTest, Code2DColorReadWhenTheTemplateOpens)
{
    const QString json = TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}});
    const QByteArray bytes = TemplateFileWith(
        json, "<TqvxBarcode2DView Name=\"QR1\" Left=\"300\" Top=\"0\" Width=\"100\" Height=\"100\" BarType=\"bcCodeQR\" "
              "Text=\"12\" Color=\"255\"/><TqvxBarcode2DView Name=\"QR2\" Left=\"420\" Top=\"0\" Width=\"100\" "
              "Height=\"100\" BarType=\"bcCodeQR\" Text=\"34\"/>");
    ASSERT_TRUE(Open(Write(QStringLiteral("qr.qv3"), bytes)));
    auto *code = Object<TqvxView>("QR1");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->Color(), TColor(255));
    const QString copy = FFolder.Path(QStringLiteral("qrcopy.qv3"));
    ASSERT_TRUE(SaveAs(copy));
    const QByteArray saved = ReadFile(copy);
    const auto element = [&saved](const char *Name) {
        const qsizetype from = saved.indexOf(QByteArray("Name=\"") + Name + '"');
        return from < 0 ? QByteArray() : saved.mid(from, saved.indexOf("/>", from) - from);
    };
    EXPECT_TRUE(element("QR1").contains(" Color=\"255\"")) << element("QR1").toStdString();
    EXPECT_FALSE(element("QR2").isEmpty());
    EXPECT_FALSE(element("QR2").contains(" Color=")) << "none writes nothing";
}

// A template whose only fault is that its end tags are missing at the end of the file opens, as
// the template reader takes it: whether the file stops before the report's end tag or before
// those of its page and band too. What the reader refuses (an end tag that matches no element)
// is still no template.
TEST_F(VyFileTest, MissingEndTagsOpen)
{
    // The data the template names come from the template opened before, whose section the cut
    // files have lost with their ends.
    const QString json = TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}});
    ASSERT_TRUE(Open(Write(QStringLiteral("whole.qv3"), TemplateFile(json))));
    const QByteArray xml = TemplateXml();
    const qsizetype pageEnd = xml.indexOf("</TqvxReportPage>");
    const qsizetype reportEnd = xml.indexOf("</TqvxReport>");
    ASSERT_GT(pageEnd, 0);
    ASSERT_GT(reportEnd, pageEnd);
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        bool Opens;
    } cases[] = {
        {"no end tag of the report", xml.left(reportEnd), true},
        {"none of the page, its bands and the report", xml.left(xml.lastIndexOf("/>", pageEnd) + 2), true},
        {"an end tag of another element", xml.left(reportEnd) + "</TqvxNoSuchElement>", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TReportHelper::CheckTemplateFile(c.Bytes).IsTemplate, c.Opens);
        const QString file = Write(QStringLiteral("cut.qv3"), c.Bytes);
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({file});
        if (!c.Opens)
            dialogs.Message(mrOk);
        const bool opened = FWindow->qvxDesigner1LoadReport(Report());
        EXPECT_EQ(opened, c.Opens);
        if (c.Opens) {
            EXPECT_EQ(Report()->FileName(), file);
            EXPECT_NE(Object<TqvxMemoView>("Memo1"), nullptr) << "the template's objects are there";
        }
        for (const TUICall &call : dialogs.Calls())
            if (call.Kind == TUICallKind::Message)
                EXPECT_EQ(call.Message.Text.contains(QString::fromUtf8("不是打印模板")), !c.Opens) << call.Message.Text.toStdString();
    }
}
