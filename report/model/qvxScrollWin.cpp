#include "qvxScrollWin.h"

#include "ControlTables.h"
#include "QtGuard.h"

#include <QPainter>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

namespace {

// The platform's button-face system colour, the control's default.
constexpr TColor scrollWinBtnFace = TColor(0xFF00000F);

} // namespace

TqvxScrollWin::TqvxScrollWin(QWidget *AOwner) : QAbstractScrollArea(AOwner), FColor(scrollWinBtnFace)
{
    setFocusPolicy(Qt::StrongFocus);
    // The painting fills everything; no background is erased first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Scrolling runs the owner's OnHScrollChange/OnVScrollChange, which may raise.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            Guarded("TqvxScrollWin horizontal bar", [this](int Action) { ScrollAction(Qt::Horizontal, Action); }));
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            Guarded("TqvxScrollWin vertical bar", [this](int Action) { ScrollAction(Qt::Vertical, Action); }));
    UpdateBar(Qt::Horizontal);
    UpdateBar(Qt::Vertical);
}

void TqvxScrollWin::SetColor(TColor Value)
{
    FColor = Value;
    viewport()->update();
}

void TqvxScrollWin::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), ColorToQColor(FColor, palette()));
}

QScrollBar *TqvxScrollWin::BarOf(Qt::Orientation Orientation) const
{
    return Orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
}

void TqvxScrollWin::SetPosition(Qt::Orientation Orientation, int Value)
{
    Axis &axis = AxisOf(Orientation);
    Value = std::max(std::min(Value, axis.Range - axis.Page), 0);
    if (Value == axis.Position)
        return;
    axis.Position = Value;
    UpdateBar(Orientation);
    if (Orientation == Qt::Horizontal)
        OnHScrollChange();
    else
        OnVScrollChange();
}

void TqvxScrollWin::SetRange(Qt::Orientation Orientation, int Value)
{
    AxisOf(Orientation).Range = Value;
    UpdateBar(Orientation);
}

void TqvxScrollWin::SetPage(Qt::Orientation Orientation, int Value)
{
    AxisOf(Orientation).Page = Value;
    UpdateBar(Orientation);
}

void TqvxScrollWin::UpdateBar(Qt::Orientation Orientation)
{
    const Axis &axis = AxisOf(Orientation);
    QScrollBar *bar = BarOf(Orientation);
    // A range below the page shows no thumb; Qt counts the bar's maximum without the page.
    FUpdatingBars = true;
    bar->setRange(0, axis.Range < axis.Page ? 0 : axis.Range - axis.Page);
    bar->setPageStep(std::max(axis.Page, 1));
    bar->setSingleStep(std::max(SmallChange, 1));
    bar->setValue(axis.Position);
    FUpdatingBars = false;
}

void TqvxScrollWin::ScrollAction(Qt::Orientation Orientation, int Action)
{
    if (FUpdatingBars)
        return;
    const Axis &axis = AxisOf(Orientation);
    QScrollBar *bar = BarOf(Orientation);
    int target = axis.Position;
    switch (Action) {
    case QAbstractSlider::SliderSingleStepAdd: target += SmallChange; break;
    case QAbstractSlider::SliderSingleStepSub: target -= SmallChange; break;
    case QAbstractSlider::SliderPageStepAdd: target += LargeChange; break;
    case QAbstractSlider::SliderPageStepSub: target -= LargeChange; break;
    case QAbstractSlider::SliderToMinimum: target = 0; break;
    case QAbstractSlider::SliderToMaximum: target = axis.Range; break;
    case QAbstractSlider::SliderMove: target = bar->sliderPosition(); break;
    default: return;
    }
    // A handler that raised has been told to the user; the position it was told of stays.
    GuardedCall("TqvxScrollWin::ScrollAction", [&] { SetPosition(Orientation, target); });
    // The bar applies the slider position after this signal: it must show ours, not its own step.
    bar->setSliderPosition(axis.Position);
}
