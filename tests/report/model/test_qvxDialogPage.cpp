// Dialog pages: what a new page looks like, the properties it mirrors onto its form, client size
// winning over outer size while a template is read, the form's events reaching the report with
// their write-back, ShowModal through the UI service (stay-on-top afterwards, also after an
// error, the moved position kept), freeing a page with controls, and the template round trip.
#include "qvxClass_dialogpage.h"

#include "ClassRegistry.h"
#include "ColorIdents.h"
#include "Exceptions.h"
#include "RenderHelper.h"
#include "ScriptedDialogs.h"
#include "StdCtrls.h"
#include "TypInfo_Builder.h"
#include "WithoutApplication.h"
#include "qvxClass_dialog.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxReportTestUtil.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// An edit on a dialog page, as the add-ins' edit control wraps one.
class TqvxPageTestEdit : public TqvxDialogControl
{
public:
    // The base class gets the owner, while the TEdit itself is made with none. The unique_ptr
    // hands the edit over to BindControl, so this class keeps no pointer of its own and the tests
    // reach the edit through Control().
    explicit TqvxPageTestEdit(TComponent *AOwner)
        : TqvxDialogControl(AOwner)
    {
        BindControl(std::make_unique<TEdit>(nullptr));
    }
    QVX_CLASS_INFO;
};

// The class record is built on the first call and then lives until the program ends, so the
// address given to RegisterClasses stays valid for as long as the class is registered. Later calls
// return the same object.
const TClassInfo &TqvxPageTestEdit::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxPageTestEdit, TqvxDialogControl>(QStringLiteral("TqvxPageTestEdit")).Take());
    return Info;
}

// A report that records the events its dialog objects run and lets the test play the script.
class TRecordingReport : public TqvxReport
{
public:
    TRecordingReport()
        : TqvxReport(nullptr)
    {
    }
    // Replaces the base method, so no script has to exist for an event. The event name goes to
    // Calls and the sender to Senders. DoParamEvent adds to Calls too, so the two lists match
    // index by index only while no event with parameters has run.
    void DoNotifyEvent(TObject *Sender, const QString &EventName, bool RunAlways) override
    {
        EXPECT_TRUE(RunAlways);
        Calls << EventName;
        Senders << Sender;
    }
    // Params comes in by reference and is handed on to OnParam the same way. What a test writes
    // into an element is therefore seen by the form handler that raised the event, which is how a
    // key is swallowed or a close refused.
    void DoParamEvent(const QString &EventName, Variant &Params, bool RunAlways) override
    {
        EXPECT_TRUE(RunAlways);
        Calls << EventName;
        // Element 0 of the parameter array is the sender. The values that a handler may change
        // start at element 1.
        ParamSenders << Params.GetElement({0}).AsObject();
        if (OnParam)
            OnParam(EventName, Params);
    }
    // A hint is told from an ordinary message by its prefix. Clearing a hint thus records "hint:"
    // with nothing after it, which still differs from an empty progress message.
    void SetProgressMessage(const QString &Value, bool IsHint) override
    {
        Progress << (IsHint ? QStringLiteral("hint:") : QString()) + Value;
    }

    QStringList Calls;
    QList<TObject *> Senders;
    QList<TTrackedObject *> ParamSenders;
    QStringList Progress;
    // Empty unless a test sets it; events with parameters are then recorded and their parameters
    // stay unchanged.
    std::function<void(const QString &, Variant &)> OnParam;
};

// Ties the registration of the test control to a lifetime. While an instance exists, a reader can
// make the control from the class name in a template; the destructor takes the class out again, so
// other tests in the same program do not find it.
struct RegisteredTestEdit
{
    RegisteredTestEdit() { RegisterClasses({&TqvxPageTestEdit::StaticClassInfo()}); }
    ~RegisteredTestEdit() { UnRegisterClasses({&TqvxPageTestEdit::StaticClassInfo()}); }
};

class DialogPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Report = std::make_unique<TRecordingReport>();
        // make_unique runs just the constructor, so the second construction step is called by hand
        // here, as it is for the reports that the tests put on the stack.
        Report->AfterConstruction();
    }
    // The page is made with the report as its owner, so callers hold a plain pointer and do not
    // free it. A second page in one test needs another name, because FindObject looks objects up
    // by name.
    TqvxDialogPage *NewPage(const QString &AName = QStringLiteral("DialogPage1"))
    {
        auto *page = NewComponent<TqvxDialogPage>(Report.get());
        page->SetName(AName);
        return page;
    }
    static QByteArray Save(TqvxComponent &AComponent)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        AComponent.SaveToStream(&buffer);
        return buffer.data();
    }
    // The data has to be set before the buffer is opened: QBuffer ignores setData while it is
    // open, and the reader would then see an empty stream.
    static void Load(TqvxComponent &AComponent, const QByteArray &AXml)
    {
        QBuffer buffer;
        buffer.setData(AXml);
        buffer.open(QIODevice::ReadOnly);
        AComponent.LoadFromStream(&buffer);
    }

    // Declared before Report, so it is destroyed after it. The test control's class stays
    // registered until the report and its controls are gone.
    const RegisteredTestEdit Registered;
    std::unique_ptr<TRecordingReport> Report;
};

} // namespace

TEST_F(DialogPageTest, NewPageAndItsForm)
{
    TqvxDialogPage *page = NewPage();
    TqvxDialogForm *form = page->DialogForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(page->IsDialogPage());
    EXPECT_EQ(page->GetDescription(), qvxResourceText(QStringLiteral("obDlgPage")));
    EXPECT_EQ(page->Font()->Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(page->Font()->Size(), 8);
    EXPECT_EQ(page->BorderStyle(), bsSizeable);
    EXPECT_EQ(page->Position(), poScreenCenter);
    EXPECT_EQ(page->WindowState(), wsNormal);
    EXPECT_EQ(page->Color(), clBtnFace);
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_TRUE(form->ShowHint());
    EXPECT_FALSE(form->ThreadSafe());
    EXPECT_EQ(page->Tag(), 0);
    // The dialog has no parent widget, which makes it a window of its own and leaves its lifetime
    // to the form rather than to another widget.
    EXPECT_EQ(form->Dialog()->parent(), nullptr);

    // In a thread-safe report the form is told so while it is made; the page keeps its tag.
    Report->EngineOptions()->SetEnableThreadSafe(true);
    TqvxDialogPage *safe = NewPage(QStringLiteral("DialogPage2"));
    EXPECT_TRUE(safe->DialogForm()->ThreadSafe());
    EXPECT_EQ(safe->Tag(), 0);
}

TEST_F(DialogPageTest, PropertiesAreMirroredOntoTheForm)
{
    TqvxDialogPage *page = NewPage();
    TqvxDialogForm *form = page->DialogForm();
    // The page takes fractions but the form holds whole pixels, rounded to the nearest: 10.4 gives
    // 10 and 20.6 gives 21. The exact half 300.5 goes to the even neighbour 300, not up to 301.
    page->SetLeft(10.4);
    page->SetTop(20.6);
    page->SetWidth(300.5);
    page->SetHeight(200.2);
    EXPECT_EQ(form->Left(), 10);
    EXPECT_EQ(form->Top(), 21);
    EXPECT_EQ(form->Width(), 300); // halves to even
    EXPECT_EQ(form->Height(), 200);
    // The page's outer size is its form's.
    EXPECT_EQ(double(page->Width()), 300);
    EXPECT_EQ(double(page->Height()), 200);

    page->SetClientWidth(250);
    page->SetClientHeight(150);
    EXPECT_EQ(form->ClientWidth(), 250);
    EXPECT_EQ(double(page->ClientWidth()), 250);
    // After the client size is set, the outer size is whatever the form makes of it. It may
    // include a window frame that differs between platforms, so page and form are compared with
    // each other and not with a fixed number.
    EXPECT_EQ(double(page->Width()), double(form->Width()));
    EXPECT_EQ(double(page->Height()), double(form->Height()));

    page->SetCaption(QStringLiteral("Parameters"));
    EXPECT_EQ(form->Caption(), QStringLiteral("Parameters"));
    page->SetColor(0x00FF00);
    EXPECT_EQ(form->Color(), TColor(0x00FF00));
    // The size is set on the font object, not through a setter of the page, so the page has to
    // notice a change inside its font to pass it on to the form.
    page->Font()->SetSize(12);
    EXPECT_EQ(form->Font()->Size(), 12);
    // The border style waits for ShowModal.
    page->SetBorderStyle(bsDialog);
    EXPECT_EQ(form->BorderStyle(), bsSizeable);

    // The result is kept in step on both sides: ShowModal hands it to the caller, while the form
    // needs it to end its modal run.
    page->SetModalResult(mrOk);
    EXPECT_EQ(page->ModalResult(), mrOk);
    EXPECT_EQ(form->ModalResult(), mrOk);
}

TEST_F(DialogPageTest, ClientSizeOfATemplateWinsOverItsOuterSize)
{
    const struct {
        const char *attributes;
        int clientWidth, clientHeight;
    } cases[] = {
        {R"(Width="500" Height="400" ClientWidth="300" ClientHeight="200")", 300, 200},
        // The client size read first still wins over the outer size read after it.
        {R"(ClientWidth="300" ClientHeight="200" Width="500" Height="400")", 300, 200},
        {R"(Width="500" Height="400")", 500, 400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.attributes);
        // A report for each case keeps the cases apart: the name DialogPage1 can be used again,
        // and Errors() holds just what this template caused.
        TRecordingReport report;
        report.AfterConstruction();
        Load(report, QByteArray(R"(<?xml version="1.0" encoding="utf-8" standalone="no"?><TqvxReport>)"
                                R"(<TqvxDialogPage Name="DialogPage1" )") +
                         c.attributes + "/></TqvxReport>");
        EXPECT_TRUE(report.Errors().isEmpty()) << report.Errors().join(QLatin1Char('\n')).toStdString();
        auto *page = dynamic_cast<TqvxDialogPage *>(report.FindObject(QStringLiteral("DialogPage1")));
        ASSERT_NE(page, nullptr);
        // Read without a window; the form made afterwards has the size read.
        EXPECT_FALSE(page->HasDialogForm());
        // These reads come before DialogForm() is called, because that call makes the form. In the
        // last case no client size is given, so the outer 500 by 400 is taken as the client size,
        // with no frame subtracted.
        EXPECT_EQ(double(page->ClientWidth()), c.clientWidth);
        EXPECT_EQ(double(page->ClientHeight()), c.clientHeight);
        EXPECT_EQ(page->DialogForm()->ClientWidth(), c.clientWidth);
        EXPECT_EQ(page->DialogForm()->ClientHeight(), c.clientHeight);
    }
}

// A program without a GUI application (no window can exist there) reads and writes a template
// with dialog pages: the pages make no form for that.
TEST(DialogPageWithoutApplication, TemplateLoadsAndSavesWithoutAnyApplication)
{
    // The test runs twice. The parent process takes this branch, starts the same test again in a
    // child process and passes on its outcome; the child skips the branch and does the real work
    // below.
    if (!qvxtest::InChildWithoutApplication()) {
        EXPECT_TRUE(qvxtest::RunThisTestWithoutApplication());
        return;
    }
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    QFile file(qvxtest::TestDataPath(QStringLiteral("xml/dialog-page.qv3")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Reads a template into the given report and returns what the report writes back. The silent
    // mode is set before the load, so that it is already in force when the reader has something to
    // report; no message window could appear in this process.
    const auto loadAndSave = [](const QByteArray &Xml, TqvxReport &Report) {
        Report.EngineOptions()->SetNewSilentMode(simSilent);
        QBuffer in;
        in.setData(Xml);
        in.open(QIODevice::ReadOnly);
        Report.LoadFromStream(&in);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        Report.SaveToStream(&out);
        return out.data();
    };
    TqvxReport first(nullptr);
    const QByteArray saved = loadAndSave(text, first);
    EXPECT_TRUE(first.Errors().isEmpty()) << first.Errors().join(QLatin1Char('\n')).toStdString();
    auto *page = dynamic_cast<TqvxDialogPage *>(first.FindObject(QStringLiteral("DialogPage1")));
    ASSERT_NE(page, nullptr);
    // Both the load and the save have run by now, so this one check covers the two of them. Asking
    // for DialogForm() here would make the form and fail without an application.
    EXPECT_FALSE(page->HasDialogForm());
    EXPECT_EQ(page->Caption(), QStringLiteral("Pick <a> \"range\""));
    auto *outer = dynamic_cast<TqvxDialogPage *>(first.FindObject(QStringLiteral("DialogPage2")));
    ASSERT_NE(outer, nullptr);
    // Without a form there is no frame to count, so the client width and the outer width read the
    // same 300.
    EXPECT_EQ(double(outer->ClientWidth()), 300);
    EXPECT_EQ(double(outer->Width()), 300);
    TqvxReport second(nullptr);
    // The second report reads the first one's output, not the file. The file may therefore differ
    // from the saved text in layout, but a saved text must come back unchanged.
    EXPECT_EQ(loadAndSave(saved, second).toStdString(), saved.toStdString());
}

// Whatever sizes a template gives, what the page saves reads back to the same text.
TEST_F(DialogPageTest, OddSizesSaveAsTheyReadBack)
{
    // The sizes include a missing height, a reversed order, negative numbers, a fraction and
    // values no int can hold. 1E300 is beyond the range of a float as well, so a conversion that
    // is not guarded would show up as a text that changes on the second save.
    const char *cases[] = {
        R"(Width="500" ClientWidth="300")",              // no height at all
        R"(ClientWidth="300" Width="500" Height="50")", // client size first
        R"(Width="-5" Height="300.5")",
        R"(Width="1E30" Height="-1E30" ClientHeight="1E300")",
        R"(ClientWidth="-7" ClientHeight="0")",
    };
    for (const char *attributes : cases) {
        SCOPED_TRACE(attributes);
        TRecordingReport first;
        first.AfterConstruction();
        Load(first, QByteArray(R"(<?xml version="1.0" encoding="utf-8" standalone="no"?><TqvxReport>)"
                               R"(<TqvxDataPage Name="Data"/><TqvxDialogPage Name="DialogPage1" )") +
                        attributes + "/></TqvxReport>");
        // No particular size is expected. The page may adjust an odd value while reading, as long
        // as the adjusted value is what it writes and reading that again changes nothing more.
        const QByteArray saved = Save(first);
        TRecordingReport second;
        second.AfterConstruction();
        Load(second, saved);
        EXPECT_EQ(Save(second).toStdString(), saved.toStdString());
    }
}

TEST_F(DialogPageTest, SavesLoadsAndSavesAgainByteForByte)
{
    // A template has its data page first.
    NewComponent<TqvxDataPage>(Report.get())->SetName(QStringLiteral("Data"));
    TqvxDialogPage *page = NewPage();
    page->SetBorderStyle(bsDialog);
    // The caption holds angle brackets, quotes and an ampersand, which have to be escaped inside
    // an XML attribute and turned back on reading.
    page->SetCaption(QStringLiteral("Pick <a> \"range\" & go"));
    page->SetColor(0x123456);
    page->SetLeft(30);
    page->SetTop(40);
    page->SetClientWidth(320);
    page->SetClientHeight(180);
    page->SetPosition(poDesigned);
    page->SetWindowState(wsMaximized);
    page->OnActivate = QStringLiteral("DialogPage1OnActivate");
    page->OnCloseQuery = QStringLiteral("DialogPage1OnCloseQuery");
    page->OnKeyPress = QStringLiteral("DialogPage1OnKeyPress");
    page->OnResize = QStringLiteral("DialogPage1OnResize");
    // The edit is owned by the page, so it is written inside the page's element. Reading it back
    // needs its class to be registered, which the fixture's Registered member sees to.
    auto *edit = NewComponent<TqvxPageTestEdit>(page);
    edit->SetName(QStringLiteral("Edit1"));
    edit->SetBounds(8, 16, 120, 21);

    const QByteArray first = Save(*Report);
    TRecordingReport loaded;
    loaded.AfterConstruction();
    Load(loaded, first);
    EXPECT_TRUE(loaded.Errors().isEmpty()) << loaded.Errors().join(QLatin1Char('\n')).toStdString();
    const QByteArray second = Save(loaded);
    EXPECT_EQ(first.toStdString(), second.toStdString());

    // Two equal texts would not reveal a property that both saves leave out, so the loaded objects
    // are looked at as well. The border style, caption and window state were set to other values
    // than a new page has, which makes a lost one visible.
    auto *again = dynamic_cast<TqvxDialogPage *>(loaded.FindObject(QStringLiteral("DialogPage1")));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->BorderStyle(), bsDialog);
    EXPECT_EQ(again->Caption(), page->Caption());
    EXPECT_EQ(again->DialogForm()->Caption(), page->Caption());
    EXPECT_EQ(again->DialogForm()->ClientWidth(), 320);
    EXPECT_EQ(again->WindowState(), wsMaximized);
    EXPECT_EQ(again->OnKeyPress, QStringLiteral("DialogPage1OnKeyPress"));
    auto *editAgain = dynamic_cast<TqvxPageTestEdit *>(loaded.FindObject(QStringLiteral("Edit1")));
    ASSERT_NE(editAgain, nullptr);
    // The control lives on the page's form.
    EXPECT_EQ(editAgain->Control()->Parent(), again->DialogForm());
    EXPECT_EQ(double(editAgain->AbsLeft()), 8);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("dialog.qv3")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(second);
    // Closing flushes the written bytes. The check that follows opens the file by its name and
    // would otherwise find it incomplete.
    file.close();
    QString lintMessage;
    EXPECT_TRUE(qvxtest::XmlLintAccepts(file.fileName(), &lintMessage)) << lintMessage.toStdString();
}

TEST_F(DialogPageTest, FormEventsReachTheReportWithTheFormAsSender)
{
    TqvxDialogPage *page = NewPage();
    page->OnActivate = QStringLiteral("Activate");
    page->OnShow = QStringLiteral("Show");
    page->OnHide = QStringLiteral("Hide");
    page->OnClick = QStringLiteral("Click");
    page->OnDeactivate = QStringLiteral("Deactivate");
    page->OnResize = QStringLiteral("Resize");
    auto *edit = NewComponent<TqvxPageTestEdit>(page);
    edit->SetName(QStringLiteral("Edit1"));
    QList<TObject *> activated;
    // This is a handler in code, apart from the script events that the report records. It keeps
    // the sender so that it can be compared with the one the script event gets.
    edit->OnActivate = [&activated](TObject *Sender) { activated << Sender; };
    page->Initialize();
    TqvxDialogForm *form = page->DialogForm();

    // The widget itself is moved, not the page, so 70 and 80 can reach the page only by way of the
    // form.
    form->Dialog()->move(70, 80);
    // The activation is sent as an event rather than by showing the window, so the test does not
    // depend on a window manager granting focus. sendEvent delivers at once, and since nothing was
    // shown, the Show event must not appear in Calls.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form->Dialog(), &activate);
    EXPECT_EQ(Report->Calls, QStringList({QStringLiteral("Activate")}));
    // value(0) gives null for an empty list where an index would assert, so a missing event fails
    // the test instead of ending the program. The script sees the form as sender, while the edit's
    // handler below is given the page.
    EXPECT_EQ(Report->Senders.value(0), static_cast<TObject *>(form));
    // The page takes the form's bounds, and the controls hear of the activation with the page.
    EXPECT_EQ(double(page->Left()), 70);
    EXPECT_EQ(double(page->Top()), 80);
    EXPECT_EQ(activated, QList<TObject *>({page}));

    Report->Calls.clear();
    form->OnClick(form);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(form->Dialog(), &deactivate);
    form->OnResize(form);
    EXPECT_EQ(Report->Calls, QStringList({QStringLiteral("Click"), QStringLiteral("Deactivate"), QStringLiteral("Resize")}));

    // A mouse move over the form clears the hint a control showed.
    form->OnMouseMove(form, TShiftState(), 1, 2);
    // The one entry stands for an empty message passed with IsHint set; an empty message without
    // that flag would have been recorded without the prefix.
    EXPECT_EQ(Report->Progress, QStringList({QStringLiteral("hint:")}));
}

TEST_F(DialogPageTest, KeysAndCloseQuestionWriteBack)
{
    TqvxDialogPage *page = NewPage();
    page->OnKeyDown = QStringLiteral("KeyDown");
    page->OnKeyPress = QStringLiteral("KeyPress");
    page->OnCloseQuery = QStringLiteral("CloseQuery");
    auto *edit = NewComponent<TqvxPageTestEdit>(page);
    edit->SetName(QStringLiteral("Edit1"));
    edit->SetBounds(0, 0, 100, 20);
    page->Initialize();
    TqvxDialogForm *form = page->DialogForm();

    // The script swallows "b" as it is pressed and turns the Delete key into nothing.
    Report->OnParam = [](const QString &Event, Variant &Params) {
        // Element 1 holds the value that can be written back: the typed character as a string, the
        // key code as a number, or the permission to close. An empty string makes the key press
        // vanish.
        if (Event == QLatin1String("KeyPress") && Params.GetElement({1}).AsString() == QLatin1String("b"))
            Params.PutElement({1}, Variant(QString()));
        if (Event == QLatin1String("KeyDown")) {
            // Element 2 is the shift state. It is 0 throughout because the letters typed below are
            // lower case and the direct calls pass an empty TShiftState.
            EXPECT_EQ(Params.GetElement({2}).AsInteger(), 0);
            if (Params.GetElement({1}).AsInteger() == 0x2E) // VK_DELETE
                Params.PutElement({1}, Variant(0));
        }
        if (Event == QLatin1String("CloseQuery")) {
            EXPECT_TRUE(Params.GetElement({1}).AsBoolean());
            Params.PutElement({1}, Variant(false));
        }
    };
    form->Show();
    // The edit starts out empty, so that the text compared below consists of the typed keys alone.
    edit->SetCaption(QString());
    auto *editWidget = edit->Control()->Widget();
    editWidget->setFocus();
    QApplication::processEvents();
    // Three letters are typed: "a" passes unchanged, "b" comes back as an empty string and is
    // dropped, "c" passes. The edit ends up with "ac", though the event ran three times.
    QTest::keyClicks(editWidget, QStringLiteral("abc"));
    EXPECT_EQ(edit->Control()->Caption(), QStringLiteral("ac"));
    // Every key went through the form first, with the form as sender.
    EXPECT_EQ(Report->Calls.count(QStringLiteral("KeyPress")), 3);
    // The loop below would pass on an empty list without checking anything, so the list must have
    // entries first.
    ASSERT_FALSE(Report->ParamSenders.isEmpty());
    for (TTrackedObject *sender : Report->ParamSenders)
        EXPECT_EQ(sender, static_cast<TTrackedObject *>(form));

    // The key goes in by reference. For 0x2E the script writes 0 and the variable becomes 0; for
    // 0x41 it writes nothing and the variable must come back as it was, not be cleared.
    std::uint16_t key = 0x2E;
    form->OnKeyDown(form, key, TShiftState());
    EXPECT_EQ(key, 0);
    key = 0x41;
    form->OnKeyDown(form, key, TShiftState());
    EXPECT_EQ(key, 0x41);

    bool canClose = true;
    form->OnCloseQuery(form, canClose);
    EXPECT_FALSE(canClose);
    form->Hide();
}

TEST_F(DialogPageTest, PageWithoutAReportRunsNoEventsButKeepsKeys)
{
    TqvxDialogPage page(nullptr);
    page.AfterConstruction();
    page.OnKeyPress = QStringLiteral("KeyPress");
    page.OnCloseQuery = QStringLiteral("CloseQuery");
    page.Initialize();
    TqvxDialogForm *form = page.DialogForm();
    QChar key = QLatin1Char('x');
    // The event has a name but there is no report to run it. The handler must then leave its
    // reference arguments alone: an empty key would swallow typing, and a false canClose would
    // keep the window open.
    form->OnKeyPress(form, key);
    EXPECT_EQ(key, QLatin1Char('x'));
    bool canClose = true;
    form->OnCloseQuery(form, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(Report->Calls.isEmpty());
}

TEST_F(DialogPageTest, ShowModalRunsThroughTheUIServiceAndLeavesTheFormOnTop)
{
    TqvxDialogPage *page = NewPage();
    page->SetBorderStyle(bsDialog);
    page->SetWindowState(wsNormal);
    TqvxDialogForm *form = page->DialogForm();
    qvxtest::ScriptedDialogs dialogs;
    // The callback stands in for the modal loop and runs while ShowModal is still active. That
    // makes it the place to see the state the form has on screen, before ShowModal changes the
    // form style afterwards.
    dialogs.Form([&](QDialog &dialog) {
        EXPECT_EQ(&dialog, form->Dialog());
        // Shown with the page's border style, in normal style.
        EXPECT_EQ(form->BorderStyle(), bsDialog);
        EXPECT_EQ(form->FormStyle(), fsNormal);
        // The form's own refusal to close has given way to the page's question.
        EXPECT_TRUE(form->CloseQuery());
        form->SetModalResult(mrOk);
        return int(mrOk);
    });
    EXPECT_EQ(page->ShowModal(), mrOk);
    EXPECT_EQ(page->ModalResult(), mrOk);
    EXPECT_EQ(form->FormStyle(), fsStayOnTop);
}

TEST_F(DialogPageTest, AnErrorWhileShownStillLeavesTheFormOnTop)
{
    TqvxDialogPage *page = NewPage();
    qvxtest::ScriptedDialogs dialogs;
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void, which does not fit a callback returning a dialog result.
    dialogs.Form([](QDialog &) -> int { throw EInvalidOperation(QStringLiteral("broken script")); });
    EXPECT_THROW(page->ShowModal(), EInvalidOperation);
    // The form style is set even though ShowModal is left by an exception, so it cannot depend on
    // the normal return path. The window must be hidden as well, or it would stay on screen with
    // no loop serving it.
    EXPECT_EQ(page->DialogForm()->FormStyle(), fsStayOnTop);
    EXPECT_FALSE(page->DialogForm()->Dialog()->isVisible());
}

TEST_F(DialogPageTest, AMovedDialogOpensWhereTheUserLeftIt)
{
    TqvxDialogPage *page = NewPage();
    page->SetLeft(10);
    page->SetTop(10);
    page->SetWidth(300);
    page->SetHeight(200);
    TqvxDialogForm *form = page->DialogForm();
    {
        // Each script lives in its own block, so the first one is gone before the second is set up
        // for the reopened dialog.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &dialog) {
            // The dialog has to be shown first: windowHandle() returns null until the native
            // window exists.
            dialog.show();
            QApplication::processEvents();
            // The window system moves the window as the user drags it.
            dialog.windowHandle()->setGeometry(QRect(150, 160, 300, 200));
            QApplication::processEvents();
            // Delivers events still waiting in the queue, so the end of the move is handled before
            // the callback returns and the dialog closes.
            QApplication::sendPostedEvents();
            return int(QDialog::Accepted);
        });
        page->ShowModal();
    }
    // The page took the bounds when the move ended (the window frame may add a pixel or two).
    EXPECT_NEAR(double(page->Left()), 150, 4);
    EXPECT_NEAR(double(page->Top()), 160, 4);
    // Taken after the first run is over. The tolerance of 4 above allows for the frame once; on
    // reopening the position has to match exactly, or the dialog would creep a little each time it
    // is shown.
    const int left = form->Left();
    const int top = form->Top();
    {
        // Reopened, the form is where it was left.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &) {
            EXPECT_EQ(form->Left(), left);
            EXPECT_EQ(form->Top(), top);
            return int(QDialog::Accepted);
        });
        page->ShowModal();
    }
}

TEST_F(DialogPageTest, FreeingAPageTakesItsControlsBeforeItsForm)
{
    TqvxDialogPage *page = NewPage();
    for (int i = 1; i <= 3; ++i) {
        auto *edit = NewComponent<TqvxPageTestEdit>(page);
        edit->SetName(QStringLiteral("Edit%1").arg(i));
        // The page owns the edit component, but the edit's control has the form as its parent.
        // Freeing a page therefore has to undo both relations in the right order.
        EXPECT_EQ(edit->Control()->Parent(), page->DialogForm());
    }
    // The page is deleted directly while its owner lives on. It has to take itself and its
    // controls off the report, because the fixture destroys the report later and must not meet
    // them again.
    delete page;
    EXPECT_EQ(Report->FindObject(QStringLiteral("Edit1")), nullptr);
    EXPECT_EQ(Report->FindObject(QStringLiteral("DialogPage1")), nullptr);
    // The serializer lock is free again.
    EXPECT_TRUE(Report->AllObjects().isEmpty());
}

// The page's border style, position and window state are enumerations stored by their names; a
// name the type does not have goes to Errors and the property keeps its default.
TEST_F(DialogPageTest, EnumerationsAreStoredAndReadByName)
{
    // Each row gives the attributes and the three values expected from them. A property the row
    // does not mention is expected at its default: bsSizeable, poScreenCenter or wsNormal. An
    // empty Error means that the load reports nothing.
    const struct
    {
        const char *Attributes;
        TFormBorderStyle BorderStyle;
        TPosition Position;
        TWindowState WindowState;
        const char *Error;
    } cases[] = {
        {R"(BorderStyle="bsDialog" Position="poDesigned" WindowState="wsMaximized")", bsDialog, poDesigned, wsMaximized, ""},
        {R"(BorderStyle="bsToolWindow")", bsToolWindow, poScreenCenter, wsNormal, ""},
        // Older templates hold the numbers.
        {R"(BorderStyle="3" Position="0")", bsDialog, poDesigned, wsNormal, ""},
        {R"(BorderStyle="bsThick")", bsSizeable, poScreenCenter, wsNormal, "Invalid property value BorderStyle=\"bsThick\""},
        {R"(WindowState="wsHidden")", bsSizeable, poScreenCenter, wsNormal, "Invalid property value WindowState=\"wsHidden\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Attributes);
        TRecordingReport report;
        report.AfterConstruction();
        report.EngineOptions()->SetNewSilentMode(simSilent);
        Load(report, QByteArray(R"(<?xml version="1.0" encoding="utf-8" standalone="no"?><TqvxReport>)"
                                R"(<TqvxDialogPage Name="DialogPage1" )") +
                         c.Attributes + "/></TqvxReport>");
        // The first character decides: an empty Error expects an empty list, any other text
        // expects exactly that one entry. A rejected name must therefore be reported once and must
        // not bring further errors with it.
        EXPECT_EQ(report.Errors(), *c.Error ? QStringList{QString::fromUtf8(c.Error)} : QStringList{});
        auto *page = dynamic_cast<TqvxDialogPage *>(report.FindObject(QStringLiteral("DialogPage1")));
        ASSERT_NE(page, nullptr);
        // In the row with numbers, 3 reads as bsDialog and 0 as poDesigned, so the order of these
        // enumerators matters to stored templates. In the rows with an unknown name the page is
        // still made, with its defaults.
        EXPECT_EQ(page->BorderStyle(), c.BorderStyle);
        EXPECT_EQ(page->Position(), c.Position);
        EXPECT_EQ(page->WindowState(), c.WindowState);
    }
    TqvxDialogPage *page = NewPage();
    page->SetBorderStyle(bsDialog);
    // The leading space makes the search match a whole attribute name, not the end of a longer
    // one.
    EXPECT_TRUE(Save(*Report).contains(" BorderStyle=\"bsDialog\""));
}
