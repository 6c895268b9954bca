#pragma once
// A hook of the test build's program (never of the program users build): a script that drives
// it under Xvfb asks whether the program has handled everything it was sent so far, before it
// checks that something did NOT happen (a list that stays closed, a dialog that stays open), and
// before it reads where things are or takes a screenshot. A fixed sleep is no answer: on a loaded
// machine the click may still be on its way.
//
// Given a folder, the probe answers each file "ask" put there: once its event loop has delivered
// nothing for a while, "ask" is removed and the file "idle" made. By then the input the script
// sent has been handled, and whatever that posted in turn (a queued call, a deferred delete, a
// repaint). Timer events alone do not count as work: a blinking caret's timer or a poll that
// finds nothing new keeps no program busy, while what such a timer changes (a repaint, a shown
// window) does. Given the widget map's file too (app/WidgetMap.h), the map is written just
// before the answer, as the idle program stands.
//
// The probe makes the file "probe" in the folder when it starts, so that a script can tell a
// program that answers from one that never will.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>

class TIdleProbe : public QObject
{
public:
    // An empty Folder makes a probe that does nothing.
    TIdleProbe(const QString &Folder, const QString &MapFile, QObject *Parent = nullptr);
    ~TIdleProbe() override;
    TIdleProbe(const TIdleProbe &) = delete;
    TIdleProbe &operator=(const TIdleProbe &) = delete;

    // How long nothing may have been delivered, and in how many turns of the event loop at least,
    // before the probe answers.
    static constexpr int QuietMs = 100;
    static constexpr int QuietTicks = 4;
    static constexpr int TickMs = 20;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Tick();
    void Answer();
    // Tells the log what keeps the program busy when an answer is long in coming.
    void ReportBusy();

    QString FFolder;
    QString FMapFile;
    QTimer FTimer;
    bool FAsked = false;
    int FQuietTicks = 0;
    QElapsedTimer FSinceWork;
    QElapsedTimer FSinceAsked;
    bool FReported = false;
    std::map<int, int> FRecentWork;
};
