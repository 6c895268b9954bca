// The preview control and its page workspace: the layout of pages in rows, the current page as
// the view scrolls, zoom rules, clicks in their rhythm, text search through the recording canvas,
// the live display of a report being built and the commands refused meanwhile.
#include "test_qvxPreview_support.h"
#include "StubEngine.h"

#include "ClassRegistry.h"
#include "Exceptions.h"
#include "ScriptedDialogs.h"
#include "TypInfo_Builder.h"
#include "qvxPreview.h"
#include "qvxPreviewWorkspace.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

using namespace qvxtest;

namespace {

// Draws its text with the painter alone, as add-in objects do.
class TqvxPaintedTextView : public TqvxView
{
public:
    explicit TqvxPaintedTextView(TComponent *AOwner) : TqvxView(AOwner) {}
    QVX_CLASS_INFO;
    // Positions are scaled first and then shifted by the offset. QPainter::drawText takes the
    // baseline, not the top edge, hence the 12 added to the top before scaling.
    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override
    {
        Canvas->drawText(QPointF(double(OffsetX + AbsLeft() * ScaleX), double(OffsetY + (AbsTop() + 12) * ScaleY)),
                         QStringLiteral("Painted only"));
    }
};

// The local static is built on the first call and lives until the program ends, so the address
// given to RegisterClasses stays valid.
const TClassInfo &TqvxPaintedTextView::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxPaintedTextView, TqvxView>(QStringLiteral("TqvxPaintedTextView")).Take());
    return Info;
}

struct ShownPreview
{
    // The control gets its size and is shown before Init, so the pages are laid out against a
    // known client area. Tests that compute zooms and positions depend on the 800 by 600 set here.
    explicit ShownPreview(PreviewReport &Pages) : Report(Pages)
    {
        Preview.resize(800, 600);
        Preview.show();
        Pages.Report.SetPreview(&Preview);
        Preview.Init(&Pages.Report, Pages.Store);
    }
    // The body runs before the Preview member is destroyed, so the report, which outlives this
    // object, drops its pointer while the control still exists.
    ~ShownPreview() { Report.Report.SetPreview(nullptr); }

    // Only a reference: the PreviewReport must be declared before the ShownPreview that uses it.
    PreviewReport &Report;
    TqvxPreview Preview;
};

} // namespace

TEST(PreviewPageList, RowsAreCentredWithTenPixelGaps)
{
    struct Case
    {
        std::vector<int> Widths;
        int Client;
        std::vector<std::pair<int, int>> Offsets; // (x, y) per page
        // The widest row with its gaps, the right-hand one excluded: 10 + 394 = 404 for one page,
        // 10 + 300 + 10 + 300 = 620 for two.
        int MaxWidth;
    };
    // In the 700 case the row of two ends at 620; 700 - 620 + 10 = 90, and half of it, 45, moves
    // the pages from 10 and 320 to 55 and 365. The third page is centred alone: 700 - 310 + 10 =
    // 400, half 200, so it starts at 210.
    const Case cases[] = {
        // One narrower page: free 800 - 404 + 10 = 406, half 203, shifted by 213.
        {{394}, 800, {{213, 10}}, 404},
        // A page wider than the client starts at 10.
        {{900}, 800, {{10, 10}}, 910},
        // Two fit in a row, the third starts the next; rows are 100 high.
        {{300, 300, 300}, 700, {{55, 10}, {365, 10}, {210, 120}}, 620},
        // Odd free space is halved toward zero: 101 - 60 + 10 = 51, half 25.
        {{50}, 101, {{35, 10}}, 60},
    };
    for (const Case &c : cases) {
        TqvxPageList list;
        for (int w : c.Widths)
            list.AddPage(w, 100, 1);
        list.CalcBounds(c.Client);
        for (std::size_t i = 0; i < c.Offsets.size(); ++i) {
            EXPECT_EQ(list.Items(int(i)).OffsetX, c.Offsets[i].first) << c.Client << " page " << i;
            EXPECT_EQ(list.Items(int(i)).OffsetY, c.Offsets[i].second) << c.Client << " page " << i;
        }
        EXPECT_EQ(list.MaxWidth(), c.MaxWidth);
    }
}

TEST(PreviewPageList, FindPageUsesAFifthOfTheHeightAndHitsUseTheRectangles)
{
    TqvxPageList list;
    list.AddPage(100, 100, 1);
    list.AddPage(100, 100, 1);
    list.AddPage(100, 100, 1);
    list.CalcBounds(50); // one page a row: tops 10, 120, 230
    struct Case
    {
        // Vertical positions need 64 bits, since a long report at a large zoom passes the range of
        // int.
        std::int64_t Y, X;
        int Expected;
    };
    // With X at 0, a page becomes current once Y plus a fifth of its height reaches its top: 100 +
    // 20 = 120 gives page 1, 99 + 20 = 119 still page 0, and -11 + 20 = 9 lies above the first
    // top, so -1. The hit test at 115, 20 falls in the gap from 110 to 120 and yields the page
    // above, without the fifth that would have carried it to page 1.
    const Case cases[] = {
        {100, 0, 1}, {99, 0, 0}, {-10, 0, 0}, {-11, 0, -1}, {500, 0, 2},
        // Hit tests: the page whose rectangle holds the point, else the search's result.
        {125, 20, 1}, {115, 20, 0}, {50, 200, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list.FindPage(c.Y, c.X), c.Expected) << c.Y << "," << c.X;

    // Outside the list: an A4 placeholder, centred when it fits.
    EXPECT_EQ(list.GetPageBounds(5, 1000, 1, false), QRect(103, 10, 794, 1123));
    // A client of 500 is narrower than the 794 pixels of A4, so the placeholder starts at the gap
    // of 10; at 1000 it was centred, (1000 - 794) / 2 = 103.
    EXPECT_EQ(list.GetPageBounds(-1, 500, 1, false), QRect(10, 10, 794, 1123));
    // With the last argument true the page is mirrored within the client width: 500 - 100 - 10 =
    // 390.
    EXPECT_EQ(list.GetPageBounds(0, 500, 1, true).left(), 500 - 100 - list.Items(0).OffsetX);
}

TEST(PreviewPageList, OffsetsOfALongReportAtTheLargestZoomDoNotWrap)
{
    TqvxPageList list;
    // At the largest zoom a page is 11230 pixels high and each row takes 11240, so 200000 pages
    // reach about 2.248 billion, beyond INT_MAX at about 2.147 billion.
    for (int i = 0; i < 200000; ++i)
        list.AddPage(794, 1123, qvxMaxPreviewZoom);
    list.CalcBounds(800);
    EXPECT_GT(list.MaxHeight(), std::int64_t(INT_MAX));
    // The cast keeps the expected value itself from overflowing int while it is computed.
    EXPECT_EQ(list.Items(199999).OffsetY, 10 + std::int64_t(199999) * (11230 + 10));
    EXPECT_EQ(list.FindPage(list.Items(150000).OffsetY, 0), 150000);
}

TEST(Preview, PageNoAndZoomAreBounded)
{
    PreviewReport pages;
    for (int i = 0; i < 3; ++i)
        pages.NewPage();
    pages.Finish();
    ShownPreview shown(pages);
    TqvxPreview &preview = shown.Preview;
    struct Case
    {
        int Set, Expected;
    };
    // Page numbers start at 1: anything lower becomes 1, anything above the page count becomes 3
    // here.
    for (const Case &c : {Case{0, 1}, Case{-5, 1}, Case{2, 2}, Case{9, 3}}) {
        preview.SetPageNo(c.Set);
        EXPECT_EQ(preview.PageNo(), c.Expected) << c.Set;
    }
    preview.SetZoomMode(zmPageWidth);
    // An explicit zoom is raised to 0.25 and also ends the page width mode; otherwise the mode
    // would go on deciding the zoom.
    preview.SetZoom(0.1L);
    EXPECT_EQ(preview.Zoom(), 0.25L);
    EXPECT_EQ(preview.ZoomMode(), zmDefault);
    preview.SetZoom(1000);
    EXPECT_EQ(preview.Zoom(), qvxMaxPreviewZoom);
    preview.SetZoom(0.25L);
    // The wheel has a lower bound of its own. Qt counts 120 to a notch, so this is one notch down
    // from 0.25; the delta of 0 that follows must change nothing.
    preview.MouseWheelScroll(-120, false, true);
    EXPECT_EQ(preview.Zoom(), qvxMinWheelZoom);
    preview.MouseWheelScroll(0, false, true);
    EXPECT_EQ(preview.Zoom(), qvxMinWheelZoom);
}

TEST(Preview, WholePageAndPageWidthFitAnA4PageByHand)
{
    PreviewReport pages(210, 297);
    pages.NewPage();
    pages.Finish();
    ShownPreview shown(pages);
    TqvxPreview &preview = shown.Preview;
    // Asserted rather than expected, because the zooms below are worked out from these pixel
    // sizes.
    ASSERT_EQ(pages.Store->GetPageSize(0), QPoint(794, 1123));
    // The scroll bar's width depends on the style, so it is asked for instead of written as a
    // number.
    const int bar = preview.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, preview.Workspace());
    // The pages lie inside the control's sunken edge, two pixels on each side.
    ASSERT_EQ(preview.Workspace()->geometry(), QRect(2, 2, 796, 596));
    // Fitting by height leaves 26 pixels of the 596 free: 570 / 1123 is about 0.508. The page
    // width mode below also takes off the vertical scroll bar.
    preview.SetZoomMode(zmWholePage);
    // 1123 / 600 >= 794 / 800: fitted by height.
    EXPECT_NEAR(double(preview.Zoom()), (596.0 - 26) / 1123, 1e-9);
    preview.SetZoomMode(zmPageWidth);
    EXPECT_NEAR(double(preview.Zoom()), (796.0 - bar - 26) / 794, 1e-9);
    // A landscape window fits a portrait page by height, a tall one by width.
    preview.resize(800, 2000);
    // The mode is set again after the resize. Now 1123 / 2000 is less than 794 / 800, so the width
    // decides and the result equals that of the page width mode.
    preview.SetZoomMode(zmWholePage);
    EXPECT_NEAR(double(preview.Zoom()), (796.0 - bar - 26) / 794, 1e-9);
}

namespace {

// One page whose text covers most of it, shown; At is a point inside the text on screen.
struct ClickTarget
{
    ClickTarget()
    {
        Pages.NewPage();
        Pages.AddText(QStringLiteral("target"), 0, 0, 200, 100);
        Pages.Finish();
        // Created only after Finish, because the constructor of ShownPreview passes the store to
        // Init at once.
        Shown = std::make_unique<ShownPreview>(Pages);
        Workspace = Shown->Preview.Workspace();
        // Page offsets are in the coordinates of the whole layout; subtracting the scroll position
        // turns them into viewport coordinates, which the mouse events need.
        const TqvxPageItem &item = Workspace->PageList().Items(0);
        // The text starts at the margins (38, 19); the point is 50, 30 inside it.
        At = QPoint(int(item.OffsetX) - Workspace->HorzPosition() + 38 + 50,
                    int(item.OffsetY) - Workspace->VertPosition() + 19 + 30);
    }

    PreviewReport Pages;
    // Declared after Pages and so destroyed before it: its destructor still calls SetPreview on
    // that report.
    std::unique_ptr<ShownPreview> Shown;
    TqvxPreviewWorkspace *Workspace;
    QPoint At;
};

} // namespace

TEST(Preview, ClicksComeInTheirRhythm)
{
    ClickTarget target;
    PreviewReport &pages = target.Pages;
    TqvxPreviewWorkspace *workspace = target.Workspace;
    const QPoint at = target.At;
    QStringList events;
    pages.Report.OnClickObject = [&](TqvxView *, Qt::MouseButton, Qt::KeyboardModifiers, bool &) { events << QStringLiteral("click"); };
    pages.Report.OnDblClickObject = [&](TqvxView *, Qt::MouseButton, Qt::KeyboardModifiers, bool &) { events << QStringLiteral("double"); };
    std::int64_t now = 100000;
    // The workspace reads its time from this function, so the test moves the clock by changing now
    // and never has to wait.
    workspace->TickCount = [&] { return now; };
    const int gap = QApplication::doubleClickInterval();
    // Each click follows the last by half the double-click interval. The second completes a pair
    // and the third starts afresh, although it too comes soon after its predecessor.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(workspace->viewport(), Qt::LeftButton, {}, at);
        now += gap / 2;
    }
    EXPECT_EQ(events, (QStringList{QStringLiteral("click"), QStringLiteral("double"), QStringLiteral("click")}));
    // Twice the interval separates the next click from the earlier ones, so it counts as a single
    // click.
    now += gap * 2;
    events.clear();
    QTest::mouseClick(workspace->viewport(), Qt::LeftButton, {}, at);
    // The right click comes at the same tick and place, yet must add neither a second click nor a
    // double click.
    QTest::mouseClick(workspace->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(events, QStringList{QStringLiteral("click")});
}

TEST(Preview, SearchFindsTextOnAPageTheNextWithF3AndPaintedText)
{
    // The static runs the registration once per process, even when the test is repeated.
    static const bool registered = [] {
        RegisterClasses({&TqvxPaintedTextView::StaticClassInfo()});
        return true;
    }();
    ASSERT_TRUE(registered);
    PreviewReport pages;
    auto *band = NewComponent<TqvxDataBand>(pages.Page);
    band->SetName(QStringLiteral("MasterData2"));
    band->SetHeight(20);
    auto *painted = NewComponent<TqvxPaintedTextView>(band);
    painted->SetName(QStringLiteral("Painted1"));
    painted->SetBounds(0, 0, 120, 20);
    pages.NewPage();
    pages.AddText(QStringLiteral("Alpha"), 0, 0);
    pages.NewPage();
    pages.AddText(QStringLiteral("Beta one"), 0, 0);
    pages.AddText(QStringLiteral("Beta two"), 0, 40);
    // The band goes below the two lines at 0 and 40. It is added after the second NewPage, so its
    // painted text lands on the same page as they do.
    band->SetTop(80);
    pages.Store->AddObject(band);
    pages.Finish();
    ShownPreview shown(pages);
    TqvxPreview &preview = shown.Preview;
    // A reference to the shared search state: Rect changes with each match, which is why the first
    // rectangle is copied below.
    const TqvxPreviewSearch &search = PreviewSearchState();

    EXPECT_TRUE(preview.FindText(QStringLiteral("beta"), true, false));
    // LastFoundPage counts from 0, so 1 is the second page. The match is at the top margin of 19
    // pixels.
    EXPECT_EQ(preview.Workspace()->LastFoundPage, 1);
    const QRect first = search.Rect;
    EXPECT_NEAR(first.top(), 19, 2);

    QTest::keyClick(&preview, Qt::Key_F3);
    EXPECT_TRUE(preview.FindTextFound());
    EXPECT_EQ(preview.Workspace()->LastFoundPage, 1);
    // The second line lies 40 below the first: 19 + 40 = 59. F3 goes on from the last match, so it
    // does not find the first line again.
    EXPECT_NEAR(search.Rect.top(), 59, 2);

    {
        // The answer must be queued before the key press, since the search shows its message
        // during that call. The block ends the script, so the next search starts with a fresh one.
        ScriptedDialogs dialogs;
        dialogs.Message(mrOk);
        QTest::keyClick(&preview, Qt::Key_F3);
        EXPECT_FALSE(preview.FindTextFound());
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls()[0].Message.Text, qvxResourceText(QStringLiteral("clStrNotFound")));
    }
    {
        // Case-sensitive: "beta" is not "Beta".
        ScriptedDialogs dialogs;
        dialogs.Message(mrOk);
        EXPECT_FALSE(preview.FindText(QStringLiteral("beta"), true, true));
    }
    // The text exists only as a painter call, not as the text of a memo, so the search has to find
    // it by drawing the page.
    EXPECT_TRUE(preview.FindText(QStringLiteral("Painted"), true, true));
    EXPECT_EQ(preview.Workspace()->LastFoundPage, 1);

    // A zoom change lays the pages out again: F3 waits for a new search.
    preview.SetZoom(2);
    const int before = preview.Workspace()->LastFoundPage;
    QTest::keyClick(&preview, Qt::Key_F3);
    EXPECT_EQ(preview.Workspace()->LastFoundPage, before);
    // Still true from the search for the painted text: F3 has neither searched nor shown a
    // message, and none is scripted here.
    EXPECT_TRUE(preview.FindTextFound());
}

TEST(Preview, LiveDisplayListsTheFirstFiftyPagesAndRefusesCommandsWhileRunning)
{
    PreviewReport pages;
    ShownPreview shown(pages);
    TqvxPreview &preview = shown.Preview;
    // The progress calls are made by hand in the order of a run: start, one call after each page,
    // then stop.
    preview.InternalOnProgressStart(&pages.Report, ptRunning, 0);
    EXPECT_TRUE(preview.Running());
    for (int k = 0; k < 60; ++k) {
        pages.NewPage();
        pages.AddText(QStringLiteral("page %1").arg(k + 1), 0, 0);
        preview.InternalOnProgress(&pages.Report, ptRunning, k);
        // The list grows with the run up to 50: at k = 49 it holds 50 pages and at k = 59 still
        // 50. The thumbnails stay empty until the run stops.
        EXPECT_EQ(preview.Workspace()->PageList().Count(), std::min(k + 1, 50)) << k;
        EXPECT_EQ(preview.Thumbnail()->PageList().Count(), 0) << k;
    }
    EXPECT_EQ(preview.PageNo(), 1);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("run.qp3"));
    // None of these may take effect during the run. The 60 pages still in the store show that the
    // page commands were refused, and the missing file shows it for saving.
    preview.Clear();
    preview.AddPage();
    preview.DeletePage();
    preview.SaveToFile(file);
    preview.LoadFromFile(file);
    EXPECT_EQ(pages.Store->Count(), 60);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(preview.Locked());

    EXPECT_FALSE(pages.Report.Terminated());
    // Cancel is the command that does work during a run: it marks the report as terminated.
    preview.Cancel();
    EXPECT_TRUE(pages.Report.Terminated());

    pages.Finish();
    // The stop call fills both lists with all 60 pages, including the ten that were held back.
    preview.InternalOnProgressStop(&pages.Report, ptRunning, 0);
    EXPECT_FALSE(preview.Running());
    EXPECT_EQ(preview.Workspace()->PageList().Count(), 60);
    EXPECT_EQ(preview.Thumbnail()->PageList().Count(), 60);
    preview.Cancel();
    // The same command that was refused above now writes the file, even after a Cancel with no run
    // to end.
    preview.SaveToFile(file);
    EXPECT_TRUE(QFile::exists(file));
}

TEST(Preview, ABadPreparedFileLeavesTheControlUnlockedOnPageOne)
{
    PreviewReport pages;
    pages.NewPage();
    pages.NewPage();
    pages.Finish();
    ShownPreview shown(pages);
    TqvxPreview &preview = shown.Preview;
    // Moved off page 1 first, so that ending up on page 1 is a visible effect of the failed load.
    preview.SetPageNo(2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bad.qp3"));
    {
        // The block closes the file, and so flushes it, before the preview reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The XML breaks off inside a tag, so the parser has to fail.
        out.write("<?xml version=\"1.0\"?><preparedreport><previewpages><page0");
    }
    ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    preview.LoadFromFile(file);
    EXPECT_FALSE(preview.Locked());
    EXPECT_FALSE(preview.Workspace()->Locked);
    EXPECT_EQ(preview.PageNo(), 1);
    // The pages already in the store survive the failed load.
    EXPECT_EQ(pages.Store->Count(), 2);
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_EQ(dialogs.Calls()[0].Kind, TUICallKind::Message);
}

TEST(Preview, AnEmptyControlPaintsOnlyItsBackground)
{
    PreviewReport pages;
    ShownPreview shown(pages);
    TqvxPreview &preview = shown.Preview;
    preview.Clear();
    // Page numbers start at 1, so 0 means that there is no page.
    EXPECT_EQ(preview.PageNo(), 0);
    QImage image(preview.Workspace()->viewport()->size(), QImage::Format_RGB32);
    // White is the colour of paper, so grey at the sample points can only come from the control's
    // own painting. The second point is where a centred page would lie.
    image.fill(Qt::white);
    preview.Workspace()->viewport()->render(&image);
    EXPECT_EQ(image.pixel(5, 5), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixel(image.width() / 2, 100), qRgb(0x80, 0x80, 0x80));
}

namespace {

// Five pages of 100 x 80 mm (378 x 302 px) one above the other at zoom 1: tops 10, 322, 634, ...
struct StackedPages
{
    // A page is 302 pixels high with gaps of 10, so page n starts at 10 + (n - 1) * 312: the
    // fourth at 946, the fifth at 1258.
    StackedPages()
    {
        for (int i = 0; i < 5; ++i) {
            Pages.NewPage();
            Pages.AddText(QStringLiteral("Page %1").arg(i + 1), 0, 0);
        }
        Pages.Finish();
        Shown = std::make_unique<ShownPreview>(Pages);
    }
    TqvxPreview &Preview() { return Shown->Preview; }

    PreviewReport Pages;
    // Must stay below Pages: the shown preview is destroyed first and detaches itself from a
    // report that still exists.
    std::unique_ptr<ShownPreview> Shown;
};

} // namespace

TEST(Preview, ScrollingMovesTheCurrentPageWithoutAJump)
{
    StackedPages stacked;
    TqvxPreview &preview = stacked.Preview();
    TqvxPreviewWorkspace *workspace = preview.Workspace();
    ASSERT_EQ(workspace->PageList().Items(1).OffsetY, 322);
    int changes = 0;
    preview.OnPageChanged = [&](TqvxPreview *, int) { ++changes; };
    workspace->SetVertPosition(400); // 400 + 60 >= 322: the second page
    EXPECT_EQ(preview.PageNo(), 2);
    // Scrolling changes the page number, but the new number must not scroll the view in turn; that
    // would jump to 312, the second page's top less the gap.
    EXPECT_EQ(workspace->VertPosition(), 400);
    // Only the fact of a notification is checked, not how many there are.
    EXPECT_GT(changes, 0);
    // Going to a page scrolls to its top less the gap.
    preview.SetPageNo(4);
    EXPECT_EQ(workspace->VertPosition(), 946 - 10);
    EXPECT_EQ(preview.PageNo(), 4);
}

TEST(Preview, SetPositionAndGetTopPositionAreInverse)
{
    StackedPages stacked;
    TqvxPreview &preview = stacked.Preview();
    TqvxPreviewWorkspace *workspace = preview.Workspace();
    // Page 2's top 322, plus round(5 mm * 3.77953 + 30) = 49, less the gap.
    preview.SetPosition(2, 30);
    EXPECT_EQ(workspace->VertPosition(), 322 + 49 - 10);
    preview.SetPageNo(2);
    preview.SetPosition(2, 30);
    // Reading back undoes the margin and the rounding: 49 pixels below the page's top gives 30
    // again.
    EXPECT_EQ(preview.GetTopPosition(), 30);
    // Position 0 means the top of the page itself, without the 5 mm margin: 322 - 10 = 312.
    preview.SetPosition(2, 0);
    EXPECT_EQ(workspace->VertPosition(), 312);
    // Outside the pages the number is clamped.
    preview.SetPosition(99, 0);
    // Page 5 would ask for 1258 - 10 = 1248, but the view cannot scroll past its range less one
    // visible page, so the smaller value is expected. The cast gives std::min two arguments of one
    // type.
    EXPECT_EQ(workspace->VertPosition(), std::min(workspace->PageList().Items(4).OffsetY - 10,
                                                  std::int64_t(workspace->VertRange() - workspace->VertPage())));
}

TEST(Preview, TheMatchIsMarkedByInvertingItsRows)
{
    StackedPages stacked;
    TqvxPreview &preview = stacked.Preview();
    TqvxPreviewWorkspace *workspace = preview.Workspace();
    ASSERT_TRUE(preview.FindText(QStringLiteral("Page 1"), true, false));
    const QRect match = PreviewSearchState().Rect;
    QImage image(workspace->viewport()->size(), QImage::Format_RGB32);
    workspace->viewport()->render(&image);
    const TqvxPageItem &item = workspace->PageList().Items(0);
    // The match is in page coordinates; the page's offset less the scroll position carries it to
    // the rendered viewport.
    const QRect marked = match.translated(int(item.OffsetX) - workspace->HorzPosition(), int(item.OffsetY) - workspace->VertPosition());
    int dark = 0, total = 0;
    // QRect::bottom and right are the last row and column inside the rectangle, hence <= in both
    // loops.
    for (int y = marked.top(); y <= marked.bottom(); ++y)
        for (int x = marked.left(); x <= marked.right(); ++x, ++total)
            if (qGray(image.pixel(x, y)) < 64)
                ++dark;
    // White paper turns black under the mark; only the glyphs turn light.
    EXPECT_GT(total, 100);
    EXPECT_GT(dark, total / 2);
    // A point 15 pixels below the mark is still on the page and must stay white, which shows that
    // the inversion ends with the match.
    const QPoint below(marked.center().x(), marked.bottom() + 15);
    EXPECT_EQ(image.pixel(below), qRgb(255, 255, 255));
}

TEST(Preview, DetailLinksOpenTheirTabOnceTheClickHasReturned)
{
    PreviewReport pages;
    pages.NewPage();
    // The hyperlink's value becomes the name of the new tab, while its detail report is the
    // template name passed to the load handler.
    pages.AddText(QStringLiteral("details"), 0, 0, 100, 20, [](TqvxMemoView *m) {
        m->Hyperlink()->SetKind(hkDetailReport);
        m->Hyperlink()->SetValue(QStringLiteral("Orders"));
        m->Hyperlink()->SetDetailReport(QStringLiteral("orders.qv3"));
    });
    pages.Finish();
    ShownPreview shown(pages);
    TqvxPreview &preview = shown.Preview;
    QStringList loads;
    pages.Report.OnLoadDetailTemplate = [&](TqvxReport *Detail, const QString &Name, const TqvxHyperlink *) {
        loads << Name;
        // The handler fills the detail report itself and returns true, so no template file is
        // needed on disk.
        NewComponent<TqvxReportPage>(Detail)->SetName(QStringLiteral("Page1"));
        return true;
    };
    Qt::CursorShape cursor = Qt::ArrowCursor;
    // The call goes straight to the store. The text starts at the margins 38, 19, so 48, 29 is a
    // point 10 pixels inside it.
    pages.Store->ObjectOver(0, 48, 29, Qt::LeftButton, {}, 1, 0, 0, cursor, meClick);
    // Nothing may be open or loaded when the click returns; the work waits in the event queue
    // until processEvents runs it.
    EXPECT_EQ(preview.TabCount(), 1);
    EXPECT_TRUE(loads.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(loads, QStringList{QStringLiteral("orders.qv3")});
    ASSERT_EQ(preview.TabCount(), 2);
    EXPECT_EQ(preview.TabName(1), QStringLiteral("Orders"));
    EXPECT_EQ(preview.CurrentTab(), 1);
}

TEST(Preview, AHandlerThatRaisesIsReportedAndTheControlGoesOn)
{
    ClickTarget target;
    // The exception must not travel on through Qt's event delivery, so the control has to catch it
    // and show it as a message.
    target.Pages.Report.OnClickObject = [](TqvxView *, Qt::MouseButton, Qt::KeyboardModifiers, bool &) {
        throw Exception(QStringLiteral("handler failed"));
    };
    ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    QTest::mouseClick(target.Workspace->viewport(), Qt::LeftButton, {}, target.At);
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_TRUE(dialogs.Calls()[0].Message.Text.contains(QStringLiteral("handler failed")));
    // A lock left behind by the exception would block the control from then on.
    EXPECT_FALSE(target.Shown->Preview.Locked());
}

TEST(Preview, AReportFreedFirstTakesItsTabsWithIt)
{
    // Held by pointer so that the report can be destroyed while the preview lives on. ShownPreview
    // would not do here, as its destructor still uses the report.
    auto pages = std::make_unique<PreviewReport>();
    pages->NewPage();
    pages->Finish();
    TqvxPreview preview;
    preview.resize(400, 300);
    pages->Report.SetPreview(&preview);
    preview.Init(&pages->Report, pages->Store);
    EXPECT_EQ(preview.TabCount(), 1);
    pages.reset();
    EXPECT_EQ(preview.TabCount(), 0);
    EXPECT_EQ(preview.Report(), nullptr);
    EXPECT_EQ(preview.PageCount(), 0);
}

namespace {

// An engine that builds ten pages of one text each, reporting progress like the real one.
class TFakeEngine : public TStubEngine
{
public:
    using TStubEngine::TStubEngine;
    // The casts pass null through, so one check covers both missing objects and objects of another
    // type; the run then fails before it is counted.
    bool Run(bool, bool, TqvxPage *) override
    {
        auto *store = dynamic_cast<TqvxPreviewPages *>(PreviewPages());
        auto *page = dynamic_cast<TqvxReportPage *>(Report()->Pages(0));
        auto *band = dynamic_cast<TqvxBand *>(Report()->FindObject(QStringLiteral("MasterData1")));
        auto *memo = dynamic_cast<TqvxMemoView *>(Report()->FindObject(QStringLiteral("Memo1")));
        if (!store || !page || !band || !memo)
            return false;
        ++Runs;
        Running = true;
        FinalPass = true;
        // The store reports the run's progress as the engine's run does.
        store->Initialize();
        store->AddSourcePage(page);
        store->BeginPass();
        for (int i = 0; i < 10; ++i) {
            store->AddPage(page);
            // Set before the band is handed over, since the store takes the band as it stands at
            // that moment.
            memo->SetText(QStringLiteral("Run %1 page %2").arg(Runs).arg(i + 1));
            store->AddObject(band);
        }
        store->Finish();
        Running = false;
        return true;
    }
    int Runs = 0;
};

struct FakeEngineClass
{
    // The old factory is saved in the initialiser, before the body replaces it; the destructor
    // puts it back, so the change lasts as long as this object.
    FakeEngineClass() : FOld(EngineClass())
    {
        EngineClass() = [](TqvxReport *AReport) { return std::make_unique<TFakeEngine>(AReport); };
    }
    ~FakeEngineClass() { EngineClass() = FOld; }
    // The real engine's factory, for the tests that run after.
    TqvxEngineFactory FOld;
};

// A report with the fake engine, shown in a preview of its own.
struct EngineReport : FakeEngineClass, PreviewReport
{
    // The base order matters: FakeEngineClass comes first, so the fake factory is in place before
    // PreviewReport is built and is restored only after that report is gone.
    EngineReport()
    {
        Report.EngineOptions()->SetDestroyForms(false);
        Report.EngineOptions()->SetNewSilentMode(simSilent);
        Preview.resize(800, 600);
        Preview.show();
        Report.SetPreview(&Preview);
    }
    // Runs while the Preview member is still alive; the member goes next and the report after it.
    ~EngineReport() { Report.SetPreview(nullptr); }
    // The cast holds because the factory in force makes only TFakeEngine objects.
    int Runs() const { return dynamic_cast<TFakeEngine *>(Report.Engine())->Runs; }

    TqvxPreview Preview;
};

} // namespace

TEST(Preview, RefreshReportRebuildsKeepingPageZoomAndScroll)
{
    EngineReport pages;
    TqvxPreview &preview = pages.Preview;
    ASSERT_TRUE(pages.Report.PrepareReport());
    ASSERT_EQ(preview.PageCount(), 10);
    EXPECT_EQ(preview.Workspace()->PageList().Count(), 10);
    // Zoom 3 makes the page wider than the view, which leaves room for a horizontal position of
    // 30; the assertion below confirms that it was not cut back.
    preview.SetZoom(3);
    preview.SetPageNo(4);
    preview.Workspace()->SetHorzPosition(30);
    ASSERT_EQ(preview.Workspace()->HorzPosition(), 30);
    const int vert = preview.Workspace()->VertPosition();

    preview.RefreshReport();
    // The second run proves a real rebuild: page, zoom and both positions survived because they
    // were restored, not because nothing happened.
    EXPECT_EQ(pages.Runs(), 2);
    EXPECT_EQ(preview.PageNo(), 4);
    EXPECT_EQ(preview.Zoom(), 3);
    EXPECT_EQ(preview.Workspace()->VertPosition(), vert);
    EXPECT_EQ(preview.Workspace()->HorzPosition(), 30);
    EXPECT_FALSE(preview.Locked());
    EXPECT_FALSE(preview.Running());
    EXPECT_EQ(preview.Workspace()->PageList().Count(), 10);
}

TEST(Preview, EachReportInTabGivesFurtherReportsTheirOwnTab)
{
    PreviewReport first;
    first.NewPage();
    first.Finish();
    first.Report.ReportOptions()->SetName(QStringLiteral("First"));
    PreviewReport second;
    second.NewPage();
    second.NewPage();
    second.Finish();
    second.Report.ReportOptions()->SetName(QStringLiteral("Second"));
    TqvxPreview preview;
    preview.resize(400, 300);
    EXPECT_TRUE(preview.Init(&first.Report, first.Store));
    EXPECT_EQ(preview.TabCount(), 1);
    EXPECT_EQ(preview.TabName(0), QStringLiteral("First"));
    // Without EachReportInTab a second report takes the first tab.
    EXPECT_TRUE(preview.Init(&second.Report, second.Store));
    EXPECT_EQ(preview.TabCount(), 1);
    EXPECT_EQ(preview.PageCount(), 2);
    // The first report takes back the only tab, so that the second has none when EachReportInTab
    // is switched on.
    EXPECT_TRUE(preview.Init(&first.Report, first.Store));
    preview.EachReportInTab = true;
    // Init returns true when the report took over the existing tab and false when it was given, or
    // already had, a tab of its own.
    EXPECT_FALSE(preview.Init(&second.Report, second.Store));
    ASSERT_EQ(preview.TabCount(), 2);
    EXPECT_EQ(preview.TabName(1), QStringLiteral("Second"));
    EXPECT_EQ(preview.CurrentTab(), 1);
    EXPECT_EQ(preview.PageCount(), 2);
    // Asked again, the report's tab is only selected.
    EXPECT_FALSE(preview.Init(&second.Report, second.Store));
    EXPECT_EQ(preview.TabCount(), 2);
    // The preview was declared last and is destroyed first, so both reports let go of it here.
    first.Report.SetPreview(nullptr);
    second.Report.SetPreview(nullptr);
}

TEST(Preview, KeysMoveTheViewAndThePage)
{
    StackedPages stacked;
    TqvxPreview &preview = stacked.Preview();
    TqvxPreviewWorkspace *workspace = preview.Workspace();
    QTest::keyClick(&preview, Qt::Key_Down);
    EXPECT_EQ(workspace->VertPosition(), 8);
    EXPECT_EQ(preview.PageNo(), 1);
    // 308 + a fifth of 302 reaches the second page's top at 322.
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(workspace->VertPosition(), 308);
    EXPECT_EQ(preview.PageNo(), 2);
    // With Ctrl the key goes to the next page's top less the gap instead of moving on by a screen
    // step.
    QTest::keyClick(&preview, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(preview.PageNo(), 3);
    EXPECT_EQ(workspace->VertPosition(), 634 - 10);
    QTest::keyClick(&preview, Qt::Key_End);
    // The number must be 5 whether or not the scroll range lets the view reach that page's top.
    EXPECT_EQ(preview.PageNo(), 5);
    QTest::keyClick(&preview, Qt::Key_Home);
    EXPECT_EQ(preview.PageNo(), 1);
    EXPECT_EQ(workspace->VertPosition(), 0);
}

TEST(Preview, ShowReportShowsThePagesTheEngineBuilds)
{
    EngineReport pages;
    TqvxPreview &preview = pages.Preview;
    std::vector<int> pageCounts;
    bool done = false;
    // Records how many pages the workspace lists at the moment the host hears of each new page.
    pages.Report.OnProgress = [&](TqvxReport *, TqvxProgressType, int) { pageCounts.push_back(preview.Workspace()->PageList().Count()); };
    pages.Report.OnProgressStop = [&](TqvxReport *, TqvxProgressType, int) { done = true; };
    pages.Report.ShowReport();
    // The run starts from the report's timer.
    for (int i = 0; i < 500 && !done; ++i)
        QTest::qWait(10);
    ASSERT_TRUE(done);
    EXPECT_EQ(pages.Runs(), 1);
    EXPECT_EQ(preview.PageCount(), 10);
    EXPECT_EQ(preview.Workspace()->PageList().Count(), 10);
    EXPECT_EQ(preview.Thumbnail()->PageList().Count(), 10);
    EXPECT_EQ(preview.PageNo(), 1);
    EXPECT_FALSE(preview.Running());
    // The report tells the host before the preview: the list grows one page behind.
    ASSERT_EQ(pageCounts.size(), 10u);
    EXPECT_EQ(pageCounts.front(), 0);
    EXPECT_EQ(pageCounts.back(), 9);
}

TEST(Preview, TheOutlineListsTheStoresItemsAndGoesToThem)
{
    PreviewReport pages;
    // Enough pages below the second that its position is not clamped.
    for (int i = 0; i < 6; ++i)
        pages.NewPage();
    // CurPage counts from 0, so the items belong to the second page; the tree stores that page as
    // 2.
    pages.Store->CurPage = 1;
    TqvxCustomOutline *outline = pages.Store->Outline();
    outline->AddItem(QStringLiteral("Chapter"), 40);
    // Moves below the first item of the current level, so Section becomes a child of Chapter;
    // LevelRoot then returns to the top.
    outline->LevelDown(0);
    outline->AddItem(QStringLiteral("Section"), 60);
    outline->LevelRoot();
    pages.Finish();
    ShownPreview shown(pages);
    TqvxPreview &preview = shown.Preview;
    QTreeWidget *tree = preview.OutlineTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *chapter = tree->topLevelItem(0);
    EXPECT_EQ(chapter->text(0), QStringLiteral("Chapter"));
    EXPECT_EQ(chapter->data(0, Qt::UserRole).toInt(), 2);
    // The page number is kept under Qt::UserRole and the position on that page in the role after
    // it; a click needs both to find its target.
    EXPECT_EQ(chapter->data(0, Qt::UserRole + 1).toInt(), 40);
    ASSERT_EQ(chapter->childCount(), 1);
    EXPECT_EQ(chapter->child(0)->text(0), QStringLiteral("Section"));
    EXPECT_TRUE(chapter->isExpanded());
    preview.SetOutlineVisible(true);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_FALSE(preview.Thumbnail()->isVisible());
    // The tree's signal is emitted directly in place of a mouse click. The click must go to page 2
    // and scroll to 60, the position given to Section.
    Q_EMIT tree->itemClicked(chapter->child(0), 0);
    EXPECT_EQ(preview.PageNo(), 2);
    EXPECT_EQ(preview.GetTopPosition(), 60);
}
