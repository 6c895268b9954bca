// The window while its preview tab builds a report: the run lets the message queue run, so the
// author can reach the design tab, its commands and tool windows. The template is read back after
// the run as it was before it; whatever the author does meanwhile is either kept or refused where
// the author sees it (a disabled command or view, a message in the interface's language), and no
// undo step is left that restores nothing.
#include "LanguageWalk.h"
#include "ScriptedDialogs.h"
#include "VyDesigner.h"
#include "VyTestSupport.h"

#include "inspector/qvxInsp.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxRes.h"
#include "surface/qvxDesgnCtrls_undo.h"
#include "trees/qvxReportTree.h"
#include "window/qvxDesgn.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vytest;

// The commands that touch neither the report nor the selection: they stay usable while a report
// runs, and what they do is kept.
const QSet<QString> ViewCommands = {
    QStringLiteral("HelpContentsCmd"), QStringLiteral("AboutCmd"),        QStringLiteral("ToolbarsCmd"),
    QStringLiteral("StandardTBCmd"),   QStringLiteral("TextTBCmd"),       QStringLiteral("FrameTBCmd"),
    QStringLiteral("AlignTBCmd"),      QStringLiteral("ExtraTBCmd"),      QStringLiteral("InspectorTBCmd"),
    QStringLiteral("DataTreeTBCmd"),   QStringLiteral("ReportTreeTBCmd")};

// The main menu's items bound to the designer's commands.
const char *const MenuItems[] = {
    "NewMI",       "NewReportMI",    "NewPageMI",       "NewDialogMI",       "OpenMI",          "SaveMI",
    "SaveasMI",    "PreviewMI",      "PagesettingsMI",  "UndoMI",            "RedoMI",          "CutMI",
    "CopyMI",      "PasteMI",        "DeleteMI",        "DeletePageMI",      "SelectAllMI",     "GroupMI",
    "UngroupMI",   "EditMI",         "FindMI",          "ReplaceMI",         "FindNextMI",      "BringtoFrontMI",
    "SendtoBackMI", "DataMI",        "VariablesMI",     "StylesMI",          "ReportOptionsMI", "RulersMI",
    "GuidesMI",    "DeleteGuidesMI", "OptionsMI"};

QByteArray TemplateBytes(TqvxReport *Report)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    Report->SaveToStream(&stream, true, false);
    return WithoutLastChange(stream.data());
}

class VyRunningTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!DesignerClass() || !EngineClass())
            GTEST_SKIP() << "the designer and the engine are not registered";
        // A data band over many rows: the preview tab builds for a while and lets the queue run.
        QList<QStringList> rows;
        for (int i = 0; i < 3000; ++i)
            rows << QStringList{QStringLiteral("row %1").arg(i)};
        ASSERT_TRUE(WriteFile(FFile, TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, rows))));
        FWindow = std::make_unique<TFormDesigner>();
        FWindow->resize(1200, 800);
        FWindow->show();
        {
            qvxtest::ScriptedDialogs dialogs;
            dialogs.OpenFiles({FFile});
            FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
        }
        FDesigner = dynamic_cast<TqvxDesignerForm *>(FWindow->DesignerForm());
        ASSERT_NE(FDesigner, nullptr);
        FTree = FDesigner->findChild<TqvxReportTreeForm *>();
        ASSERT_NE(FTree, nullptr);
    }
    void TearDown() override { FWindow.reset(); }

    TqvxReport *Report() const { return VyReport(); }
    TqvxComponent *Find(const char *Name) const { return Report()->FindObject(QLatin1String(Name)); }
    // A click on the object's node in the report tree, as the author selects it.
    void ClickInTree(TqvxComponent *Object)
    {
        QTreeWidgetItem *node = FTree->NodeOf(Object);
        ASSERT_NE(node, nullptr);
        FTree->Tree->scrollToItem(node);
        QTest::mouseClick(FTree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          FTree->Tree->visualItemRect(node).center());
    }
    int UndoCount() const { return FDesigner->UndoBuffer()->UndoCount(); }
    int RedoCount() const { return FDesigner->UndoBuffer()->RedoCount(); }
    // The designer's action list: its commands, by name.
    QList<QAction *> Commands() const
    {
        QList<QAction *> commands;
        for (QAction *a : FDesigner->findChildren<QAction *>())
            if (a->objectName().endsWith(QLatin1String("Cmd")))
                commands << a;
        return commands;
    }
    // Runs Act from the message queue once the preview tab's build lets it run.
    void DuringTheRun(std::function<void()> Act)
    {
        bool acted = false;
        QTimer::singleShot(0, FWindow.get(), [&] {
            acted = true;
            ASSERT_TRUE(Report()->Preparing()) << "the run was over before the queue ran";
            Act();
        });
        FWindow->PageControl1()->setCurrentIndex(1);
        // What the run left in the queue (a refusal's timer, say) goes before the checks.
        QApplication::processEvents();
        EXPECT_TRUE(acted);
        EXPECT_FALSE(Report()->Preparing());
    }

    TCurrentFolder FFolder;
    const QString FFile = QFileInfo(FFolder.Path(QStringLiteral("slow.qv3"))).absoluteFilePath();
    std::unique_ptr<TFormDesigner> FWindow;
    TqvxDesignerForm *FDesigner = nullptr;
    TqvxReportTreeForm *FTree = nullptr;
};

// The two steps of a template author that lost work: File › 新页面, and back in 设计 a memo
// deleted from the report tree, both while the preview tab builds; then every command of the
// designer's action list and of the main menu, every edit of the report tree and the inspector
// that the author reaches, and the page tabs' pop-up. After the run the report holds none of it
// (each was refused where the author saw it), the undo and redo lists are as they were, and the
// view commands, which stayed usable, keep what they did. Afterwards the same tree edit works.
TEST_F(VyRunningTest, EveryEditWhilePreviewRuns)
{
    TqvxComponent *memo = Find("Memo2");
    ASSERT_NE(memo, nullptr);
    ClickInTree(memo);
    ASSERT_EQ(FDesigner->SelectedObjects().size(), 1u);
    ASSERT_EQ(FDesigner->SelectedObjects().front().Get(), memo);
    // The run takes the code window's script into the report first; so does the comparison.
    Report()->SetScriptText(FDesigner->Code());
    const QByteArray before = TemplateBytes(Report());
    const int undo = UndoCount();
    const int redo = RedoCount();
    const int pages = Report()->PagesCount();
    const bool modified = FDesigner->Modified();
    TqvxObjectInspector *inspector = FDesigner->Inspector();
    QHash<QString, bool> viewChecks;

    DuringTheRun([&] {
        // The two steps of the fault first, as the author took them.
        FWindow->MenuItem(QStringLiteral("NewPageMI"))->trigger();
        FWindow->PageControl1()->setCurrentIndex(0);
        ClickInTree(Find("Memo1"));
        QTest::keyClick(FTree->Tree, Qt::Key_Delete);
        ClickInTree(memo);
        QTest::keyClick(FTree->Tree, Qt::Key_Delete);
        EXPECT_FALSE(FTree->Tree->isEnabled());
        // A drag in the tree dropped on the report title's band moves nothing.
        EXPECT_FALSE(FTree->DropOn(FTree->NodeOf(Find("ReportTitle1"))));
        // The tree's pop-up (the right button) offers nothing.
        QTest::mouseClick(FTree->Tree->viewport(), Qt::RightButton, Qt::NoModifier,
                          FTree->Tree->visualItemRect(FTree->NodeOf(memo)).center());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

        // The inspector: its value box, its object list and its grid take no input.
        EXPECT_FALSE(inspector->isEnabled());
        QTest::keyClicks(inspector->Edit1(), QStringLiteral("123"));
        QTest::keyClick(inspector->Edit1(), Qt::Key_Return);
        QTest::keyClick(inspector->ObjectsCB(), Qt::Key_Down);
        QTest::mouseClick(inspector->EditBtn(), Qt::LeftButton);
        QTest::mouseClick(inspector->ComboBtn(), Qt::LeftButton);

        // The page tabs: neither their pop-up nor a tab dragged onto another.
        QTabBar *tabs = FDesigner->Tabs();
        EXPECT_FALSE(tabs->isEnabled());
        QTest::mouseClick(tabs, Qt::RightButton, Qt::NoModifier, tabs->tabRect(2).center());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(FDesigner->TabPopup()->isVisible());
        for (QAction *item : FDesigner->TabPopup()->actions()) {
            EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
            item->trigger();
        }
        if (tabs->count() > 3) {
            QTest::mousePress(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
            QTest::mouseRelease(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(3).center());
        }

        // The surface and the script: no key reaches them, no run of their own starts.
        QTest::keyClick(FDesigner->Workspace(), Qt::Key_Delete);
        QTest::keyClick(FDesigner->Workspace(), Qt::Key_Z, Qt::ControlModifier);
        for (const char *name : {"RunScriptB", "RunToCursorB", "StepScriptB", "StopScriptB", "EvaluateB", "OpenScriptB"}) {
            auto *button = FDesigner->findChild<QToolButton *>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_FALSE(button->isEnabled()) << name;
        }
        QTest::keyClick(FDesigner->Workspace(), Qt::Key_F9);

        // Every item of the main menu bound to a command, then every command of the designer.
        for (const char *name : MenuItems) {
            QAction *item = FWindow->MenuItem(QLatin1String(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_FALSE(item->isEnabled()) << name;
            item->trigger();
        }
        qvxtest::ScriptedDialogs dialogs;
        for (QAction *command : Commands()) {
            const QString name = command->objectName();
            if (!ViewCommands.contains(name))
                EXPECT_FALSE(command->isEnabled()) << name.toStdString();
            else if (name == QLatin1String("AboutCmd") && command->isEnabled())
                dialogs.AcceptForm();
            // No help file beside the test program: the author is told so.
            else if (name == QLatin1String("HelpContentsCmd") && command->isEnabled())
                dialogs.Message(mrOk);
            command->trigger();
            if (command->isCheckable())
                viewChecks.insert(name, command->isChecked());
        }
        // A template of the recent files is refused in words: the run holds the report.
        dialogs.Message(mrOk);
        QMenu *file = FWindow->findChild<QMenu *>(QStringLiteral("File1"));
        emit file->aboutToShow();
        QAction *recent = nullptr;
        for (QAction *a : file->actions())
            if (a->text() == FFile)
                recent = a;
        ASSERT_NE(recent, nullptr);
        recent->trigger();
        ASSERT_FALSE(dialogs.Calls().isEmpty());
        const QString refusal = dialogs.Calls().last().Message.Text;
        EXPECT_EQ(refusal, qvxResourceText(QStringLiteral("dsReportRunning")));
        EXPECT_TRUE(HasChinese(refusal)) << refusal.toStdString();

        // A second visit of the preview tab starts no second run.
        FWindow->PageControl1()->setCurrentIndex(1);
    });

    EXPECT_EQ(TemplateBytes(Report()).toStdString(), before.toStdString());
    EXPECT_EQ(Report()->PagesCount(), pages);
    EXPECT_NE(Find("Memo2"), nullptr);
    EXPECT_EQ(UndoCount(), undo);
    EXPECT_EQ(RedoCount(), redo);
    EXPECT_EQ(FDesigner->Modified(), modified);
    EXPECT_FALSE(FDesigner->ReportRunning());
    for (auto it = viewChecks.cbegin(); it != viewChecks.cend(); ++it)
        EXPECT_EQ(FDesigner->findChild<QAction *>(it.key())->isChecked(), it.value()) << it.key().toStdString();
    // The windows the view commands hid come back for what follows.
    for (QAction *command : Commands())
        if (command->isCheckable() && ViewCommands.contains(command->objectName()) && !command->isChecked())
            command->trigger();

    // The design tab works again: the memo goes from the tree as one undo step, which brings it
    // back.
    FWindow->PageControl1()->setCurrentIndex(0);
    EXPECT_TRUE(FTree->Tree->isEnabled());
    EXPECT_TRUE(inspector->isEnabled());
    ClickInTree(Find("Memo2"));
    QTest::keyClick(FTree->Tree, Qt::Key_Delete);
    EXPECT_EQ(Find("Memo2"), nullptr);
    EXPECT_EQ(UndoCount(), undo + 1);
    FWindow->MenuItem(QStringLiteral("UndoMI"))->trigger();
    EXPECT_NE(Find("Memo2"), nullptr);
}

// A change that the preview itself makes to the template while the tab builds (its page
// settings given to all pages) is the author's: it is kept on the template read back, as one
// undo point that brings the old settings back.
TEST_F(VyRunningTest, PageSettingsGivenWhilePreviewRunsAreKept)
{
    auto *page = dynamic_cast<TqvxReportPage *>(Report()->Pages(1));
    ASSERT_NE(page, nullptr);
    const Extended margin = page->LeftMargin();
    const int undo = UndoCount();
    DuringTheRun([&] {
        page->SetLeftMargin(margin + 7);
        FDesigner->SetModified(true);
    });
    page = dynamic_cast<TqvxReportPage *>(Report()->Pages(1));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->LeftMargin(), margin + 7);
    EXPECT_TRUE(FDesigner->Modified());
    EXPECT_EQ(UndoCount(), undo + 1);
    FDesigner->UndoCmdExecute();
    page = dynamic_cast<TqvxReportPage *>(Report()->Pages(1));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->LeftMargin(), margin);
}

} // namespace
