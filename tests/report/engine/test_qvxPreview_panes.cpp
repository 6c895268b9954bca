// The preview control's panes and the wheel: Ctrl with the wheel over the pages zooms, the
// splitter beside the outline sets the pane's width and lays the pages out again, the outline
// has its own pop-up, and the control's border and outline colour take effect.
#include "test_qvxPreview_support.h"

#include "qvxPreview.h"
#include "qvxPreviewWorkspace.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace qvxtest;

namespace {

// A shown control on Count pages of 100 x 80 mm, with an outline of two chapters, the first
// with a section.
struct PanesPreview
{
    explicit PanesPreview(int Count = 8)
    {
        for (int i = 0; i < Count; ++i)
            Pages.NewPage();
        TqvxCustomOutline *outline = Pages.Store->Outline();
        outline->AddItem(QStringLiteral("Chapter 1"), 10);
        outline->LevelDown(0);
        outline->AddItem(QStringLiteral("Section"), 20);
        outline->LevelRoot();
        outline->AddItem(QStringLiteral("Chapter 2"), 30);
        Pages.Finish();
        Preview.resize(800, 600);
        Preview.show();
        Pages.Report.SetPreview(&Preview);
        Preview.Init(&Pages.Report, Pages.Store);
    }
    ~PanesPreview() { Pages.Report.SetPreview(nullptr); }

    PreviewReport Pages;
    TqvxPreview Preview;
};

// One turn of the wheel over Target (in its middle), as the window system sends it.
void Wheel(QWidget *Target, int Delta, Qt::KeyboardModifiers Modifiers)
{
    const QPointF at(Target->width() / 2.0, Target->height() / 2.0);
    QWheelEvent event(at, Target->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Target, &event);
}

int Percent(const TqvxPreview &Preview)
{
    return int(std::nearbyint(double(Preview.Zoom()) * 100));
}

} // namespace

TEST(PreviewPanes, CtrlWheelOverThePagesZoomsAndThePlainWheelScrolls)
{
    PanesPreview shown;
    TqvxPreview &preview = shown.Preview;
    QWidget *pages = preview.Workspace()->viewport();
    ASSERT_EQ(Percent(preview), 100);
    preview.SetPageNo(3);
    // Three notches towards the user at 100 %: 70 %, the current page kept.
    for (int i = 0; i < 3; ++i)
        Wheel(pages, -120, Qt::ControlModifier);
    EXPECT_EQ(Percent(preview), 70);
    EXPECT_EQ(preview.ZoomMode(), zmDefault);
    EXPECT_EQ(preview.PageNo(), 3);
    Wheel(pages, 120, Qt::ControlModifier);
    EXPECT_EQ(Percent(preview), 80);
    // A finer wheel zooms once its turns make a whole notch.
    for (int i = 0; i < 3; ++i)
        Wheel(pages, 40, Qt::ControlModifier);
    EXPECT_EQ(Percent(preview), 90);
    Wheel(pages, 40, Qt::ControlModifier);
    EXPECT_EQ(Percent(preview), 90);
    // Never below 30 % by the wheel.
    for (int i = 0; i < 12; ++i)
        Wheel(pages, -120, Qt::ControlModifier);
    EXPECT_EQ(Percent(preview), 30);

    // Without Ctrl the wheel scrolls and leaves the zoom alone.
    preview.SetZoom(1);
    preview.SetPageNo(1);
    const int top = preview.Workspace()->VertPosition();
    Wheel(pages, -120, Qt::NoModifier);
    EXPECT_GT(preview.Workspace()->VertPosition(), top);
    EXPECT_EQ(Percent(preview), 100);
    // The thumbnails keep their own zoom.
    preview.SetThumbnailVisible(true);
    Wheel(preview.Thumbnail()->viewport(), -120, Qt::ControlModifier);
    EXPECT_EQ(Percent(preview), 100);
}

TEST(PreviewPanes, TheSplitterSetsThePanesWidthAndLaysThePagesOutAgain)
{
    PanesPreview shown;
    TqvxPreview &preview = shown.Preview;
    QWidget *splitter = preview.Splitter();
    ASSERT_NE(splitter, nullptr);
    EXPECT_FALSE(splitter->isVisible());
    preview.SetZoomMode(zmPageWidth);
    preview.SetOutlineVisible(true);
    ASSERT_TRUE(splitter->isVisible());
    // Inside the two-pixel edge: the pane at its width, the splitter, then the pages.
    EXPECT_EQ(preview.OutlineWidth(), 120);
    EXPECT_EQ(splitter->geometry(), QRect(122, 2, qvxSplitterWidth, 596));
    EXPECT_EQ(splitter->cursor().shape(), Qt::SplitHCursor);
    int layouts = 0;
    preview.OnZoomChanged = [&] { ++layouts; };
    const int bar = preview.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, preview.Workspace());
    const int pageWidth = shown.Pages.Store->GetPageSize(0).x();

    struct Step
    {
        int To;    // where the mouse goes, from where it was pressed (1 in the splitter)
        int Width; // the pane's width after the drag
    };
    const Step steps[] = {
        {60, 180},  // sixty pixels to the right
        {-300, qvxMinPaneWidth},    // far to the left: never narrower than 30
        {900, 796 - qvxSplitterWidth - qvxMinPaneWidth}, // far to the right: the pages keep 30
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.To);
        const int before = layouts;
        // The splitter follows the mouse: each point is given in its place at that moment.
        const int pressedAt = splitter->mapToGlobal(QPoint(1, 0)).x();
        const auto local = [&](int Offset) { return QPoint(pressedAt + Offset - splitter->mapToGlobal(QPoint()).x(), 100); };
        QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, local(0));
        QTest::mouseMove(splitter, local(s.To / 2));
        QTest::mouseMove(splitter, local(s.To));
        QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, local(s.To));
        EXPECT_EQ(preview.OutlineWidth(), s.Width);
        EXPECT_EQ(preview.OutlineTree()->geometry(), QRect(2, 2, s.Width, 596));
        EXPECT_EQ(splitter->x(), 2 + s.Width);
        EXPECT_EQ(preview.Workspace()->geometry(), QRect(2 + s.Width + qvxSplitterWidth, 2, 796 - s.Width - qvxSplitterWidth, 596));
        // The pages were laid out for the new width.
        EXPECT_GT(layouts, before);
        const double fitted = double(preview.Workspace()->width() - bar - 26) / pageWidth;
        EXPECT_NEAR(double(preview.Zoom()), std::max(fitted, 0.01), 1e-9);
    }
    // The thumbnails take the same pane.
    preview.SetThumbnailVisible(true);
    EXPECT_EQ(preview.Thumbnail()->width(), preview.OutlineWidth());
    EXPECT_EQ(splitter->x(), 2 + preview.OutlineWidth());
    preview.SetThumbnailVisible(false);
    EXPECT_FALSE(splitter->isVisible());
    EXPECT_EQ(preview.Workspace()->geometry(), QRect(2, 2, 796, 596));
}

TEST(PreviewPanes, TheOutlinesPopUpFoldsAndUnfoldsTheOutline)
{
    PanesPreview shown;
    TqvxPreview &preview = shown.Preview;
    preview.SetOutlineVisible(true);
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QTreeWidget *tree = preview.OutlineTree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem *chapter = tree->topLevelItem(0);
    ASSERT_TRUE(chapter->isExpanded());

    // A right click on the outline opens the outline's own pop-up.
    QMenu *popup = preview.OutlinePopup();
    ASSERT_NE(popup, nullptr);
    const QList<QAction *> items = popup->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), qvxResourceText(QStringLiteral("601")));
    EXPECT_EQ(items[1]->text(), qvxResourceText(QStringLiteral("600")));
    EXPECT_EQ(items[0]->text(), QString::fromUtf8("全部闭合"));
    EXPECT_EQ(items[1]->text(), QString::fromUtf8("全部展开"));
    EXPECT_FALSE(items[0]->icon().isNull());
    const QPoint at(10, 10);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &click);
    EXPECT_TRUE(popup->isVisible());
    popup->hide();

    // Collapse all folds the outline and hands the keys back to the pages; the report is not
    // built again.
    tree->setFocus();
    const int pageNo = preview.PageNo();
    items[0]->trigger();
    EXPECT_FALSE(chapter->isExpanded());
    EXPECT_TRUE(preview.Workspace()->hasFocus());
    EXPECT_EQ(preview.PageNo(), pageNo);
    EXPECT_EQ(shown.Pages.Store->Count(), 8);
    // Expand all unfolds it and shows its first node.
    tree->setFocus();
    tree->scrollToItem(tree->topLevelItem(1));
    items[1]->trigger();
    EXPECT_TRUE(chapter->isExpanded());
    EXPECT_TRUE(preview.Workspace()->hasFocus());
    EXPECT_EQ(tree->itemAt(tree->visualItemRect(chapter).center()), chapter);
}

TEST(PreviewPanes, TheBorderAndTheOutlineColourTakeEffect)
{
    PanesPreview shown;
    TqvxPreview &preview = shown.Preview;
    EXPECT_EQ(preview.BorderStyle(), bsSingle);
    EXPECT_EQ(preview.OutlineColor(), clWindow);
    preview.SetOutlineVisible(true);
    QCoreApplication::processEvents();

    // bsSingle: a sunken edge, dark outside and darkest inside at the top left.
    QImage shot = preview.grab().toImage();
    const QPalette palette = preview.palette();
    EXPECT_EQ(shot.pixel(0, 0), palette.color(QPalette::Dark).rgb());
    EXPECT_EQ(shot.pixel(1, 1), palette.color(QPalette::Shadow).rgb());
    EXPECT_EQ(shot.pixel(799, 599), palette.color(QPalette::Light).rgb());
    // The outline in the window colour of the palette, then in the colour given.
    const QPoint empty(40, 500);
    EXPECT_EQ(shot.pixel(empty), palette.color(QPalette::Base).rgb());
    preview.SetOutlineColor(previewYellow);
    shot = preview.grab().toImage();
    EXPECT_EQ(shot.pixel(empty), qRgb(255, 255, 0));

    // bsNone: no edge, the panes reach the control's own border.
    preview.SetBorderStyle(bsNone);
    EXPECT_EQ(preview.OutlineTree()->geometry(), QRect(0, 0, 120, 600));
    shot = preview.grab().toImage();
    EXPECT_EQ(shot.pixel(0, 0), qRgb(255, 255, 0));
    // Any other form border style counts as a single border.
    preview.SetBorderStyle(bsSizeable);
    EXPECT_EQ(preview.BorderStyle(), bsSingle);
    EXPECT_EQ(preview.OutlineTree()->geometry(), QRect(2, 2, 120, 596));
}
