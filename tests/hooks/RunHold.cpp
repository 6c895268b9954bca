/*
 * Ties files in a folder to the progress events of a report: the start event creates one file, the
 * progress event waits while another exists, and the stop event removes the first. The destructor
 * clears the three events through the stored pointer, so the report must outlive this object.
 */
#include "RunHold.h"

#include "qvxClass_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

TRunHold::TRunHold(const QString &Folder, TqvxReport *Report) : FFolder(Folder), FReport(Report)
{
    if (FFolder.isEmpty() || !FReport)
        return;
    QDir().mkpath(FFolder);
    const QString running = QDir(FFolder).filePath(QStringLiteral("running"));
    const QString hold = QDir(FFolder).filePath(QStringLiteral("hold"));
    FReport->OnProgressStart = [running](TqvxReport *, TqvxProgressType Type, int) {
        if (Type == ptRunning) {
            QFile file(running);
            file.open(QIODevice::WriteOnly);
        }
    };
    FReport->OnProgress = [hold](TqvxReport *Report, TqvxProgressType Type, int) {
        // The author's events go on meanwhile; a stop asked for ends the hold too.
        while (Type == ptRunning && QFile::exists(hold) && !Report->Terminated()) {
            // Each turn handles pending events for at most 50 ms and then sleeps 20 ms, so the
            // wait does not keep a processor busy.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
    };
    FReport->OnProgressStop = [running](TqvxReport *, TqvxProgressType Type, int) {
        if (Type == ptRunning)
            QFile::remove(running);
    };
}

TRunHold::~TRunHold()
{
    if (FFolder.isEmpty() || !FReport)
        return;
    FReport->OnProgressStart = nullptr;
    FReport->OnProgress = nullptr;
    FReport->OnProgressStop = nullptr;
}
