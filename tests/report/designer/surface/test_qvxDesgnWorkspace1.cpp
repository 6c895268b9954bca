// The designer's surface: its tools, page guides moved and dropped off the edge, magnets and
// alignment segments, the pending move after a paste, and the drop-field list; checked through
// bounds, scale, selection, the changes raised and the pixels of grab().
#include "surface/test_qvxDesgnWorkspace_fixture.h"

#include "StringList.h"
#include "qvxClass_datasets.h"
#include "surface/qvxDesgnWorkspace1.h"
#include "surface/qvxInplaceMemo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

constexpr Extended mm = 3.77953L;
const QRgb GuideRgb = qRgb(0x00, 0xCC, 0xFF);

class SurfaceToolsTest : public WorkspaceTest
{
protected:
    std::unique_ptr<TqvxDesignerWorkspace> MakeWorkspace() override { return std::make_unique<TDesignerWorkspace>(); }
    TDesignerWorkspace *D() const { return static_cast<TDesignerWorkspace *>(W.get()); }

    void Press(QPoint P, Qt::MouseButton B = Qt::LeftButton) { Send(QEvent::MouseButtonPress, P, B); }
    void Release(QPoint P, Qt::MouseButton B = Qt::LeftButton) { Send(QEvent::MouseButtonRelease, P, B); }
    void Click(QPoint P, Qt::MouseButton B = Qt::LeftButton)
    {
        Move(P);
        Press(P, B);
        Release(P, B);
    }
    void Drag(QPoint From, QPoint To)
    {
        Move(From);
        Press(From);
        Move(To);
        Release(To);
    }
    TqvxComponent *Selected() const
    {
        return W->SelectedObjects().size() == 1 ? W->SelectedObjects().front().Get() : nullptr;
    }
};

// The zoom tool: a left click zooms in by a whole step from 1 on, a quarter below; a right
// click zooms out by a step from 2 on, a quarter above 0.4, and not below that.
TEST_F(SurfaceToolsTest, ZoomToolClicksStepTheScale)
{
    struct Case
    {
        Qt::MouseButton Button;
        Extended From, To;
    };
    const Case cases[] = {{Qt::LeftButton, 0.5L, 0.75L}, {Qt::LeftButton, 1, 2},    {Qt::LeftButton, 2, 3},
                          {Qt::RightButton, 2, 1},       {Qt::RightButton, 0.75L, 0.5L}, {Qt::RightButton, 0.4L, 0.4L},
                          {Qt::RightButton, 3, 2}};
    D()->SetTool(dtZoom);
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.From));
        W->SetScale(c.From);
        Click(QPoint(20, 20), c.Button);
        EXPECT_EQ(W->Scale(), c.To);
        EXPECT_EQ(Modified, 0);
    }
}

// A rubber band drawn with the zoom tool fills the visible area.
TEST_F(SurfaceToolsTest, ZoomToolFitsTheRubberBand)
{
    D()->SetTool(dtZoom);
    Extended asked = 0;
    D()->OnScaleChange = [&](Extended V) {
        asked = V;
        W->SetScale(V);
    };
    // Without a scroll box around it the surface's own width is the visible width.
    const int width = W->width(), quarter = width / 4;
    Drag(QPoint(10, 10), QPoint(10 + quarter, 10 + 10));
    EXPECT_NEAR(double(asked), double(Extended(width) / quarter), 1e-9);
}

// The hand tool scrolls and never touches the selection.
TEST_F(SurfaceToolsTest, HandToolLeavesTheSelection)
{
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 20, 100);
    auto *memo = View(band, QStringLiteral("Memo1"), 10, 10, 50, 20);
    D()->SetTool(dtHand);
    Click(Px(20, 35));
    EXPECT_EQ(Selected(), Page);
    Select({memo});
    Drag(Px(200, 35), Px(20, 35));
    EXPECT_EQ(Selected(), memo);
    EXPECT_EQ(memo->Left(), 10);
    EXPECT_EQ(Modified, 0);
}

// The text tool: a click on a text object edits it in place, a drag of 3 pixels is a click, a
// larger rubber band becomes a new text object on the grid.
TEST_F(SurfaceToolsTest, TextToolEditsOrCreatesTextObjects)
{
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 20, 200);
    auto *memo = View(band, QStringLiteral("Memo1"), 10, 10, 60, 20);
    D()->SetTool(dtText);
    Drag(Px(20, 35), Px(23, 38));
    EXPECT_EQ(Inserted, 0);
    EXPECT_EQ(Selected(), memo);
    EXPECT_TRUE(W->InplaceMemo()->isVisible());
    EXPECT_EQ(W->InplaceObject(), memo);
    W->InplaceMemo()->EditDone();

    W->GridAlign = true;
    W->GridX = W->GridY = 10;
    Drag(QPoint(104, 125), QPoint(167, 158));
    EXPECT_EQ(Inserted, 1);
    const TqvxInsertion &ins = W->Insertion();
    EXPECT_EQ(ins.ComponentClass, &TqvxMemoView::StaticClassInfo());
    EXPECT_EQ(ins.Left, 100);
    EXPECT_EQ(ins.Top, 120);
    EXPECT_EQ(ins.Width, 60);
    EXPECT_EQ(ins.Height, 30);
}

// The format painter copies the first selected text object's look onto the clicked one; not
// onto an object that may not be modified.
TEST_F(SurfaceToolsTest, FormatPainterCopiesTheLookOnce)
{
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 20, 200);
    auto *sample = View(band, QStringLiteral("Sample"), 10, 10, 60, 20);
    auto *target = View(band, QStringLiteral("Target"), 100, 10, 60, 20);
    auto *locked = View(band, QStringLiteral("Locked"), 200, 10, 60, 20);
    locked->SetRestrictions({rfDontModify});
    sample->SetColor(0x00FF00);
    sample->SetHAlign(haRight);
    sample->Font()->SetName(QStringLiteral("Courier New"));
    D()->SetTool(dtFormat);
    Select({sample});
    Click(Px(120, 35));
    EXPECT_EQ(target->Color(), TColor(0x00FF00));
    EXPECT_EQ(target->HAlign(), haRight);
    EXPECT_EQ(target->Font()->Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(Modified, 1);
    Click(Px(220, 35));
    EXPECT_NE(locked->Color(), TColor(0x00FF00));
    EXPECT_EQ(locked->HAlign(), haLeft);
    EXPECT_EQ(Modified, 1);
    EXPECT_EQ(Selected(), sample);
}

// A vertical guide dragged to 2 page units goes when released; one dragged to 3 stays. The
// drag of a horizontal guide moves it by whole grid steps.
TEST_F(SurfaceToolsTest, GuidesMoveAndGoAtTheEdge)
{
    struct Case
    {
        const char *Name;
        bool Vertical;
        int To;
        QStringList After;
    };
    const Case cases[] = {
        {"vertical to 2 goes", true, 2, {}},
        {"vertical to 3 stays", true, 3, {QStringLiteral("3")}},
        {"horizontal to 57 stays", false, 57, {QStringLiteral("57")}},
        {"horizontal past the bottom goes", false, 560, {}},
    };
    W->GridAlign = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Page->VGuides()->Clear();
        Page->HGuides()->Clear();
        (c.Vertical ? Page->VGuides() : Page->HGuides())->Add(QStringLiteral("100"));
        Modified = 0;
        const QPoint from = c.Vertical ? QPoint(100, 300) : QPoint(300, 100);
        const QPoint to = c.Vertical ? QPoint(c.To, 300) : QPoint(300, c.To);
        Move(from);
        EXPECT_EQ(W->Mode(), TqvxDesignMode1::dmMoveGuide);
        Press(from);
        Move(to);
        Release(to);
        QStringList after;
        TStrings *list = c.Vertical ? Page->VGuides() : Page->HGuides();
        for (int i = 0; i < list->Count(); ++i)
            after << list->Strings(i);
        EXPECT_EQ(after, c.After);
        EXPECT_EQ(Modified, 1);
        EXPECT_EQ(Selected(), Page);
    }
}

// Lines of a hand-edited template that are not numbers are no guides: they are not drawn, not
// caught by the mouse, and the numbers beside them still work.
TEST_F(SurfaceToolsTest, GuideLinesThatAreNotNumbersAreSkipped)
{
    for (const char *text : {"abc", "", "1e400", "12,5"})
        Page->VGuides()->Add(QLatin1String(text));
    const auto positions = TDesignerWorkspace::GuidePositions(Page->VGuides());
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].first, 3);
    EXPECT_EQ(positions[0].second, 12.5L);
    W->repaint();
    const QImage image = Grab();
    // 12.5 pixels round to the even 12.
    EXPECT_EQ(image.pixel(12, 300) & 0xFFFFFF, GuideRgb & 0xFFFFFF);
    Move(QPoint(13, 300));
    EXPECT_EQ(D()->MovedGuide(), 3);
}

// Guides on and a 1 mm grid: a text object moved so that its top meets another's top shows the
// segment between them; near a horizontal guide its top is pulled onto the guide.
TEST_F(SurfaceToolsTest, MovesShowAlignmentSegmentsAndSnapToGuides)
{
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 0, 400);
    auto *fixed = View(band, QStringLiteral("Fixed"), 20 * mm, 20 * mm, 20 * mm, 10 * mm);
    auto *moved = View(band, QStringLiteral("Moved"), 80 * mm, 30 * mm, 20 * mm, 10 * mm);
    W->GridX = W->GridY = mm;
    W->GridAlign = true;
    Select({moved});
    const QPoint from = Px(90 * mm, 35 * mm);
    Move(from);
    Press(from);
    Move(Px(90 * mm, 25 * mm));
    EXPECT_NEAR(double(moved->Top()), double(20 * mm), 1e-6);
    ASSERT_GT(D()->VirtualGuides().Count(), 0);
    const QImage image = Grab();
    const QPoint between = Px(60 * mm, 20 * mm);
    EXPECT_EQ(image.pixel(between) & 0xFFFFFF, GuideRgb & 0xFFFFFF);
    Release(Px(90 * mm, 25 * mm));
    EXPECT_EQ(D()->VirtualGuides().Count(), 0);
    EXPECT_EQ(Modified, 1);

    // A guide 4 units below the top reached by the next step (50 mm, 188.98) pulls the top
    // onto itself.
    Page->HGuides()->Add(QStringLiteral("193"));
    Move(Px(90 * mm, 25 * mm));
    Press(Px(90 * mm, 25 * mm));
    Move(Px(90 * mm, 55 * mm));
    Release(Px(90 * mm, 55 * mm));
    EXPECT_NEAR(double(moved->Top()), 193, 1e-6);
    EXPECT_EQ(fixed->Top(), 20 * mm);
}

// The surface repaints a drag step only where the selection and the alignment segments were
// and are: what it leaves on the screen is what a whole new paint shows, step after step, with
// the grid, the edge marks, the texts and segments across the page.
TEST_F(SurfaceToolsTest, DragStepsLeaveTheScreenAsAWholePaintWouldShowIt)
{
    W->SetShowGrid(true);
    W->SetShowEdges(true);
    W->GridAlign = false;
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 0, 500);
    std::vector<TqvxMemoView *> memos;
    for (int i = 0; i < 24; ++i) {
        auto *m = View(band, QStringLiteral("Memo%1").arg(i + 1), (i % 6) * 110 + 5, (i / 6) * 28 + 10, 100, 20);
        m->SetText(QStringLiteral("Text %1").arg(i + 1));
        memos.push_back(m);
    }
    Page->HGuides()->Add(QStringLiteral("150"));
    Select({memos[1], memos[16]});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    const auto screen = [&] { return W->screen()->grabWindow(W->winId()).toImage().convertToFormat(QImage::Format_RGB32); };
    QPoint at = Px(memos[1]->Left() + 50, memos[1]->Top() + 10);
    Move(at);
    Press(at);
    ASSERT_EQ(W->Mode(), TqvxDesignMode1::dmMove);
    // Sideways, onto the next row's tops (segments), near the guide (magnet) and back.
    const QPoint steps[] = {{7, 0}, {0, 28}, {-3, 9}, {40, 61}, {-44, -98}};
    bool segments = false;
    for (const QPoint &step : steps) {
        at += step;
        Move(at);
        segments = segments || D()->VirtualGuides().Count() > 0;
        SCOPED_TRACE(at.x());
        SCOPED_TRACE(at.y());
        EXPECT_EQ(screen(), Grab());
    }
    EXPECT_TRUE(segments);
    Release(at);
    EXPECT_EQ(screen(), Grab());
}

// A text object that is not clipped draws its text past its bounds: a drag step wipes that text
// where it was and draws it where it goes, to whichever side the alignment or the turn takes
// it: the screen shows what a whole paint shows.
TEST_F(SurfaceToolsTest, DragStepsRepaintTextReachingPastItsObject)
{
    W->GridAlign = false;
    struct Case
    {
        const char *Name;
        TqvxHAlign HAlign;
        TqvxVAlign VAlign;
        int Rotation;
        QString Text;
    };
    const QString wide = QStringLiteral("A line of text far wider than its object");
    const QString tall = QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix");
    const Case cases[] = {
        {"right of a left-aligned object", haLeft, vaTop, 0, wide},
        {"left of a right-aligned object", haRight, vaTop, 0, wide},
        {"above and below a centred object", haLeft, vaCenter, 0, tall},
        {"below a top-aligned object", haCenter, vaTop, 0, tall},
        {"around a turned object", haLeft, vaTop, 90, wide},
    };
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 0, 520);
    // Objects elsewhere on the page: a step repaints pieces of the page, not all of it.
    for (int i = 0; i < 30; ++i)
        View(band, QStringLiteral("Other%1").arg(i + 1), (i % 6) * 110 + 5, (i / 6) * 100 + 300, 100, 20)
            ->SetText(QStringLiteral("Other %1").arg(i + 1));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    const auto screen = [&] { return W->screen()->grabWindow(W->winId()).toImage().convertToFormat(QImage::Format_RGB32); };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto *memo = View(band, QStringLiteral("Unclipped%1").arg(++n), 250, 120, 40, 18);
        memo->SetClipped(false);
        memo->SetWordWrap(false);
        memo->SetHAlign(c.HAlign);
        memo->SetVAlign(c.VAlign);
        memo->SetRotation(c.Rotation);
        memo->SetText(c.Text);
        auto *far = View(band, QStringLiteral("Far%1").arg(n), 600, 480, 40, 18);
        Select({memo, far});
        W->repaint();
        QPoint at = Px(memo->Left() + 20, memo->Top() + 9);
        Move(at);
        Press(at);
        ASSERT_EQ(W->Mode(), TqvxDesignMode1::dmMove);
        for (const QPoint &step : {QPoint(9, 0), QPoint(0, 11), QPoint(-23, -7), QPoint(31, 40)}) {
            at += step;
            Move(at);
            SCOPED_TRACE(at.x());
            SCOPED_TRACE(at.y());
            EXPECT_EQ(screen(), Grab());
        }
        Release(at);
        EXPECT_EQ(screen(), Grab());
        Select({});
        delete memo;
        delete far;
        Relist();
        W->repaint();
    }
}

// After a paste the objects follow the mouse until a click; Esc deletes them instead.
TEST_F(SurfaceToolsTest, PastedObjectsFollowTheMouseAndEscRemovesThem)
{
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 0, 400);
    auto *pasted = View(band, QStringLiteral("Pasted"), 10, 10, 40, 20);
    Select({pasted});
    D()->SimulateMove();
    EXPECT_TRUE(D()->SimulatingMove());
    W->GridAlign = false;
    Move(QPoint(10 + 20 + 30, 10 + 20 + 5));
    EXPECT_EQ(pasted->Left(), 40);
    Click(QPoint(60, 35));
    EXPECT_FALSE(D()->SimulatingMove());
    EXPECT_EQ(Modified, 1);

    Modified = 0;
    auto *again = View(band, QStringLiteral("Again"), 100, 10, 40, 20);
    Select({again});
    D()->SimulateMove();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(W.get(), &esc);
    EXPECT_EQ(band->Objects().size(), 1);
    EXPECT_EQ(Selected(), Page);
    EXPECT_GE(Modified, 1);
}

// A text object on a data band with fields shows the drop-field button; pressing it lists the
// fields with the current one chosen, and a choice binds the object in one change.
TEST_F(SurfaceToolsTest, DropFieldListBindsTheTextObject)
{
    auto *data = NewComponent<TqvxUserDataSet>(Report.get());
    data->SetName(QStringLiteral("Customers"));
    TStringList fields;
    fields.Add(QStringLiteral("Name"));
    fields.Add(QStringLiteral("City"));
    data->SetFields(&fields);
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 0, 100);
    band->SetDataSet(data);
    auto *memo = View(band, QStringLiteral("Memo1"), 10, 10, 100, 20);
    memo->SetDataSet(data);
    memo->SetDataField(QStringLiteral("City"));
    D()->DropFields = true;
    Move(Px(50, 20));
    EXPECT_EQ(D()->DropFieldMemo(), memo);
    Press(Px(105, 12));
    ASSERT_TRUE(D()->DropFieldListVisible());
    QListWidget *list = D()->DropFieldList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("City"));
    emit list->itemClicked(list->item(0));
    EXPECT_EQ(memo->DataField(), QStringLiteral("Name"));
    EXPECT_EQ(Modified, 1);
    QApplication::processEvents();
}

// A page of columns shows a light grey line at every column's start but the first, at the
// zoom; a page of one column shows none.
TEST_F(SurfaceToolsTest, ColumnLinesStandAtTheColumnStarts)
{
    const QRgb grey = qRgb(0xC0, 0xC0, 0xC0) & 0xFFFFFF;
    Page->SetColumns(2);
    Page->ColumnPositions()->Clear();
    for (const char *text : {"0", "50", "95"})
        Page->ColumnPositions()->Add(QLatin1String(text));
    for (const Extended scale : {1.0L, 2.0L}) {
        SCOPED_TRACE(double(scale));
        W->SetScale(scale);
        W->repaint();
        const QImage image = Grab();
        for (const Extended at : {50.0L, 95.0L}) {
            const int x = int(std::nearbyint(at * mm * scale));
            EXPECT_EQ(image.pixel(x, 100) & 0xFFFFFF, grey) << double(at);
            EXPECT_EQ(image.pixel(x, image.height() - 10) & 0xFFFFFF, grey) << double(at);
            EXPECT_NE(image.pixel(x + 3, 100) & 0xFFFFFF, grey) << double(at);
        }
    }
    W->SetScale(1);
    Page->SetColumns(1);
    Page->ColumnPositions()->Clear();
    Page->ColumnPositions()->Add(QStringLiteral("50"));
    W->repaint();
    EXPECT_NE(Grab().pixel(int(std::nearbyint(50 * mm)), 100) & 0xFFFFFF, grey);
}

} // namespace
