// The program closes its window when asked to end by a signal, through the window's own close
// path: a window that refuses (the author cancelled the save prompt) stays, and once the object
// is gone the signals are the system's again.
#include "CloseOnSignal.h"

#include <QCloseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class TRefusingWindow : public QWidget
{
public:
    bool Refuse = false;
    int Asked = 0;

protected:
    void closeEvent(QCloseEvent *Event) override
    {
        ++Asked;
        Event->setAccepted(!Refuse);
    }
};

} // namespace

TEST(CloseOnSignal, EachEndSignalClosesTheWindowThroughItsCloseEvent)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        TRefusingWindow window;
        window.show();
        TCloseOnSignal closer(window);
        ASSERT_TRUE(closer.Active());
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000)) << "signal " << signal;
        EXPECT_EQ(window.Asked, 1) << "signal " << signal;
    }
}

TEST(CloseOnSignal, ARefusedCloseKeepsTheWindowAndALaterSignalAsksAgain)
{
    TRefusingWindow window;
    window.Refuse = true;
    window.show();
    TCloseOnSignal closer(window);
    // Two signals before the loop runs are one request.
    std::raise(SIGTERM);
    std::raise(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Asked > 0; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(window.Asked, 1);
    EXPECT_TRUE(window.isVisible());

    window.Refuse = false;
    std::raise(SIGINT);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
    EXPECT_EQ(window.Asked, 2);
}

TEST(CloseOnSignal, TheDefaultActionsComeBackWhenTheObjectGoes)
{
    QWidget window;
    {
        TCloseOnSignal closer(window);
    }
    struct sigaction action = {};
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_EQ(::sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
    // And a second object can take them again.
    TCloseOnSignal again(window);
    EXPECT_TRUE(again.Active());
}
