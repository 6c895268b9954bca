// Mouse gestures on the offscreen design surface: press, drag steps with grid snapping and
// modifiers, release; checked through bounds, selection and the number of changes raised.
#include "surface/test_qvxDesgnWorkspace_fixture.h"

#include "qvxClass_shapes.h"
#include "surface/qvxInplaceMemo.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Plays whole mouse gestures against the surface W and compares objects, selection, armed
// insertion and the Modified counter with worked-out numbers. A hover settles the mode where a
// handle, a band edge, Alt or an armed insertion is involved; the press starts the gesture, moves
// change bounds step by step, and the release ends it and raises at most one change. Many tests
// switch GridAlign off so that pixels equal units at scale 1; the others depend on steps being cut
// to this grid step.
constexpr Extended mm = 3.77953L;

class MouseTest : public WorkspaceTest
{
protected:
    void Press(QPoint P, Qt::KeyboardModifiers Mods = Qt::NoModifier, Qt::MouseButton B = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonPress, P, B, Mods);
    }
    void Release(QPoint P, Qt::KeyboardModifiers Mods = Qt::NoModifier, Qt::MouseButton B = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, P, B, Mods);
    }
    // Hovers before pressing, as a real mouse does, because the surface picks handles and edges
    // during the hover. The distance is covered in a single move, so a limit applies to the whole
    // step at once.
    void Drag(QPoint From, QPoint To, Qt::KeyboardModifiers Mods = Qt::NoModifier)
    {
        Move(From, Mods);
        Press(From, Mods);
        Move(To, Mods);
        Release(To, Mods);
    }
    // Copies the tracked entries to plain pointers in selection order, so comparisons with an
    // expected list also check the order.
    std::vector<TqvxComponent *> Selection() const
    {
        std::vector<TqvxComponent *> s;
        for (TqvxComponent *c : W->SelectedObjects())
            s.push_back(c);
        return s;
    }
};

// With the 1 mm grid: a step under a millimetre is skipped, others are cut to whole millimetres
// and the remainder carries over to the next step; Alt turns snapping off (or on when the grid
// alignment is off).
TEST_F(MouseTest, DragStepsSnapToTheGridAndCarryTheRemainder)
{
    struct Case
    {
        const char *Name;
        bool GridAlign;
        Qt::KeyboardModifiers Mods;
        std::vector<int> Moves;          // pixels right of the press point, one move each
        std::vector<Extended> Lefts;     // the object's Left after each move
    };
    // The object starts ten steps from the origin, so positions after snapped drags are again
    // whole steps.
    const Extended l0 = 10 * mm;
    // One step is about 3.78 pixels. A move to 3 is too short, 10 holds 2.6 steps and gives 2, and
    // 12 holds 3.2 and gives 3, which works only if the remainder of the earlier move was kept.
    // Backwards, -10 and -12 give -2 and -3 in the same way.
    const Case cases[] = {
        {"snapped", true, Qt::NoModifier, {3, 10, 12}, {l0, l0 + 2 * mm, l0 + 3 * mm}},
        {"alt follows exactly", true, Qt::AltModifier, {3, 10}, {l0 + 3, l0 + 10}},
        {"alignment off", false, Qt::NoModifier, {3, 10}, {l0 + 3, l0 + 10}},
        {"alignment off, alt snaps", false, Qt::AltModifier, {3, 10}, {l0, l0 + 2 * mm}},
        {"backwards", true, Qt::NoModifier, {-10, -12}, {l0 - 2 * mm, l0 - 3 * mm}},
    };
    auto *memo = View(nullptr, QStringLiteral("Memo1"), l0, 10 * mm, 40, 20);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        memo->SetLeft(l0);
        // The memo is not selected beforehand, so the press has to pick it as well as start the
        // move.
        Select({Page});
        Modified = 0;
        W->GridAlign = c.GridAlign;
        const QPoint start(60, 50);
        // Alt over a text object before the press would arm in-place editing instead.
        Move(start);
        Press(start);
        EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmMove);
        for (size_t i = 0; i < c.Moves.size(); ++i) {
            Move(start + QPoint(c.Moves[i], 0), c.Mods);
            EXPECT_NEAR(double(memo->Left()), double(c.Lefts[i]), 1e-7) << i;
        }
        EXPECT_NEAR(double(memo->Top()), double(10 * mm), 1e-7);
        Release(start + QPoint(c.Moves.back(), 0), c.Mods);
        // Several moves make a single change, raised by the release.
        EXPECT_EQ(Modified, 1);
        EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmNone);
    }
}

TEST_F(MouseTest, ClickOnNothingMovesNothingAndRaisesNoChange)
{
    // The press does land on this memo, which spans 40 to 80. The 2 pixels that follow are cut to
    // no step at all, so the release has no movement to report.
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 40, 40, 40, 20);
    Select({memo});
    Press(QPoint(60, 50));
    Move(QPoint(62, 50));   // under a grid step
    Release(QPoint(62, 50));
    EXPECT_DOUBLE_EQ(double(memo->Left()), 40);
    EXPECT_EQ(Modified, 0);
}

TEST_F(MouseTest, ShiftTogglesSelectionAndBlocksMoving)
{
    // With snapping off a drag of 30 pixels would show in Left at once, so an unchanged Left
    // proves that Shift blocked the move.
    W->GridAlign = false;
    auto *a = View(nullptr, QStringLiteral("A"), 40, 40, 40, 20);
    auto *b = View(nullptr, QStringLiteral("B"), 140, 40, 40, 20);
    struct Case
    {
        const char *Name;
        std::vector<TqvxComponent *> Before;
        TqvxComponent *Clicked;
        std::vector<TqvxComponent *> After;
    };
    // The selection does not become empty: when the last object leaves, the page takes its place,
    // and the page drops out as soon as an object joins. A joining object goes to the end, so {a}
    // plus b reads {a, b}.
    const Case cases[] = {
        {"selected one leaves", {a, b}, a, {b}},
        {"last one leaves the page", {a}, a, {Page}},
        {"other one joins", {a}, b, {a, b}},
        {"joins a page-only selection", {Page}, b, {b}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        W->SelectedObjects().clear();
        for (TqvxComponent *s : c.Before)
            W->SelectedObjects().emplace_back(s);
        const QPoint p = c.Clicked == a ? QPoint(60, 50) : QPoint(160, 50);
        Press(p, Qt::ShiftModifier);
        Move(p + QPoint(30, 30), Qt::ShiftModifier);
        Release(p + QPoint(30, 30), Qt::ShiftModifier);
        EXPECT_EQ(Selection(), c.After);
        EXPECT_DOUBLE_EQ(double(a->Left()), 40);
        EXPECT_DOUBLE_EQ(double(b->Left()), 140);
    }
    // The counter is not reset between the cases, so this covers all of them.
    EXPECT_EQ(Modified, 0);
}

TEST_F(MouseTest, RubberBandSelection)
{
    auto *a = View(nullptr, QStringLiteral("A"), 100, 100, 40, 20);
    auto *b = View(nullptr, QStringLiteral("B"), 300, 100, 40, 20);
    auto *diag = View<TqvxLineView>(nullptr, QStringLiteral("Diag"), 200, 200, 100, 100);
    // The line now runs from corner (200, 200) to corner (300, 300), so its points have equal x
    // and y, and hit tests can differ from those on its box.
    diag->SetDiagonal(true);
    struct Case
    {
        const char *Name;
        QPoint From, To;
        Qt::KeyboardModifiers Mods;
        std::vector<TqvxComponent *> Expected;
    };
    // The corner of a is at (100, 100), so a band ending there touches it and one ending at 99
    // does not. The band from (350, 130) to (120, 90) must be normalised before it can meet a and
    // b. For the diagonal, 280..300 by 200..220 lies inside its box but off the line, while
    // 230..260 by 250..270 crosses it between 250 and 260. A band that meets nothing leaves the
    // page selected.
    const Case cases[] = {
        {"touching an edge selects", {20, 20}, {100, 100}, Qt::NoModifier, {a}},
        {"one pixel short", {20, 20}, {99, 99}, Qt::NoModifier, {Page}},
        {"drawn upwards", {350, 130}, {120, 90}, Qt::NoModifier, {a, b}},
        {"ctrl over objects draws a band", {110, 110}, {320, 110}, Qt::ControlModifier, {a, b}},
        {"box of a diagonal, line not crossed", {280, 200}, {300, 220}, Qt::NoModifier, {Page}},
        {"diagonal crossed", {230, 250}, {260, 270}, Qt::NoModifier, {diag}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Select({Page});
        Press(c.From, c.Mods);
        EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmSelectionRect);
        Move(c.To, c.Mods);
        Release(c.To, c.Mods);
        EXPECT_EQ(Selection(), c.Expected);
        EXPECT_DOUBLE_EQ(double(a->Left()), 100);
        EXPECT_DOUBLE_EQ(double(b->Left()), 300);
    }
    EXPECT_EQ(Modified, 0);
}

TEST_F(MouseTest, SizingThroughTheOppositeCornerFlipsTheHandle)
{
    W->GridAlign = false;
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 100, 100, 40, 20);
    Select({memo});
    // One pixel off the top-left corner still counts as its handle, and the hover alone sets the
    // mode and cursor.
    Move(QPoint(101, 101));
    EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmSize);
    EXPECT_EQ(W->CursorType(), ct1);
    Press(QPoint(101, 101));
    // The drag of (60, 40) takes the top-left corner from (100, 100) to (160, 140), past the fixed
    // corner at (140, 120). The bounds are turned round to start at the fixed corner with size 20
    // by 20, so neither size goes negative.
    Move(QPoint(161, 141));
    EXPECT_DOUBLE_EQ(double(memo->Left()), 140);
    EXPECT_DOUBLE_EQ(double(memo->Top()), 120);
    EXPECT_DOUBLE_EQ(double(memo->Width()), 20);
    EXPECT_DOUBLE_EQ(double(memo->Height()), 20);
    EXPECT_EQ(W->CursorType(), ct2);
    Move(QPoint(171, 146));   // continues with the bottom-right handle
    EXPECT_DOUBLE_EQ(double(memo->Width()), 30);
    EXPECT_DOUBLE_EQ(double(memo->Height()), 25);
    Release(QPoint(171, 146));
    EXPECT_EQ(Modified, 1);

    // Sizing leftwards past the page edge keeps Left at 0.
    memo->SetBounds(10, 100, 40, 20);
    // The left edge is at 10 and its middle at 110, so this point is on the left-hand handle.
    Move(QPoint(11, 111));
    EXPECT_EQ(W->CursorType(), ct6);
    Press(QPoint(11, 111));
    // The first move already asks for 10 - 11 = -1, and the second goes 30 further.
    Move(QPoint(0, 111));
    Move(QPoint(-30, 111));
    EXPECT_DOUBLE_EQ(double(memo->Left()), 0);
    Release(QPoint(-30, 111));
}

TEST_F(MouseTest, InsertionPlacesDefaultSizeOnClickAndSmallDrags)
{
    W->GridAlign = false;
    struct Case
    {
        const char *Name;
        QPoint To;
        Extended Width, Height;
    };
    // The gesture starts at (50, 50). A click or a drag of 3 units keeps the default 100 by 20; a
    // real drag gives its own size, such as 110 - 50 = 60 by 80 - 50 = 30. Dragging up and left to
    // (20, 30) gives 30 by 20 from that point.
    const Case cases[] = {
        {"click", {50, 50}, 100, 20},
        {"drag of 3 units", {53, 53}, 100, 20},
        {"real drag", {110, 80}, 60, 30},
        {"drag up and left", {20, 30}, 30, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        W->SetInsertion(&TqvxMemoView::StaticClassInfo(), 100, 20, 0);
        Inserted = 0;
        Move(QPoint(50, 50));
        // The armed insertion follows the hover before any button is down.
        EXPECT_DOUBLE_EQ(double(W->Insertion().Left), 50);
        Press(QPoint(50, 50));
        Move(c.To);
        Release(c.To);
        EXPECT_EQ(Inserted, 1);
        const TqvxInsertion &ins = W->Insertion();
        // The start is the smaller coordinate on each axis, which also fits the small drag:
        // min(50, 53) stays 50.
        EXPECT_DOUBLE_EQ(double(ins.Left), double(std::min(50, c.To.x())));
        EXPECT_DOUBLE_EQ(double(ins.Top), double(std::min(50, c.To.y())));
        EXPECT_DOUBLE_EQ(double(ins.Width), double(c.Width));
        EXPECT_DOUBLE_EQ(double(ins.Height), double(c.Height));
    }
    // A null class disarms the insertion and brings back plain selecting.
    W->SetInsertion(nullptr, 0, 0, 0);
    EXPECT_EQ(W->DesignMode(), dmSelect);
    EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmNone);
}

TEST_F(MouseTest, StraightLinesAreStoredFromTheirLeftOrTopEnd)
{
    W->GridAlign = false;
    struct Case
    {
        const char *Name;
        QPoint To;
        Extended Left, Top, Width, Height;
    };
    // The longer axis wins and the other offset is dropped. Going to (120, 105) is 80 across and 5
    // down, so the line is horizontal at Top 100, and its Left is the far end at 120. Going to
    // (205, 40) makes it vertical, with Top 40 and Height 60.
    const Case cases[] = {
        {"leftwards", {120, 105}, 120, 100, 80, 0},
        {"rightwards", {260, 95}, 200, 100, 60, 0},
        {"upwards", {205, 40}, 200, 40, 0, 60},
        {"downwards", {195, 170}, 200, 100, 0, 70},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        W->SetInsertion(&TqvxLineView::StaticClassInfo(), 0, 0, 0);
        EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmInsertLine);
        // Cursors made from a pixmap all report the same shape, so the pixmap's cache key is
        // compared to tell that this is the pencil.
        EXPECT_EQ(W->cursor().pixmap().cacheKey(), TqvxDesignerWorkspace::PencilCursor().pixmap().cacheKey());
        Move(QPoint(200, 100));
        Press(QPoint(200, 100));
        Move(c.To);
        Release(c.To);
        const TqvxInsertion &ins = W->Insertion();
        EXPECT_DOUBLE_EQ(double(ins.Left), double(c.Left));
        EXPECT_DOUBLE_EQ(double(ins.Top), double(c.Top));
        EXPECT_DOUBLE_EQ(double(ins.Width), double(c.Width));
        EXPECT_DOUBLE_EQ(double(ins.Height), double(c.Height));
        // The line tool stays armed.
        EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmInsertLine);
    }
}

TEST_F(MouseTest, InheritedViewStaysInsideItsBand)
{
    W->GridAlign = false;
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 60);
    W->AdjustBands(true);
    auto *memo = View<TInheritedMemo>(band, QStringLiteral("Memo1"), 40, 0, 40, 20);
    memo->MarkInherited();
    // Band positions are read after AdjustBands, since it may have moved the band.
    const int y = int(band->Top()) + 10;
    // The memo is at Top 0, so going up 20 would leave the band. The vertical part is refused
    // while the 10 sideways still count.
    Drag(QPoint(60, y), QPoint(70, y - 20));
    EXPECT_DOUBLE_EQ(double(memo->Top()), 0);
    EXPECT_DOUBLE_EQ(double(memo->Left()), 50);
    Drag(QPoint(70, y), QPoint(70, y + 30));
    EXPECT_DOUBLE_EQ(double(memo->Top()), 30);
    // 30 + 40 would put the memo beyond the band's height of 60. The step is dropped rather than
    // cut short: Top stays 30 and does not go on to 40, where the memo would just fit.
    Drag(QPoint(70, y + 30), QPoint(70, y + 70));
    EXPECT_DOUBLE_EQ(double(memo->Top()), 30);
    EXPECT_EQ(memo->Parent(), band);
}

TEST_F(MouseTest, PressOnTheCaptionStripSelectsTheBand)
{
    W->SetShowBandCaptions(true);
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 60);
    W->AdjustBands(true);
    // The caption strip lies above the band's Top and is BandHeader high, so half of it upwards
    // hits its middle.
    const QPoint p(300, int(band->Top() - W->BandHeader() / 2));
    Press(p);
    Release(p);
    EXPECT_EQ(Selection(), std::vector<TqvxComponent *>{band});
}

TEST_F(MouseTest, ViewsMovedIntoAnotherBandAreAttachedToItOnRelease)
{
    W->GridAlign = false;
    auto *a = Band<TqvxMasterData>(QStringLiteral("A"), 0, 60);
    auto *b = Band<TqvxDetailData>(QStringLiteral("B"), 100, 60);
    W->AdjustBands(true);
    auto *memo = View(a, QStringLiteral("Memo1"), 40, 10, 40, 20);
    const int y = int(a->Top()) + 15;
    // The mouse moves in whole pixels, so the distance between the bands is rounded, and the
    // expected position uses this rounded distance.
    const int dy = int(std::nearbyintl(b->Top() - a->Top()));
    // Top is relative to the parent and changes meaning when the memo is attached to another band;
    // AbsTop can be compared across the move.
    const Extended absTop = memo->AbsTop();
    Drag(QPoint(60, y), QPoint(60, y + dy));
    EXPECT_EQ(memo->Parent(), b);
    EXPECT_NEAR(double(memo->AbsTop()), double(absTop + dy), 1e-6);
    // The move and the new parent together count as one change.
    EXPECT_EQ(Modified, 1);
}

TEST_F(MouseTest, BandEdgeDragStretchesTheBandButNotBelowItsObjects)
{
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 60);
    W->AdjustBands(true);
    View(band, QStringLiteral("Memo1"), 40, 10, 40, 30);
    // The bottom edge is rounded to the nearest pixel, where the hover must find it before the
    // press.
    const int edge = int(std::nearbyintl(band->Top() + band->Height()));
    Move(QPoint(300, edge));
    EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmSizeBand);
    EXPECT_EQ(W->cursor().shape(), Qt::SizeVerCursor);
    Press(QPoint(300, edge));
    Move(QPoint(300, edge + 10));   // 2 mm and a remainder
    EXPECT_NEAR(double(band->Height()), double(60 + 2 * mm), 1e-7);
    // This asks for a height near 0, but the band stops at the bottom of its memo, 10 + 30 = 40.
    Move(QPoint(300, edge - 60));
    EXPECT_NEAR(double(band->Height()), 40, 1e-7);   // its object's bottom
    Release(QPoint(300, edge - 60));
    EXPECT_EQ(Modified, 1);
}

TEST_F(MouseTest, ScalingHandleScalesTheSelection)
{
    W->GridAlign = false;
    auto *a = View(nullptr, QStringLiteral("A"), 0, 0, 50, 50);
    auto *b = View(nullptr, QStringLiteral("B"), 50, 50, 50, 50);
    Select({a, b});
    // The two objects together span 0 to 100 both ways, so this is the outer corner of the
    // selection, where the hover offers scaling.
    Move(QPoint(100, 100));
    EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmScale);
    TqvxRect reported;
    W->OnNotifyPosition = [&](const TqvxRect &r) { reported = r; };
    Press(QPoint(100, 100));
    // The box grows from 100 by 100 to 200 by 150, factors 2 and 1.5. Positions scale as well as
    // sizes: b moves from (50, 50) to (100, 75).
    Move(QPoint(200, 150));
    EXPECT_DOUBLE_EQ(double(a->Width()), 100);
    EXPECT_DOUBLE_EQ(double(a->Height()), 75);
    EXPECT_DOUBLE_EQ(double(b->Left()), 100);
    EXPECT_DOUBLE_EQ(double(b->Top()), 75);
    EXPECT_DOUBLE_EQ(double(reported.Left), 200);
    EXPECT_DOUBLE_EQ(double(reported.Top), 150);
    // During scaling Right and Bottom of the report carry the two factors, not a size.
    EXPECT_DOUBLE_EQ(double(reported.Right), 2);
    EXPECT_DOUBLE_EQ(double(reported.Bottom), 1.5);
    Release(QPoint(200, 150));
    EXPECT_EQ(Modified, 1);
}

TEST_F(MouseTest, AltHoverOverTextAndReleaseOpensTheEditor)
{
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 100, 100, 80, 20);
    memo->SetText(QStringLiteral("Hello"));
    // Alt has to be down in this hover, as the mode is chosen here; the editor opens after the
    // press and release.
    Move(QPoint(120, 110), Qt::AltModifier);
    EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmInplaceEdit);
    EXPECT_EQ(W->cursor().shape(), Qt::IBeamCursor);
    Press(QPoint(120, 110), Qt::AltModifier);
    Release(QPoint(120, 110), Qt::AltModifier);
    EXPECT_TRUE(W->InplaceMemo()->isVisible());
    EXPECT_EQ(W->InplaceMemo()->EditedObject(), memo);
    EXPECT_EQ(Selection(), std::vector<TqvxComponent *>{memo});
    // The next press on the surface ends the edit.
    Press(QPoint(400, 300));
    Release(QPoint(400, 300));
    EXPECT_FALSE(W->InplaceMemo()->isVisible());
    // The editor was opened and closed without typing, so there is nothing to undo.
    EXPECT_EQ(Modified, 0);
}

TEST_F(MouseTest, DoubleClickEditsOnceAndItsReleaseIsSwallowed)
{
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 100, 100, 80, 20);
    int edits = 0;
    W->OnEdit = [&](QObject *) { ++edits; };
    const QPoint p(120, 110);
    Press(p);
    Release(p);
    // Qt sends the double click in place of the second press, so one more release follows. It must
    // not count as the end of a drag or open the editor again.
    Send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::NoModifier);
    Release(p);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(Selection(), std::vector<TqvxComponent *>{memo});
    EXPECT_FALSE(W->IsMouseDown());
    EXPECT_EQ(Modified, 0);
}


// A double click opens the object's editor as a modal dialog, which Esc closes. The release of
// the double click goes to the editor while it is open, or reaches the surface after it has
// closed: either way the next click is a click of its own, so moving the mouse afterwards with no
// button held neither drags an object nor draws a rubber band, and nothing becomes an undo point.
TEST_F(MouseTest, AfterAnEditorOpenedByDoubleClickTheNextClickEndsAtItsRelease)
{
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 100, 100, 80, 20);
    auto *other = View(nullptr, QStringLiteral("Memo2"), 300, 100, 80, 20);
    int edits = 0;
    W->OnEdit = [&](QObject *) {
        ++edits;
        QDialog editor(W.get());
        // exec blocks until the dialog closes, so Escape is queued beforehand and is delivered
        // inside the dialog's own event loop. With the dialog as context, the timer cannot fire
        // after it is gone.
        QTimer::singleShot(0, &editor, [&editor] { QTest::keyClick(&editor, Qt::Key_Escape); });
        editor.exec();
    };
    struct Case
    {
        const char *Name;
        bool ReleaseReachesSurface;
        QPoint Click;
        std::vector<TqvxComponent *> Selected;
    };
    const Case cases[] = {
        {"another object, release in the editor", false, QPoint(320, 110), {other}},
        {"another object, release after the editor", true, QPoint(320, 110), {other}},
        {"an empty spot, release in the editor", false, QPoint(250, 300), {Page}},
        {"an empty spot, release after the editor", true, QPoint(250, 300), {Page}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Select({Page});
        const int editsBefore = edits;
        const QPoint p(120, 110);
        Press(p);
        Release(p);
        // The held button is set by hand so that the double click arrives with the left button
        // down. If the release goes to the dialog, the surface gets no event for it and just the
        // button state is cleared below.
        FButtons |= Qt::LeftButton;
        Send(QEvent::MouseButtonDblClick, p, Qt::LeftButton);
        if (c.ReleaseReachesSurface)
            Release(p);
        else
            FButtons &= ~Qt::LeftButton;
        EXPECT_EQ(edits, editsBefore + 1);

        Press(c.Click);
        Release(c.Click);
        EXPECT_FALSE(W->IsMouseDown());
        // Over both objects and beyond, with no button held, then a click somewhere else.
        Move(c.Click + QPoint(-250, 40));
        Move(QPoint(420, 140));
        Move(QPoint(500, 350));
        EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmNone);
        EXPECT_EQ(Selection(), c.Selected);
        Press(QPoint(600, 400));
        Release(QPoint(600, 400));
        EXPECT_EQ(Selection(), std::vector<TqvxComponent *>{Page});
        EXPECT_DOUBLE_EQ(double(memo->Left()), 100);
        EXPECT_DOUBLE_EQ(double(memo->Top()), 100);
        EXPECT_DOUBLE_EQ(double(other->Left()), 300);
        EXPECT_DOUBLE_EQ(double(other->Top()), 100);
    }
    EXPECT_EQ(Modified, 0);
}
TEST_F(MouseTest, VerticalBandTakesItsViewsAlongAndMovesOnlySideways)
{
    W->GridAlign = false;
    auto *band = Band<TqvxMasterData>(QStringLiteral("V"), 0, 200);
    band->SetVertical(true);
    band->SetLeft(100);
    band->SetWidth(60);
    Relist();
    // The memo has no band as parent; it goes along because its 110 to 150 lies within the band's
    // 100 to 160.
    auto *inside = View(nullptr, QStringLiteral("Inside"), 110, 50, 40, 20);
    auto *outside = View(nullptr, QStringLiteral("Outside"), 300, 50, 40, 20);
    // The point is inside the band but below the memo, which ends at 70, so the press takes the
    // band itself.
    Press(QPoint(130, 150));
    // The drag is (20, 20), but the band and its memo take the 20 sideways and drop the 20
    // downwards.
    Move(QPoint(150, 170));
    EXPECT_DOUBLE_EQ(double(band->Left()), 120);
    EXPECT_DOUBLE_EQ(double(band->Top()), 0);
    EXPECT_DOUBLE_EQ(double(inside->Left()), 130);
    EXPECT_DOUBLE_EQ(double(inside->Top()), 50);
    EXPECT_DOUBLE_EQ(double(outside->Left()), 300);
    Release(QPoint(150, 170));
}

TEST_F(MouseTest, AltDragMovesABandWithoutItsObjects)
{
    W->FreeBandsPlacement = true;   // grid alignment on: Alt also follows the mouse exactly
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 60);
    auto *memo = View(band, QStringLiteral("Memo1"), 40, 10, 40, 20);
    W->AdjustBands(true);
    const QPoint p(300, 150);   // on the band, away from its object
    Press(p, Qt::AltModifier);
    // The press itself already hands the band's objects to the page, before any movement, so the
    // moves that follow cannot carry them along.
    EXPECT_EQ(memo->Parent(), Page);
    Move(p + QPoint(0, 200), Qt::AltModifier);
    Release(p + QPoint(0, 200), Qt::AltModifier);
    // The full 200 pixels count. Snapping would have cut them to 52 steps, about 196.5.
    EXPECT_DOUBLE_EQ(double(band->Top()), 300);
    EXPECT_EQ(memo->Parent(), Page);
    // 100 + 10, the place the memo had on the page before its band left.
    EXPECT_DOUBLE_EQ(double(memo->AbsTop()), 110);
    EXPECT_EQ(Modified, 1);
}

TEST_F(MouseTest, ArmedInsertionParksOffThePageAndLandsOnTheGrid)
{
    struct Case
    {
        const char *Name;
        const TClassInfo *Class;
        TqvxGridType Grid;
        Extended ParkX, ParkY;
    };
    // An object waits 1000 steps off the page and a line one step off it. On the character grid a
    // line waits half a cell off, 9.6 / 2 and 17 / 2, so whole steps from there bring it to the
    // middle of cells.
    const Case cases[] = {
        {"object", &TqvxMemoView::StaticClassInfo(), gt1cm, -1000 * mm, -1000 * mm},
        {"line", &TqvxLineView::StaticClassInfo(), gt1cm, -mm, -mm},
        {"line on character grid", &TqvxLineView::StaticClassInfo(), gtChar, -4.8L, -8.5L},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        W->SetGridType(c.Grid);
        if (c.Grid == gtChar) {
            W->GridX = 9.6L;
            W->GridY = 17;
        } else {
            W->GridX = W->GridY = mm;
        }
        W->SetInsertion(c.Class, 100, 20, 0);
        EXPECT_NEAR(double(W->Insertion().Left), double(c.ParkX), 1e-9);
        EXPECT_NEAR(double(W->Insertion().Top), double(c.ParkY), 1e-9);
        Move(QPoint(50, 50));
        // Whole grid steps from the parking place.
        const Extended stepsX = (W->Insertion().Left - c.ParkX) / W->GridX;
        EXPECT_NEAR(double(stepsX), std::nearbyint(double(stepsX)), 1e-9);
        // On the character grid, for example, the line can stand at -4.8 + 5 * 9.6 = 43.2 or one
        // cell further at 52.8, both within a step of the mouse.
        EXPECT_LE(std::fabs(double(W->Insertion().Left - 50)), double(W->GridX));
        // Leaving the surface parks the insertion again, so that it does not stay behind on the
        // page.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(W.get(), &leave);
        EXPECT_NEAR(double(W->Insertion().Left), double(c.ParkX), 1e-9);
        W->SetInsertion(nullptr, 0, 0, 0);
    }
}

TEST_F(MouseTest, DragReportsTheSelectionAndHoverOverNothingTheMousePoint)
{
    W->GridAlign = false;
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 40, 40, 40, 20);
    std::vector<TqvxRect> reports;
    W->OnNotifyPosition = [&](const TqvxRect &r) { reports.push_back(r); };
    Move(QPoint(300, 200));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_DOUBLE_EQ(double(reports[0].Left), 300);
    Press(QPoint(50, 50));
    Move(QPoint(60, 55));
    // The press alone reported nothing; the second report comes from the move.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_DOUBLE_EQ(double(reports[1].Left), 50);
    EXPECT_DOUBLE_EQ(double(reports[1].Top), 45);
    // Right holds the object's width of 40, not its right edge, which would be 90.
    EXPECT_DOUBLE_EQ(double(reports[1].Right), 40);
    Release(QPoint(60, 55));
    // The release reports once more.
    ASSERT_EQ(reports.size(), 3u);
    Move(QPoint(300, 200));   // something selected, button up: no report
    EXPECT_EQ(reports.size(), 3u);
    Q_UNUSED(memo);
}

TEST_F(MouseTest, RightPressPopsTheMenuAndEndsTheGesture)
{
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 40, 40, 40, 20);
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    W->PopupMenu = &menu;
    Press(QPoint(50, 50), Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(menu.isVisible());
    // An open menu takes the mouse, so the release may not reach the surface. The gesture
    // therefore has to be over already when the menu shows.
    EXPECT_FALSE(W->IsMouseDown());
    EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmNone);
    EXPECT_EQ(Selection(), std::vector<TqvxComponent *>{memo});
    menu.hide();
    // A release that does arrive late must find nothing to finish.
    Release(QPoint(50, 50), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(Modified, 0);
}

TEST_F(MouseTest, PaperMarginsForwardTheMouseToTheSurface)
{
    W->GridAlign = false;
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 0, 0, 40, 20);
    QWidget *paper = W->MarginsPanel();
    // Adding this offset turns a point on the surface into the same point on the paper.
    const QPoint offset = W->pos() - paper->pos();   // the margins
    Select({memo});
    // As in Qt's own events, a move names no button and lists the held ones, and a release no
    // longer lists the button let go.
    auto send = [&](QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(t, QPointF(p), paper->mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(paper, &e);
    };
    // Press on the object through the paper, drag it into the left margin: Left clamps nowhere
    // for a move, so it goes negative by the distance dragged.
    send(QEvent::MouseButtonPress, offset + QPoint(20, 10), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, offset + QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, offset + QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(double(memo->Left()), -10);
    EXPECT_EQ(Modified, 1);
}

// Without a context menu a right-button gesture is a gesture like any other: it ends at its
// release, with one change, and the next press counts.
TEST_F(MouseTest, RightButtonGestureWithoutMenuEndsAtItsRelease)
{
    W->GridAlign = false;
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 40, 40, 40, 20);
    Press(QPoint(50, 50), Qt::NoModifier, Qt::RightButton);
    Move(QPoint(60, 50));
    Release(QPoint(60, 50), Qt::NoModifier, Qt::RightButton);
    EXPECT_FALSE(W->IsMouseDown());
    EXPECT_DOUBLE_EQ(double(memo->Left()), 50);
    EXPECT_EQ(Modified, 1);
    // A left drag straight afterwards shows that no state is left from the right button: Left goes
    // from 50 to 60 and the counter rises by one more.
    Drag(QPoint(60, 50), QPoint(70, 50));
    EXPECT_DOUBLE_EQ(double(memo->Left()), 60);
    EXPECT_EQ(Modified, 2);
}

TEST_F(MouseTest, AltKeepsAnArmedInsertionOverTextObjects)
{
    View(nullptr, QStringLiteral("Memo1"), 40, 40, 80, 20);
    W->SetInsertion(&TqvxMemoView::StaticClassInfo(), 100, 20, 0);
    // The point lies over the memo, where Alt would choose in-place editing if no insertion were
    // armed.
    Move(QPoint(53, 47), Qt::AltModifier);
    EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmInsertObject);
    EXPECT_NEAR(double(W->Insertion().Left), 53, 1e-9);   // Alt: no snapping
    EXPECT_NEAR(double(W->Insertion().Top), 47, 1e-9);
}

TEST_F(MouseTest, ReleaseRoundsBoundsToEightDecimals)
{
    W->GridAlign = false;
    W->SetScale(3);
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 40, 40, 40, 20);
    // At scale 3 the press is at (50, 50) in page units, and 10 pixels make 3.333... units. Left
    // becomes 43.33333333, compared exactly because the rounding itself is under test.
    Drag(QPoint(150, 150), QPoint(160, 151));
    EXPECT_EQ(double(memo->Left()), double(RoundFloat8(40 + 10.0L / 3)));
    EXPECT_EQ(double(memo->Top()), double(RoundFloat8(40 + 1.0L / 3)));
    EXPECT_EQ(Modified, 1);
}

// A container object that takes presses itself, and records what the surface hands it.
class TContainerMemo : public TqvxMemoView
{
public:
    explicit TContainerMemo(TComponent *AOwner) : TqvxMemoView(AOwner) { SetqvComponentStyle({csContainer}); }
    // The answer decides who owns the gesture: true sends the moves and the release here too,
    // false leaves the press to the surface.
    bool ContainerMouseDown(QObject *, int X, int Y) override
    {
        Log << QStringLiteral("down %1,%2").arg(X).arg(Y);
        return TakesPress;
    }
    void ContainerMouseMove(QObject *, int X, int Y) override { Log << QStringLiteral("move %1,%2").arg(X).arg(Y); }
    void ContainerMouseUp(QObject *, int X, int Y) override { Log << QStringLiteral("up %1,%2").arg(X).arg(Y); }
    TqvxComponentList ContainerObjects() const override { return Inner; }
    QStringList Log;
    bool TakesPress = true;
    // Offered to the surface for hits and rubber bands; a test fills it by hand.
    TqvxComponentList Inner;
};

TEST_F(MouseTest, ContainersTakeTheirGesturesOrOfferTheirObjects)
{
    W->GridAlign = false;
    auto *box = View<TContainerMemo>(nullptr, QStringLiteral("Box"), 100, 100, 200, 100);
    Press(QPoint(150, 150));
    EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmContainer);
    Move(QPoint(160, 150));
    Release(QPoint(160, 150));
    // The coordinates are those of the surface, not relative to the box at (100, 100).
    EXPECT_EQ(box->Log, QStringList({QStringLiteral("down 150,150"), QStringLiteral("move 160,150"),
                                     QStringLiteral("up 160,150")}));
    EXPECT_DOUBLE_EQ(double(box->Left()), 100);   // the container moved nothing itself
    // A gesture the container took counts as a change even though its bounds stayed the same.
    EXPECT_EQ(Modified, 1);

    // Declining the press: the hit object of its container is selected instead.
    // Its objects are its own business: not listed by the surface.
    auto *inner = View(nullptr, QStringLiteral("Inner"), 120, 120, 30, 30);
    // The new object was added last, so dropping the last entry unlists it; the check below makes
    // sure that the box is last again.
    W->Objects().pop_back();
    ASSERT_EQ(W->Objects().back().Get(), box);
    box->Inner = {inner};
    box->TakesPress = false;
    box->Log.clear();
    Press(QPoint(130, 130));
    Release(QPoint(130, 130));
    EXPECT_EQ(Selection(), std::vector<TqvxComponent *>{inner});

    // A rubber band over the container takes its objects, not the container.
    Select({Page});
    // The press is outside the box, and the band from 90 to 400 by 90 to 300 covers both the box
    // and its inner object.
    Press(QPoint(90, 90), Qt::ControlModifier);
    Move(QPoint(400, 300), Qt::ControlModifier);
    Release(QPoint(400, 300), Qt::ControlModifier);
    EXPECT_EQ(Selection(), std::vector<TqvxComponent *>{inner});
}

} // namespace
