// The boundary between Qt's event loop and our code: whatever a guarded body raises is caught
// there and reported once, to the caller's sink when it takes it, else in a message box; EAbort
// is silent; and a guarded lambda connected to Qt passes the signal's arguments on.
#include "QtGuard.h"

#include "Exceptions.h"
#include "ScriptedDialogs.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

enum class SinkKind { None, Takes, Declines, Raises };

struct GuardCase
{
    const char *Name;
    std::function<void()> Raise;
    SinkKind Sink;
    QString Reported;     // empty: nothing is reported
    bool ToSink;          // the sink took it (else a message box showed it)
};

} // namespace

TEST(QtGuard, CatchesAtTheBoundaryAndReportsOnce)
{
    const GuardCase cases[] = {
        {"platform exception", [] { throw EConvertError(QStringLiteral("'x' is not a number")); }, SinkKind::None,
         QStringLiteral("'x' is not a number"), false},
        {"standard exception", [] { throw std::runtime_error("disk full"); }, SinkKind::None, QStringLiteral("disk full"), false},
        {"anything else", [] { throw 42; }, SinkKind::None, QStringLiteral("Unknown exception"), false},
        {"silent abort", [] { throw EAbort(QStringLiteral("stopped")); }, SinkKind::None, QString(), false},
        {"to the report", [] { throw EConvertError(QStringLiteral("bad date")); }, SinkKind::Takes, QStringLiteral("bad date"), true},
        {"report gone", [] { throw EConvertError(QStringLiteral("bad date")); }, SinkKind::Declines, QStringLiteral("bad date"), false},
        {"sink raising", [] { throw EConvertError(QStringLiteral("bad date")); }, SinkKind::Raises, QStringLiteral("bad date"), false},
        {"nothing raised", [] {}, SinkKind::Takes, QString(), false},
    };
    for (const GuardCase &c : cases) {
        SCOPED_TRACE(c.Name);
        qvxtest::ScriptedDialogs dialogs;
        const bool boxExpected = !c.Reported.isEmpty() && !c.ToSink;
        if (boxExpected)
            dialogs.Message(mrOk);
        QStringList sunk;
        TGuardSink sink;
        switch (c.Sink) {
        case SinkKind::None: break;
        case SinkKind::Takes: sink = [&sunk](const QString &m) { sunk << m; return true; }; break;
        case SinkKind::Declines: sink = [](const QString &) { return false; }; break;
        case SinkKind::Raises: sink = [](const QString &) -> bool { throw std::logic_error("sink broken"); }; break;
        }
        bool ranAfter = false;
        const bool completed = GuardedCall("test", [&] {
            c.Raise();
            ranAfter = true;
        }, sink);
        EXPECT_EQ(completed, ranAfter);
        EXPECT_EQ(sunk, c.ToSink ? QStringList{c.Reported} : QStringList());
        ASSERT_EQ(dialogs.Calls().size(), boxExpected ? 1 : 0);
        if (boxExpected) {
            EXPECT_EQ(dialogs.Calls().first().Message.Text, c.Reported);
            EXPECT_EQ(dialogs.Calls().first().Message.Type, mtError);
        }
    }
}

// Connected to a signal and to a timer, the wrapper hands the arguments on; a body that raises
// inside the event loop is reported and the loop goes on to the next event.
TEST(QtGuard, GuardedLambdasRunFromTheEventLoop)
{
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    QObject sender;
    QStringList names;
    QObject::connect(&sender, &QObject::objectNameChanged,
                     Guarded("objectNameChanged", [&names](const QString &Name) { names << Name; }));
    sender.setObjectName(QStringLiteral("first"));
    EXPECT_EQ(names, QStringList{QStringLiteral("first")});

    bool later = false;
    QTimer::singleShot(0, Guarded("timer", [] { throw EInvalidOperation(QStringLiteral("timer failed")); }));
    QTimer::singleShot(0, [&later] { later = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(later);
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_EQ(dialogs.Calls().first().Message.Text, QStringLiteral("timer failed"));
}
