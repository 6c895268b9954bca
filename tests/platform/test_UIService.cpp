// The UI service as tests see it: scripted answers in order, recorded calls, the platform's
// message-box conventions, the shell-open policy, and the failure of a dialog nobody scripted.
#include "QtUIService.h"
#include "ScriptedDialogs.h"
#include "UIService.h"

#include <QDialog>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using qvxtest::ScriptedDialogs;

// The answers form a queue: each dialog the service is asked for takes the answer at its head, so
// the chain has to list them in the order of the asks below. Every ask also leaves a record, and
// those are read once the last dialog is done.
TEST(UIService, AnswersInOrderAndRecordsTheCalls)
{
    ScriptedDialogs dialogs;
    dialogs.Message(mrYes).SaveFile(QStringLiteral("/tmp/out.qv3"), 2).Input(QStringLiteral("typed")).Color(0x0000FF);

    EXPECT_EQ(UIService().MessageDlg(QStringLiteral("Save changes?"), mtConfirmation, mbYesNoCancel), mrYes);
    TFileDialogRequest request;
    request.Save = true;
    request.Filter = QStringLiteral("Templates (*.qv3)|*.qv3|All files (*.*)|*.*");
    request.DefaultExt = QStringLiteral("qv3");
    // This is an assertion that stops the test, because the two checks after it read fields that
    // the dialog fills only when it is accepted.
    ASSERT_TRUE(UIService().ExecuteFileDialog(request));
    EXPECT_EQ(request.FileName, QStringLiteral("/tmp/out.qv3"));
    EXPECT_EQ(request.FilterIndex, 2);
    QString value = QStringLiteral("initial");
    EXPECT_TRUE(UIService().InputQuery(QStringLiteral("Caption"), QStringLiteral("Name:"), value));
    EXPECT_EQ(value, QStringLiteral("typed"));
    // The start value differs from the scripted 0x0000FF, so the check after the dialog proves
    // that the answer was written through the reference.
    TColor color = 0;
    EXPECT_TRUE(UIService().ExecuteColorDialog(color));
    EXPECT_EQ(color, 0x0000FF);

    const QList<TUICall> &calls = dialogs.Calls();
    // Stops the test on a wrong count, as the indexed reads below need the records to be there.
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0].Kind, TUICallKind::Message);
    EXPECT_EQ(calls[0].Message.Text, QStringLiteral("Save changes?"));
    EXPECT_EQ(calls[0].Message.Buttons, mbYesNoCancel);
    EXPECT_EQ(calls[0].Message.Type, mtConfirmation);
    EXPECT_EQ(calls[1].FileDialog.DefaultExt, QStringLiteral("qv3"));
    EXPECT_TRUE(calls[1].FileDialog.Save);
    // A record keeps the text that was passed in, not the answer: it still says "initial" although
    // the variable now holds "typed".
    EXPECT_EQ(calls[2].Value, QStringLiteral("initial"));
    for (const TUICall &call : calls)
        EXPECT_TRUE(call.Scripted);
}

// Each in-out argument starts with a recognisable value, so that a dialog which wrote to it before
// reporting the cancel would be noticed.
TEST(UIService, CancelledDialogsChangeNothing)
{
    ScriptedDialogs dialogs;
    // Two input cancels are needed because InputQuery and InputBox each take one.
    // PrinterSetup(false) is the cancelled answer of the last dialog.
    dialogs.CancelInput().CancelInput().CancelFileDialog().Cancel(TUICallKind::FontDialog).PrinterSetup(false);
    QString value = QStringLiteral("keep");
    EXPECT_FALSE(UIService().InputQuery(QStringLiteral("c"), QStringLiteral("p"), value));
    EXPECT_EQ(value, QStringLiteral("keep"));
    // InputBox returns the text itself and has no success flag, so a cancel shows only as the
    // default coming back.
    EXPECT_EQ(UIService().InputBox(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("default")), QStringLiteral("default"));
    TFileDialogRequest request;
    request.FileName = QStringLiteral("proposed.qv3");
    EXPECT_FALSE(UIService().ExecuteFileDialog(request));
    EXPECT_EQ(request.FileName, QStringLiteral("proposed.qv3"));
    QFont font(QStringLiteral("Arial"), 10);
    TColor color = 0x123456;
    EXPECT_FALSE(UIService().ExecuteFontDialog(font, color));
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(color, 0x123456);
    EXPECT_FALSE(UIService().ExecutePrinterSetupDialog(nullptr));
}

// Each row gives a flag word and what the service must make of it. The button bits choose the
// button set and the icon bits choose the type, so the two rows without an icon flag expect
// mtCustom.
TEST(UIService, MessageBoxFlagsAndCaptions)
{
    struct Case
    {
        unsigned flags;
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        // Used twice, as the scripted answer and as the expected return value. It has to be a
        // button of the row's own set, since an answer the box lacks is reported as a failure.
        TModalResult answer;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, mtError, mbOKOnly, IDOK},
        {MB_YESNO | MB_ICONQUESTION, mtConfirmation, mbYesNo, IDNO},
        {MB_YESNOCANCEL | MB_ICONWARNING, mtWarning, mbYesNoCancel, IDCANCEL},
        {MB_OKCANCEL | MB_ICONINFORMATION, mtInformation, mbOKCancel, IDOK},
        {MB_ABORTRETRYIGNORE, mtCustom, mbAbortRetryIgnore, IDRETRY},
        {MB_RETRYCANCEL, mtCustom, MsgDlgButton(mbRetry) | MsgDlgButton(mbCancel), IDRETRY},
    };
    for (const Case &c : cases) {
        // A new script for each row keeps the record count at 1 and index 0 on the current row.
        // Its end of life in each pass also reports an answer the row did not use.
        ScriptedDialogs dialogs;
        dialogs.Message(c.answer);
        EXPECT_EQ(UIService().MessageBox(QStringLiteral("text"), QStringLiteral("caption"), c.flags), c.answer);
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls()[0].Message.Type, c.type) << c.flags;
        EXPECT_EQ(dialogs.Calls()[0].Message.Buttons, c.buttons) << c.flags;
        EXPECT_EQ(dialogs.Calls()[0].Message.Caption, QStringLiteral("caption"));
    }
    // Platform values the script bindings pass through as integers.
    EXPECT_EQ(mbYesNo, 3u);
    // These numbers are a contract with the scripts: a script holds the plain integer, so
    // renumbering a constant would change what existing scripts mean without any compile error.
    EXPECT_EQ(mrYesToAll, 14);
    EXPECT_EQ(ModalResultOfButton(mbNoToAll), mrNoToAll);
    EXPECT_EQ(TUIService::DefaultCaption(mtConfirmation), QStringLiteral("Confirm"));
    // The filter text is a list of description and pattern pairs split by bars.
    // "Pictures|*.bmp;*.png" becomes "Pictures (*.bmp *.png)", with the semicolon turned into a
    // space. A description that already ends in its pattern does not get it twice, and *.* becomes
    // a plain *.
    EXPECT_EQ(TUIService::QtNameFilters(QStringLiteral("Templates (*.qv3)|*.qv3|Pictures|*.bmp;*.png|All files (*.*)|*.*")),
              QStringList({"Templates (*.qv3)", "Pictures (*.bmp *.png)", "All files (*)"}));
}

// Web and mail targets open at once. Other targets first raise a message box, and in the rows
// below mrYes leads to opening and mrNo does not.
TEST(UIService, ShellOpenAsksForAnythingButWebAndMail)
{
    struct Case
    {
        const char *target;
        bool asks;
        // Scripted only when the row expects a question, hence mrNone in the other rows.
        TModalResult answer;
        bool opened;
    };
    // The upper-case row shows that the scheme is matched without regard to case. Plain paths,
    // file: and javascript: all lead to the question. The empty target is neither asked about nor
    // opened.
    const Case cases[] = {
        {"https://example.org/report?id=1", false, mrNone, true},
        {"http://example.org", false, mrNone, true},
        {"mailto:someone@example.org", false, mrNone, true},
        {"HTTPS://EXAMPLE.ORG", false, mrNone, true},
        {"/tmp/report.pdf", true, mrYes, true},
        {"/tmp/run.sh", true, mrNo, false},
        {"file:///etc/passwd", true, mrNo, false},
        {"javascript:alert(1)", true, mrNo, false},
        {"", false, mrNone, false},
    };
    for (const Case &c : cases) {
        ScriptedDialogs dialogs;
        // A message answer scripted for a row that asks nothing would stay unused, and that alone
        // fails the test.
        if (c.asks)
            dialogs.Message(c.answer);
        EXPECT_EQ(UIService().ShellOpen(QString::fromUtf8(c.target)), c.opened) << c.target;
        // The question has to be the first record and the hand-over the last. A confirmed
        // /tmp/report.pdf gives a message first and OpenUrl at the end, while a refused
        // /tmp/run.sh must not end in OpenUrl. The list is tested for emptiness first because
        // first() and last() need an element.
        const bool asked = !dialogs.Calls().isEmpty() && dialogs.Calls().first().Kind == TUICallKind::Message;
        EXPECT_EQ(asked, c.asks) << c.target;
        const bool handedOver = !dialogs.Calls().isEmpty() && dialogs.Calls().last().Kind == TUICallKind::OpenUrl;
        EXPECT_EQ(handedOver, c.opened) << c.target;
    }
}

TEST(UIService, ToolkitFormsAreAnsweredByTheTest)
{
    QDialog form;
    form.setObjectName(QStringLiteral("qvxPasswordForm"));
    form.setWindowTitle(QStringLiteral("Password"));
    // The form owns the edit as its parent, so this pointer stays good for as long as the form
    // lives.
    auto *edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("PasswordE"));

    ScriptedDialogs dialogs;
    // Four answers for the four ExecuteForm calls below. A callback receives the form as a user
    // would see it, may fill its fields, and returns the modal result.
    dialogs
        .Form([](QDialog &shown) {
            // The lookup goes by object name, so the name must match the one given to the edit
            // above; findChild yields null when no child bears it.
            shown.findChild<QLineEdit *>(QStringLiteral("PasswordE"))->setText(QStringLiteral("secret"));
            return int(QDialog::Accepted);
        })
        .AcceptForm()
        .Cancel(TUICallKind::Form)
        .Form([](QDialog &) { return int(mrYes); });
    EXPECT_EQ(UIService().ExecuteForm(form), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("secret"));
    EXPECT_EQ(UIService().ExecuteForm(form), QDialog::Accepted);
    EXPECT_EQ(UIService().ExecuteForm(form), QDialog::Rejected);
    // A result other than Accepted or Rejected reaches the caller unchanged.
    EXPECT_EQ(UIService().ExecuteForm(form), mrYes);
    ASSERT_EQ(dialogs.Calls().size(), 4);
    EXPECT_EQ(dialogs.Calls()[0].Kind, TUICallKind::Form);
    EXPECT_EQ(dialogs.Calls()[0].FormName, QStringLiteral("qvxPasswordForm"));
    EXPECT_EQ(dialogs.Calls()[0].Caption, QStringLiteral("Password"));
    // The form was played, never shown: nothing modal ran.
    EXPECT_FALSE(form.isVisible());
}

// Helpers of the failure checks below: EXPECT_NONFATAL_FAILURE takes no local variables.
namespace {

// The inner check must hold: EXPECT_NONFATAL_FAILURE wants exactly one failure, and a wrong result
// here would add a second to the one about the missing script.
void ShowUnscriptedForm()
{
    QDialog form;
    form.setObjectName(QStringLiteral("qvxEditorForm"));
    form.setWindowTitle(QStringLiteral("Editor"));
    EXPECT_EQ(UIService().ExecuteForm(form), QDialog::Rejected);
}

// No ScriptedDialogs exists here, so the failure is raised even when a test sets up no script at
// all.
void AskUnscripted()
{
    UIService().MessageDlg(QStringLiteral("Nobody scripted me"), mtWarning, mbOKCancel);
}

// The file dialog finds a message answer at the head of the queue, fails and leaves it there. The
// message box that follows then takes it; without that call the leftover answer would be a second
// failure.
void OpenWithMessageScripted()
{
    ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    TFileDialogRequest request;
    request.Title = QStringLiteral("Open template");
    UIService().ExecuteFileDialog(request);
    UIService().MessageDlg(QStringLiteral("after"), mtInformation, mbOKOnly);
}

void AnswerWithAButtonTheBoxLacks()
{
    ScriptedDialogs dialogs;
    dialogs.Message(mrYes);
    UIService().MessageDlg(QStringLiteral("Only OK here"), mtInformation, mbOKOnly);
}

// The leftover is reported when the script object goes out of scope, so its whole life has to lie
// inside the function that the macro runs.
void LeaveAnAnswerUnused()
{
    ScriptedDialogs dialogs;
    dialogs.Input(QStringLiteral("never asked"));
}

} // namespace

// Each macro catches one failure and looks for the given text as a part of its message.
TEST(UIService, UnscriptedModalDialogFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(AskUnscripted(), "Unscripted modal message box: \"Nobody scripted me\"");
    // Answered as cancelled, so the code under test goes on without blocking.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(UIService().MessageDlg(QStringLiteral("x"), mtWarning, mbOKCancel), mrCancel),
                            "Unscripted modal message box");
    // The message names the dialog by its title and also tells which kind of answer was next,
    // which shows whether the script is in the wrong order or has run out.
    EXPECT_NONFATAL_FAILURE(OpenWithMessageScripted(), "Unscripted modal file dialog: Open template (next scripted answer: message box)");
    EXPECT_NONFATAL_FAILURE(AnswerWithAButtonTheBoxLacks(), "is no button of the message box");
    EXPECT_NONFATAL_FAILURE(LeaveAnAnswerUnused(), "Scripted input box answer was never used");
    EXPECT_NONFATAL_FAILURE(ShowUnscriptedForm(), "Unscripted modal form: qvxEditorForm \"Editor\" (next scripted answer: none)");
}

// Every message box fits the screen: a list of errors of hundreds of thousands of lines shows
// its first lines and, last, how many more there are; a line of a million characters is cut;
// a short text stays as it is.
TEST(UIService, LongErrorListFitsTheScreen)
{
    QStringList lines{QStringLiteral("The following errors occurred:")};
    // With the heading this makes 200001 lines, the number from which the count of hidden lines is
    // worked out below.
    for (int i = 1; i <= 200000; ++i)
        lines << QStringLiteral("Unknown class TqvxNoSuchClass%1").arg(i);
    const QString huge(1000000, QLatin1Char('x'));
    // The sentence has 61 characters with its final space, so five copies give 305. That stays
    // under the limit of 400 checked below, and the text must come through uncut.
    const QString sentence = QStringLiteral("The template names a data set that the report does not have. ").repeated(5);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        const char *Name;
        QString Text;
        // True when lines are left out and counted. The single huge line is shortened within
        // itself, so it has no closing count and is false here.
        bool Cut;
        bool Kept; // shown as it is
    } cases[] = {
        {"a long list", lines.join(QLatin1Char('\n')), true, false},
        {"one long line", huge, false, false},
        {"a short text", QStringLiteral("one\ntwo"), false, true},
        {"a sentence that the box wraps", sentence + QStringLiteral("\nsecond line"), false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QMessageBox box;
        TMessageRequest request;
        request.Text = c.Text;
        request.Type = mtError;
        request.Buttons = mbOKOnly;
        // The set-up is called directly on a local box, so no script is involved and nothing modal
        // runs.
        TQtUIService::SetUpMessageBox(box, request);
        // As it shows: the box takes its size when it is shown.
        box.show();
        // Lets the pending show and layout events run, so that the frame is measured at its real
        // size.
        QApplication::processEvents();
        EXPECT_LE(box.frameGeometry().height(), screen.height());
        EXPECT_LE(box.frameGeometry().width(), screen.width());
        box.hide();
        const QStringList shown = box.text().split(QLatin1Char('\n'));
        QString first = shown.first();
        // A shortened line ends in an ellipsis that is not part of the text, so it is taken off
        // before the comparison with the start of the original.
        if (first.endsWith(QChar(0x2026)))
            first.chop(1);
        EXPECT_TRUE(c.Text.startsWith(first));
        EXPECT_LE(first.size(), 400);
        if (c.Cut) {
            // At least three lines are needed: the heading, one error and the closing count.
            ASSERT_GT(shown.size(), 2);
            EXPECT_EQ(shown.at(1), lines.at(1));
            // The closing line is not one of the original lines, hence the minus 1. If 21 lines
            // were shown, 20 would be original ones and the count would be 200001 - 20 = 199981.
            EXPECT_EQ(shown.last(), QStringLiteral("... and %1 more lines").arg(lines.size() - (shown.size() - 1)));
        }
        if (c.Kept) {
            EXPECT_EQ(box.text(), c.Text);
        }
    }
}
