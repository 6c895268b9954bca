#include "QtGuard.h"

#include "Exceptions.h"
#include "UIService.h"

#include <QDebug>

#include <exception>

namespace {

// The message of the exception in flight; false for EAbort, which is not reported.
bool CurrentExceptionMessage(QString &Message)
{
    try {
        throw;
    } catch (const EAbort &) {
        return false;
    } catch (const Exception &e) {
        Message = e.Message();
    } catch (const std::exception &e) {
        Message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        Message = QStringLiteral("Unknown exception");
    }
    return true;
}

} // namespace

void ReportGuardedException(const char *Context, const TGuardSink &Sink) noexcept
{
    QString Message;
    if (!CurrentExceptionMessage(Message))
        return;
    // Whatever happens while reporting stays here as well: this is the last frame before Qt's.
    try {
        qWarning().noquote() << Context << "raised:" << Message;
        if (Sink) {
            try {
                if (Sink(Message))
                    return;
            } catch (...) {
            }
        }
        UIService().MessageDlg(Message, mtError, mbOKOnly);
    } catch (...) {
    }
}
