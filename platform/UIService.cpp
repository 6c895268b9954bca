/*
 * Turns the convenience calls of the user-interface service into requests for its virtual methods:
 * message texts go to ShowMessage, input boxes to InputQuery, and accepted addresses to OpenUrl.
 * Two function-local statics hold the shared state, the service and the source of default
 * captions. UIService() fills an empty service slot on demand and SetUIService() swaps its
 * content, so a reference from UIService() lasts only as long as the service it was taken from.
 */
#include "UIService.h"

#include "QtUIService.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace uiService {

// The one service of the process.
std::unique_ptr<TUIService> &Instance()
{
    static std::unique_ptr<TUIService> service;
    return service;
}

TUIService::TCaptionSource &CaptionSource()
{
    static TUIService::TCaptionSource source;
    return source;
}

} // namespace uiService

// Buttons and results are numbered differently (mbYes is 0 but mrYes is 6), so each pair is
// spelled out. A value that is no single button gives mrNone.
TModalResult ModalResultOfButton(TMsgDlgBtn Button)
{
    switch (Button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrHelp;
    case mbClose: return mrClose;
    }
    return mrNone;
}

TUIService::~TUIService() = default;

TModalResult TUIService::MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx)
{
    return ShowMessage(TMessageRequest{QString(), Msg, DlgType, Buttons, HelpCtx});
}

// Flags 0x24, for example, splits into 4 (Yes and No) and 0x20 (mtConfirmation). The modal result
// can be returned unchanged because the ID constants share its values: IDYES and mrYes are both 6.
int TUIService::MessageBox(const QString &Text, const QString &Caption, unsigned Flags)
{
    // Indexed by the low four bits of Flags, so the order must follow MB_OK (0) to MB_RETRYCANCEL
    // (5). Values 6 to 15 fall back to OK alone.
    static constexpr TMsgDlgButtons kButtons[] = {
        mbOKOnly, mbOKCancel, mbAbortRetryIgnore, mbYesNoCancel, mbYesNo, MsgDlgButton(mbRetry) | MsgDlgButton(mbCancel),
    };
    const unsigned buttonFlags = Flags & 0xF;
    TMsgDlgType type = mtCustom;
    switch (Flags & 0xF0) {
    case MB_ICONERROR: type = mtError; break;
    case MB_ICONQUESTION: type = mtConfirmation; break;
    case MB_ICONWARNING: type = mtWarning; break;
    case MB_ICONINFORMATION: type = mtInformation; break;
    default: break;
    }
    TMessageRequest request{Caption, Text, type, buttonFlags < std::size(kButtons) ? kButtons[buttonFlags] : mbOKOnly, 0};
    // An empty caption of the platform's MessageBox reads "Error".
    if (request.Caption.isEmpty())
        request.Caption = QStringLiteral("Error");
    return ShowMessage(request);
}

void TUIService::ShowMessageText(const QString &Msg)
{
    ShowMessage(TMessageRequest{QCoreApplication::applicationName(), Msg, mtCustom, mbOKOnly, 0});
}

QString TUIService::InputBox(const QString &Caption, const QString &Prompt, const QString &Default)
{
    QString value = Default;
    return InputQuery(Caption, Prompt, value) ? value : Default;
}

bool TUIService::ShellOpen(const QString &Target)
{
    if (Target.trimmed().isEmpty())
        return false;
    QUrl url(Target.trimmed(), QUrl::StrictMode);
    // A path such as C:/docs/a.txt parses with the scheme "c", so it misses the web schemes here
    // and becomes a file URL below. A bare a.txt has no scheme and goes the same way, made
    // absolute against the current directory.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")))
        return OpenUrl(url);
    // Anything else may start a program: the user decides.
    if (!url.isValid() || scheme.isEmpty() || scheme.size() == 1 /* a drive letter */)
        url = QUrl::fromLocalFile(QFileInfo(Target.trimmed()).absoluteFilePath());
    const TModalResult answer = MessageDlg(QStringLiteral("Open \"%1\"?").arg(Target.trimmed()), mtConfirmation, mbYesNo);
    return answer == mrYes && OpenUrl(url);
}

void TUIService::SetCaptionSource(TCaptionSource Source)
{
    uiService::CaptionSource() = std::move(Source);
}

QString TUIService::DefaultCaption(TMsgDlgType Type)
{
    if (const TCaptionSource &source = uiService::CaptionSource()) {
        // An empty text means the source has no caption for this type, and the built-in one is
        // used.
        const QString caption = source(Type);
        if (!caption.isEmpty())
            return caption;
    }
    switch (Type) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirm");
    case mtCustom: break;
    }
    return QCoreApplication::applicationName();
}

// "Text (*.txt)|*.txt;*.log" becomes "Text (*.txt *.log)", and "All files (*.*)|*.*" becomes "All
// files (*)".
QStringList TUIService::QtNameFilters(const QString &Filter)
{
    // Pairs of description and patterns; the patterns are separated by ";" on the platform.
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList result;
    // The bound i + 1 drops a last description that has no patterns; an empty Filter gives an
    // empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        QString description = parts.at(i);
        // The description often lists the patterns already; Qt reads the last parenthesis.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            description = description.left(open).trimmed();
        result.append(description + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')'));
    }
    return result;
}

TUIService &UIService()
{
    std::unique_ptr<TUIService> &service = uiService::Instance();
    if (!service)
        service = std::make_unique<TQtUIService>();
    return *service;
}

std::unique_ptr<TUIService> SetUIService(std::unique_ptr<TUIService> Service)
{
    // Moving the old service out first passes its ownership to the caller; assigning over it would
    // destroy it. After a null Service, the next UIService() call makes a TQtUIService again.
    std::unique_ptr<TUIService> previous = std::move(uiService::Instance());
    uiService::Instance() = std::move(Service);
    return previous;
}
