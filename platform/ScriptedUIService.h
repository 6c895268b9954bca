#pragma once
// The user-interface service of tests: answers every dialog from a queue of scripted answers,
// in order, and records every call. A dialog for which no answer of its kind is queued is
// reported through OnUnscripted (tests turn that into a failure) and is answered as cancelled,
// so nothing modal ever waits for a user.
#include "UIService.h"

#include <QList>

#include <functional>

enum class TUICallKind { Message, FileDialog, FontDialog, ColorDialog, PrinterSetupDialog, InputQuery, OpenUrl, ShowHelp, Form };

// One scripted answer. Which fields count depends on the kind.
struct TUIAnswer
{
    TUICallKind Kind = TUICallKind::Message;
    TModalResult Result = mrOk;     // a message box: the button pressed
    bool Accepted = true;           // a dialog: OK (true) or Cancel (false)
    QStringList Files;              // a file dialog: the chosen files
    int FilterIndex = 0;            // a file dialog: the chosen filter, 0 keeps the request's
    QString Text;                   // an input box: the entered text
    QFont Font;                     // a font dialog
    TColor Color = 0;               // a font or colour dialog
    // A form: plays the user on the form (fills its controls) and returns the code it closes
    // with. Without one the form closes as Accepted or Rejected.
    std::function<int(QDialog &)> OnForm;
};

// One recorded call.
struct TUICall
{
    TUICallKind Kind = TUICallKind::Message;
    TMessageRequest Message;
    TFileDialogRequest FileDialog;
    QString Caption;                // input box
    QString Prompt;
    QString Value;                  // input box: the initial text
    QUrl Url;
    QString HelpFile;
    QString Topic;
    QString FormName;               // a form: its objectName
    bool Scripted = true;           // false when no answer was queued for it
};

class TScriptedUIService : public TUIService
{
public:
    TModalResult ShowMessage(const TMessageRequest &Request) override;
    bool ExecuteFileDialog(TFileDialogRequest &Request) override;
    bool ExecuteFontDialog(QFont &Font, TColor &Color) override;
    bool ExecuteColorDialog(TColor &Color) override;
    bool ExecutePrinterSetupDialog(QPrinter *Printer) override;
    bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value) override;
    int ExecuteForm(QDialog &Form) override;
    // Recorded, never opened, and never a failure: opening is not a dialog.
    bool OpenUrl(const QUrl &Url) override;
    // Recorded and never opened; it fails only when the next queued answer is a cancelled
    // ShowHelp (a desktop without a browser), which it takes.
    bool ShowHelp(const QString &HelpFile, const QString &Topic) override;

    void Queue(const TUIAnswer &Answer) { FAnswers.append(Answer); }
    const QList<TUIAnswer> &PendingAnswers() const { return FAnswers; }
    const QList<TUICall> &Calls() const { return FCalls; }
    void Reset()
    {
        FAnswers.clear();
        FCalls.clear();
    }

    // Called with a description of a dialog nobody scripted, or of an answer that does not fit
    // the dialog (a button the message box does not have).
    std::function<void(const QString &)> OnUnscripted;

private:
    // The next answer when it is of this kind; otherwise reports and returns false.
    bool Take(TUICallKind Kind, const QString &Description, TUIAnswer &Answer);
    void Report(const QString &Problem);

    QList<TUIAnswer> FAnswers;
    QList<TUICall> FCalls;
};

// The name of a call kind, for messages.
QString UICallKindName(TUICallKind Kind);
