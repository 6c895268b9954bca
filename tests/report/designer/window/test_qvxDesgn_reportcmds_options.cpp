// The report options, designer options, style editor and about box as the author reaches them
// through the designer's actions: what OK writes back and that Cancel writes nothing.
#include "window/test_qvxDesgn_reportcmds_fixture.h"

#include "ControlTables.h"
#include "Graphics.h"
#include "Graphics_picture.h"
#include "IniFiles.h"
#include "PictureHelper.h"
#include "QtUIService.h"
#include "ScriptedDialogs.h"
#include "ScriptedUIService.h"
#include "editors/qvxAbout.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_frames.h"
#include "qvxClass_options.h"
#include "surface/qvxDesgnWorkspace.h"
#include "editors/qvxEditOptions.h"
#include "editors/qvxEditReport.h"
#include "editors/qvxEditStyle.h"
#include "editors/test_qvxEditHelpers.h"
#include "qvxStyles.h"

#include <QAction>
#include <QKeyEvent>
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QColorDialog>
#include <QGuiApplication>
#include <QPalette>
#include <QTimer>
#include <QImage>
#include <QPixmap>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>

// ---- report options ----

class ReportOptionsTest : public ReportCommandsTest
{
protected:
    // The start values differ from what the tests type later, so a written field can be told from
    // an untouched one.
    void SetUp() override
    {
        ReportCommandsTest::SetUp();
        TqvxReportOptions *options = Report->ReportOptions();
        options->SetName(QStringLiteral("Invoice"));
        options->SetAuthor(QStringLiteral("Ann"));
        options->SetPassword(QStringLiteral("old"));
        options->SetVersionMajor(QStringLiteral("1"));
        Report->PrintOptions()->SetCopies(2);
        Report->PrintOptions()->SetCollate(false);
    }
    // Runs the report options command; Play fills the dialog and says how it closes.
    void Run(const std::function<bool(TqvxReportEditorForm &)> &Play)
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            // Another kind of dialog gives nullptr; the test then fails, Play is not called, and
            // the dialog closes as rejected.
            auto *form = dynamic_cast<TqvxReportEditorForm *>(&Form);
            EXPECT_NE(form, nullptr);
            return int(form && Play(*form) ? QDialog::Accepted : QDialog::Rejected);
        });
        Designer->Action(QStringLiteral("ReportOptionsCmd"))->trigger();
    }
};

// Both passes type the same values. Cancel goes first because it must leave the start values that
// the OK pass expects to find when the dialog opens.
TEST_F(ReportOptionsTest, OkWritesTheGeneralAndDescriptionPagesAndCancelNothing)
{
    Open();
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const int before = UndoCount();
        Run([&](TqvxReportEditorForm &Form) {
            EXPECT_EQ(Form.windowTitle(), GlobalResources().ResourceByNumber(4700));
            EXPECT_EQ(Form.CopiesE->text(), QStringLiteral("2"));
            EXPECT_EQ(Form.PasswordE->text(), QStringLiteral("old"));
            EXPECT_EQ(Form.NameE->text(), QStringLiteral("Invoice"));
            // The first row stands for the default printer and not for a device by name. Choosing
            // it has to store that same text as the report's printer.
            EXPECT_EQ(Form.PrintersLB->item(0)->text(), GlobalResources().Get(QStringLiteral("prDefault")));
            Form.PrintersLB->setCurrentRow(0);
            Form.CopiesE->setText(QStringLiteral("3"));
            Form.CollateCB->setChecked(true);
            Form.DoublePassCB->setChecked(true);
            Form.PrintIfEmptyCB->setChecked(!Report->EngineOptions()->PrintIfEmpty());
            Form.PasswordE->setText(QStringLiteral("new"));
            Form.NameE->setText(QStringLiteral("Credit note"));
            Form.AuthorE->setText(QStringLiteral("Bob"));
            Form.DescriptionE->setPlainText(QStringLiteral("one\ntwo"));
            Form.MajorE->setText(QStringLiteral("2"));
            Form.BuildE->setText(QStringLiteral("17"));
            return ok;
        });
        TqvxReportOptions *options = Report->ReportOptions();
        TqvxPrintOptions *print = Report->PrintOptions();
        EXPECT_EQ(print->Copies(), ok ? 3 : 2);
        // Collate starts as false in SetUp, so it equals ok in both passes: still false after
        // Cancel, true after OK.
        EXPECT_EQ(print->Collate(), ok);
        EXPECT_EQ(Report->EngineOptions()->DoublePass(), ok);
        EXPECT_EQ(options->Password(), ok ? QStringLiteral("new") : QStringLiteral("old"));
        EXPECT_EQ(options->Name(), ok ? QStringLiteral("Credit note") : QStringLiteral("Invoice"));
        EXPECT_EQ(options->Author(), ok ? QStringLiteral("Bob") : QStringLiteral("Ann"));
        // The memo's text "one\ntwo" becomes two separate lines in the report's list.
        EXPECT_EQ(options->Description()->Count(), ok ? 2 : 0);
        EXPECT_EQ(options->VersionMajor(), ok ? QStringLiteral("2") : QStringLiteral("1"));
        EXPECT_EQ(options->VersionBuild(), ok ? QStringLiteral("17") : QString());
        if (ok) {
            EXPECT_EQ(print->Printer(), GlobalResources().Get(QStringLiteral("prDefault")));
        }
        // However many fields changed on the two pages, OK makes one undo point.
        EXPECT_EQ(UndoCount(), before + (ok ? 1 : 0));
    }
}

// The description page shows the report's picture, shrunk to its box when larger, and OK gives
// it back to the report unchanged.
TEST_F(ReportOptionsTest, TheReportPictureIsShownAndKept)
{
    // Wider than high, in the ratio 5 to 2, so a picture squeezed to the shape of its box would be
    // noticed.
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(Qt::blue);
    auto graphic = qvxtest::PngGraphic(image);
    // The bytes are copied before the graphic is moved into the report, because the pointer is
    // empty after that.
    const QByteArray png = graphic->Bytes();
    Report->ReportOptions()->Picture()->TakeGraphic(std::move(graphic));
    Open();
    Run([&](TqvxReportEditorForm &Form) {
        const QPixmap shown = Form.PictureImg->pixmap();
        EXPECT_FALSE(shown.isNull());
        EXPECT_LE(shown.width(), Form.PictureImg->width());
        EXPECT_LE(shown.height(), Form.PictureImg->height());
        // Multiplied first and divided afterwards, since 120 / 300 is 0 in whole numbers. A shown
        // width of 150, for example, asks for a height of 60.
        EXPECT_EQ(shown.width() * 120 / 300, shown.height()) << "its proportions kept";
        EXPECT_EQ(QColor(shown.toImage().pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::blue));
        EXPECT_EQ(Form.PictureB->text(), GlobalResources().ResourceByNumber(4722));
        return true;
    });
    ASSERT_NE(Report->ReportOptions()->Picture()->Graphic(), nullptr);
    // Equal byte for byte: the shrinking concerns the display alone, and OK does not write the
    // small picture back or encode the image again.
    EXPECT_EQ(Report->ReportOptions()->Picture()->Graphic()->Bytes(), png);

    // A report without a picture shows none.
    Report->ReportOptions()->Picture()->Assign(nullptr);
    Run([&](TqvxReportEditorForm &Form) {
        EXPECT_TRUE(Form.PictureImg->pixmap().isNull());
        return false;
    });
}

// With a hidden password set, the password box is disabled and empty. OK must then leave the
// stored password alone instead of writing the box's content over it.
TEST_F(ReportOptionsTest, AHiddenPasswordIsKeptAndANotInheritedReportCannotBeDetached)
{
    Report->ReportOptions()->SetHiddenPassword(QStringLiteral("secret"));
    Open();
    Run([](TqvxReportEditorForm &Form) {
        EXPECT_FALSE(Form.PasswordE->isEnabled());
        EXPECT_TRUE(Form.PasswordE->text().isEmpty());
        EXPECT_FALSE(Form.DetachRB->isEnabled());
        EXPECT_EQ(Form.InheritStateL->text(), GlobalResources().Get(QStringLiteral("riNotInherited")));
        // setText works on a disabled box too, so OK has to go by the state of the box and not by
        // its text.
        Form.PasswordE->setText(QStringLiteral("typed"));
        return true;
    });
    EXPECT_EQ(Report->ReportOptions()->Password(), QStringLiteral("old"));
}

// The error comes before anything is written: a report half changed by a dialog that failed would
// not be marked modified, and closing would lose the half without a question.
TEST_F(ReportOptionsTest, CopiesThatAreNoNumberRaiseAndChangeNothing)
{
    Open();
    const bool collate = Report->PrintOptions()->Collate();
    // Load and Save are called directly instead of through the designer's command, so the
    // exception reaches the test and can be checked.
    TqvxReportEditorForm form(Designer.get());
    form.Load();
    // A valid change made next to the bad number: were the fields written one by one, this one
    // could get into the report before the copies fail.
    form.CollateCB->setChecked(!collate);
    form.CopiesE->setText(QStringLiteral("two"));
    form.NameE->setText(QStringLiteral("Never"));
    EXPECT_ANY_THROW(form.Save());
    EXPECT_EQ(Report->PrintOptions()->Collate(), collate);
    EXPECT_EQ(Report->PrintOptions()->Copies(), 2);
    EXPECT_EQ(Report->ReportOptions()->Name(), QStringLiteral("Invoice"));
}

// Return in a dialog presses its default button. On the inheritance page OK gives up that role,
// and it gets it back as soon as the general page is shown again.
TEST_F(ReportOptionsTest, EnterOnTheInheritancePageDoesNotCloseTheDialog)
{
    Open();
    TqvxReportEditorForm form(Designer.get());
    form.Load();
    form.show();
    form.PageControl->setCurrentWidget(form.InheritTS);
    EXPECT_FALSE(form.OkB->isDefault());
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    // 0 is also the value of Rejected, so the visible window above is the proof that the dialog
    // has not closed.
    EXPECT_EQ(form.result(), 0);
    form.PageControl->setCurrentWidget(form.GeneralTS);
    EXPECT_TRUE(form.OkB->isDefault());
    form.hide();
}

// The list shows templates by their extension and in order of name. A folder that does not exist
// leaves both the list and the designer's stored path as they were.
TEST_F(ReportOptionsTest, ATypedTemplateFolderListsItsTemplatesAndAMissingOneChangesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Created out of order and with one file of another kind, so that both the sorting and the
    // filter show in the result.
    for (const char *name : {"b.qv3", "a.qv3", "notes.txt"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Open();
    TqvxReportEditorForm form(Designer.get());
    form.Load();
    form.PathE->setText(folder.path());
    // The typed folder is taken up on Return; setting the text alone is not relied on here.
    QTest::keyClick(form.PathE, Qt::Key_Return);
    ASSERT_EQ(form.InheritLV->count(), 2);
    EXPECT_EQ(form.InheritLV->item(0)->text(), QStringLiteral("a.qv3"));
    EXPECT_EQ(form.InheritLV->item(1)->text(), QStringLiteral("b.qv3"));
    EXPECT_EQ(Designer->TemplatePath, folder.path());

    form.PathE->setText(folder.filePath(QStringLiteral("missing")));
    QTest::keyClick(form.PathE, Qt::Key_Return);
    EXPECT_EQ(form.InheritLV->count(), 2);
    EXPECT_EQ(Designer->TemplatePath, folder.path());
}

// Each choice on the inheritance page is confirmed with OK, so the choice and the selected row
// decide what happens and not the way the dialog closes.
TEST_F(ReportOptionsTest, TheInheritanceChoiceDetachesOrInheritsAndOtherwiseChangesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString base = folder.filePath(QStringLiteral("base.qv3"));
    {
        // A template with one named page is saved and goes out of scope again. Finding BasePage in
        // the report later can then only mean that it was read from the file.
        TqvxReport template_(nullptr);
        template_.AfterConstruction();
        auto *page = NewComponent<TqvxReportPage>(&template_);
        page->SetParent(&template_);
        page->SetName(QStringLiteral("BasePage"));
        page->SetDefaults();
        template_.SaveToFile(base);
    }
    ASSERT_TRUE(QFile::exists(base));

    enum TChoice { cDontChange, cDetach, cInheritNone, cInheritBase };
    struct Case
    {
        const char *Name;
        bool Inherited;  // the report names a parent (a missing one) before
        TChoice Choice;
        bool ExpectParent;
    };
    const Case cases[] = {
        {"don't change keeps the parent", true, cDontChange, true},
        {"detach clears the parent", true, cDetach, false},
        {"inherit without a template changes nothing", false, cInheritNone, false},
        {"inherit from the chosen template", false, cInheritBase, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Gives each case a fresh report and designer window, since an earlier case may have
        // changed the parent. The framework has already run SetUp once and runs TearDown once more
        // after the last case, so the pairs stay balanced.
        TearDown();
        SetUp();
        if (c.Inherited)
            Report->SetParentReport(QStringLiteral("gone.qv3"));
        Open();
        Run([&](TqvxReportEditorForm &Form) {
            EXPECT_EQ(Form.DetachRB->isEnabled(), c.Inherited);
            if (c.Inherited) {
                EXPECT_TRUE(Form.InheritStateL->text().contains(QStringLiteral("gone.qv3")));
            }
            Form.PathE->setText(folder.path());
            QTest::keyClick(Form.PathE, Qt::Key_Return);
            // The folder holds base.qv3 alone, so row 0 is that template when a case selects it
            // below.
            EXPECT_EQ(Form.InheritLV->count(), 1);
            switch (c.Choice) {
            case cDontChange: break;
            case cDetach: Form.DetachRB->setChecked(true); break;
            // The inherit choice is set but no template row is chosen; OK must then leave the
            // report without a parent.
            case cInheritNone: Form.InheritRB->setChecked(true); break;
            case cInheritBase:
                Form.InheritRB->setChecked(true);
                Form.InheritLV->setCurrentRow(0);
                break;
            }
            return true;
        });
        EXPECT_EQ(!Report->ParentReport().isEmpty(), c.ExpectParent) << Report->ParentReport().toStdString();
        if (c.Choice == cInheritBase) {
            EXPECT_TRUE(Report->ParentReport().endsWith(QStringLiteral("base.qv3")));
            // The parent's name by itself would not prove that its content arrived; the page does.
            EXPECT_NE(Report->FindObject(QStringLiteral("BasePage")), nullptr) << "the base template's page is inherited";
        }
    }
}

// Two ways for OK to be refused, told apart by the text of the message. In both the report must
// end without a parent. On the way the test checks that each printer and template row has a
// picture.
TEST_F(ReportOptionsTest, ARefusedInheritanceSaysWhyAndTheListsShowTheirPictures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString gone = folder.filePath(QStringLiteral("gone.qv3"));
    const QString own = folder.filePath(QStringLiteral("own.qv3"));
    // Saved from the first report. The file outlives the new reports made in the loop, because the
    // folder belongs to the test body.
    Report->SaveToFile(own);
    const struct
    {
        const char *Name;
        const char *Template;
        QString Says;
    } cases[] = {
        {"a template gone since it was listed", "gone.qv3",
         GlobalResources().Get(QStringLiteral("riInheritFailed")).replace(QLatin1String("%s"), QLatin1String("gone.qv3"))},
        {"the report's own file", "own.qv3", GlobalResources().Get(QStringLiteral("riInheritSelf"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        // Gives the new report the name of the saved file. Choosing own.qv3 in the list is then
        // the attempt to inherit from itself.
        Report->SetFileName(own);
        // The copy is made anew in each pass, since the script deletes it again while the dialog
        // is open.
        QFile::copy(own, gone);
        Open();
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Dialog) {
            auto &form = dynamic_cast<TqvxReportEditorForm &>(Dialog);
            for (int i = 0; i < form.PrintersLB->count(); ++i)
                EXPECT_FALSE(form.PrintersLB->item(i)->icon().isNull()) << "printer row " << i;
            form.PathE->setText(folder.path());
            QTest::keyClick(form.PathE, Qt::Key_Return);
            EXPECT_EQ(form.InheritLV->count(), 2);
            for (int i = 0; i < form.InheritLV->count(); ++i)
                EXPECT_FALSE(form.InheritLV->item(i)->icon().isNull()) << "template " << i;
            form.InheritRB->setChecked(true);
            const QList<QListWidgetItem *> found = form.InheritLV->findItems(QLatin1String(c.Template), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            if (!found.isEmpty())
                form.InheritLV->setCurrentItem(found.first());
            // Deleted after the folder was listed, so the row is still there when OK tries to use
            // it. In the second case the file plays no part beyond filling the list.
            QFile::remove(gone);
            return int(QDialog::Accepted);
        });
        // Queued behind the form, since the refusal comes once the form has been accepted.
        dialogs.Message(mrOk);
        Designer->Action(QStringLiteral("ReportOptionsCmd"))->trigger();
        QString said;
        // Runs through all calls and keeps the text of the last message, wherever it stands among
        // them.
        for (const TUICall &call : dialogs.Calls())
            if (call.Kind == TUICallKind::Message)
                said = call.Message.Text;
        // Compares the beginning, so the message may go on with further detail after the expected
        // text.
        EXPECT_TRUE(said.startsWith(c.Says)) << said.toStdString();
        EXPECT_TRUE(Report->ParentReport().isEmpty());
    }
}

// ---- designer options ----

TEST_F(ReportCommandsTest, DesignerOptionsApplyAtOnceAndAreKeptInTheSettingsStore)
{
    Open();
    Designer->SetUnits(duCM);
    // The centimetre box is not touched in the dialog, so this step must come out the same from
    // both passes.
    const Extended grid1 = Designer->GridSize1;
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const int before = UndoCount();
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto *form = dynamic_cast<TqvxOptionsEditor *>(&Form);
            EXPECT_NE(form, nullptr);
            if (!form)
                return int(QDialog::Rejected);
            EXPECT_TRUE(form->CMRB->isChecked());
            EXPECT_TRUE(form->CMRB->isEnabled());
            form->InchesRB->setChecked(true);
            form->InchesE->setText(QStringLiteral("0.25"));
            form->DialogFormE->setText(QStringLiteral("8"));
            form->ShowGridCB->setChecked(false);
            form->GapE->setText(QStringLiteral("6"));
            form->MemoEditorSizeCB->setCurrentText(QStringLiteral("13"));
            // The designer starts with captions shown.
            EXPECT_TRUE(form->BandsCaptionsCB->isChecked());
            form->BandsCaptionsCB->setChecked(false);
            form->EditAfterInsCB->setChecked(true);
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        });
        Designer->Action(QStringLiteral("OptionsCmd"))->trigger();
        TqvxDesignerWorkspace *surface = Designer->Workspace();
        EXPECT_EQ(Designer->Units(), ok ? duInches : duCM);
        EXPECT_EQ(double(Designer->GridSize2), ok ? 0.25 : 0.1);
        EXPECT_EQ(double(Designer->GridSize4), ok ? 8 : 4);
        EXPECT_EQ(double(Designer->GridSize1), double(grid1));
        // The script clears both check boxes, and both were set at the start, so each is the
        // opposite of ok: still true after Cancel, false after OK.
        EXPECT_EQ(surface->ShowGrid(), !ok);
        EXPECT_EQ(surface->ShowBandCaptions(), !ok);
        EXPECT_EQ(Designer->MemoFontSize, ok ? 13 : 10);
        EXPECT_EQ(Designer->EditAfterInsert, ok);
        if (ok) {
            EXPECT_EQ(surface->GapBetweenBands, 6);
            // A quarter inch at 96 pixels per inch gives a step of 24 pixels.
            EXPECT_DOUBLE_EQ(double(surface->GridX), 0.25 * 96) << "the new step reaches the surface";
            // Read back from the store and not from the designer, to show that OK itself has
            // written the settings and not a later closing of the window. The defaults passed
            // differ from the expected values.
            std::unique_ptr<TCustomIniFile> ini = Report->GetIniFile();
            const QString section = QStringLiteral("Form5.TqvxDesignerForm");
            EXPECT_EQ(ini->ReadInteger(section, QStringLiteral("Units"), -1), int(duInches));
            EXPECT_DOUBLE_EQ(ini->ReadFloat(section, QStringLiteral("Grid2"), 0), 0.25);
            EXPECT_EQ(ini->ReadInteger(section, QStringLiteral("MemoFontSize"), 0), 13);
            EXPECT_FALSE(ini->ReadBool(section, QStringLiteral("ShowGrid"), true));
        }
        EXPECT_EQ(UndoCount(), before) << "the designer's own settings are no change of the report";
    }
}

namespace {

// The options dialog answered with Typed in its four grid-size boxes, closed with its OK button
// (as the author closes it) or accepted as it stands.
void TypeGridSizes(qvxtest::ScriptedDialogs &Dialogs, const QString &Typed, bool ThroughOk)
{
    // Typed and ThroughOk are captured by value, because the script runs when the dialog opens,
    // long after this function has returned. References to its parameters would be dangling by
    // then.
    Dialogs.Form([Typed, ThroughOk](QDialog &Form) {
        auto *form = dynamic_cast<TqvxOptionsEditor *>(&Form);
        if (!form)
            return int(QDialog::Rejected);
        for (QLineEdit *edit : {form->CME, form->InchesE, form->PixelsE, form->DialogFormE})
            edit->setText(Typed);
        // Reports acceptance without a click on OK, so the check that belongs to the button does
        // not run and saving has to cope with the text alone.
        if (!ThroughOk)
            return int(QDialog::Accepted);
        form->OkB->click();
        // Accepted if the click closed the dialog; a refused click leaves another result and
        // counts as Cancel.
        return form->result();
    });
}

} // namespace

// A grid step of 0 or less typed into the options keeps the step there was: the surface keeps
// something to snap to, and moving by the grid (Ctrl+Shift+arrow) still moves.
TEST_F(ReportCommandsTest, GridStepOfZeroOrLessKeepsTheOldStep)
{
    // The band and the memo give the arrow key something to move; they are added before the window
    // opens.
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    auto *memo = Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 10, 10, 100, 20);
    Open();
    Designer->SetUnits(duCM);
    for (const char *typed : {"0", "-0.5"}) {
        SCOPED_TRACE(typed);
        qvxtest::ScriptedDialogs dialogs;
        // Passes false, so the values reach the saving step without the OK button having looked at
        // them.
        TypeGridSizes(dialogs, QLatin1String(typed), false);
        Designer->Action(QStringLiteral("OptionsCmd"))->trigger();
        // The four boxes all got the typed value, and each grid must fall back to its own old
        // step: 0.1 for centimetres and inches, 4 for pixels and dialog pages.
        EXPECT_EQ(double(Designer->GridSize1), 0.1);
        EXPECT_EQ(double(Designer->GridSize2), 0.1);
        EXPECT_EQ(double(Designer->GridSize3), 4);
        EXPECT_EQ(double(Designer->GridSize4), 4);
        const Extended step = Designer->Workspace()->GridX;
        // The surface works in pixels: 0.1 cm at 96 pixels per inch and 2.54 cm per inch is about
        // 3.78.
        EXPECT_NEAR(double(step), 0.1 * 96 / 2.54, 1e-9);

        Select({memo});
        // Read anew in each pass, since the memo has already been moved once when the second value
        // is tried.
        const Extended left = memo->Left();
        // Sent to the scroll box as a press and a release, the pair a real key stroke delivers.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::sendEvent(Designer->ScrollBox(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::sendEvent(Designer->ScrollBox(), &release);
        EXPECT_GT(double(memo->Left()), double(left));
    }
    // Set by the program, the same.
    Designer->GridSize3 = 0;
    // The guard sits in the setting itself and not just in the dialog: assigning 0 leaves the 4 in
    // place.
    EXPECT_EQ(double(Designer->GridSize3), 4);
}

// The surface's grid on a dialog page is the dialog grid, so the report units and their steps are
// locked there. Values forced into the locked controls must not be written by OK.
TEST_F(ReportCommandsTest, OnADialogPageOnlyTheDialogGridCanBeChanged)
{
    auto *dialog = NewComponent<TqvxDialogPage>(Report.get());
    dialog->SetParent(Report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    Open();
    Designer->ReloadPages(2);
    // The rest means something on a dialog page alone, so the test stops if the reload did not
    // lead to one.
    ASSERT_EQ(Designer->Workspace()->GridType(), gtDialog);
    const TqvxDesignerUnits units = Designer->Units();
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &Form) {
        auto *form = dynamic_cast<TqvxOptionsEditor *>(&Form);
        if (!form)
            return int(QDialog::Rejected);
        for (QWidget *w : std::initializer_list<QWidget *>{form->CMRB, form->InchesRB, form->PixelsRB, form->CME,
                                                           form->InchesE, form->PixelsE})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(form->DialogFormE->isEnabled());
        // A disabled control can still be changed by code. These two changes have to be ignored,
        // while the dialog step in the enabled box is taken over.
        form->InchesRB->setChecked(true);
        form->CME->setText(QStringLiteral("0.5"));
        form->DialogFormE->setText(QStringLiteral("10"));
        return int(QDialog::Accepted);
    });
    Designer->Action(QStringLiteral("OptionsCmd"))->trigger();
    EXPECT_EQ(Designer->Units(), units);
    EXPECT_EQ(double(Designer->GridSize1), 0.1);
    EXPECT_EQ(double(Designer->GridSize4), 10);
    // The surface takes the dialog step as it is: 10 is 10 pixels, with no conversion from a unit
    // of length.
    EXPECT_EQ(double(Designer->Workspace()->GridX), 10);
    // Leaves the dialog page again before the test ends.
    Designer->Tabs()->setCurrentIndex(1);
}

// Grid sizes are read with "." and "," both standing for the decimal point, whatever the
// system's own separator: the author types the sizes as they are used to.
TEST_F(ReportCommandsTest, GridSizeWithCommaOrPoint)
{
    Open();
    Designer->SetUnits(duCM);
    struct Case
    {
        const char *Typed;
        double Value;
    };
    // Covers a comma, a point, a comma with blanks around it and a whole number. " 1,5 " has to be
    // read as 1.5, so the blanks are dropped as well.
    for (const Case c : {Case{"0,2", 0.2}, Case{"0.3", 0.3}, Case{" 1,5 ", 1.5}, Case{"2", 2}}) {
        SCOPED_TRACE(c.Typed);
        qvxtest::ScriptedDialogs dialogs;
        // Goes through the OK button, whose check must accept these spellings just as the saving
        // step does.
        TypeGridSizes(dialogs, QLatin1String(c.Typed), true);
        Designer->Action(QStringLiteral("OptionsCmd"))->trigger();
        EXPECT_DOUBLE_EQ(double(Designer->GridSize1), c.Value);
        EXPECT_DOUBLE_EQ(double(Designer->GridSize2), c.Value);
        EXPECT_DOUBLE_EQ(double(Designer->GridSize3), c.Value);
        EXPECT_DOUBLE_EQ(double(Designer->GridSize4), c.Value);
        // In centimetres, so 1.5 makes 1.5 * 96 / 2.54, about 56.7 pixels.
        EXPECT_NEAR(double(Designer->Workspace()->GridX), c.Value * 96 / 2.54, 1e-9);
        std::unique_ptr<TCustomIniFile> ini = Report->GetIniFile();
        // Stored in a form that reads back as the same number, whichever separator was typed.
        EXPECT_DOUBLE_EQ(ini->ReadFloat(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("Grid1"), 0), c.Value);
    }
}

// A box that is no number: OK keeps the dialog open on that box and says why, nothing is written
// meanwhile, and once the box is mended OK writes every change the author made. Reached without
// the OK button's check (a dialog closed as accepted by other means), nothing is written at all.
TEST_F(ReportCommandsTest, AGridSizeThatIsNoNumberKeepsTheDialogAndWritesNothing)
{
    Open();
    Designer->SetUnits(duCM);
    // One bad text for each kind of box: a word for a step, two separators in one number, a
    // fraction where the gap between bands takes a whole number, and a word in the font size's
    // combo box.
    const struct
    {
        const char *Box;
        const char *Typed;
    } failing[] = {{"InchesE", "abc"}, {"DialogFormE", "1,2,3"}, {"GapE", "4.5"}, {"MemoEditorSizeCB", "big"}};
    for (const auto &f : failing) {
        SCOPED_TRACE(f.Box);
        qvxtest::ScriptedDialogs dialogs;
        // These are filled inside the script and checked after the command has returned, so they
        // must live outside the lambda.
        bool keptOpen = false;
        bool nothingYet = false;
        QWidget *focused = nullptr;
        QWidget *box = nullptr;
        dialogs.Form([&](QDialog &Form) {
            auto *form = dynamic_cast<TqvxOptionsEditor *>(&Form);
            if (!form)
                return int(QDialog::Rejected);
            form->show();
            // The focus is examined further down, and a window that is not active has no focus
            // widget to report.
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            // Good changes are made first and the bad text is put in after them. This way the test
            // sees that they are held back at the first OK and written at the second, and that a
            // box used in both roles ends up with the bad text.
            form->PixelsRB->setChecked(true);
            form->DialogFormE->setText(QStringLiteral("9"));
            form->GapE->setText(QStringLiteral("7"));
            form->ShowGridCB->setChecked(false);
            box = form->findChild<QWidget *>(QLatin1String(f.Box));
            // The boxes are of two kinds, and the cast decides how the text goes in. A combo box
            // is not a line edit, though an editable one contains one.
            if (auto *edit = qobject_cast<QLineEdit *>(box))
                edit->setText(QLatin1String(f.Typed));
            else if (auto *combo = qobject_cast<QComboBox *>(box))
                combo->setCurrentText(QLatin1String(f.Typed));
            form->OkB->click();
            // Taken right after the click, together with the focus and the designer's settings,
            // before the box is mended and the state lost.
            keptOpen = form->isVisible() && form->result() != QDialog::Accepted;
            focused = QApplication::focusWidget();
            nothingYet = Designer->Units() == duCM && double(Designer->GridSize4) == 4 &&
                         Designer->Workspace()->ShowGrid();
            // The author mends the box and confirms again.
            if (auto *edit = qobject_cast<QLineEdit *>(box))
                edit->setText(QStringLiteral("0,5"));
            else if (auto *combo = qobject_cast<QComboBox *>(box))
                combo->setCurrentText(QStringLiteral("12"));
            // The general mended text does not suit every box. The dialog grid goes back to 9 and
            // the gap to 7, the values the checks at the end expect, and "0,5" would not be a
            // whole number for the gap.
            if (box == form->DialogFormE)
                form->DialogFormE->setText(QStringLiteral("9"));
            if (box == form->GapE)
                form->GapE->setText(QStringLiteral("7"));
            form->OkB->click();
            return form->result();
        });
        dialogs.Message(mrOk);
        // The scripted answers come in the order asked: the form first, its message inside it.
        Designer->Action(QStringLiteral("OptionsCmd"))->trigger();
        EXPECT_TRUE(keptOpen);
        EXPECT_TRUE(nothingYet);
        ASSERT_NE(box, nullptr);
        // In an editable combo box the focus lies on the line edit inside it, hence the look at
        // the ancestors.
        EXPECT_TRUE(focused == box || (focused && box->isAncestorOf(focused))) << "the box to mend has the focus";
        // The form and one message: the second OK, with the box mended, must not complain again.
        ASSERT_EQ(dialogs.Calls().size(), 2);
        EXPECT_EQ(dialogs.Calls().at(1).Kind, TUICallKind::Message);
        EXPECT_EQ(Designer->Units(), duPixels);
        EXPECT_EQ(double(Designer->GridSize4), 9);
        EXPECT_EQ(Designer->Workspace()->GapBetweenBands, 7);
        EXPECT_FALSE(Designer->Workspace()->ShowGrid());
        // Back to the start for the next box.
        Designer->SetUnits(duCM);
        Designer->GridSize4 = 4;
        Designer->SetShowGrid(true);
    }

    // The second half of the rule: Save is called without the button. It has to read and convert
    // every box before it writes the first setting, or the valid 12 would be stored before the "x"
    // is met.
    TqvxOptionsEditor form(Designer.get());
    form.Load();
    form.DialogFormE->setText(QStringLiteral("12"));
    form.ShowGridCB->setChecked(false);
    form.PixelsE->setText(QStringLiteral("x"));
    EXPECT_ANY_THROW(form.Save());
    EXPECT_EQ(double(Designer->GridSize4), 4) << "the dialog grid, read first, is not written alone";
    EXPECT_TRUE(Designer->Workspace()->ShowGrid());
}

// The colour dialog starts at the colour the swatch shows: the default workspace colour is the
// system's window colour, not the RGB value of its number (#050000), and OK without a change
// keeps it a system colour. Through the program's own (Qt) dialogs.
TEST_F(ReportCommandsTest, ColourDialogStartsAtHeldColour)
{
    Open();
    ASSERT_EQ(Designer->WorkspaceColor(), clWindow);
    // The window colour clWindow corresponds to the palette's Base role, the background of entry
    // fields, and not to the role named Window.
    const QColor window = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
    ASSERT_EQ(ColorToQColor(clWindow), window);
    TqvxOptionsEditor form(Designer.get());
    form.Load();
    // Puts the Qt dialogs in place of the scripted ones and keeps the scripted service, which is
    // handed back at the end of the test.
    std::unique_ptr<TUIService> scripted = SetUIService(std::make_unique<TQtUIService>());
    // Clicks the colour button, lets Act answer the dialog that opens and returns the colour the
    // dialog started with. The click does not return until the dialog has closed, so the answer
    // has to come from a timer running in the dialog's own event loop.
    const auto pick = [&form](const std::function<void(QColorDialog &)> &Act) {
        QColor start;
        // Owns the timer and is the context of the connection. When pick returns, both end, and no
        // later tick can reach its local variables.
        QObject context;
        auto *poll = new QTimer(&context);
        QObject::connect(poll, &QTimer::timeout, &context, [&] {
            // Until the colour dialog is the active modal window the cast gives nullptr, and the
            // timer tries again 10 ms later.
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before Act runs, so a further tick cannot answer the same dialog twice.
            poll->stop();
            start = dialog->currentColor();
            Act(*dialog);
        });
        poll->start(10);
        form.WorkspaceB->click();
        return start;
    };
    struct Case
    {
        const char *Name;
        TColor Held;
        std::function<void(QColorDialog &)> Act;
        TColor After;
    };
    // A TColor keeps red in its lowest byte, so the chosen colour with red 11, green 22 and blue
    // 33 in hexadecimal comes back as 0x332211. The first two cases must return the system colour
    // itself and not its present RGB value.
    const Case cases[] = {
        {"system colour, OK unchanged", clWindow, [](QColorDialog &D) { D.accept(); }, clWindow},
        {"button face, cancelled", clBtnFace, [](QColorDialog &D) { D.reject(); }, clBtnFace},
        {"plain colour, OK unchanged", TColor(0x336699), [](QColorDialog &D) { D.accept(); }, TColor(0x336699)},
        {"system colour, another chosen", clWindow,
         [](QColorDialog &D) {
             D.setCurrentColor(QColor(0x11, 0x22, 0x33));
             D.accept();
         },
         TColor(0x332211)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Sets the held colour directly, so one form serves all cases whatever the previous one
        // chose.
        form.FWColor = c.Held;
        const QColor start = pick(c.Act);
        EXPECT_EQ(start, ColorToQColor(c.Held));
        EXPECT_NE(start, QColor(5, 0, 0));
        EXPECT_EQ(form.FWColor, c.After);
    }
    SetUIService(std::move(scripted));
    // The last case left a plain colour in the form. It is set back to the system colour so that
    // Save is tested with that one.
    form.FWColor = clWindow;
    form.Save();
    EXPECT_EQ(Designer->WorkspaceColor(), clWindow);
    EXPECT_EQ(Designer->Workspace()->Color(), window) << "the surface stays in the window colour";
}

// ---- styles ----

class StyleEditorTest : public ReportCommandsTest
{
protected:
    // Two styles in a known order: index 0 is Heading and index 1 is Body throughout these tests.
    void SetUp() override
    {
        ReportCommandsTest::SetUp();
        for (const char *name : {"Heading", "Body"})
            Report->Styles()->Add()->SetName(QLatin1String(name));
    }
    static QStringList Names(const TqvxStyles *Styles)
    {
        QStringList names;
        for (int i = 0; i < Styles->Count(); ++i)
            names << Styles->Items(i)->Name();
        return names;
    }
    // The list is flat: the top-level row and the style in the set have the same index.
    static QTreeWidgetItem *Node(const TqvxStyleEditorForm &Form, int Index) { return Form.StylesTV->topLevelItem(Index); }
};

// Makes one change to an existing style and adds another. Cancel comes first and must keep both
// out of the report, or the OK pass would start from three styles.
TEST_F(StyleEditorTest, OkWritesTheEditedSetAndCancelNothing)
{
    Open();
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const int before = UndoCount();
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto *form = dynamic_cast<TqvxStyleEditorForm *>(&Form);
            if (!form)
                return int(QDialog::Rejected);
            EXPECT_EQ(form->StylesTV->currentItem(), Node(*form, 0)) << "the first style is selected";
            form->StylesTV->setCurrentItem(Node(*form, 1));
            form->ApplyFontCB->setChecked(false);
            // The font button follows the check box at once, without the style being selected
            // again.
            EXPECT_FALSE(form->FontB->isEnabled());
            form->AddB->trigger();
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        });
        Designer->Action(QStringLiteral("ReportStylesCmd"))->trigger();
        EXPECT_EQ(Names(Report->Styles()), ok ? QStringList({"Heading", "Body", "Style1"}) : QStringList({"Heading", "Body"}));
        // Body applied its font at the start, so the flag is still true after Cancel and false
        // after OK.
        EXPECT_EQ(Report->Styles()->Items(1)->ApplyFont(), !ok);
        EXPECT_EQ(UndoCount(), before + (ok ? 1 : 0));
    }
}

// Deletes from the end until the set is empty. After the first deletion the remaining style is
// selected and can be edited; after the second there is no selection, and the controls that act on
// a style are disabled.
TEST_F(StyleEditorTest, DeletingSelectsTheNewLastAndTheLastStyleLeavesNothingSelected)
{
    TqvxStyleEditorForm form(Report.get(), nullptr);
    // The form edits a set of its own. Without the dialog's usual run the test has to fill that
    // set, and then build the list with the row to select.
    form.Styles()->Assign(Report->Styles());
    form.BuildList(1);
    form.DeleteStyle();
    EXPECT_EQ(Names(form.Styles()), QStringList{"Heading"});
    EXPECT_EQ(form.Selected(), form.Styles()->Items(0));
    EXPECT_TRUE(form.ColorB->isEnabled());
    form.DeleteStyle();
    EXPECT_EQ(form.Styles()->Count(), 0);
    EXPECT_EQ(form.Selected(), nullptr);
    for (QWidget *w : std::initializer_list<QWidget *>{form.ColorB, form.FontB, form.FrameB, form.ApplyFillCB})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(StyleEditorTest, AnInheritedStyleKeepsItsNameAndADuplicateNameIsRefused)
{
    // Marked before the set is copied to the form, so that the copy carries the flag.
    Report->Styles()->Items(0)->IsInherited = true;
    TqvxStyleEditorForm form(Report.get(), nullptr);
    form.Styles()->Assign(Report->Styles());
    form.BuildList(0);
    EXPECT_FALSE(form.EditB->isEnabled());
    // Writes into the row although editing is disabled; the name has to be put back both in the
    // row and in the style.
    Node(form, 0)->setText(0, QStringLiteral("Title"));
    EXPECT_EQ(Node(form, 0)->text(0), QStringLiteral("Heading"));
    EXPECT_EQ(form.Styles()->Items(0)->Name(), QStringLiteral("Heading"));

    form.StylesTV->setCurrentItem(Node(form, 1));
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrOk);
        // Differs from Heading in case alone and still counts as taken. The message is answered,
        // and the row returns to Body.
        Node(form, 1)->setText(0, QStringLiteral("heading"));
    }
    EXPECT_EQ(Node(form, 1)->text(0), QStringLiteral("Body"));
    // A free name goes through, which shows that the refusals above did not block renaming
    // altogether.
    Node(form, 1)->setText(0, QStringLiteral("Text"));
    EXPECT_EQ(Names(form.Styles()), (QStringList{"Heading", "Text"}));
}

// The check box for the default charset takes effect with the font button, even if the font dialog
// that follows is cancelled.
TEST_F(StyleEditorTest, ACancelledFontDialogStillSetsTheDefaultCharset)
{
    Report->Styles()->Items(0)->Font()->SetCharset(134);
    TqvxStyleEditorForm form(Report.get(), nullptr);
    form.Styles()->Assign(Report->Styles());
    form.BuildList(0);
    // Charset 134 is not the default one, so the box starts unchecked and the change below is a
    // real one.
    EXPECT_FALSE(form.DefCB->isChecked());
    form.DefCB->setChecked(true);
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Cancel(TUICallKind::FontDialog);
    form.FontB->click();
    EXPECT_EQ(form.Styles()->Items(0)->Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(Report->Styles()->Items(0)->Font()->Charset(), 134) << "the report's set is not touched before OK";
}

// The extension typed by the author is replaced and not added to: a.txt is saved as a.od3, and no
// file a.txt appears.
TEST_F(StyleEditorTest, AStyleFileIsSavedWithItsOwnExtensionAndLoadsBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TqvxStyleEditorForm form(Report.get(), nullptr);
    form.Styles()->Assign(Report->Styles());
    form.BuildList(0);
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.SaveFile(folder.filePath(QStringLiteral("a.txt")));
        form.SaveStyles();
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("a.txt"))));
    ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("a.od3"))));
    form.Styles()->Clear();
    // Rebuilds the list from the emptied set, so the styles found after loading can only have come
    // from the file.
    form.BuildList(0);
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({folder.filePath(QStringLiteral("a.od3"))});
        form.LoadStyles();
    }
    EXPECT_EQ(Names(form.Styles()), (QStringList{"Heading", "Body"}));
    // Loading selects the first style, so the editor is ready for use at once.
    EXPECT_EQ(form.Selected(), form.Styles()->Items(0));
}

// A style with a large italic font, a fill and a frame: the sample is the text's own size,
// centred in the box, the fill around the text and not over the whole box, and the text whole
// inside it (its top not cut off).
TEST_F(StyleEditorTest, StyleSampleFitsItsText)
{
    TqvxStyleItem *style = Report->Styles()->Items(0);
    style->Font()->SetName(QStringLiteral("Arial"));
    style->Font()->SetSize(16);
    style->Font()->SetStyle(TFontStyles{fsItalic});
    style->Font()->SetColor(clBlack);
    // The type comes before the back colour, since it decides which fill object the style has; the
    // cast on the next line counts on a brush fill.
    style->SetFillType(ftBrush);
    // With red in the lowest byte 0x00FFFF is yellow, and the frame's 0x0000FF is red. The pixel
    // search below relies on these two and the black text being easy to tell apart.
    dynamic_cast<TqvxBrushFill *>(style->Fill())->SetBackColor(0x00FFFF);
    style->Frame()->SetTyp(TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
    style->Frame()->SetColor(0x0000FF);
    Open();
    QImage sample;
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &Form) {
        auto &form = dynamic_cast<TqvxStyleEditorForm &>(Form);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_EQ(form.Selected(), form.Styles()->Items(0));
        // Converted to plain RGB so that pixels can be read in one known format. The image is kept
        // outside the lambda and measured after the dialog has closed.
        sample = form.PaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return int(QDialog::Rejected);
    });
    Designer->Action(QStringLiteral("ReportStylesCmd"))->trigger();
    ASSERT_FALSE(sample.isNull());
    // The bounding boxes of the fill's yellow, the frame's red and the text's dark pixels.
    QRect fill, frame, ink;
    // Each pixel is put into one of three groups and widens that group's rectangle. The limits
    // leave room for smoothed edges, and pixels in between, such as the blends at the letters'
    // edges, belong to no group.
    for (int y = 0; y < sample.height(); ++y)
        for (int x = 0; x < sample.width(); ++x) {
            const QColor c = sample.pixelColor(x, y);
            const QRect dot(x, y, 1, 1);
            if (c.red() > 230 && c.green() > 230 && c.blue() < 60)
                fill |= dot;
            else if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                frame |= dot;
            else if (qGray(c.rgb()) < 100)
                ink |= dot;
        }
    const QRect box = sample.rect();
    ASSERT_FALSE(fill.isEmpty()) << "the fill is drawn";
    ASSERT_FALSE(ink.isEmpty()) << "the text is drawn";
    ASSERT_FALSE(frame.isEmpty()) << "the frame is drawn";
    // Gives the measured rectangles with any failure below, since the numbers depend on the fonts
    // of the machine.
    SCOPED_TRACE(QStringLiteral("box %1x%2, fill %3,%4 %5x%6, ink %7,%8 %9x%10")
                     .arg(box.width()).arg(box.height())
                     .arg(fill.x()).arg(fill.y()).arg(fill.width()).arg(fill.height())
                     .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                     .toStdString());
    // Inside the box with room around it, centred.
    EXPECT_TRUE(box.adjusted(4, 4, -4, -4).contains(frame)) << "the sample does not cover the box";
    // Centred to within 2 pixels, which allows for rounding when an odd remainder is halved.
    EXPECT_LE(std::abs(fill.center().x() - box.center().x()), 2);
    EXPECT_LE(std::abs(fill.center().y() - box.center().y()), 2);
    // The text whole inside the fill, with the sample's gaps around it.
    EXPECT_GE(ink.top() - fill.top(), 5) << "the top of the text is not cut off";
    EXPECT_GE(fill.bottom() - ink.bottom(), 5);
    // Half of the sample's gap of 20 is enough on the left, and 5 pixels on the right, because
    // slanted letters do not fill their measured width evenly.
    EXPECT_GE(ink.left() - fill.left(), 10);
    EXPECT_GE(fill.right() - ink.right(), 5);
    // As large as the text and its gaps (20 each side, 10 above and below), no more.
    EXPECT_LE(fill.height(), ink.height() + 2 * 10 + 16);
    // The gaps count twice, and 16 more pixels are allowed, since the dark pixels cover less than
    // the text's measured size. For dark pixels 80 wide the fill may be 80 + 40 + 16 = 136 wide.
    EXPECT_LE(fill.width(), ink.width() + 2 * 20 + 16);
    // The frame around the fill.
    EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(fill));
}

// A style file that cannot be read leaves the set as it was: the error is shown, the list still
// holds every style, and OK keeps them in the template.
TEST_F(StyleEditorTest, FailedLoadKeepsTheList)
{
    // Carries the extension of a style file, so that the content and not the name is what cannot
    // be read.
    const qvxtest::FileWith broken("broken.od3", "this is no style file <");
    Open();
    QStringList listed;
    // The helper confirms the editor with OK after the error, so a set emptied by the failed load
    // would have reached the report.
    const QList<TUICall> calls = LoadUnreadable("ReportStylesCmd", broken.Path(), "StylesTV", listed);
    // The editor, the file dialog and the error message, in that order.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls.at(2).Kind, TUICallKind::Message);
    EXPECT_EQ(listed, (QStringList{"Heading", "Body"}));
    EXPECT_EQ(Names(Report->Styles()), (QStringList{"Heading", "Body"}));
}

// ---- about box ----

TEST_F(ReportCommandsTest, TheAboutBoxNamesTheVersionAndOpensItsLinks)
{
    Open();
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &Form) {
        auto *form = dynamic_cast<TqvxAboutForm *>(&Form);
        EXPECT_NE(form, nullptr);
        if (!form)
            return int(QDialog::Rejected);
        EXPECT_EQ(Form.windowTitle(), GlobalResources().ResourceByNumber(2600));
        EXPECT_EQ(form->Label2->text(), QStringLiteral("Version 5.4.6"));
        // The text must end with the current year, so it has to be made at run time and not be a
        // fixed one.
        EXPECT_TRUE(form->Label3->text().endsWith(QString::number(QDate::currentDate().year())));
        // Both labels act as links on a mouse click. The scripted service records the address as
        // an OpenUrl call, which is where the test reads it.
        QTest::mouseClick(form->Label5, Qt::LeftButton);
        QTest::mouseClick(form->Label7, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    Designer->Action(QStringLiteral("AboutCmd"))->trigger();
    QList<QUrl> opened;
    for (const TUICall &call : dialogs.Calls())
        if (call.Kind == TUICallKind::OpenUrl)
            opened << call.Url;
    // In the order of the clicks, the web page first and the mail address second; the size is
    // checked first because both are then read by index.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened[1].toString(), QStringLiteral("mailto:sales@quorvi.example"));
}

// The designer's about box from its command: the pack's logo, 62 x 62, at the top left of its
// frame, drawn in the logo's colours.
TEST_F(ReportCommandsTest, AboutBoxPicture)
{
    Open();
    QImage logo;
    QSize size;
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &Form) {
        Form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form));
        // If the label is missing the image stays null, and the check after the command reports
        // it.
        if (auto *picture = Form.findChild<QLabel *>(QStringLiteral("Image1"))) {
            size = picture->size();
            logo = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
        return int(QDialog::Accepted);
    });
    Designer->Action(QStringLiteral("AboutCmd"))->trigger();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(size, QSize(62, 62));
    // The corner pixel stands for the background. A blank label has this one colour throughout, so
    // every differing pixel counts as part of the logo.
    const QRgb background = logo.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            drawn += logo.pixel(x, y) != background ? 1 : 0;
    // More than half of the area has to be drawn, which for 62 x 62 pixels means more than 1922. A
    // blank or mostly empty label fails.
    EXPECT_GT(drawn, logo.width() * logo.height() / 2);
}
