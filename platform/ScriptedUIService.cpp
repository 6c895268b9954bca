/*
 * Each dialog request takes one path: a TUICall describing it is appended to the log, Take removes
 * the front of the answer queue when its kind matches, and the answer's fields go to the caller.
 * The call must be logged before Take runs, because Take marks the last logged call as unscripted
 * on a mismatch. Opening a URL is only recorded, and help looks at the queue itself, without Take.
 */
#include "ScriptedUIService.h"

#include <QDialog>

QString UICallKindName(TUICallKind Kind)
{
    switch (Kind) {
    case TUICallKind::Message: return QStringLiteral("message box");
    case TUICallKind::FileDialog: return QStringLiteral("file dialog");
    case TUICallKind::FontDialog: return QStringLiteral("font dialog");
    case TUICallKind::ColorDialog: return QStringLiteral("colour dialog");
    case TUICallKind::PrinterSetupDialog: return QStringLiteral("printer setup dialog");
    case TUICallKind::InputQuery: return QStringLiteral("input box");
    case TUICallKind::OpenUrl: return QStringLiteral("shell open");
    case TUICallKind::ShowHelp: return QStringLiteral("help");
    case TUICallKind::Form: return QStringLiteral("form");
    }
    // Reached only by a value outside the enumeration. With no default label, a compiler can warn
    // when a new kind has no name here.
    return QString();
}

void TScriptedUIService::Report(const QString &Problem)
{
    if (OnUnscripted)
        OnUnscripted(Problem);
}

// Only the front of the queue is looked at, and a mismatch removes nothing: with a Form answer
// queued before a Message answer, a message box is reported as unscripted and both answers stay.
// Answer is left as it was on failure.
bool TScriptedUIService::Take(TUICallKind Kind, const QString &Description, TUIAnswer &Answer)
{
    if (FAnswers.isEmpty() || FAnswers.first().Kind != Kind) {
        // The log must not be empty here, since last() on an empty list is undefined.
        FCalls.last().Scripted = false;
        const QString next = FAnswers.isEmpty() ? QStringLiteral("none") : UICallKindName(FAnswers.first().Kind);
        Report(QStringLiteral("Unscripted modal %1: %2 (next scripted answer: %3)").arg(UICallKindName(Kind), Description, next));
        return false;
    }
    Answer = FAnswers.takeFirst();
    return true;
}

TModalResult TScriptedUIService::ShowMessage(const TMessageRequest &Request)
{
    TUICall call;
    call.Kind = TUICallKind::Message;
    call.Message = Request;
    FCalls.append(call);
    TUIAnswer answer;
    // A box without a Cancel button has no result that means cancelled, so the caller gets mrNone.
    if (!Take(TUICallKind::Message, QStringLiteral("\"%1\"").arg(Request.Text), answer))
        return (Request.Buttons & MsgDlgButton(mbCancel)) != 0 ? mrCancel : mrNone;
    bool offered = false;
    // Looks for an offered button whose modal result equals the scripted one. A misfit is reported
    // below, yet the scripted result is still returned.
    for (int b = mbYes; b <= mbClose; ++b)
        if ((Request.Buttons & MsgDlgButton(static_cast<TMsgDlgBtn>(b))) != 0 && ModalResultOfButton(static_cast<TMsgDlgBtn>(b)) == answer.Result)
            offered = true;
    if (!offered)
        Report(QStringLiteral("Scripted result %1 is no button of the message box \"%2\"").arg(answer.Result).arg(Request.Text));
    return answer.Result;
}

bool TScriptedUIService::ExecuteFileDialog(TFileDialogRequest &Request)
{
    TUICall call;
    call.Kind = TUICallKind::FileDialog;
    call.FileDialog = Request;
    FCalls.append(call);
    TUIAnswer answer;
    // The report names the dialog by its title, or by its filter when it has none. An accepted
    // answer without files counts as cancelled, so Files.first() below has an element.
    if (!Take(TUICallKind::FileDialog, Request.Title.isEmpty() ? Request.Filter : Request.Title, answer) || !answer.Accepted
        || answer.Files.isEmpty())
        return false;
    Request.Files = answer.Files;
    Request.FileName = answer.Files.first();
    if (answer.FilterIndex > 0)
        Request.FilterIndex = answer.FilterIndex;
    return true;
}

bool TScriptedUIService::ExecuteFontDialog(QFont &Font, TColor &Color)
{
    TUICall call;
    call.Kind = TUICallKind::FontDialog;
    FCalls.append(call);
    TUIAnswer answer;
    // Both references keep the caller's values unless the answer accepts.
    if (!Take(TUICallKind::FontDialog, Font.family(), answer) || !answer.Accepted)
        return false;
    Font = answer.Font;
    Color = answer.Color;
    return true;
}

bool TScriptedUIService::ExecuteColorDialog(TColor &Color)
{
    TUICall call;
    call.Kind = TUICallKind::ColorDialog;
    FCalls.append(call);
    TUIAnswer answer;
    if (!Take(TUICallKind::ColorDialog, QString::number(Color, 16), answer) || !answer.Accepted)
        return false;
    Color = answer.Color;
    return true;
}

bool TScriptedUIService::ExecutePrinterSetupDialog(QPrinter *)
{
    TUICall call;
    call.Kind = TUICallKind::PrinterSetupDialog;
    FCalls.append(call);
    TUIAnswer answer;
    // The printer itself is neither read nor changed; only acceptance is scripted.
    return Take(TUICallKind::PrinterSetupDialog, QString(), answer) && answer.Accepted;
}

bool TScriptedUIService::InputQuery(const QString &Caption, const QString &Prompt, QString &Value)
{
    TUICall call;
    call.Kind = TUICallKind::InputQuery;
    call.Caption = Caption;
    call.Prompt = Prompt;
    call.Value = Value;
    // Logged before Value is overwritten, so the record keeps the initial text.
    FCalls.append(call);
    TUIAnswer answer;
    if (!Take(TUICallKind::InputQuery, QStringLiteral("\"%1\"").arg(Prompt), answer) || !answer.Accepted)
        return false;
    Value = answer.Text;
    return true;
}

int TScriptedUIService::ExecuteForm(QDialog &Form)
{
    TUICall call;
    call.Kind = TUICallKind::Form;
    call.FormName = Form.objectName();
    call.Caption = Form.windowTitle();
    FCalls.append(call);
    TUIAnswer answer;
    if (!Take(TUICallKind::Form, QStringLiteral("%1 \"%2\"").arg(Form.objectName(), Form.windowTitle()), answer))
        return QDialog::Rejected;
    // The form is never executed modally. A handler's return value outranks Accepted.
    if (answer.OnForm)
        return answer.OnForm(Form);
    return answer.Accepted ? QDialog::Accepted : QDialog::Rejected;
}

bool TScriptedUIService::OpenUrl(const QUrl &Url)
{
    TUICall call;
    call.Kind = TUICallKind::OpenUrl;
    call.Url = Url;
    FCalls.append(call);
    return true;
}

bool TScriptedUIService::ShowHelp(const QString &HelpFile, const QString &Topic)
{
    TUICall call;
    call.Kind = TUICallKind::ShowHelp;
    call.HelpFile = HelpFile;
    call.Topic = Topic;
    FCalls.append(call);
    // A desktop that cannot open it, when the test says so.
    if (!FAnswers.isEmpty() && FAnswers.first().Kind == TUICallKind::ShowHelp)
        return FAnswers.takeFirst().Accepted;
    return true;
}
