// The design surface's data model, simple operations and painting, checked on its own offscreen
// and through the pixels it paints.
#include "surface/test_qvxDesgnWorkspace_fixture.h"

#include "ColorIdents.h"
#include "Exceptions.h"
#include "qvxClass_shapes.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// qRgb sets the alpha to opaque, which lets these values be compared directly with what
// QImage::pixel returns.
QRgb Rgb(unsigned r, unsigned g, unsigned b) { return qRgb(int(r), int(g), int(b)); }
const QRgb White = Rgb(255, 255, 255);
const QRgb Black = Rgb(0, 0, 0);

// ---- data model ----

TEST_F(WorkspaceTest, OnlyThePageSelectedCountsAsNothingSelected)
{
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 20, 20, 40, 20);
    // The page is in the selection list, yet SelectedCount gives 0, and DeleteObjects must then
    // neither remove the memo nor report a change.
    Select({Page});
    EXPECT_EQ(W->SelectedCount(), 0);
    W->DeleteObjects();
    EXPECT_EQ(Modified, 0);
    EXPECT_EQ(W->Objects().size(), 1u);
    EXPECT_TRUE(Page->Objects().contains(memo));

    // Starts at -1 so that the expected zeros for width and height can come from nothing but the
    // callback.
    TqvxRect reported{-1, -1, -1, -1};
    W->OnNotifyPosition = [&](const TqvxRect &r) { reported = r; };
    QTest::mouseMove(W.get(), QPoint(150, 90));
    EXPECT_DOUBLE_EQ(double(reported.Left), 150);
    EXPECT_DOUBLE_EQ(double(reported.Top), 90);
    EXPECT_DOUBLE_EQ(double(reported.Right), 0);
    EXPECT_DOUBLE_EQ(double(reported.Bottom), 0);

    // The report itself is treated like the page: selected, but not counted.
    Select({Report.get()});
    EXPECT_EQ(W->SelectedCount(), 0);
}

TEST_F(WorkspaceTest, SelectionBoundsOfOneObjectAreItsOwnOfSeveralTheirUnion)
{
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 80);
    auto *a = View(band, QStringLiteral("A"), 10, 5, 30, 20);
    auto *b = View(nullptr, QStringLiteral("B"), 200, 300, 50, 10);
    Select({a});
    // Right and Bottom hold the width and height here, not edges. For one object Left and Top stay
    // relative to its parent, so A's top is 5 and not 105.
    TqvxRect r = W->GetSelectionBounds();
    EXPECT_DOUBLE_EQ(double(r.Left), 10);
    EXPECT_DOUBLE_EQ(double(r.Top), 5);
    EXPECT_DOUBLE_EQ(double(r.Right), 30);
    EXPECT_DOUBLE_EQ(double(r.Bottom), 20);
    Select({a, b});
    // With several objects the bounds are in page coordinates. A covers 10 to 40 across and 105 to
    // 125 down, B 200 to 250 and 300 to 310, so the union starts at (10, 105) and measures 240 by
    // 205.
    r = W->GetSelectionBounds();
    EXPECT_DOUBLE_EQ(double(r.Left), 10);
    EXPECT_DOUBLE_EQ(double(r.Top), 105);
    EXPECT_DOUBLE_EQ(double(r.Right), 240);
    EXPECT_DOUBLE_EQ(double(r.Bottom), 205);
}

TEST_F(WorkspaceTest, RightBottomObjectByRightEdgeThenBottomThenOrder)
{
    struct Case
    {
        Extended AL, AT, AW, AH, BL, BT, BW, BH;
        char Expected;
    };
    // In the first row the right edges are 100 and 90. In the second both are 100 and the bottoms
    // are 10 and 60. In the third both edges agree, so the order in the selection decides.
    const Case cases[] = {
        {0, 0, 100, 10, 0, 50, 90, 10, 'A'},    // larger right edge wins over lower bottom
        {0, 0, 100, 10, 50, 50, 50, 10, 'B'},   // equal right edges: the lower bottom
        {0, 0, 100, 60, 50, 50, 50, 10, 'A'},   // full tie: the earlier one
    };
    // The two views are made once with dummy bounds, and each row then sets the bounds it needs.
    auto *a = View(nullptr, QStringLiteral("A"), 0, 0, 1, 1);
    auto *b = View(nullptr, QStringLiteral("B"), 0, 0, 1, 1);
    for (const Case &c : cases) {
        a->SetBounds(c.AL, c.AT, c.AW, c.AH);
        b->SetBounds(c.BL, c.BT, c.BW, c.BH);
        Select({a, b});
        EXPECT_EQ(W->GetRightBottomObject(), c.Expected == 'A' ? a : b) << c.Expected;
    }
}

TEST_F(WorkspaceTest, OneGroupMemberSelectsTheGroupAndGroupingTakesTheSmallestFreeNumber)
{
    auto *a = View(nullptr, QStringLiteral("A"), 0, 0, 10, 10);
    auto *b = View(nullptr, QStringLiteral("B"), 20, 0, 10, 10);
    auto *c = View(nullptr, QStringLiteral("C"), 40, 0, 10, 10);
    auto *d = View(nullptr, QStringLiteral("D"), 60, 0, 10, 10);
    a->SetGroupIndex(1);
    b->SetGroupIndex(2);
    c->SetGroupIndex(3);
    d->SetGroupIndex(3);
    int changes = 0;
    W->OnSelectionChanged = [&](QObject *) { ++changes; };
    // The selection is filled directly, which by itself does not bring in the rest of the group.
    // That happens in SelectionChanged, which adds d behind c and still raises the event just
    // once.
    Select({c});
    W->SelectionChanged();
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(W->SelectedObjects().size(), 2u);
    EXPECT_EQ(W->SelectedObjects()[1].Get(), d);

    // Grouping an existing group again gives the same number: 1 and 2 belong to a and b, and 3 is
    // free because nobody outside the selection uses it.
    W->GroupObjects();
    EXPECT_EQ(c->GroupIndex(), 3);
    EXPECT_EQ(d->GroupIndex(), 3);
    W->UngroupObjects();
    EXPECT_EQ(c->GroupIndex(), 0);
    EXPECT_EQ(d->GroupIndex(), 0);
    Select({a, d});
    W->GroupObjects();   // 1 is free once a leaves it; 2 is b's
    EXPECT_EQ(a->GroupIndex(), 1);
    EXPECT_EQ(d->GroupIndex(), 1);
    // Neither grouping nor ungrouping counts as a change to the report here.
    EXPECT_EQ(Modified, 0);
}

TEST_F(WorkspaceTest, ProtectedObjectSurvivesDeletionAndStaysSelectedAlone)
{
    auto *kept = View(nullptr, QStringLiteral("Kept"), 0, 0, 10, 10);
    auto *gone = View(nullptr, QStringLiteral("Gone"), 20, 0, 10, 10);
    kept->SetRestrictions({rfDontDelete});
    // The tracked reference turns null when the memo is destroyed, so the test can ask about it
    // without touching freed memory.
    TTracked<TqvxMemoView> goneRef(gone);
    Select({kept, gone});
    W->DeleteObjects();
    EXPECT_FALSE(goneRef);
    ASSERT_EQ(W->SelectedObjects().size(), 1u);
    EXPECT_EQ(W->SelectedObjects()[0].Get(), kept);
    ASSERT_EQ(W->Objects().size(), 1u);
    // One call to DeleteObjects reports one modification, even though part of the selection was
    // kept.
    EXPECT_EQ(Modified, 1);
}

TEST_F(WorkspaceTest, DeletingAnInheritedObjectStopsWithoutModifying)
{
    auto *plain = View(nullptr, QStringLiteral("Plain"), 0, 0, 10, 10);
    auto *inherited = View<TInheritedMemo>(nullptr, QStringLiteral("Old"), 20, 0, 10, 10);
    auto *after = View(nullptr, QStringLiteral("After"), 40, 0, 10, 10);
    inherited->MarkInherited();
    TTracked<TqvxMemoView> plainRef(plain);
    // The order matters: deletion goes through the selection from the front, so Plain is gone
    // before Old raises the exception, and After is not reached.
    Select({plain, inherited, after});
    try {
        W->DeleteObjects();
        // FAIL returns from the test and throws nothing, so the handler below sees just the
        // exception raised by DeleteObjects.
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Could not delete Old, it was introduced in the ancestor report"));
    }
    EXPECT_FALSE(plainRef);
    // The deleted object has left the selection, while the inherited one and the one behind it are
    // still selected.
    ASSERT_EQ(W->SelectedObjects().size(), 2u);
    EXPECT_EQ(W->SelectedObjects()[1].Get(), after);
    EXPECT_EQ(Modified, 0);
}

// A band holding a view that holds another: deleting must unlist the grandchild too, whichever
// comes first in the selection, and never touch an object freed with its parent (ASan).
TEST_F(WorkspaceTest, DeleteUnlistsEveryDescendantAndSkipsObjectsFreedWithTheirParent)
{
    for (bool grandchildFirst : {false, true}) {
        SCOPED_TRACE(grandchildFirst);
        auto *band = Band<TqvxMasterData>(QStringLiteral("Band"), 50, 100);
        auto *child = View(band, QStringLiteral("Child"), 0, 0, 80, 40);
        auto *grandchild = View(child, QStringLiteral("Grandchild"), 5, 5, 10, 10);
        auto *other = View(nullptr, QStringLiteral("Other"), 300, 300, 10, 10);
        // The surface's list is flat: the band, its child, the grandchild and the separate view
        // each have an entry of their own.
        ASSERT_EQ(W->Objects().size(), 4u);
        if (grandchildFirst)
            Select({grandchild, band});
        else
            Select({band, grandchild});
        W->DeleteObjects();
        ASSERT_EQ(W->Objects().size(), 1u);
        EXPECT_EQ(W->Objects()[0].Get(), other);
        // With everything selected now gone, the selection falls back to the page and is not left
        // empty.
        ASSERT_EQ(W->SelectedObjects().size(), 1u);
        EXPECT_EQ(W->SelectedObjects()[0].Get(), Page);
        Grab();   // paints what is left
        // Clears the page for the second round, which builds the same four objects again and
        // expects a list of exactly four.
        delete other;
        Relist();
    }
}

TEST_F(WorkspaceTest, BandCaptionHeightFollowsGridType)
{
    struct Case
    {
        TqvxGridType Grid;
        bool Captions;
        Extended Expected;
    };
    // The caption height belongs to the grid's unit: 18.89765 is 5 mm and 19.2 is 0.2 inch, both
    // at 96 pixels to the inch. With captions switched off the height is 0 for the grids tried.
    const Case cases[] = {
        {gt1pt, true, 16},       {gt1cm, true, 18.89765L}, {gt1in, true, 19.2L}, {gtDialog, true, 16},
        {gtChar, true, 17},      {gt1cm, false, 0},        {gtChar, false, 0},
    };
    for (const Case &c : cases) {
        W->SetShowBandCaptions(c.Captions);
        W->SetGridType(c.Grid);
        EXPECT_NEAR(double(W->BandHeader()), double(c.Expected), 1e-9) << c.Grid << c.Captions;
    }
    // gtNone keeps what the previous grid gave.
    W->SetShowBandCaptions(true);
    // The character grid goes first because its 17 differs from the 16 of the point and dialog
    // grids, so a value kept by gtNone can be told from a reset.
    W->SetGridType(gtChar);
    W->SetGridType(gtNone);
    EXPECT_DOUBLE_EQ(double(W->BandHeader()), 17);
}

TEST_F(WorkspaceTest, ScaleSizesPaperAndPrintableArea)
{
    W->SetOrigin(QPoint(10, 20));
    W->SetScale(2);
    // The origin is in pixels and does not scale, while the paper does: 756 by 567 becomes 1512 by
    // 1134.
    EXPECT_EQ(W->MarginsPanel()->geometry(), QRect(10, 20, 1512, 1134));
    // Margins of 38 scale to 76 on each side. The surface is then 2 pixels larger than the
    // printable area: 1512 - 2 * 76 + 2 gives 1512 - 150. The data page below has the same 2 extra
    // pixels.
    EXPECT_EQ(W->geometry(), QRect(10 + 76, 20 + 76, 1512 - 150, 1134 - 150));
    // A data page has no margins: the surface covers the whole panel.
    W->SetPageDimensions(400, 300, QRect());
    EXPECT_EQ(W->geometry(), QRect(10, 20, 800 + 2, 600 + 2));
}

// ---- painting ----

TEST_F(WorkspaceTest, HandleSideFollowsScale)
{
    struct Case
    {
        Extended Scale;
        int Side;
    };
    // The scales sit near the places where the size changes: 0.69 still gives the small handle and
    // 1.7 still the middle one.
    const Case cases[] = {{0.5L, 3}, {0.69L, 3}, {1, 5}, {1.7L, 5}, {2, 7}};
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 40, 30, 50, 40);
    for (const Case &c : cases) {
        W->SetScale(c.Scale);
        Select({memo});
        const QImage img = Grab();
        const QPoint tl = Px(40, 30);
        // Integer division gives the reach from the centre: a side of 5 covers 2 pixels each way,
        // so the pixel at 3 must already be white.
        const int half = c.Side / 2;
        // White inverted over white: a black square centred on the corner.
        EXPECT_EQ(img.pixel(tl.x() - half, tl.y() - half), Black) << double(c.Scale);
        EXPECT_EQ(img.pixel(tl.x() + half, tl.y() + half), Black) << double(c.Scale);
        EXPECT_EQ(img.pixel(tl.x() + half + 1, tl.y()), White) << double(c.Scale);
        EXPECT_EQ(img.pixel(tl.x() - half - 1, tl.y()), White) << double(c.Scale);
        // One object other than a line: the mid-edge handles too.
        const QPoint mid = Px(65, 30);
        EXPECT_EQ(img.pixel(mid.x(), mid.y()), Black) << double(c.Scale);
    }
}

TEST_F(WorkspaceTest, HandlesPerSelection)
{
    auto *a = View(nullptr, QStringLiteral("A"), 40, 30, 50, 40);
    auto *b = View(nullptr, QStringLiteral("B"), 120, 100, 50, 40);
    auto *line = View<TqvxLineView>(nullptr, QStringLiteral("Line1"), 200, 200, 60, 0);

    Select({Page});
    // The pixel checked is A's top-left corner, where a handle would be if A were selected.
    const QImage none = Grab();
    EXPECT_EQ(none.pixel(40, 30), White);

    Select({a, b});
    QImage img = Grab();
    EXPECT_EQ(img.pixel(90, 30), Black);         // top-right of each object
    EXPECT_EQ(img.pixel(65, 30), White);         // no mid-edge handles with two objects
    EXPECT_EQ(img.pixel(90, 70), Black);         // A's bottom-right stays inverting
    // B reaches further right, 170 against 90, so it is the object that GetRightBottomObject would
    // pick, and its corner at (170, 140) carries the scaling handle for the whole group.
    EXPECT_EQ(img.pixel(170, 140), Rgb(0, 128, 128));   // B's is the teal scaling handle

    Select({line});
    img = Grab();
    // These points lie 2 pixels above the start and 2 below the end, off the line's own stroke but
    // inside a handle of 5 pixels.
    EXPECT_EQ(img.pixel(200, 198), Black);       // start and end of a line only
    EXPECT_EQ(img.pixel(260, 202), Black);
    EXPECT_EQ(img.pixel(230, 200) == Black && img.pixel(230, 197) == Black, false);
}

TEST_F(WorkspaceTest, GridLinesAndDots)
{
    struct Case
    {
        TqvxGridType Grid;
        Extended Scale;
        Extended Step;     // GridX = GridY
        bool LCD;
        QPoint At;
        QRgb Expected;
    };
    // Positions are the unit times the scale, rounded: 10 mm is 37.8 pixels and lands on 38, 5 mm
    // on 19, 0.1 inch on 10, and 10 mm at scale 0.2 on 8. Dot grids show a dot at multiples of the
    // step in both directions, and the dots vanish once they would be 2 pixels apart.
    const Case cases[] = {
        {gt1cm, 1, 0, false, {38, 2}, Rgb(0xE8, 0xE8, 0xE8)},    // every 10 mm darker
        {gt1cm, 1, 0, false, {19, 2}, Rgb(0xF8, 0xF8, 0xF8)},    // every 5 mm
        {gt1cm, 1, 0, false, {4, 2}, White},                       // no line at 1 mm
        {gt1cm, 1, 0, false, {2, 38}, Rgb(0xE8, 0xE8, 0xE8)},    // horizontal lines too
        {gt1cm, 1, 0, true, {38, 2}, Rgb(0xE2, 0xE2, 0xE2)},
        {gt1cm, 0.2L, 0, false, {8, 2}, Rgb(0xE8, 0xE8, 0xE8)},  // line grids stay small
        {gt1in, 1, 0, false, {10, 2}, Rgb(0xF8, 0xF8, 0xF8)},    // every 0.1 inch
        {gt1in, 1, 0, false, {96, 2}, Rgb(0xE8, 0xE8, 0xE8)},    // darker every inch
        {gt1pt, 1, 4, false, {8, 8}, Rgb(0x80, 0x80, 0x80)},
        {gt1pt, 1, 4, false, {9, 8}, White},
        {gtDialog, 1, 4, false, {8, 8}, Black},
        {gtChar, 1, 9.6L, false, {10, 17}, Rgb(0x80, 0x80, 0x80)},
        {gt1pt, 0.5L, 4, false, {8, 8}, White},                   // 2 pixels: the dots go
        {gt1pt, 0.75L, 4, false, {6, 6}, Rgb(0x80, 0x80, 0x80)},  // 3 pixels: they show
        {gtNone, 1, 4, false, {8, 8}, White},
    };
    W->SetShowGrid(true);
    for (const Case &c : cases) {
        W->SetGridType(c.Grid);
        W->GridLCD = c.LCD;
        // A step of 0 marks the line grids, whose spacing comes from their unit, so GridX and
        // GridY stay untouched.
        if (c.Step > 0)
            W->GridX = W->GridY = c.Step;
        // A character cell is not square: 9.6 wide and 17 high, which puts the first inner dot at
        // (10, 17).
        if (c.Grid == gtChar)
            W->GridY = 17;
        W->SetScale(c.Scale);
        const QImage img = Grab();
        EXPECT_EQ(img.pixel(c.At), c.Expected) << c.Grid << " at " << c.At.x() << "," << c.At.y();
    }
}

TEST_F(WorkspaceTest, ObjectsDrawAtTheirScaledPlaces)
{
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 50, 60, 40, 20);
    // TColor keeps red in the lowest byte, so 0x0000FF is the pure red expected below.
    memo->SetColor(TColor(0x0000FF));
    for (Extended scale : {1.0L, 2.0L}) {
        W->SetScale(scale);
        const QImage img = Grab();
        const QPoint tl = Px(50, 60), br = Px(90, 80);
        // Samples lie 2 pixels inside and outside the corners, so a rounding difference of one
        // pixel at the edge does not matter.
        EXPECT_EQ(img.pixel(tl + QPoint(2, 2)), Rgb(255, 0, 0)) << double(scale);
        EXPECT_EQ(img.pixel(br - QPoint(2, 2)), Rgb(255, 0, 0)) << double(scale);
        EXPECT_EQ(img.pixel(tl - QPoint(2, 2)), White) << double(scale);
        EXPECT_EQ(img.pixel(br + QPoint(2, 2)), White) << double(scale);
    }
}

TEST_F(WorkspaceTest, BandCaptionStripsAndFrames)
{
    W->SetShowBandCaptions(true);
    auto *header = Band<TqvxPageHeader>(QStringLiteral("PageHeader1"), 0, 40);
    auto *data = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 40);
    // Adjusting the bands can move them to make room for the captions, so the strips below are
    // found from each band's current Top and not from the 0 and 100 given above.
    W->AdjustBands(true);
    const QImage img = Grab();
    // The caption strip lies directly above the band, so half a header above Top is its middle.
    const int stripY = int(data->Top() - W->BandHeader() / 2);
    EXPECT_EQ(img.pixel(600, stripY), Rgb(0xE0, 0xA7, 0x30));
    const int headerStripY = int(header->Top() - W->BandHeader() / 2);
    // The page header's strip takes the button colour of the running application. It is read from
    // the palette, so the check holds under any theme.
    EXPECT_EQ(img.pixel(600, headerStripY), QApplication::palette().color(QPalette::Button).rgb());
    // The grey frame down the band's left edge, below the strip.
    EXPECT_EQ(img.pixel(0, int(data->Top()) + 20), Rgb(0x80, 0x80, 0x80));
}

TEST_F(WorkspaceTest, ScriptHandlersGetTheRedMark)
{
    auto *plain = View(nullptr, QStringLiteral("Plain"), 40, 40, 40, 20);
    auto *handled = View(nullptr, QStringLiteral("Handled"), 140, 40, 40, 20);
    // A handler name is enough to bring up the mark; no script with that procedure exists here.
    handled->OnBeforePrint = QStringLiteral("HandledOnBeforePrint");
    Q_UNUSED(plain);
    const QImage img = Grab();
    const QRgb red = Rgb(255, 0, 0);
    EXPECT_EQ(img.pixel(142, 44), red);     // the 7-unit stroke at 2 units
    EXPECT_EQ(img.pixel(145, 44), red);     // the 1-unit stroke at 5 units
    // One pixel past the thin stroke, which pins the mark's width to the expected few units.
    EXPECT_NE(img.pixel(146, 44), red);
    EXPECT_NE(img.pixel(42, 44), red);
}

TEST_F(WorkspaceTest, CornerMarksOnlyWhereTheFrameIsIncomplete)
{
    W->SetShowEdges(true);
    auto *open = View(nullptr, QStringLiteral("Open"), 40, 40, 40, 20);
    auto *framed = View(nullptr, QStringLiteral("Framed"), 140, 40, 40, 20);
    TqvxFrameTypes all{ftLeft, ftRight, ftTop, ftBottom};
    framed->Frame()->SetTyp(all);
    // A white frame on white paper keeps the frame's own lines from being taken for black corner
    // marks.
    framed->Frame()->SetColor(clWhite);
    Q_UNUSED(open);
    const QImage img = Grab();
    // The marks run both ways from the corner, here 2 pixels to the right of it and 3 below it.
    EXPECT_EQ(img.pixel(42, 40), Black);
    EXPECT_EQ(img.pixel(40, 43), Black);
    EXPECT_EQ(img.pixel(60, 40), White);    // between the marks
    EXPECT_NE(img.pixel(142, 40), Black);
}

TEST_F(WorkspaceTest, VerticalBandsAndColumnsAndBandHandlers)
{
    W->SetShowBandCaptions(true);
    auto *data = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 60);
    // Two columns of 100 with a gap of 20 put the first at 0 to 100 and the second from 120, which
    // leaves 110 in the middle of the gap.
    data->SetColumns(2);
    data->SetColumnWidth(100);
    data->SetColumnGap(20);
    data->OnAfterCalcHeight = QStringLiteral("MasterData1OnAfterCalcHeight");
    auto *vertical = Band<TqvxMasterData>(QStringLiteral("Vertical1"), 0, 0);
    vertical->SetVertical(true);
    vertical->SetLeft(500);
    vertical->SetWidth(80);
    W->AdjustBands(true);
    const QImage img = Grab();
    // The vertical band's strip lies to its left.
    EXPECT_EQ(img.pixel(int(500 - W->BandHeader() / 2), 300), Rgb(0x00, 0xBB, 0xEE));
    // Column rectangles: dotted black edges at 100 and 120 (the second column's left edge).
    const int y = int(data->Top()) + 30;
    // The column edges are dotted, so a single row could fall between two dots. Four rows in a
    // sequence are searched for a black pixel.
    auto darkAround = [&](int x) {
        for (int yy = y; yy < y + 4; ++yy)
            if (img.pixel(x, yy) == Black)
                return true;
        return false;
    };
    // The right edge of the first column may be drawn on its last pixel or just after it, and both
    // are accepted.
    EXPECT_TRUE(darkAround(99) || darkAround(100));
    EXPECT_TRUE(darkAround(120));
    EXPECT_FALSE(darkAround(110));
    // The handler mark of a band sits in its caption strip.
    const int stripMid = int(data->Top() - W->BandHeader() / 2);
    EXPECT_EQ(img.pixel(2, stripMid), Rgb(255, 0, 0));
}

TEST_F(WorkspaceTest, PaperSharesTheSurfacesParentAndGoesWithIt)
{
    auto parent = std::make_unique<QWidget>();
    // Made with a plain new because the parent widget owns it. The paper is expected as a sibling
    // of the surface, not as its child.
    auto *surface = new TqvxDesignerWorkspace(parent.get());
    EXPECT_EQ(surface->MarginsPanel()->parentWidget(), parent.get());
    auto other = std::make_unique<QWidget>();
    W->setParent(other.get());   // a surface made without a parent hands its paper on
    EXPECT_EQ(W->MarginsPanel()->parentWidget(), other.get());
    // The surface belongs to the fixture, so it must leave this parent before the parent is
    // destroyed at the end of the test. Otherwise Qt would delete it first and the fixture a
    // second time.
    W->setParent(nullptr);
    parent.reset();   // frees surface and paper in either order (ASan)
    Q_UNUSED(surface);
}

TEST_F(WorkspaceTest, DraggingPastTheViewScrollsIt)
{
    QScrollArea area;
    area.resize(300, 200);
    auto *content = new QWidget;
    content->resize(1200, 900);
    // The scroll area takes ownership of the content, and through it of the second surface, so
    // neither is deleted here.
    area.setWidget(content);
    auto *surface = new TqvxDesignerWorkspace(content);
    surface->SetPage(Page);
    surface->GridAlign = false;
    // The last argument uses a QRect to carry four margins of 38 as its edges, not a rectangle of
    // some size.
    surface->SetPageDimensions(756, 567, QRect(QPoint(38, 38), QPoint(38, 38)));
    surface->SelectedObjects().emplace_back(Page);
    area.show();
    // Events are delivered directly and at once, so the results can be checked right after each
    // call. The last argument is the button state after the event: the press holds the left
    // button, the release holds none.
    auto send = [&](QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(t, QPointF(p), surface->mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(surface, &e);
    };
    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    // The visible part is about 300 by 200, so this point lies outside it both ways and both
    // scroll bars have to move.
    send(QEvent::MouseMove, QPoint(500, 400), Qt::NoButton, Qt::LeftButton);
    EXPECT_GT(area.horizontalScrollBar()->value(), 0);
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
    send(QEvent::MouseButtonRelease, QPoint(500, 400), Qt::LeftButton, Qt::NoButton);

    int moved = 0;
    // Connected after the drag, so the scrolling done by the drag is not counted.
    surface->OnTopLeftChanged = [&](QObject *) { ++moved; };
    // The bar is known to be above 0 from the check before, so this is a real scroll. It moves the
    // content and with it the surface's place in the view.
    area.verticalScrollBar()->setValue(0);
    EXPECT_GE(moved, 1);
}

TEST_F(WorkspaceTest, ArmedLineInsertionShowsAnInvertingCross)
{
    W->SetInsertion(&TqvxLineView::StaticClassInfo(), 0, 0, 0);
    // With alignment off, the cross is centred on the mouse point itself instead of a nearby grid
    // position.
    W->GridAlign = false;
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 80), W->mapToGlobal(QPointF(100, 80)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(W.get(), &move);
    const QImage img = Grab();
    // Light grey is 0xC0 in each channel, and 0xC0 XOR 0xFF gives 0x3F.
    const QRgb inverted = Rgb(0x3F, 0x3F, 0x3F);   // light grey XOR white
    // The horizontal arm covers 96 to 105, ten pixels around 100, so 95 and 106 are the first
    // untouched ones. The vertical arm likewise begins 4 pixels above the point, at 76.
    EXPECT_EQ(img.pixel(96, 80), inverted);
    EXPECT_EQ(img.pixel(105, 80), inverted);
    EXPECT_EQ(img.pixel(100, 76), inverted);
    EXPECT_EQ(img.pixel(106, 80), White);
    EXPECT_EQ(img.pixel(95, 80), White);
}

} // namespace
