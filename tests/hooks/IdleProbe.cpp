#include "IdleProbe.h"

#include "QtGuard.h"
#include "WidgetMap.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

// An answer this long in coming names what keeps the program busy, once per question.
constexpr qint64 kBusyReportMs = 5000;

QString Ask(const QString &Folder) { return QDir(Folder).filePath(QStringLiteral("ask")); }

} // namespace

TIdleProbe::TIdleProbe(const QString &Folder, const QString &MapFile, QObject *Parent)
    : QObject(Parent), FFolder(Folder), FMapFile(MapFile)
{
    if (FFolder.isEmpty())
        return;
    QDir().mkpath(FFolder);
    QFile probe(QDir(FFolder).filePath(QStringLiteral("probe")));
    probe.open(QIODevice::WriteOnly);
    FSinceWork.start();
    QCoreApplication::instance()->installEventFilter(this);
    FTimer.setInterval(TickMs);
    connect(&FTimer, &QTimer::timeout, this, Guarded("TIdleProbe::Tick", [this] { Tick(); }));
    FTimer.start();
}

TIdleProbe::~TIdleProbe()
{
    if (!FFolder.isEmpty() && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool TIdleProbe::eventFilter(QObject *Watched, QEvent *Event)
{
    // The probe's own ticks, and timers that fire without changing anything, are no work.
    if (Watched != this && Event->type() != QEvent::Timer) {
        FSinceWork.start();
        FQuietTicks = 0;
        if (FAsked)
            ++FRecentWork[int(Event->type())];
    }
    return false;
}

void TIdleProbe::Tick()
{
    if (!FAsked) {
        if (!QFile::exists(Ask(FFolder)))
            return;
        // A question counts the event loop's turns from now on.
        FAsked = true;
        FQuietTicks = 0;
        FReported = false;
        FRecentWork.clear();
        FSinceAsked.start();
        return;
    }
    ++FQuietTicks;
    if (FQuietTicks >= QuietTicks && FSinceWork.elapsed() >= QuietMs) {
        Answer();
        return;
    }
    if (!FReported && FSinceAsked.elapsed() >= kBusyReportMs)
        ReportBusy();
}

void TIdleProbe::Answer()
{
    FAsked = false;
    // The question goes first: the script looks for the answer only after asking anew.
    QFile::remove(Ask(FFolder));
    if (!FMapFile.isEmpty()) {
        // Written aside and renamed: a script never reads half a map.
        QSaveFile map(FMapFile);
        if (map.open(QIODevice::WriteOnly)) {
            map.write(TWidgetMap::Text().toUtf8());
            map.commit();
        }
    }
    QFile idle(QDir(FFolder).filePath(QStringLiteral("idle")));
    idle.open(QIODevice::WriteOnly);
}

void TIdleProbe::ReportBusy()
{
    FReported = true;
    QString kinds;
    for (const auto &[type, count] : FRecentWork)
        kinds += QStringLiteral(" %1x%2").arg(type).arg(count);
    std::fprintf(stderr, "TIdleProbe: still busy after %lld ms; events since the question (type x count):%s\n",
                 static_cast<long long>(FSinceAsked.elapsed()), qPrintable(kinds));
    std::fflush(stderr);
}
