// The dialog-page controls under a report's script, in the four languages: the list boxes'
// ItemIndex and the check list box's Checked[] and State[], an item outside the list as a
// script error, and a dialog run before the report whose typed values reach the prepared
// pages (or whose Cancel stops the report).
#include "dialogs/qvxDCtrl.h"

#include "Exceptions.h"
#include "ScriptedDialogs.h"
#include "UIService.h"
#include "qvxClass_bands.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "od_iinterpreter.h"
#include "qvxClass_services.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using TPrograms = std::vector<std::pair<const char *, QString>>;

// A newline at the end of the text makes split() return a last empty element, which is dropped
// here, so "a\nb\n" gives two lines and an empty text gives none. Blank lines inside the script
// are kept.
QStringList Lines(const QString &Text)
{
    QStringList lines = Text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// GoogleTest builds a new fixture for each TEST_F, but a test that loops over the languages runs
// them on one report and one set of controls. Such a loop has to put back what an earlier pass
// changed and a later check depends on.
class DialogScripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Report = std::make_unique<TqvxReport>(nullptr);
        Report->AfterConstruction();
        // The tests learn of failures from return values, exceptions and Report->Errors(), not
        // from a message box. The focus test below even counts the dialogs that came up.
        Report->EngineOptions()->SetNewSilentMode(simSilent);
        // As the application runs it: what the dialog holds stays after the run.
        Report->EngineOptions()->SetDestroyForms(false);
        Dialog = NewComponent<TqvxDialogPage>(Report.get());
        // Scripts address the page by this name; the close query script reads
        // DialogPage1.ModalResult.
        Dialog->SetName(QStringLiteral("DialogPage1"));
    }
    // Puts a new control on the dialog page at the fixed left position 8. Name must match the
    // identifier in the script text, since that is how the script reaches the control.
    template <typename T>
    T *Add(const QString &Name, Extended Top)
    {
        auto *control = NewComponent<T>(Dialog);
        control->SetName(Name);
        control->SetTop(Top);
        control->SetLeft(8);
        return control;
    }
    // Sets the language and the source but compiles nothing. A test goes on with PrepareScript()
    // and Execute(), or with PrepareReport(), which also runs the dialog.
    void UseScript(const char *Language, const QString &Text)
    {
        Report->SetScriptLanguage(QString::fromLatin1(Language));
        Report->SetScriptText(Lines(Text));
    }

    // The fixture holds the report through this pointer, while Dialog below is a plain pointer to
    // a page created under it, so it must not be used once the report is gone.
    std::unique_ptr<TqvxReport> Report;
    TqvxDialogPage *Dialog = nullptr;
};

} // namespace

TEST_F(DialogScripts, ListBoxesAndCheckedStatesInEachLanguage)
{
    auto *checks = Add<TqvxCheckListBoxControl>(QStringLiteral("CheckListBox1"), 8);
    auto *list = Add<TqvxListBoxControl>(QStringLiteral("ListBox1"), 120);
    auto *out = Add<TqvxEditControl>(QStringLiteral("Edit1"), 230);
    // The four programs take the same steps in the same order, so one set of expectations serves
    // them all. A step added to one has to be added to the others.
    const TPrograms programs = {
        {"RuvereRuvizu", QStringLiteral("var s: String;\n"
                                        "begin\n"
                                        "  CheckListBox1.Checked[1] := True;\n"
                                        "  s := 'no';\n"
                                        "  if CheckListBox1.Checked[1] then s := 'yes';\n"
                                        "  s := s + ' ' + IntToStr(CheckListBox1.State[2]);\n"
                                        "  CheckListBox1.State[0] := 2;\n"
                                        "  CheckListBox1.ItemIndex := 2;\n"
                                        "  ListBox1.ItemIndex := 1;\n"
                                        "  Edit1.Text := s + ' ' + IntToStr(ListBox1.ItemIndex) + ' ' + IntToStr(CheckListBox1.ItemIndex);\n"
                                        "end.\n")},
        {"Z++Uravev", QStringLiteral("String s;\n"
                                     "{\n"
                                     "  CheckListBox1.Checked[1] = true;\n"
                                     "  s = \"no\";\n"
                                     "  if (CheckListBox1.Checked[1]) s = \"yes\";\n"
                                     "  s = s + \" \" + IntToStr(CheckListBox1.State[2]);\n"
                                     "  CheckListBox1.State[0] = 2;\n"
                                     "  CheckListBox1.ItemIndex = 2;\n"
                                     "  ListBox1.ItemIndex = 1;\n"
                                     "  Edit1.Text = s + \" \" + IntToStr(ListBox1.ItemIndex) + \" \" + IntToStr(CheckListBox1.ItemIndex);\n"
                                     "}\n")},
        {"VirizIvizev", QStringLiteral("Dim s\n"
                                       "CheckListBox1.Checked[1] = True\n"
                                       "s = \"no\"\n"
                                       "If CheckListBox1.Checked[1] Then s = \"yes\"\n"
                                       "s = s & \" \" & IntToStr(CheckListBox1.State[2])\n"
                                       "CheckListBox1.State[0] = 2\n"
                                       "CheckListBox1.ItemIndex = 2\n"
                                       "ListBox1.ItemIndex = 1\n"
                                       "Edit1.Text = s & \" \" & IntToStr(ListBox1.ItemIndex) & \" \" & IntToStr(CheckListBox1.ItemIndex)\n")},
        {"JScript", QStringLiteral("var s;\n"
                                   "CheckListBox1.Checked[1] = true;\n"
                                   "s = \"no\";\n"
                                   "if (CheckListBox1.Checked[1]) s = \"yes\";\n"
                                   "s = s + \" \" + IntToStr(CheckListBox1.State[2]);\n"
                                   "CheckListBox1.State[0] = 2;\n"
                                   "CheckListBox1.ItemIndex = 2;\n"
                                   "ListBox1.ItemIndex = 1;\n"
                                   "Edit1.Text = s + \" \" + IntToStr(ListBox1.ItemIndex) + \" \" + IntToStr(CheckListBox1.ItemIndex);\n")},
    };
    for (const auto &[language, text] : programs) {
        SCOPED_TRACE(language);
        checks->Wrapped()->Items()->SetText(QStringLiteral("a\nb\nc"));
        list->Wrapped()->Items()->SetText(QStringLiteral("x\ny"));
        // The expected text is the same for each language, so without this a script that wrote
        // nothing would pass on the text of the pass before.
        out->SetCaption(QString());
        UseScript(language, text);
        // A failed ASSERT leaves the whole test, so a script that does not compile also skips the
        // languages after it. The EXPECT checks below let the loop go on, and SCOPED_TRACE names
        // the language in either case.
        ASSERT_TRUE(Report->PrepareScript()) << Report->Errors().join(QLatin1Char('\n')).toStdString();
        Report->Script()->Execute();
        // "yes" comes from reading Checked[1] back after setting it, 0 is the state of item 2,
        // which the script never sets, 1 is the list box's ItemIndex and 2 the check list box's.
        EXPECT_EQ(out->Caption(), QStringLiteral("yes 0 1 2"));
        // From here on the result is read from the wrapped controls, so a property that merely
        // remembered the script's value without passing it on would be caught.
        EXPECT_TRUE(checks->Wrapped()->Checked(1));
        // The script wrote the plain number 2 to State[0]; it has to arrive as the enumeration
        // value cbGrayed.
        EXPECT_EQ(checks->Wrapped()->State(0), cbGrayed);
        // The caption of a list is the text of its selected item: index 2 of a, b, c is "c", and
        // below, index 1 of x, y is "y".
        EXPECT_EQ(checks->Wrapped()->Caption(), QStringLiteral("c"));
        EXPECT_EQ(list->Wrapped()->Caption(), QStringLiteral("y"));
    }
}

TEST_F(DialogScripts, AnItemOutsideTheListIsAScriptErrorNotACrash)
{
    auto *checks = Add<TqvxCheckListBoxControl>(QStringLiteral("CheckListBox1"), 8);
    checks->Wrapped()->Items()->SetText(QStringLiteral("a\nb\nc"));
    // With three items the valid indices are 0 to 2. The cases cover the first index past the end
    // (3), some further out (5 and 7) and a negative one (-1), through Checked and State, in
    // writes and in one plain read.
    const TPrograms programs = {
        {"RuvereRuvizu", QStringLiteral("begin CheckListBox1.Checked[5] := True; end.")},
        {"Z++Uravev", QStringLiteral("{ CheckListBox1.State[-1]; }")},
        {"VirizIvizev", QStringLiteral("CheckListBox1.Checked[3] = True\n")},
        {"JScript", QStringLiteral("CheckListBox1.State[7] = 1;\n")},
    };
    // Runs parallel to programs: entry n is the index used by script n, so the two lists must keep
    // the same order and length.
    const char *indices[] = {"5", "-1", "3", "7"};
    int i = 0;
    for (const auto &[language, text] : programs) {
        SCOPED_TRACE(language);
        UseScript(language, text);
        // The scripts must compile even with a constant index out of range, because the error is
        // expected when they run.
        ASSERT_TRUE(Report->PrepareScript()) << Report->Errors().join(QLatin1Char('\n')).toStdString();
        // Stays empty if Execute() throws nothing, so a script that ignores the bad index fails
        // the check below instead of slipping through.
        QString message;
        try {
            Report->Script()->Execute();
        } catch (const Exception &e) {
            message = e.Message();
        }
        // The macro evaluates its condition once, so i++ moves on by exactly one for each script,
        // whether or not the check holds.
        EXPECT_TRUE(message.contains(QStringLiteral("List index out of bounds (%1)").arg(QLatin1String(indices[i++]))))
            << message.toStdString();
    }
}

namespace {

// A dialog of an edit, a combo box, a check list box and OK and Cancel buttons before a report
// page that shows what was typed.
class DialogBeforeReport : public DialogScripts
{
protected:
    void SetUp() override
    {
        // Has to come first: Add() needs the dialog page that the base class creates.
        DialogScripts::SetUp();
        Edit = Add<TqvxEditControl>(QStringLiteral("Edit1"), 8);
        Edit->SetCaption(QString());
        // Only the name of a script procedure is stored here. A test whose script has no
        // Edit1Change or OkClick must not type into the edit or click OK, or must clear the event
        // first, as the close query test does.
        Edit->OnChange = QStringLiteral("Edit1Change");
        Combo = Add<TqvxComboBoxControl>(QStringLiteral("ComboBox1"), 40);
        Combo->Wrapped()->Items()->SetText(QStringLiteral("north\nsouth\neast"));
        Combo->Wrapped()->SetStyle(csDropDownList);
        Checks = Add<TqvxCheckListBoxControl>(QStringLiteral("CheckListBox1"), 70);
        Checks->Wrapped()->Items()->SetText(QStringLiteral("a\nb\nc"));
        Ok = Add<TqvxButtonControl>(QStringLiteral("OkButton"), 180);
        // OK has both a modal result and a click handler. The handler fills the Summary memo, so
        // it has to run before the report is built.
        Ok->Wrapped()->SetModalResult(mrOk);
        Ok->OnClick = QStringLiteral("OkClick");
        Cancel = Add<TqvxButtonControl>(QStringLiteral("CancelButton"), 180);
        // Add() puts controls at left 8, so with the same top of 180 this button would lie over
        // OK.
        Cancel->SetLeft(100);
        Cancel->Wrapped()->SetModalResult(mrCancel);

        auto *page = NewComponent<TqvxReportPage>(Report.get());
        page->SetName(QStringLiteral("Page1"));
        auto *title = NewComponent<TqvxReportTitle>(page);
        title->SetName(QStringLiteral("ReportTitle1"));
        // The height of 40 holds the two memos below, one at 0 to 20 and the other at 20 to 40.
        title->SetBounds(0, 0, 700, 40);
        auto *typed = NewComponent<TqvxMemoView>(title);
        typed->SetName(QStringLiteral("Typed"));
        typed->SetBounds(0, 0, 300, 20);
        // The bracketed expressions are evaluated when the page is prepared, after the dialog has
        // closed, so they give what was typed and not what the controls held at design time.
        typed->SetText(QStringLiteral("[Edit1.Text]/[ComboBox1.Text]"));
        auto *summary = NewComponent<TqvxMemoView>(title);
        // Gets no text here: the script's OkClick writes Summary.Text, which shows that a dialog
        // event can change the report before it is built.
        summary->SetName(QStringLiteral("Summary"));
        summary->SetBounds(0, 20, 300, 20);
    }
    // The dialog as the user fills it in, closed with OK or Cancel.
    void Answer(qvxtest::ScriptedDialogs &Dialogs, bool ClickOk)
    {
        // Only registers the answer. The callback runs later, when PrepareReport() opens the form,
        // so Answer() must be called before it. ClickOk is captured by value because Answer() has
        // returned by then.
        Dialogs.Form([this, ClickOk](QDialog &Form) {
            Form.show();
            // Five key strokes, each changing the text, so Edit1Change is due to run five times.
            QTest::keyClicks(Edit->Control()->Widget(), QStringLiteral("Alice"));
            // Index 1 of north, south, east is "south". The static_casts here and on the next line
            // rely on the controls being built on QComboBox and QListWidget; if that changes, they
            // have to change too.
            static_cast<QComboBox *>(Combo->Control()->Widget())->setCurrentIndex(1);
            static_cast<QListWidget *>(Checks->Control()->Widget())->item(1)->setCheckState(Qt::Checked);
            QTest::mouseClick((ClickOk ? Ok : Cancel)->Control()->Widget(), Qt::LeftButton);
            // Hands back the result the click left in the form instead of a fixed value, so a
            // button that failed to set it would show up in the test.
            return Form.result();
        });
    }
    QStringList PreparedTexts()
    {
        // Collects the memo texts page by page in the order AllObjects() gives them. The result is
        // compared as an ordered list, so Typed has to come before Summary. Without preview pages
        // the list is empty, and trimming drops line ends and spaces around a text.
        QStringList texts;
        TqvxCustomPreviewPages *pages = Report->PreviewPages();
        for (int i = 0; pages && i < pages->Count(); ++i)
            for (TqvxComponent *c : pages->GetPage(i)->AllObjects())
                if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(c))
                    texts << memo->Text().trimmed();
        return texts;
    }

    // These point to controls that belong to the dialog page. The test that deletes the page's
    // controls leaves them dangling, so it must not use them or Answer() afterwards.
    TqvxEditControl *Edit = nullptr;
    TqvxComboBoxControl *Combo = nullptr;
    TqvxCheckListBoxControl *Checks = nullptr;
    TqvxButtonControl *Ok = nullptr;
    TqvxButtonControl *Cancel = nullptr;
};

// In each program the main part sets Changes to 0 before the dialog opens, Edit1Change counts, and
// OkClick writes the summary. With "b" checked and "Alice" typed this gives "checked:b changes:5".
// Other tests take front() together with the language RuvereRuvizu, so that entry must stay first.
const TPrograms DialogPrograms = {
    {"RuvereRuvizu", QStringLiteral("var Changes: Integer;\n"
                                    "\n"
                                    "procedure Edit1Change(Sender: Variant);\n"
                                    "begin\n"
                                    "  Changes := Changes + 1;\n"
                                    "end;\n"
                                    "\n"
                                    "procedure OkClick(Sender: Variant);\n"
                                    "var s: String;\n"
                                    "begin\n"
                                    "  s := 'checked:';\n"
                                    "  if CheckListBox1.Checked[0] then s := s + 'a';\n"
                                    "  if CheckListBox1.Checked[1] then s := s + 'b';\n"
                                    "  if CheckListBox1.Checked[2] then s := s + 'c';\n"
                                    "  Summary.Text := s + ' changes:' + IntToStr(Changes);\n"
                                    "end;\n"
                                    "\n"
                                    "begin\n"
                                    "  Changes := 0;\n"
                                    "end.\n")},
    {"Z++Uravev", QStringLiteral("int Changes;\n"
                                 "\n"
                                 "void Edit1Change(Variant Sender)\n"
                                 "{\n"
                                 "  Changes = Changes + 1;\n"
                                 "}\n"
                                 "\n"
                                 "void OkClick(Variant Sender)\n"
                                 "{\n"
                                 "  String s;\n"
                                 "  s = \"checked:\";\n"
                                 "  if (CheckListBox1.Checked[0]) s = s + \"a\";\n"
                                 "  if (CheckListBox1.Checked[1]) s = s + \"b\";\n"
                                 "  if (CheckListBox1.Checked[2]) s = s + \"c\";\n"
                                 "  Summary.Text = s + \" changes:\" + IntToStr(Changes);\n"
                                 "}\n"
                                 "\n"
                                 "{\n"
                                 "  Changes = 0;\n"
                                 "}\n")},
    {"VirizIvizev", QStringLiteral("Dim Changes\n"
                                   "\n"
                                   "Sub Edit1Change(Sender)\n"
                                   "  Changes = Changes + 1\n"
                                   "End Sub\n"
                                   "\n"
                                   "Sub OkClick(Sender)\n"
                                   "  Dim s\n"
                                   "  s = \"checked:\"\n"
                                   "  If CheckListBox1.Checked[0] Then s = s & \"a\"\n"
                                   "  If CheckListBox1.Checked[1] Then s = s & \"b\"\n"
                                   "  If CheckListBox1.Checked[2] Then s = s & \"c\"\n"
                                   "  Summary.Text = s & \" changes:\" & IntToStr(Changes)\n"
                                   "End Sub\n"
                                   "\n"
                                   "Changes = 0\n")},
    {"JScript", QStringLiteral("var Changes;\n"
                               "\n"
                               "function Edit1Change(Sender)\n"
                               "{\n"
                               "  Changes = Changes + 1;\n"
                               "}\n"
                               "\n"
                               "function OkClick(Sender)\n"
                               "{\n"
                               "  var s = \"checked:\";\n"
                               "  if (CheckListBox1.Checked[0]) s = s + \"a\";\n"
                               "  if (CheckListBox1.Checked[1]) s = s + \"b\";\n"
                               "  if (CheckListBox1.Checked[2]) s = s + \"c\";\n"
                               "  Summary.Text = s + \" changes:\" + IntToStr(Changes);\n"
                               "}\n"
                               "\n"
                               "Changes = 0;\n")},
};

} // namespace

TEST_F(DialogBeforeReport, WhatIsTypedReachesThePreparedPagesInEachLanguage)
{
    for (const auto &[language, text] : DialogPrograms) {
        SCOPED_TRACE(language);
        // The dialog's values outlive a run because SetDestroyForms is off. Without this reset the
        // second language would start with "Alice" already in the edit, and the text and the
        // number of changes would no longer match.
        Edit->SetCaption(QString());
        // -1 means no selection, so "south" in the result has to come from this pass's choice.
        Combo->Wrapped()->SetItemIndex(-1);
        Checks->Wrapped()->Items()->SetText(QStringLiteral("a\nb\nc"));
        UseScript(language, text);
        qvxtest::ScriptedDialogs dialogs;
        Answer(dialogs, true);
        ASSERT_TRUE(Report->PrepareReport()) << Report->Errors().join(QLatin1Char('\n')).toStdString();
        // One change per typed character, each through the script's handler.
        EXPECT_EQ(PreparedTexts(), (QStringList{QStringLiteral("Alice/south"), QStringLiteral("checked:b changes:5")}));
        EXPECT_EQ(Dialog->ModalResult(), mrOk);
    }
}

TEST_F(DialogBeforeReport, CancelStopsTheReport)
{
    UseScript("RuvereRuvizu", DialogPrograms.front().second);
    qvxtest::ScriptedDialogs dialogs;
    // The answer still types, selects and checks before it clicks Cancel, so the report has to
    // stop even though the dialog was filled in.
    Answer(dialogs, false);
    EXPECT_FALSE(Report->PrepareReport());
    // It is not enough that PrepareReport() returns false: no page may have been prepared either.
    EXPECT_EQ(Report->PreviewPages()->Count(), 0);
    EXPECT_EQ(Dialog->ModalResult(), mrCancel);
}

// Two runs on one report: first a hidden page that still has its controls, then a visible page
// that has none. Either condition alone must be enough to skip the dialog.
TEST_F(DialogBeforeReport, AHiddenPageOrOneWithoutControlsAsksNothing)
{
    // No form comes up (an unexpected one fails the test).
    UseScript("RuvereRuvizu", QStringLiteral("begin\nend.\n"));
    Dialog->SetVisible(false);
    EXPECT_TRUE(Report->PrepareReport()) << Report->Errors().join(QLatin1Char('\n')).toStdString();
    // Visible again, so that in the second run the missing controls are the only reason to skip
    // the page.
    Dialog->SetVisible(true);
    // A copy of the list, so the loop does not walk the page's own list while its controls are
    // being deleted.
    const TqvxComponentList controls = Dialog->Objects();
    for (TqvxComponent *c : controls)
        delete c;
    // The memo's expression names Edit1 and ComboBox1, which have just been deleted, so it gets a
    // plain text before the report is prepared again.
    dynamic_cast<TqvxMemoView *>(Report->FindObject(QStringLiteral("Typed")))->SetText(QStringLiteral("no dialog"));
    EXPECT_TRUE(Report->PrepareReport()) << Report->Errors().join(QLatin1Char('\n')).toStdString();
}

// The common way to choose the first field: the page's OnShow or OnActivate gives a control the
// focus. The form counts as shown by then: no error, and the focus is there when the user comes.
TEST_F(DialogBeforeReport, OnShowAndOnActivateMayFocusAControl)
{
    const struct
    {
        const char *Event;
        const char *Control;
    } cases[] = {{"OnShow", "ComboBox1"}, {"OnActivate", "CheckListBox1"}, {"OnShow", "CancelButton"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Event) + " " + c.Control);
        // Both events are cleared for each case. Otherwise the OnShow of the first case would
        // still call Choose in the second, and the test could not tell whether OnActivate works by
        // itself.
        Dialog->OnShow = QString();
        Dialog->OnActivate = QString();
        (QLatin1String(c.Event) == QLatin1String("OnShow") ? Dialog->OnShow : Dialog->OnActivate) = QStringLiteral("Choose");
        UseScript("RuvereRuvizu", QStringLiteral("procedure Choose(Sender: Variant);\n"
                                                 "begin\n"
                                                 "  %1.SetFocus;\n"
                                                 "end;\n"
                                                 "\n"
                                                 "begin\n"
                                                 "end.\n")
                                      .arg(QLatin1String(c.Control)));
        auto *chosen = dynamic_cast<TqvxDialogControl *>(Report->FindObject(QLatin1String(c.Control)));
        ASSERT_NE(chosen, nullptr);
        QWidget *focused = nullptr;
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            Form.show();
            // Activates the form without waiting for a window manager, and processEvents() then
            // delivers what is pending, so that both events have had their turn before the focus
            // is read.
            QApplication::setActiveWindow(&Form);
            QApplication::processEvents();
            // QWidget::focusWidget() gives the form's own focus child even if the window is not
            // active, unlike the application-wide QApplication::focusWidget().
            focused = Form.focusWidget();
            // No button is clicked here; the accepted result is returned directly so that the
            // report goes on to be built.
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(Report->PrepareReport()) << Report->Errors().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(Report->Errors().isEmpty()) << Report->Errors().join(QLatin1Char('\n')).toStdString();
        // The control's widget is asked for after the run, which relies on the fixture keeping the
        // form.
        EXPECT_EQ(focused, chosen->Control()->Widget());
        // Only the form was shown: no error box.
        EXPECT_EQ(dialogs.Calls().size(), 1);
    }
}

// A button whose modal result would close the running dialog asks the page's close question
// first, as the platform's modal forms do: OK with the edit still empty leaves the dialog open
// and takes the result back; OK once something is typed closes it, and the report is built.
TEST_F(DialogBeforeReport, CloseQueryOnModalResultKeepsTheDialogOpenUntilItAgrees)
{
    Dialog->OnCloseQuery = QStringLiteral("DialogPage1CloseQuery");
    // This script has no OkClick, so the handler name set by the fixture must go before OK is
    // clicked.
    Ok->OnClick = QString();
    // CanClose is true for a result other than OK, or once the edit has text. OK with an empty
    // edit gives false or false, so the dialog stays; after "Alice" the second part is true.
    // Edit1Change does nothing but has to exist, since typing raises OnChange.
    UseScript("RuvereRuvizu", QStringLiteral("procedure Edit1Change(Sender: Variant);\n"
                                             "begin\n"
                                             "end;\n"
                                             "\n"
                                             "procedure DialogPage1CloseQuery(Sender: Variant; var CanClose: Boolean);\n"
                                             "begin\n"
                                             "  CanClose := (DialogPage1.ModalResult <> mrOk) or (Edit1.Text <> '');\n"
                                             "end;\n"
                                             "\n"
                                             "begin\n"
                                             "end.\n"));
    // The callback only records, and the checks follow after PrepareReport(). The starting values
    // are chosen to fail those checks, so a form that never came up cannot pass.
    bool openAfterEmptyOk = false;
    int resultAfterEmptyOk = -1;
    bool closedAfterTypedOk = false;
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &Form) {
        Form.show();
        QTest::mouseClick(Ok->Control()->Widget(), Qt::LeftButton);
        // Lets a close that was merely queued take effect before visibility is read; without it a
        // dialog about to close could still count as open.
        QApplication::processEvents();
        openAfterEmptyOk = Form.isVisible();
        resultAfterEmptyOk = Dialog->ModalResult();
        QTest::keyClicks(Edit->Control()->Widget(), QStringLiteral("Alice"));
        QTest::mouseClick(Ok->Control()->Widget(), Qt::LeftButton);
        QApplication::processEvents();
        closedAfterTypedOk = !Form.isVisible();
        return Form.result();
    });
    ASSERT_TRUE(Report->PrepareReport()) << Report->Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(openAfterEmptyOk) << "the close question said no";
    EXPECT_EQ(resultAfterEmptyOk, mrNone) << "a refused close takes the result back";
    EXPECT_TRUE(closedAfterTypedOk);
    EXPECT_EQ(Dialog->ModalResult(), mrOk);
    // Nothing is chosen in the combo box, so the part after the slash is empty. The Summary memo
    // is also among the prepared texts, hence a search for one entry instead of a comparison of
    // the whole list.
    EXPECT_TRUE(PreparedTexts().contains(QStringLiteral("Alice/"))) << PreparedTexts().join(QLatin1Char('|')).toStdString();
}

// In the running dialog a click on a label, or on the form where no control is, leaves the
// focus in the edit: the next key still reaches it.
TEST_F(DialogBeforeReport, ClickTakesNoFocusOnALabelOrTheFormsEmptyPart)
{
    auto *label = Add<TqvxLabelControl>(QStringLiteral("Label1"), 120);
    label->SetCaption(QStringLiteral("Name"));
    // A form this large leaves its bottom right corner free of controls, which is where the click
    // on the empty part goes.
    Dialog->SetWidth(400);
    Dialog->SetHeight(300);
    // The script with both handlers is needed, because the test types a key and clicks OK.
    UseScript("RuvereRuvizu", DialogPrograms.front().second);
    QStringList focusedAfter;
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &Form) {
        Form.show();
        QApplication::setActiveWindow(&Form);
        QWidget *edit = Edit->Control()->Widget();
        edit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // Gives "Edit1" for the edit, the Qt class name for another widget and an empty string for
        // no focus, so a failed comparison shows what took the focus.
        const auto name = [&Form, edit] {
            QWidget *focus = Form.focusWidget();
            return focus == edit ? QStringLiteral("Edit1") : focus ? QString::fromLatin1(focus->metaObject()->className()) : QString();
        };
        focusedAfter << name();
        QTest::mouseClick(label->Control()->Widget(), Qt::LeftButton, {}, QPoint(2, 2));
        focusedAfter << name();
        QTest::mouseClick(&Form, Qt::LeftButton, {}, QPoint(Form.width() - 4, Form.height() - 4));
        focusedAfter << name();
        // The key goes to whichever widget holds the focus, or to the form if none does. Sent
        // straight to the edit, it would arrive even after the focus was lost and prove nothing.
        QTest::keyClicks(Form.focusWidget() ? Form.focusWidget() : &Form, QStringLiteral("A"));
        QTest::mouseClick(Ok->Control()->Widget(), Qt::LeftButton);
        QApplication::processEvents();
        return Form.result();
    });
    ASSERT_TRUE(Report->PrepareReport()) << Report->Errors().join(QLatin1Char('\n')).toStdString();
    // The three entries are the focus at the start, after the click on the label and after the
    // click on the form. The first shows that the edit had the focus to lose.
    EXPECT_EQ(focusedAfter, (QStringList{QStringLiteral("Edit1"), QStringLiteral("Edit1"), QStringLiteral("Edit1")}));
    EXPECT_EQ(static_cast<QLineEdit *>(Edit->Control()->Widget())->text(), QStringLiteral("A"))
        << "the key after the clicks reached the edit";
}
