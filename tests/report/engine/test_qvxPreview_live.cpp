// The preview control attached to a report while the real engine builds it: pages appear as they
// are produced, the control ends the run with a repaint, and a run on top of the last report
// keeps that report's pages.
#include "EngineFixture.h"
#include "qvxPreview.h"
#include "qvxPreviewWorkspace.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

class TPaintCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
    int Paints = 0;
};

struct TLiveReport : TEngineReport
{
    TLiveReport()
    {
        Preview.resize(800, 600);
        Preview.show();
        Report.SetPreview(&Preview);
    }
    ~TLiveReport() { Report.SetPreview(nullptr); }

    TqvxPreview Preview;
};

} // namespace

TEST(PreviewLive, PagesAppearAsTheEngineBuildsThemAndTheRunEndsWithARepaint)
{
    TLiveReport r;
    r.List(100);
    std::vector<int> listed;
    std::vector<bool> running;
    int started = 0;
    int stopped = 0;
    r.Report.OnProgressStart = [&](TqvxReport *, TqvxProgressType, int) { ++started; };
    r.Report.OnProgress = [&](TqvxReport *, TqvxProgressType Type, int) {
        EXPECT_EQ(Type, ptRunning);
        listed.push_back(r.Preview.Workspace()->PageList().Count());
        running.push_back(r.Preview.Running());
    };
    TPaintCounter counter;
    r.Report.OnProgressStop = [&](TqvxReport *, TqvxProgressType, int) {
        ++stopped;
        counter.Paints = 0;
    };
    // The first page is painted while the engine is still filling it.
    QImage midRun;
    r.Report.MessagePump = [&] {
        if (midRun.isNull() && r.Preview.PageCount() > 0)
            midRun = r.Preview.Workspace()->viewport()->grab().toImage();
        QApplication::processEvents();
    };
    r.Preview.Workspace()->viewport()->installEventFilter(&counter);

    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.PageCount(), 3);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
    // One report per page, the host before the control: the list is one page behind.
    EXPECT_EQ(listed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(running, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(r.Preview.Running());
    EXPECT_EQ(r.Preview.Workspace()->PageList().Count(), 3);
    EXPECT_EQ(r.Preview.Thumbnail()->PageList().Count(), 3);

    // Nothing else asks for it: the control repaints the pages once the run has filled them.
    r.Report.MessagePump = nullptr;
    QApplication::processEvents();
    EXPECT_GT(counter.Paints, 0);
    ASSERT_FALSE(midRun.isNull());
    const QImage after = r.Preview.Workspace()->viewport()->grab().toImage();
    EXPECT_NE(after, midRun) << "the first page still shows what it held mid-run";
}

TEST(PreviewLive, ARunOnTopOfTheLastReportKeepsItsPages)
{
    TLiveReport r;
    r.List(100);
    ASSERT_TRUE(r.Report.PrepareReport(true));
    ASSERT_EQ(r.Preview.PageCount(), 3);
    ASSERT_TRUE(r.Report.PrepareReport(false));
    EXPECT_EQ(r.Preview.PageCount(), 6);
    EXPECT_EQ(r.Preview.Workspace()->PageList().Count(), 6);
    ASSERT_TRUE(r.Report.PrepareReport(true));
    EXPECT_EQ(r.Preview.PageCount(), 3);
}
