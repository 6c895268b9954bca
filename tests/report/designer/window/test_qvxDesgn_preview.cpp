// The preview command: the design runs into the preview window, whose tool bar prints to a PDF
// file read back with poppler; the window is modal, the designer's commands wait while it is
// open, and afterwards the template and the undo list are as before. Script errors: one that
// stops the compile shows in the code window, one of the run is shown and leaves the designer
// usable.
#include "window/test_qvxDesgn_preview_fixture.h"

#include "ScriptedDialogs.h"
#include "od_iinterpreter.h"
#include "QtPrinterBackend.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPreview.h"
#include "qvxPreviewForm.h"
#include "qvxPreviewPageSettings.h"
#include "qvxRes.h"
#include "qvxPrinter.h"
#include "code/qvxSynMemo.h"
#include "window/qvxDesgn.h"
#include "inspector/qvxInsp.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <functional>
#include <memory>

using qvxtest::ScriptedDialogs;

TEST_F(DesignerPreviewTest, ThePagesShowPrintToPdfAndTheTemplateStaysAsItWas)
{
    // The script moves the text while the report runs; the template must not keep that.
    Open(QStringLiteral("begin\n  Memo1.Left := 300;\nend."));
    const QByteArray before = TemplateBytes();
    const int undoCount = Designer->UndoBuffer()->UndoCount();
    const bool undoable = Enabled("UndoCmd");
    const bool modified = Designer->Modified();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("invoice.pdf"));

    ScriptedDialogs dialogs;
    int pages = 0;
    bool modal = false;
    bool busy = false;
    bool closable = true;
    QStringList enabledDuring;
    WhenPreviewReady([&](TqvxPreviewForm &Form) {
        pages = Form.Preview()->PageCount();
        modal = Form.isModal() || QApplication::activeModalWidget() != nullptr;
        busy = Designer->ReportRunning();
        closable = Designer->CloseQuery();
        for (const char *name : {"PreviewCmd", "SaveCmd", "UndoCmd", "NewPageCmd", "OpenCmd", "HelpContentsCmd"})
            if (Enabled(name))
                enabledDuring << QString::fromLatin1(name);
        // The pages cannot change under the run.
        Designer->Tabs()->setCurrentIndex(0);
        EXPECT_EQ(Designer->Tabs()->currentIndex(), 2);
        EXPECT_TRUE(Designer->CodeWindow()->ReadOnly());
        ASSERT_TRUE(Form.PrintB->isEnabled());
        Form.PrintB->click();
    });
    // The print dialog prints to a file; the file dialog names it.
    dialogs.Form([](QDialog &Form) {
        Form.findChild<QCheckBox *>(QStringLiteral("FileCB"))->setChecked(true);
        Form.accept();
        return Form.result();
    });
    dialogs.SaveFile(chosen);
    Designer->Action(QStringLiteral("PreviewCmd"))->trigger();

    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(busy);
    EXPECT_FALSE(closable);
    EXPECT_EQ(enabledDuring, QStringList({QStringLiteral("HelpContentsCmd")}));
    // The window, the print dialog and the file dialog.
    EXPECT_EQ(dialogs.Calls().size(), 3);

    // Printed to a file, the PDF printer writes PDF under the print dialog's file name.
    const QString printed = QFileInfo(chosen).path() + QStringLiteral("/invoice.prn");
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(printed);
    ASSERT_TRUE(document) << printed.toStdString();
    ASSERT_EQ(document->numPages(), 1);
    const QString text = document->page(0)->text(QRectF());
    for (const char *row : {"Row 1", "Row 2", "Row 3"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(row))) << text.toStdString();

    // Back in the designer: the template, the undo list and the commands as before.
    EXPECT_EQ(TemplateBytes(), before);
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undoCount);
    EXPECT_EQ(Enabled("UndoCmd"), undoable);
    EXPECT_EQ(Designer->Modified(), modified);
    EXPECT_FALSE(Designer->ReportRunning());
    EXPECT_TRUE(Enabled("PreviewCmd"));
    EXPECT_TRUE(Enabled("NewPageCmd"));
    EXPECT_FALSE(Designer->CodeWindow()->ReadOnly());
    EXPECT_EQ(Designer->Tabs()->currentIndex(), 2);
    auto *memo = dynamic_cast<TqvxMemoView *>(Report->FindObject(QStringLiteral("Memo1")));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(double(memo->Left()), 10.0);
    EXPECT_EQ(Report->Preview(), nullptr);
    EXPECT_EQ(Report->PreviewForm(), nullptr);
    EXPECT_TRUE(Designer->CloseQuery());
}

// What the author sees runs, also what is no undo point yet: the code window's text as typed and
// the value typed into the inspector's row without Enter.
TEST_F(DesignerPreviewTest, TheRunTakesTheTypedCodeAndThePendingInspectorValue)
{
    Open(QStringLiteral("begin\nend."));
    Designer->SelectedObjects().clear();
    Designer->SelectedObjects().emplace_back(Memo);
    Designer->HandleSelectionChanged(Designer.get());
    TqvxObjectInspector *inspector = Designer->Inspector();
    int widthRow = -1;
    for (int i = 0; i < inspector->RowCount(); ++i)
        if (inspector->RowName(i) == QStringLiteral("Width"))
            widthRow = i;
    ASSERT_GE(widthRow, 0);
    inspector->SetItemIndex(widthRow);
    inspector->Edit1()->selectAll();
    QTest::keyClicks(inspector->Edit1(), QStringLiteral("5.08"));
    Designer->CodeWindow()->SetLines({QStringLiteral("begin"), QStringLiteral("  Memo1.Text := 'Typed';"), QStringLiteral("end.")});

    QStringList texts;
    QList<double> widths;
    WhenPreviewReady([&](TqvxPreviewForm &) {
        TqvxReportPage *page = Report->PreviewPages()->GetPage(0);
        ASSERT_NE(page, nullptr);
        for (TqvxComponent *c : page->AllObjects())
            if (auto *memo = dynamic_cast<TqvxMemoView *>(c)) {
                texts << memo->Text();
                widths << double(memo->Width());
            }
    });
    Designer->Action(QStringLiteral("PreviewCmd"))->trigger();
    EXPECT_EQ(texts, QStringList({QStringLiteral("Typed"), QStringLiteral("Typed"), QStringLiteral("Typed")}));
    EXPECT_EQ(widths, QList<double>({192.0, 192.0, 192.0}));
    // The typed value is the author's change and stays; what the script did is gone. The report
    // has been read back: the memo is a new object.
    auto *memo = dynamic_cast<TqvxMemoView *>(Report->FindObject(QStringLiteral("Memo1")));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(double(memo->Width()), 192.0);
    EXPECT_EQ(memo->Text(), QStringLiteral("Row [Line]"));
}

TEST_F(DesignerPreviewTest, AScriptThatDoesNotCompileShowsInTheCodeWindow)
{
    Open(QStringLiteral("begin\n  Memo1.Left := ;\nend."));
    const QByteArray before = TemplateBytes();
    const int undoCount = Designer->UndoBuffer()->UndoCount();
    // Nothing runs and no window comes: no dialog is scripted.
    ScriptedDialogs dialogs;
    Designer->PreviewCmdExecute();
    EXPECT_TRUE(dialogs.Calls().isEmpty());
    EXPECT_EQ(Report->PreviewForm(), nullptr);
    EXPECT_EQ(Designer->Page(), nullptr);
    EXPECT_EQ(Designer->CodeWindow()->GetPos().y(), 2);
    EXPECT_EQ(Designer->CodeWindow()->Message(), Report->Script()->ErrorMsg());
    EXPECT_FALSE(Designer->CodeWindow()->Message().isEmpty());
    EXPECT_EQ(TemplateBytes(), before);
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undoCount);
    EXPECT_FALSE(Designer->ReportRunning());
    // The message goes once the caret moves.
    Designer->CodeWindow()->SetPos(1, 1);
    EXPECT_TRUE(Designer->CodeWindow()->Message().isEmpty());
}

TEST_F(DesignerPreviewTest, AnErrorWhileTheReportRunsIsShownAndTheDesignerGoesOn)
{
    Open(QStringLiteral("var n: Integer;\nbegin\n  n := 0;\n  Memo1.Left := 10 div n;\nend."));
    const QByteArray before = TemplateBytes();
    const int undoCount = Designer->UndoBuffer()->UndoCount();
    ScriptedDialogs dialogs;
    bool shown = false;
    WhenPreviewReady([&](TqvxPreviewForm &) { shown = true; });
    dialogs.Message(mrOk);
    Designer->Action(QStringLiteral("PreviewCmd"))->trigger();
    EXPECT_TRUE(shown);
    // The window, then the error shown in it.
    ASSERT_EQ(dialogs.Calls().size(), 2);
    EXPECT_EQ(dialogs.Calls().at(1).Kind, TUICallKind::Message);
    EXPECT_TRUE(dialogs.Calls().at(1).Message.Text.contains(QStringLiteral("Division by zero"), Qt::CaseInsensitive))
        << dialogs.Calls().at(1).Message.Text.toStdString();
    EXPECT_EQ(TemplateBytes(), before);
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undoCount);

    // Usable: an edit is an undo point and undoes again.
    EXPECT_FALSE(Designer->ReportRunning());
    EXPECT_TRUE(Enabled("NewPageCmd"));
    Designer->Action(QStringLiteral("NewPageCmd"))->trigger();
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undoCount + 1);
    EXPECT_EQ(Report->PagesCount(), 3);
    Designer->Action(QStringLiteral("UndoCmd"))->trigger();
    EXPECT_EQ(Report->PagesCount(), 2);
}

// Page settings applied to all pages in the preview change the template itself: after the run
// the template keeps them as the author's change (one undo point that Undo takes back), and the
// question whether to save comes when the window closes.
TEST_F(DesignerPreviewTest, PreviewChangeMarksModifiedAndKeepsThePageSettings)
{
    Open(QStringLiteral("begin\nend."));
    ASSERT_FALSE(Designer->Modified());
    auto *page = dynamic_cast<TqvxReportPage *>(Report->Pages(1));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Orientation(), poPortrait);
    const int undoCount = Designer->UndoBuffer()->UndoCount();
    {
        ScriptedDialogs dialogs;
        bool applied = false;
        WhenPreviewReady([&](TqvxPreviewForm &Form) {
            Form.PageSettingsB->click();
            // The window, then the page settings.
            applied = dialogs.Calls().size() == 2;
        });
        dialogs.Form([](QDialog &Form) {
            auto *settings = dynamic_cast<TqvxPageSettingsForm *>(&Form);
            if (!settings)
                return int(QDialog::Rejected);
            settings->LoadFromPage();
            settings->LandscapeRB->setChecked(true);
            settings->ApplyToAllRB->setChecked(true);
            return settings->ApplyToPage() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        Designer->Action(QStringLiteral("PreviewCmd"))->trigger();
        ASSERT_TRUE(applied);
    }
    page = dynamic_cast<TqvxReportPage *>(Report->Pages(1));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Orientation(), poLandscape);
    EXPECT_TRUE(Designer->Modified());
    EXPECT_TRUE(Report->Modified());
    EXPECT_TRUE(Enabled("SaveCmd"));
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undoCount + 1);
    {
        ScriptedDialogs dialogs;
        dialogs.Message(mrCancel);
        EXPECT_FALSE(Designer->CloseQuery());
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_TRUE(dialogs.Calls().at(0).Message.Text.startsWith(GlobalResources().Get(QStringLiteral("dsSaveChangesTo"))));
    }
    Designer->Action(QStringLiteral("UndoCmd"))->trigger();
    page = dynamic_cast<TqvxReportPage *>(Report->Pages(1));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Orientation(), poPortrait);
}

// The preview command shows its window modally, as the report's Modal option says: while the
// window is open a click on the designer's window reaches nothing, and the option is the
// template's own again afterwards. A debugging run that stops at a line lets the designer take
// input for the rest of the run; the window stays on the screen.
TEST_F(DesignerPreviewTest, DesignerPreviewIsModal)
{
    const struct
    {
        const char *Name;
        bool Debugging;
    } cases[] = {{"preview", false}, {"a debugging run stopped at a line", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        Open(QStringLiteral("var n: Integer;\nbegin\n  n := 1;\nend."));
        Report->PreviewOptions()->SetModal(false);
        // A control of the designer's window that is enabled during a run, clicked as the window
        // system delivers a click (so modality applies).
        auto *probe = new QPushButton(QStringLiteral("probe"), Designer.get());
        probe->setGeometry(0, 0, 60, 20);
        probe->show();
        int probeClicks = 0;
        QObject::connect(probe, &QPushButton::clicked, [&] { ++probeClicks; });
        const auto clickProbe = [&] {
            const int before = probeClicks;
            QTest::mouseClick(Designer->windowHandle(), Qt::LeftButton, {}, probe->mapTo(Designer.get(), QPoint(30, 10)));
            return probeClicks > before;
        };
        ASSERT_TRUE(clickProbe()) << "the probe takes clicks while no window is open";

        bool option = false;
        bool modal = false;
        bool blocked = false;
        bool stopped = false;
        bool shownAtStop = false;
        bool modalAtStop = true;
        bool reachedAtStop = false;
        auto *poll = new QTimer(Designer.get());
        QObject::connect(poll, &QTimer::timeout, poll, [&] {
            if (!Designer->ScriptStopped())
                return;
            poll->stop();
            stopped = true;
            QWidget *window = Report->PreviewForm();
            shownAtStop = window && window->isVisible();
            modalAtStop = window && window->windowModality() != Qt::NonModal;
            reachedAtStop = clickProbe();
            Designer->CodeWindow()->DeleteBreakPoint(3);
            Designer->RunScriptExecute();
        });
        poll->start(5);
        WhenPreviewReady([&](TqvxPreviewForm &Form) {
            option = Report->PreviewOptions()->Modal();
            modal = Form.isModal() && QApplication::activeModalWidget() == &Form;
            if (!c.Debugging)
                blocked = !clickProbe();
        });
        if (c.Debugging) {
            Designer->CodeWindow()->AddBreakPoint(3, QString());
            Designer->RunScriptExecute();
        } else {
            Designer->Action(QStringLiteral("PreviewCmd"))->trigger();
        }
        EXPECT_TRUE(option);
        EXPECT_FALSE(Report->PreviewOptions()->Modal()) << "the template's option came not back";
        EXPECT_EQ(Report->PreviewForm(), nullptr);
        if (!c.Debugging) {
            EXPECT_TRUE(modal);
            EXPECT_TRUE(blocked) << "the designer took a click while the modal window was open";
            continue;
        }
        EXPECT_TRUE(stopped);
        EXPECT_TRUE(shownAtStop);
        EXPECT_FALSE(modalAtStop);
        EXPECT_TRUE(reachedAtStop) << "the stopped script's designer took no click";
        EXPECT_FALSE(modal) << "the window became modal again after the stop";
    }
}

// The window's run starts from a timer inside the modal window: a window closed before that
// (answered at once) takes the run with it, which never starts on the template read back.
TEST_F(DesignerPreviewTest, AWindowClosedBeforeItsRunTakesTheRunWithIt)
{
    Open(QStringLiteral("begin\nend."));
    const QByteArray before = TemplateBytes();
    ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &) { return int(QDialog::Rejected); });
    Designer->Action(QStringLiteral("PreviewCmd"))->trigger();
    EXPECT_FALSE(Report->Timer()->isActive());
    EXPECT_FALSE(Report->Preparing());
    EXPECT_FALSE(Designer->ReportRunning());
    EXPECT_EQ(TemplateBytes(), before);
}
