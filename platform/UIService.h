#pragma once
// The user-interface service: every message box, common dialog, input box, shell open and help
// request of the toolkit goes through the one process-wide TUIService, so that the program shows
// Qt dialogs (TQtUIService) and tests answer from a script (TScriptedUIService) without anything
// modal blocking them. The service is the only process-wide state here: UIService() and
// SetUIService(), and the source of the default message box captions.
#include "PlatformTypes.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QDialog;
class QPrinter;

// Message box kinds and buttons, with the platform's ordinals.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
// A set of buttons: bit i for the button of ordinal i.
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons MsgDlgButton(TMsgDlgBtn Button) { return 1u << Button; }
constexpr TMsgDlgButtons mbYesNo = MsgDlgButton(mbYes) | MsgDlgButton(mbNo);
constexpr TMsgDlgButtons mbYesNoCancel = mbYesNo | MsgDlgButton(mbCancel);
constexpr TMsgDlgButtons mbYesAllNoAllCancel =
    mbYesNoCancel | MsgDlgButton(mbYesToAll) | MsgDlgButton(mbNoToAll);
constexpr TMsgDlgButtons mbOKCancel = MsgDlgButton(mbOK) | MsgDlgButton(mbCancel);
constexpr TMsgDlgButtons mbAbortRetryIgnore = MsgDlgButton(mbAbort) | MsgDlgButton(mbRetry) | MsgDlgButton(mbIgnore);
constexpr TMsgDlgButtons mbAbortIgnore = MsgDlgButton(mbAbort) | MsgDlgButton(mbIgnore);
constexpr TMsgDlgButtons mbOKOnly = MsgDlgButton(mbOK);

// Modal results (also the results of the platform's MessageBox: IDOK is mrOk, and so on).
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrClose = 8;
constexpr TModalResult mrHelp = 9;
constexpr TModalResult mrTryAgain = 10;
constexpr TModalResult mrContinue = 11;
constexpr TModalResult mrAll = 12;
constexpr TModalResult mrNoToAll = 13;
constexpr TModalResult mrYesToAll = 14;

// The modal result a button closes its box with.
TModalResult ModalResultOfButton(TMsgDlgBtn Button);

// Flags of the platform's MessageBox: buttons in the low four bits, the icon in the next four.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// One message box. An empty caption gets the platform's caption of the type ("Warning",
// "Error", "Information", "Confirm"; the application's name for mtCustom).
struct TMessageRequest
{
    QString Caption;
    QString Text;
    TMsgDlgType Type = mtInformation;
    TMsgDlgButtons Buttons = mbOKOnly;
    int HelpCtx = 0;
};

// An open or save dialog, with what the user chose written back.
struct TFileDialogRequest
{
    bool Save = false;
    QString Title;
    // The platform's filter: "Templates (*.qv3)|*.qv3|All files (*.*)|*.*".
    QString Filter;
    int FilterIndex = 1;       // 1-based, as the platform counts
    QString DefaultExt;        // without the dot; added when the chosen name has no extension
    QString InitialDir;
    QString FileName;          // proposed name in, chosen name out
    bool MultiSelect = false;
    bool OverwritePrompt = true;
    QStringList Files;         // every chosen file (one unless MultiSelect)
};

class TUIService
{
public:
    virtual ~TUIService();

    // The dialogs themselves; each implementation shows or answers them.
    virtual TModalResult ShowMessage(const TMessageRequest &Request) = 0;
    // True when the user chose; Request then holds the choice.
    virtual bool ExecuteFileDialog(TFileDialogRequest &Request) = 0;
    // Font is the font as the caller names it (a template's "Arial" or "宋体", whatever family
    // draws it) and, when the user chose, the chosen one: what the user did not change comes back
    // as it went in, so that OK alone changes nothing.
    virtual bool ExecuteFontDialog(QFont &Font, TColor &Color) = 0;
    virtual bool ExecuteColorDialog(TColor &Color) = 0;
    virtual bool ExecutePrinterSetupDialog(QPrinter *Printer) = 0;
    // Value is the initial text in and the entered text out (unchanged when cancelled).
    virtual bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value) = 0;
    // The toolkit's own modal forms (editor dialogs, prompts): shows the form modally and
    // returns what QDialog::exec gives (QDialog::Accepted, QDialog::Rejected or the code the
    // form passed to done()). Every form the toolkit shows modally goes through here, so that
    // no test waits for a user.
    virtual int ExecuteForm(QDialog &Form) = 0;
    // Hands a URL to the desktop; the policy of ShellOpen has already been applied.
    virtual bool OpenUrl(const QUrl &Url) = 0;
    // Shows a help topic (a keyword, or empty for the contents) of a help file.
    virtual bool ShowHelp(const QString &HelpFile, const QString &Topic) = 0;

    // The platform's convenience forms, built on the above.
    TModalResult MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
    // The platform's MessageBox: MB_ flags in, ID results out.
    int MessageBox(const QString &Text, const QString &Caption, unsigned Flags);
    void ShowMessageText(const QString &Msg);
    // The entered text, or Default when cancelled.
    QString InputBox(const QString &Caption, const QString &Prompt, const QString &Default);
    // Opens a web address or a file through the desktop. Only http, https and mailto addresses
    // open without a question; anything else (files, other schemes) is opened only after the
    // user confirmed it in a message box. Returns whether it was opened.
    bool ShellOpen(const QString &Target);

    // The caption a message box of that type gets when it has none: the caption source's text
    // when it gives one, else the platform's own ("Warning", "Error", ...).
    static QString DefaultCaption(TMsgDlgType Type);
    // Where default captions come from: the report toolkit gives its resource texts, so that a
    // box says what the rest of the interface says in its language. Empty restores the
    // platform's captions.
    using TCaptionSource = std::function<QString(TMsgDlgType Type)>;
    static void SetCaptionSource(TCaptionSource Source);
    // The platform's filter text as Qt name filters.
    static QStringList QtNameFilters(const QString &Filter);
};

// The process-wide service. When none was set, a TQtUIService is made on first use.
TUIService &UIService();
// Installs a service and returns the one it replaces (which may be null).
std::unique_ptr<TUIService> SetUIService(std::unique_ptr<TUIService> Service);
