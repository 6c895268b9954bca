// Message boxes of the toolkit (captions from the resource table) and the error report by silent
// mode. They go through the user-interface service, so tests answer them from a script.
#include "qvxUtils.h"

#include "Exceptions.h"
#include "UIService.h"

void ErrorMessageBox(const QString &Text)
{
    UIService().MessageBox(Text, qvxResourceText(QStringLiteral("mbError")), MB_OK | MB_ICONSTOP);
}

int ConfirmMessageBox(const QString &Text, unsigned Buttons)
{
    return UIService().MessageBox(Text, qvxResourceText(QStringLiteral("mbConfirm")), Buttons | MB_ICONQUESTION);
}

void InfoMessageBox(const QString &Text)
{
    UIService().MessageBox(Text, qvxResourceText(QStringLiteral("mbInfo")), MB_OK | MB_ICONINFORMATION);
}

QString qvxMessageCaption(TMsgDlgType Type)
{
    switch (Type) {
    case mtError: return qvxResourceText(QStringLiteral("mbError"));
    case mtConfirmation: return qvxResourceText(QStringLiteral("mbConfirm"));
    case mtInformation: return qvxResourceText(QStringLiteral("mbInfo"));
    case mtWarning: return qvxResourceText(QStringLiteral("mbWarning"));
    case mtCustom: break;
    }
    return {};
}

void ShowErrorBySilentMode(TqvxSilentMode Mode, const QString &Text)
{
    switch (Mode) {
    case simMessageBoxes: ErrorMessageBox(Text); break;
    case simReThrow: throw Exception(Text);
    case simSilent: break;
    }
}
