// Message boxes, input boxes and common dialogs in scripts: every one goes through the UI
// service, which the tests answer; button bit i is the i-th button name, the result the
// pressed button's modal result; InputQuery writes its value back also when cancelled.
#include "BindingTestUtil.h"

#include "Dialogs.h"
#include "ScriptedDialogs.h"
#include "od_ibindingModule.h"

using bindtest::LanguageScript;

// Adds nothing to LanguageScript but a suite name. Host->Run returns what the script printed, one
// string per WriteLn, so the expected lists read in the order of the calls. Each test queues its
// answers in a ScriptedDialogs before the run and afterwards reads the recorded requests from
// Calls().
class DialogsScript : public LanguageScript
{
};

TEST_F(DialogsScript, MessageDlgShowsYesAndNoAndReturnsThePressedButton)
{
    // The same call in four syntaxes. The button argument is the plain number 3, which is binary
    // 11: bits 0 and 1, so the request must carry mbYes and mbNo and nothing else.
    const std::vector<std::pair<const char *, QString>> Programs = {
        {"RuvereRuvizu", QStringLiteral("begin WriteLn(MessageDlg('Save?', mtConfirmation, 3, 0)); end.")},
        {"Z++Uravev", QStringLiteral("{ WriteLn(MessageDlg(\"Save?\", mtConfirmation, 3, 0)); }")},
        {"VirizIvizev", QStringLiteral("WriteLn(MessageDlg(\"Save?\", mtConfirmation, 3, 0))")},
        {"JScript", QStringLiteral("WriteLn(MessageDlg(\"Save?\", mtConfirmation, 3, 0));")},
    };
    // Two different answers are tried, so a binding that returned a fixed button could not pass
    // both rounds.
    for (const TModalResult Answer : {mrYes, mrNo}) {
        SCOPED_TRACE(Answer);
        for (const auto &[Language, Text] : Programs) {
            SCOPED_TRACE(Language);
            qvxtest::ScriptedDialogs Dialogs;
            Dialogs.Message(Answer);
            EXPECT_EQ(Host->Run(Text, QLatin1String(Language)), QStringList{QString::number(Answer)});
            // An assertion that stops the test, because front() below needs a recorded call.
            ASSERT_EQ(Dialogs.Calls().size(), 1);
            const TMessageRequest &Shown = Dialogs.Calls().front().Message;
            EXPECT_EQ(Shown.Text, QStringLiteral("Save?"));
            EXPECT_EQ(Shown.Type, mtConfirmation);
            EXPECT_EQ(Shown.Buttons, MsgDlgButton(mbYes) | MsgDlgButton(mbNo));
        }
    }
}

// Buttons may be given as a set of names or as one bare name. The bracketed set must arrive as the
// same mask as mbAbortRetryIgnore, and a lone mbOK as mbOKOnly.
TEST_F(DialogsScript, ButtonSetsAndTypesFromTheirNames)
{
    qvxtest::ScriptedDialogs Dialogs;
    // Answers are used up in the order of the boxes: the first prints 4 for mrRetry, the second 1
    // for mrOk.
    Dialogs.Message(mrRetry).Message(mrOk);
    EXPECT_EQ(Host->Run(QStringLiteral("begin WriteLn(MessageDlg('x', mtError, [mbAbort, mbRetry, mbIgnore], 7));"
                                       " WriteLn(MessageDlg('y', mtInformation, mbOK, 0)); end.")),
              (QStringList{"4", "1"}));
    ASSERT_EQ(Dialogs.Calls().size(), 2);
    EXPECT_EQ(Dialogs.Calls()[0].Message.Buttons, mbAbortRetryIgnore);
    EXPECT_EQ(Dialogs.Calls()[0].Message.HelpCtx, 7);
    EXPECT_EQ(Dialogs.Calls()[0].Message.Type, mtError);
    EXPECT_EQ(Dialogs.Calls()[1].Message.Buttons, mbOKOnly);
    // A type outside the enumeration is the script's error, and no box appears.
    const QStringList Out = Host->Run(QStringLiteral("begin MessageDlg('z', 9, 4, 0); end."));
    ASSERT_EQ(Out.size(), 1);
    EXPECT_TRUE(Out.front().startsWith(QStringLiteral("EodBindingError"))) << Out.front().toStdString();
    // Still the two calls of the first run. The same Dialogs object records both runs, so a box
    // opened for type 9 would be counted here as a third.
    EXPECT_EQ(Dialogs.Calls().size(), 2);
}

TEST_F(DialogsScript, InputQueryKeepsTheValueWhenCancelledAndWritesItBackWhenConfirmed)
{
    const std::vector<std::pair<const char *, QString>> Programs = {
        {"RuvereRuvizu", QStringLiteral("var s: String; begin s := 'old'; WriteLn(InputQuery('C', 'P', s)); WriteLn(s); end.")},
        {"Z++Uravev", QStringLiteral("String s; { s = \"old\"; WriteLn(InputQuery(\"C\", \"P\", s)); WriteLn(s); }")},
        {"VirizIvizev", QStringLiteral("Dim s = \"old\"\nWriteLn(InputQuery(\"C\", \"P\", s))\nWriteLn(s)")},
        {"JScript", QStringLiteral("var s = \"old\"; WriteLn(InputQuery(\"C\", \"P\", s)); WriteLn(s);")},
    };
    for (const auto &[Language, Text] : Programs) {
        SCOPED_TRACE(Language);
        {
            // The inner block ends the life of this object before the next one is made, so the two
            // sets of answers never exist side by side.
            qvxtest::ScriptedDialogs Dialogs;
            Dialogs.CancelInput();
            EXPECT_EQ(Host->Run(Text, QLatin1String(Language)), (QStringList{"False", "old"}));
            ASSERT_EQ(Dialogs.Calls().size(), 1);
            // The box was offered the variable's current value, which shows that the argument is
            // read as well as written.
            EXPECT_EQ(Dialogs.Calls().front().Value, QStringLiteral("old"));
        }
        qvxtest::ScriptedDialogs Dialogs;
        Dialogs.Input(QStringLiteral("new"));
        EXPECT_EQ(Host->Run(Text, QLatin1String(Language)), (QStringList{"True", "new"}));
    }
}

TEST_F(DialogsScript, InputBoxGivesTheDefaultWhenCancelled)
{
    qvxtest::ScriptedDialogs Dialogs;
    // Two identical calls in one script, the first cancelled and the second answered. Only the
    // answer differs, so the default in the first line comes from the cancelling.
    Dialogs.CancelInput().Input(QStringLiteral("typed"));
    EXPECT_EQ(Host->Run(QStringLiteral("begin WriteLn(InputBox('C', 'P', 'dflt')); WriteLn(InputBox('C', 'P', 'dflt')); end.")),
              (QStringList{"dflt", "typed"}));
}

TEST_F(DialogsScript, CommonDialogsExecuteThroughTheService)
{
    qvxtest::ScriptedDialogs Dialogs;
    // One answer for each Execute, in script order: open, colour, save. The colour 0x00FF00 is
    // printed as 65280, and the cancelled save dialog returns False and leaves FileName at 'keep'.
    Dialogs.OpenFiles({QStringLiteral("/tmp/a.qv3")}).Color(TColor(0x00FF00)).Cancel(TUICallKind::FileDialog);
    EXPECT_EQ(Host->Run(QStringLiteral(
                  "var O: TOpenDialog; C: TColorDialog; S: TSaveDialog;\n"
                  "begin\n"
                  "  O := TOpenDialog.Create(nil); O.Filter := 'Templates|*.qv3'; O.Options := ofAllowMultiSelect;\n"
                  "  WriteLn(O.Execute); WriteLn(O.FileName); WriteLn(O.FilterIndex);\n"
                  "  C := TColorDialog.Create(nil);\n"
                  "  WriteLn(C.Execute); WriteLn(C.Color);\n"
                  "  S := TSaveDialog.Create(nil); S.FileName := 'keep';\n"
                  "  WriteLn(S.Execute); WriteLn(S.FileName);\n"
                  "  O.Free; C.Free; S.Free;\n"
                  "end.")),
              (QStringList{"True", "/tmp/a.qv3", "1", "True", "65280", "False", "keep"}));
    // The requests are indexed in the order of the Execute calls: 0 is the open dialog, 1 the
    // colour dialog, 2 the save dialog.
    ASSERT_EQ(Dialogs.Calls().size(), 3);
    // The script assigned the single name ofAllowMultiSelect to Options; the request carries it as
    // a flag of its own.
    EXPECT_TRUE(Dialogs.Calls()[0].FileDialog.MultiSelect);
    EXPECT_EQ(Dialogs.Calls()[0].FileDialog.Filter, QStringLiteral("Templates|*.qv3"));
    EXPECT_TRUE(Dialogs.Calls()[2].FileDialog.Save);
}

TEST_F(DialogsScript, ExecuteOnNilIsAScriptError)
{
    qvxtest::ScriptedDialogs Dialogs;
    const QStringList Out = Host->Run(QStringLiteral("var O: TOpenDialog; begin O := nil; O.Execute; end."));
    ASSERT_EQ(Out.size(), 1);
    // The wording is left open: a text that mentions nil or one that starts with E, as the
    // exception class names do, is enough.
    EXPECT_TRUE(Out.front().contains(QStringLiteral("nil")) || Out.front().startsWith(QStringLiteral("E"))) << Out.front().toStdString();
    // The error has to come before the service is reached, so no request may be recorded.
    EXPECT_TRUE(Dialogs.Calls().isEmpty());
}
