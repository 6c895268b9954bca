#pragma once
// Answers for the dialogs a test expects. Every test program runs with the scripted UI service
// installed (TestMain.cpp): a dialog that no answer was queued for fails the test. Queue the
// answers in the order the dialogs come:
//
//     qvxtest::ScriptedDialogs dialogs;
//     dialogs.Message(mrYes).SaveFile(path);
//     ... code that asks and then shows a save dialog ...
//     EXPECT_EQ(dialogs.Calls().size(), 2);
//
// When the helper goes out of scope, an answer that no dialog used fails the test too.
#include "ScriptedUIService.h"

namespace qvxtest {

// The scripted service installed for the whole test program.
TScriptedUIService &ScriptedUI();

class ScriptedDialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    ScriptedDialogs &Message(TModalResult Result);
    ScriptedDialogs &OpenFiles(const QStringList &Files, int FilterIndex = 0);
    ScriptedDialogs &SaveFile(const QString &File, int FilterIndex = 0);
    ScriptedDialogs &CancelFileDialog();
    ScriptedDialogs &Input(const QString &Text);
    ScriptedDialogs &CancelInput();
    ScriptedDialogs &Font(const QFont &Font, TColor Color = 0);
    ScriptedDialogs &Color(TColor Color);
    ScriptedDialogs &PrinterSetup(bool Accepted);
    // A form of the toolkit: the callback plays the user and returns the code the form closes
    // with (QDialog::Accepted, QDialog::Rejected or a modal result).
    ScriptedDialogs &Form(std::function<int(QDialog &)> OnForm);
    ScriptedDialogs &AcceptForm();
    ScriptedDialogs &Cancel(TUICallKind Kind);

    // Every call since this helper was made, scripted or not.
    const QList<TUICall> &Calls() const { return ScriptedUI().Calls(); }

private:
    ScriptedDialogs &Add(const TUIAnswer &Answer);
};

} // namespace qvxtest
