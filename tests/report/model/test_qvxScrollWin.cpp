// The scrolling control of the preview workspace: positions are clamped to range minus page,
// scroll bar actions move by the control's own steps, and the hooks run only on a change.
#include "qvxScrollWin.h"

#include "Exceptions.h"
#include "ScriptedDialogs.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class ScrollWinTestControl : public TqvxScrollWin
{
public:
    int HChanges = 0;
    int VChanges = 0;
    bool RaiseOnChange = false;

protected:
    void OnHScrollChange() override { Changed(HChanges); }
    void OnVScrollChange() override { Changed(VChanges); }

private:
    void Changed(int &Count)
    {
        ++Count;
        if (RaiseOnChange)
            throw EInvalidOperation(QStringLiteral("handler failed at %1").arg(Count));
    }
};

} // namespace

TEST(ScrollWinTest, PositionsAreClampedToRangeMinusPage)
{
    ScrollWinTestControl win;
    EXPECT_EQ(win.SmallChange, 1);
    EXPECT_EQ(win.LargeChange, 10);
    EXPECT_EQ(win.HorzPage(), 0);
    win.SetVertRange(100);
    win.SetVertPage(30);
    const struct { int Set, Expected, Changes; } cases[] = {
        {50, 50, 1}, {50, 50, 1},   // unchanged: no hook
        {90, 70, 2}, {-5, 0, 3},
        {0, 0, 3},
    };
    for (const auto &c : cases) {
        win.SetVertPosition(c.Set);
        EXPECT_EQ(win.VertPosition(), c.Expected) << c.Set;
        EXPECT_EQ(win.VChanges, c.Changes) << c.Set;
        EXPECT_EQ(win.verticalScrollBar()->value(), c.Expected) << c.Set;
    }
    EXPECT_EQ(win.HChanges, 0);

    // A range below the page leaves nothing to scroll; the position is not clamped by it.
    win.SetHorzRange(200);
    win.SetHorzPosition(150);
    win.SetHorzPage(300);
    EXPECT_EQ(win.HorzPosition(), 150);
    EXPECT_EQ(win.horizontalScrollBar()->maximum(), 0);
    win.SetHorzPosition(120);
    EXPECT_EQ(win.HorzPosition(), 0);
    EXPECT_EQ(win.HChanges, 2);
}

TEST(ScrollWinTest, ScrollBarActionsUseTheControlsSteps)
{
    ScrollWinTestControl win;
    win.SetHorzRange(1000);
    win.SetHorzPage(100);
    win.SmallChange = 3;
    win.LargeChange = 40;
    QScrollBar *bar = win.horizontalScrollBar();
    const struct { QAbstractSlider::SliderAction Action; int Expected; } cases[] = {
        {QAbstractSlider::SliderSingleStepAdd, 3},
        {QAbstractSlider::SliderPageStepAdd, 43},
        {QAbstractSlider::SliderSingleStepSub, 40},
        {QAbstractSlider::SliderPageStepSub, 0},
        {QAbstractSlider::SliderToMaximum, 900},
        {QAbstractSlider::SliderPageStepAdd, 900},
        {QAbstractSlider::SliderToMinimum, 0},
    };
    for (const auto &c : cases) {
        bar->triggerAction(c.Action);
        EXPECT_EQ(win.HorzPosition(), c.Expected) << c.Action;
        EXPECT_EQ(bar->value(), c.Expected) << c.Action;
    }
    // Dragging the thumb goes to the tracked position.
    bar->setSliderPosition(321);
    EXPECT_EQ(win.HorzPosition(), 321);
    EXPECT_EQ(win.HChanges, 7);
}

// A scroll hook that raises while the user works a scroll bar is told to the user; the position
// it was told of stays, the bar shows it, and the next action works as before.
TEST(ScrollWinTest, RaisingHookIsReportedAtTheScrollBar)
{
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        SCOPED_TRACE(orientation);
        ScrollWinTestControl win;
        const bool horizontal = orientation == Qt::Horizontal;
        QScrollBar *bar = horizontal ? win.horizontalScrollBar() : win.verticalScrollBar();
        if (horizontal) {
            win.SetHorzRange(100);
            win.SetHorzPage(10);
        } else {
            win.SetVertRange(100);
            win.SetVertPage(10);
        }
        win.SmallChange = 5;
        win.RaiseOnChange = true;
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrOk).Message(mrOk);
        EXPECT_NO_THROW(bar->triggerAction(QAbstractSlider::SliderSingleStepAdd));
        EXPECT_NO_THROW(bar->triggerAction(QAbstractSlider::SliderSingleStepAdd));
        EXPECT_EQ(horizontal ? win.HorzPosition() : win.VertPosition(), 10);
        EXPECT_EQ(bar->value(), 10);
        ASSERT_EQ(dialogs.Calls().size(), 2);
        EXPECT_EQ(dialogs.Calls().at(1).Message.Text, QStringLiteral("handler failed at 2"));
        EXPECT_EQ(dialogs.Calls().at(1).Message.Type, mtError);
    }
}
