/*
 * Builds the queue of answers that the installed UI service gives to dialogs. Each chainable
 * method fills one TUIAnswer and hands it to Add, which queues it on the shared service. The
 * helper holds no answers itself, so its constructor and destructor both reset the service, and
 * two helpers alive at once would clear each other's queue.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace qvxtest {

TScriptedUIService &ScriptedUI()
{
    auto *service = dynamic_cast<TScriptedUIService *>(&UIService());
    if (service == nullptr) {
        ADD_FAILURE() << "The scripted UI service is not installed";
        // The function returns a reference, so without a service there is nothing to return; the
        // failure is recorded before the program stops.
        std::abort();
    }
    return *service;
}

ScriptedDialogs::ScriptedDialogs()
{
    ScriptedUI().Reset();
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Must come before the reset, which would drop the unused answers unreported.
    for (const TUIAnswer &answer : ScriptedUI().PendingAnswers())
        ADD_FAILURE() << "Scripted " << UICallKindName(answer.Kind).toStdString() << " answer was never used";
    ScriptedUI().Reset();
}

ScriptedDialogs &ScriptedDialogs::Add(const TUIAnswer &Answer)
{
    ScriptedUI().Queue(Answer);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::Message(TModalResult Result)
{
    TUIAnswer answer;
    answer.Kind = TUICallKind::Message;
    answer.Result = Result;
    return Add(answer);
}

ScriptedDialogs &ScriptedDialogs::OpenFiles(const QStringList &Files, int FilterIndex)
{
    TUIAnswer answer;
    answer.Kind = TUICallKind::FileDialog;
    answer.Files = Files;
    answer.FilterIndex = FilterIndex;
    return Add(answer);
}

ScriptedDialogs &ScriptedDialogs::SaveFile(const QString &File, int FilterIndex)
{
    // Open and save share one answer kind, so the queue does not tell them apart.
    return OpenFiles(QStringList{File}, FilterIndex);
}

ScriptedDialogs &ScriptedDialogs::CancelFileDialog()
{
    return Cancel(TUICallKind::FileDialog);
}

ScriptedDialogs &ScriptedDialogs::Input(const QString &Text)
{
    TUIAnswer answer;
    answer.Kind = TUICallKind::InputQuery;
    answer.Text = Text;
    return Add(answer);
}

ScriptedDialogs &ScriptedDialogs::CancelInput()
{
    return Cancel(TUICallKind::InputQuery);
}

ScriptedDialogs &ScriptedDialogs::Font(const QFont &Font, TColor Color)
{
    TUIAnswer answer;
    answer.Kind = TUICallKind::FontDialog;
    answer.Font = Font;
    answer.Color = Color;
    return Add(answer);
}

ScriptedDialogs &ScriptedDialogs::Color(TColor Color)
{
    TUIAnswer answer;
    answer.Kind = TUICallKind::ColorDialog;
    answer.Color = Color;
    return Add(answer);
}

ScriptedDialogs &ScriptedDialogs::PrinterSetup(bool Accepted)
{
    TUIAnswer answer;
    answer.Kind = TUICallKind::PrinterSetupDialog;
    answer.Accepted = Accepted;
    return Add(answer);
}

ScriptedDialogs &ScriptedDialogs::Form(std::function<int(QDialog &)> OnForm)
{
    TUIAnswer answer;
    answer.Kind = TUICallKind::Form;
    answer.OnForm = std::move(OnForm);
    return Add(answer);
}

ScriptedDialogs &ScriptedDialogs::AcceptForm()
{
    // Unlike Form, this sets no callback and leaves the other fields at their defaults.
    TUIAnswer answer;
    answer.Kind = TUICallKind::Form;
    return Add(answer);
}

ScriptedDialogs &ScriptedDialogs::Cancel(TUICallKind Kind)
{
    TUIAnswer answer;
    answer.Kind = Kind;
    // Message answers through Result and PrinterSetup through Accepted, so both are set to refuse,
    // whichever kind is given.
    answer.Accepted = false;
    answer.Result = mrCancel;
    return Add(answer);
}

} // namespace qvxtest
