// The test build's idle probe, which the X scripts ask before they check that something did not
// happen: it answers only once the event loop has had nothing to deliver for a while, whatever
// keeps posting work holds the answer back, timers that change nothing do not, and the widget
// map written with the answer shows the program as it stands then.
#include "IdleProbe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class IdleProbeTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FFolder.isValid()); }
    QString Path(const char *Name) const { return QDir(FFolder.path()).filePath(QLatin1String(Name)); }
    void Ask() const
    {
        QFile::remove(Path("idle"));
        QFile ask(Path("ask"));
        ASSERT_TRUE(ask.open(QIODevice::WriteOnly));
    }
    bool Answered(int WithinMs) const
    {
        return QTest::qWaitFor([&] { return QFile::exists(Path("idle")); }, WithinMs);
    }

    QTemporaryDir FFolder;
};

// A receiver of posted work.
class TSink : public QObject
{
public:
    int Received = 0;

protected:
    void customEvent(QEvent *) override { ++Received; }
};

} // namespace

TEST_F(IdleProbeTest, AnAskIsAnsweredOnceTheLoopIsQuiet)
{
    TIdleProbe probe(FFolder.path(), QString());
    EXPECT_TRUE(QFile::exists(Path("probe"))) << "a script could not tell that the program answers";
    EXPECT_FALSE(Answered(300)) << "answered what nobody asked";
    Ask();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Answered(5000));
    // Not at once: the loop has turned several times first. Qt's coarse timers may fire a little
    // early, so the bound leaves them room.
    EXPECT_GE(clock.elapsed(), TIdleProbe::QuietTicks * TIdleProbe::TickMs / 2);
    EXPECT_FALSE(QFile::exists(Path("ask"))) << "the question stays and would be answered again";
    // A second question gets a second answer.
    Ask();
    EXPECT_TRUE(Answered(5000));
}

// Work that keeps arriving holds the answer back until it stops; a timer that fires without
// changing anything does not.
TEST_F(IdleProbeTest, OnlyWorkKeepsTheProgramBusy)
{
    const struct
    {
        const char *Name;
        std::function<void(TSink &)> Tick;
        bool Busy;
    } cases[] = {
        {"a posted event every tick", [](TSink &Sink) { QCoreApplication::postEvent(&Sink, new QEvent(QEvent::User)); }, true},
        {"a timer that only looks", [](TSink &) {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TIdleProbe probe(FFolder.path(), QString());
        TSink sink;
        QTimer timer;
        timer.setInterval(TIdleProbe::QuietMs / 4);
        QObject::connect(&timer, &QTimer::timeout, &sink, [&] { c.Tick(sink); });
        timer.start();
        Ask();
        if (c.Busy) {
            EXPECT_FALSE(Answered(1500)) << "answered while work kept coming";
            EXPECT_GT(sink.Received, 0);
            timer.stop();
        }
        EXPECT_TRUE(Answered(5000));
        timer.stop();
    }
}

TEST_F(IdleProbeTest, TheWidgetMapIsWrittenWithTheAnswer)
{
    const QString map = Path("widgets.map");
    TIdleProbe probe(FFolder.path(), map);
    QLabel label(QStringLiteral("shown"));
    label.setObjectName(QStringLiteral("ProbeLabel"));
    label.show();
    Ask();
    ASSERT_TRUE(Answered(5000));
    QFile file(map);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("ProbeLabel\tQLabel"));
}

TEST_F(IdleProbeTest, WithoutAFolderNothingIsWatched)
{
    const TIdleProbe probe{QString(), QString()};
    Ask();
    EXPECT_FALSE(Answered(500));
    EXPECT_FALSE(QFile::exists(Path("probe")));
}
