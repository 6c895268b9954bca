// A drag on the designer's surface paints its steps over a picture of what stays still. What the
// screen shows after each step, and what a paint over a picture taken anew shows, must be what a
// whole paint without the picture shows: still objects drawn after a moving one lie over it,
// the grid, edge marks, captions, guides and alignment segments are where they belong, at
// zooms where bounds fall between pixels and on a surface seen in part through a scroll area.
// A change in the middle of a drag shows at the next step, and a step draws none of the still
// objects it passes.
#include "surface/test_qvxDesgnWorkspace_fixture.h"

#include "StringList.h"
#include "qvxClass_frames.h"
#include "qvxClass_views.h"
#include "surface/qvxDesgnWorkspace1.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A text object that counts how often it is drawn.
class TCountedMemo : public TqvxMemoView
{
public:
    using TqvxMemoView::TqvxMemoView;
    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override
    {
        ++Draws;
        TqvxMemoView::Draw(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    }
    int Draws = 0;
};

// Where two images differ: empty when they are the same.
std::string Difference(const QImage &A, const QImage &B)
{
    if (A == B)
        return {};
    if (A.size() != B.size())
        return "sizes differ";
    int count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            if (A.pixel(x, y) != B.pixel(x, y)) {
                if (count++ == 0)
                    first = QPoint(x, y);
            }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first.x()) + ", " +
           std::to_string(first.y()) + "): " + QString::number(A.pixel(first), 16).toStdString() + " against " +
           QString::number(B.pixel(first), 16).toStdString();
}

class DragBackdropTest : public WorkspaceTest
{
public:
    // Scenes: each builds objects on the page, selects what the drag takes and gives the
    // point to press.
    std::unique_ptr<TqvxDesignerWorkspace> MakeWorkspace() override { return std::make_unique<TDesignerWorkspace>(); }

    void Press(QPoint P) { Send(QEvent::MouseButtonPress, P, Qt::LeftButton); }
    void Release(QPoint P) { Send(QEvent::MouseButtonRelease, P, Qt::LeftButton); }

    // The part of the surface that can be seen, in its own pixels.
    QRect Seen() const { return W->visibleRegion().boundingRect(); }
    // What the window shows of the surface, as the steps left it.
    QImage Screen() const
    {
        QWidget *window = W->window();
        const QRect seen = Seen();
        return window->screen()
            ->grabWindow(window->winId(), W->mapTo(window, seen.topLeft()).x(), W->mapTo(window, seen.topLeft()).y(),
                         seen.width(), seen.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // A whole paint of the surface as it is now, without the picture.
    QImage Whole()
    {
        W->DragBackdrop = false;
        const QImage image = Grab();
        W->DragBackdrop = true;
        return image;
    }
    void ExpectAsWhole()
    {
        const QImage whole = Whole();
        EXPECT_EQ(Difference(Screen(), whole.copy(Seen())), "") << "on the screen";
        // A paint that is not a step's takes the picture anew.
        EXPECT_EQ(Difference(Grab(), whole), "") << "painted over a new picture";
    }
    // Presses at From and moves by each step in turn, the screen checked after each; with
    // Settle, once the paints a step leaves waiting (a scrolled view's) are done.
    void Drag(QPoint From, const std::vector<QPoint> &Steps, TqvxDesignMode1 Mode, bool Settle = false)
    {
        Move(From);
        Press(From);
        ASSERT_EQ(W->Mode(), Mode);
        QPoint at = From;
        for (const QPoint &step : Steps) {
            at += step;
            Move(at);
            if (Settle)
                QApplication::processEvents();
            SCOPED_TRACE(testing::Message() << "at " << at.x() << ", " << at.y());
            ExpectAsWhole();
        }
        Release(at);
        if (Settle)
            QApplication::processEvents();
        ExpectAsWhole();
    }

    // A text object filled, framed all round and with text.
    TqvxMemoView *Boxed(TqvxComponent *Parent, const QString &Name, QRectF Bounds, TColor Fill, const QString &Text)
    {
        auto *m = View(Parent, Name, Bounds.left(), Bounds.top(), Bounds.width(), Bounds.height());
        m->SetColor(Fill);
        m->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
        m->SetText(Text);
        return m;
    }

    // A moving object between a still one drawn before it and one drawn after it, all filled,
    // framed and with text, so that the moving one passes under the later one.
    QPoint Overlapping()
    {
        auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 0, 400);
        Boxed(band, QStringLiteral("Under"), QRectF(40, 40, 120, 40), 0x00FFFF, QStringLiteral("Under the moving one"));
        auto *moving = View(band, QStringLiteral("Moving"), 60, 50, 100, 31.5L);
        moving->SetColor(0xFFCC99);
        moving->SetText(QStringLiteral("Moving text"));
        auto *over = View(band, QStringLiteral("Over"), 120, 66.25L, 100, 40);
        over->SetText(QStringLiteral("Over the moving one, transparent"));
        over->Frame()->SetTyp({ftTop, ftBottom});
        over->Frame()->SetWidth(3);
        auto *filled = View(band, QStringLiteral("Filled"), 250, 40, 60, 60);
        filled->SetColor(0x99FF99);
        Select({moving});
        return Px(110, 60);
    }

    // Text objects in rows on two bands with captions, the grid, edge marks, a guide each
    // way; two of them selected.
    QPoint Rows()
    {
        W->SetShowGrid(true);
        W->SetShowEdges(true);
        W->SetShowBandCaptions(true);
        auto *first = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 20, 200);
        auto *second = Band<TqvxPageFooter>(QStringLiteral("PageFooter1"), 260, 150);
        std::vector<TqvxMemoView *> memos;
        for (int i = 0; i < 24; ++i) {
            auto *m = View(i < 18 ? static_cast<TqvxBand *>(first) : second, QStringLiteral("Memo%1").arg(i + 1), (i % 6) * 110 + 5,
                           (i % 18 / 6) * 28 + 10, 100, 20);
            m->SetText(QStringLiteral("Text %1").arg(i + 1));
            memos.push_back(m);
        }
        Page->HGuides()->Add(QStringLiteral("150"));
        Page->VGuides()->Add(QStringLiteral("333"));
        Select({memos[1], memos[20]});
        return Px(memos[1]->AbsLeft() + 50, memos[1]->AbsTop() + 10);
    }

    // Two bands with objects; the second band taken by its empty part.
    QPoint BandWithObjects()
    {
        W->SetShowBandCaptions(true);
        auto *first = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 20, 120);
        auto *second = Band<TqvxMasterData>(QStringLiteral("MasterData2"), 170, 120);
        for (int i = 0; i < 4; ++i) {
            View(first, QStringLiteral("First%1").arg(i + 1), i * 120 + 10, 20, 100, 60)
                ->SetText(QStringLiteral("First %1").arg(i + 1));
            auto *m = View(second, QStringLiteral("Second%1").arg(i + 1), i * 120 + 10, 10, 100, 30);
            m->SetText(QStringLiteral("Second %1").arg(i + 1));
            m->SetColor(0xE0E0FF);
        }
        Select({second});
        return Px(300, 270);
    }

    // One framed object, taken by its bottom-right handle, next to objects drawn after it.
    QPoint Sized()
    {
        auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 0, 400);
        auto *sized = Boxed(band, QStringLiteral("Sized"), QRectF(50, 50, 80, 30), 0xCCFFCC,
                            QStringLiteral("Sized text that wraps"));
        for (int i = 0; i < 3; ++i)
            View(band, QStringLiteral("After%1").arg(i + 1), 140 + i * 30, 60 + i * 25, 60, 20)
                ->SetText(QStringLiteral("After %1").arg(i + 1));
        Select({sized});
        return Px(130, 80);
    }

    // Two objects scaled by the scaling handle of the lower right one.
    QPoint Scaled()
    {
        auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 0, 400);
        auto *a = View(band, QStringLiteral("A"), 40, 40, 60, 30);
        a->SetText(QStringLiteral("Scaled A"));
        auto *b = View(band, QStringLiteral("B"), 100, 70, 60, 30);
        b->SetText(QStringLiteral("Scaled B"));
        b->SetColor(0xFFE0E0);
        View(band, QStringLiteral("Still"), 150, 90, 80, 40)->SetText(QStringLiteral("Still, drawn after"));
        Select({a, b});
        return Px(160, 100);
    }

    // The surface replaced by one inside a scroll area that shows part of it.
    void Rehost(QWidget *Parent)
    {
        W.reset(new TDesignerWorkspace(Parent));
        W->SetPage(Page);
        W->SetShowGrid(false);
        W->SetShowEdges(false);
        W->SetPageDimensions(756, 567, QRect(QPoint(38, 38), QPoint(38, 38)));
        W->OnModify = [this](QObject *) { ++Modified; };
        W->SelectedObjects().emplace_back(Page);
        W->show();
    }
};

// Each gesture over each scene, step by step: the screen is what a whole paint shows.
TEST_F(DragBackdropTest, StepsShowWhatAWholePaintShows)
{
    struct Case
    {
        const char *Name;
        QPoint (DragBackdropTest::*Scene)();
        Extended Scale;
        TqvxDesignMode1 Mode;
        std::vector<QPoint> Steps;
    };
    const std::vector<QPoint> across = {{15, 5}, {30, 10}, {-70, -20}, {0, 45}, {41, -37}};
    const Case cases[] = {
        {"still objects over and under a moving one", &DragBackdropTest::Overlapping, 1, TqvxDesignMode1::dmMove, across},
        {"the same at 1.5 times", &DragBackdropTest::Overlapping, 1.5L, TqvxDesignMode1::dmMove, across},
        {"the same at 2.25 times", &DragBackdropTest::Overlapping, 2.25L, TqvxDesignMode1::dmMove, across},
        {"rows with grid, captions, guides and segments", &DragBackdropTest::Rows, 1, TqvxDesignMode1::dmMove,
         {{7, 0}, {0, 28}, {-3, 9}, {40, 61}, {-44, -98}}},
        {"the same at 0.75 times", &DragBackdropTest::Rows, 0.75L, TqvxDesignMode1::dmMove,
         {{7, 0}, {0, 21}, {-3, 9}, {40, 61}}},
        {"a band with its objects", &DragBackdropTest::BandWithObjects, 1, TqvxDesignMode1::dmMove,
         {{0, 10}, {0, 25}, {0, -70}, {0, 20}}},
        {"an object sized", &DragBackdropTest::Sized, 1, TqvxDesignMode1::dmSize, {{20, 10}, {35, 30}, {-60, -10}}},
        {"two objects scaled", &DragBackdropTest::Scaled, 1.5L, TqvxDesignMode1::dmScale,
         {{20, 10}, {40, 30}, {-50, -20}}},
    };
    W->GridAlign = false;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const TqvxComponentList bands = Page->Objects();
        for (TqvxComponent *o : bands)
            delete o;
        Page->HGuides()->Clear();
        Page->VGuides()->Clear();
        Relist();
        W->SetShowGrid(false);
        W->SetShowEdges(false);
        W->SetShowBandCaptions(false);
        W->SetScale(c.Scale);
        const QPoint from = (this->*c.Scene)();
        W->repaint();
        Drag(from, c.Steps, c.Mode);
    }
}

// Seen through a scroll area: the picture covers what can be seen, and a step that scrolls
// the view takes it anew.
TEST_F(DragBackdropTest, StepsThroughAScrollAreaShowWhatAWholePaintShows)
{
    QScrollArea area;
    area.resize(300, 220);
    auto *content = new QWidget;
    content->resize(900, 700);
    area.setWidget(content);
    Rehost(content);
    W->GridAlign = false;
    W->SetShowGrid(true);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    const QPoint from = Overlapping();
    W->repaint();
    Drag(from, {{15, 5}, {30, 10}, {-70, -20}, {0, 45}, {200, 150}, {-30, 0}}, TqvxDesignMode1::dmMove, true);
    // The parent frees the surface.
    (void)W.release();
}

// Changes in the middle of a drag show at the next step, whatever the picture held.
TEST_F(DragBackdropTest, ChangesDuringADragShowAtTheNextStep)
{
    struct Case
    {
        const char *Name;
        std::function<void()> Change;
    };
    const Case cases[] = {
        {"a still object's colour, the page then updated",
         [this] {
             static_cast<TqvxView *>(Page->FindObject(QStringLiteral("Filled")))->SetColor(0x0000FF);
             W->UpdateView();
         }},
        {"a page guide added, the page then updated",
         [this] {
             Page->HGuides()->Add(QStringLiteral("90"));
             W->UpdateView();
         }},
        {"the grid shown", [this] { W->SetShowGrid(true); }},
        {"the surface's colour", [this] { W->SetColor(QColor(0xF0, 0xF0, 0xE0)); }},
        {"a still object made the last drawn",
         [this] {
             auto &objects = W->Objects();
             const auto under = std::find_if(objects.begin(), objects.end(), [](const TTracked<TqvxComponent> &o) {
                 return o->Name() == QStringLiteral("Under");
             });
             TTracked<TqvxComponent> moved = *under;
             objects.erase(under);
             objects.push_back(moved);
         }},
        {"the zoom", [this] { W->SetScale(1.25L); }},
    };
    W->GridAlign = false;
    W->SetShowGrid(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    const QPoint from = Overlapping();
    auto *moving = Page->FindObject(QStringLiteral("Moving"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        moving->SetBounds(60, 50, 100, 31.5L);
        W->repaint();
        QPoint at = from;
        Move(at);
        Press(at);
        ASSERT_EQ(W->Mode(), TqvxDesignMode1::dmMove);
        for (const QPoint &step : {QPoint(12, 4), QPoint(-12, -4)}) {
            at += step;
            Move(at);
        }
        c.Change();
        at += QPoint(20, 13);
        Move(at);
        EXPECT_EQ(Difference(Screen(), Whole()), "");
        Release(at);
    }
}

// A step draws the moving object and none of the still ones around it, though their rooms
// for handles overlap its own; without the picture it draws them all.
TEST_F(DragBackdropTest, StepsDrawOnlyTheMovingObjects)
{
    W->GridAlign = false;
    W->SetShowEdges(true);
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 0, 400);
    std::vector<TCountedMemo *> memos;
    for (int i = 0; i < 9; ++i) {
        auto *m = View<TCountedMemo>(band, QStringLiteral("Memo%1").arg(i + 1), 100 + (i % 3) * 65, 100 + (i / 3) * 9.5L,
                                     60, 9);
        m->SetText(QStringLiteral("Text %1").arg(i + 1));
        memos.push_back(m);
    }
    TCountedMemo *centre = memos[4];
    Select({centre});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    for (const bool backdrop : {true, false}) {
        SCOPED_TRACE(backdrop ? "with the picture" : "without it");
        W->DragBackdrop = backdrop;
        W->repaint();
        const QPoint from = Px(centre->AbsLeft() + 30, centre->AbsTop() + 4);
        Move(from);
        Press(from);
        ASSERT_EQ(W->Mode(), TqvxDesignMode1::dmMove);
        // The first steps there and back measure what the neighbours paint.
        Move(from + QPoint(2, 0));
        Move(from);
        for (TCountedMemo *m : memos)
            m->Draws = 0;
        Move(from + QPoint(2, 0));
        EXPECT_EQ(centre->Draws, 1);
        int neighbours = 0;
        for (TCountedMemo *m : memos)
            if (m != centre)
                neighbours += m->Draws;
        if (backdrop)
            EXPECT_EQ(neighbours, 0);
        else
            EXPECT_GT(neighbours, 0);
        Move(from);
        Release(from);
    }
    W->DragBackdrop = true;
}

} // namespace
