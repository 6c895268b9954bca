// The designer window's measuring units, grid, zoom, status bar and rulers: lengths shown in
// centimetres, inches, pixels or characters, the grid of the surface kept in step with the
// unit, the zoom box and Ctrl+wheel, the coordinates and the description of the selection in
// the status bar, and the two rulers that follow the surface and give page guides.
#include "window/qvxDesgn.h"

#include "ControlTables.h"
#include "QtGuard.h"
#include "SysUtils.h"
#include "controls/qvxCtrls.h"
#include "controls/qvxDesgnCtrls_ruler.h"
#include "controls/qvxDesgnCtrls_scrollbox.h"
#include "inspector/qvxInsp.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "code/qvxSynMemo.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Turns surface pixels into the unit the user chose and keeps the grid, rulers, zoom box and
// status bar in step with it. SetUnits and SetScale are the central setters: both end up in
// UpdateRulers, which hands unit and scale to the rulers and has ScrollBoxResize line them up with
// the surface. The surface reports back through callbacks set in CreateZoomAndStatus, and
// HandleNotifyPosition turns its pixel rectangles into the texts that the coordinates panel
// paints. These two constants are the character cell in pixels, used for the grid and for the
// conversion alike.
constexpr Extended CharWidth = 9.6L;
constexpr Extended CharHeight = 17;
// Images of the coordinates panel: the position and the size.
constexpr int PositionImage = 62;
constexpr int SizeImage = 63;

// Rounds by the current floating-point mode, which by default takes halves to the even neighbour:
// 62.5 gives 62 and 63.5 gives 64.
Extended Nearest(Extended V) { return std::nearbyint(V); }

// Calls a handler for the events a widget gets, in place of subclassing a platform control.
class TEventHook : public QObject
{
public:
    // The hook is a child of its target and is deleted with it, so callers create it without
    // keeping the pointer.
    TEventHook(QObject *Target, std::function<bool(QEvent *)> Handler) : QObject(Target), FHandler(std::move(Handler))
    {
        Target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        bool used = false;
        GuardedCall("TqvxDesignerForm", [&] { used = FHandler(Event); });
        // True stops the event here; false lets the widget handle it as usual. It stays false
        // unless the handler returned true.
        return used;
    }

private:
    std::function<bool(QEvent *)> FHandler;
};

// Panel 1 of the status bar: the position and the size, each after its picture, or the
// scaling percentages.
class TCoordPanel : public QWidget
{
public:
    explicit TCoordPanel(TqvxDesignerForm *ADesigner, QWidget *AParent) : QWidget(AParent), FDesigner(ADesigner)
    {
        setObjectName(QStringLiteral("CoordPanel"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter canvas(this);
        canvas.fillRect(rect(), palette().window());
        const TqvxImageList &images = GlobalResources().MainButtonImages();
        const int top = (height() - 16) / 2 + 1;
        // drawText takes the baseline, not the top of the text, hence the added ascent.
        const int text = (height() - fontMetrics().height()) / 2 + fontMetrics().ascent() + 1;
        canvas.setPen(palette().windowText().color());
        if (!FDesigner->Coord(1).isEmpty()) {
            canvas.drawImage(2, top - 1, images.Image(PositionImage));
            canvas.drawText(20, text, FDesigner->Coord(1));
        }
        if (!FDesigner->Coord(2).isEmpty()) {
            canvas.drawImage(110, top - 1, images.Image(SizeImage));
            canvas.drawText(130, text, FDesigner->Coord(2));
        }
        // Shares its place with the size above. The code that fills the texts clears all three
        // first and then sets at most one of the second and third, so they do not overlap.
        if (!FDesigner->Coord(3).isEmpty())
            canvas.drawText(110, text, FDesigner->Coord(3));
    }

private:
    TqvxDesignerForm *FDesigner;
};

TqvxRulerUnits RulerUnits(TqvxDesignerUnits Units)
{
    switch (Units) {
    case duCM: return ruCM;
    case duInches: return ruInches;
    case duPixels: return ruPixels;
    case duChars: return ruChars;
    }
    // Reached only by a value outside the four cases, which is then measured in pixels.
    return ruPixels;
}

QString UnitName(TqvxDesignerUnits Units)
{
    // Indexed by the enum value without a range check, so the order must follow TqvxDesignerUnits,
    // and a new unit needs a key here.
    static const char *const keys[] = {"dsCm", "dsInch", "dsPix", "dsChars"};
    return GlobalResources().Get(QString::fromLatin1(keys[Units]));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation

void TqvxDesignerForm::CreateRulers(QWidget *Panel)
{
    auto *grid = new QGridLayout(Panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    FTopRuler = new TqvxRuler(false, Panel);
    FLeftRuler = new TqvxRuler(true, Panel);
    // The top ruler spans both columns, so it starts above the left ruler and not above the scroll
    // box. ScrollBoxResize makes up for this by measuring from each ruler's own position.
    grid->addWidget(FTopRuler, 0, 0, 1, 2);
    grid->addWidget(FLeftRuler, 1, 0);
    grid->addWidget(FScrollBox, 1, 1);
    for (TqvxRuler *ruler : {FTopRuler, FLeftRuler}) {
        // A drag is accepted only over an existing, visible surface. Rulers report global points,
        // which are mapped to the surface before it sees them.
        ruler->OnDragOver = [this](TqvxRuler *Ruler, const QPoint &Global) {
            return FWorkspace && FWorkspace->isVisible() &&
                   FWorkspace->RulerDragOver(Ruler->Vertical(), FWorkspace->mapFromGlobal(Global));
        };
        ruler->OnDragDrop = [this](TqvxRuler *Ruler, const QPoint &Global) {
            FWorkspace->RulerDragDrop(Ruler->Vertical(), FWorkspace->mapFromGlobal(Global));
        };
        ruler->OnEndDrag = [this](TqvxRuler *) {
            if (FWorkspace)
                FWorkspace->RulerEndDrag();
        };
    }
    new TEventHook(FScrollBox, [this](QEvent *Event) {
        if (Event->type() == QEvent::Resize)
            ScrollBoxResize();
        // The resize is only watched; the scroll box must still get it to lay itself out.
        return false;
    });
    // Wheel events of a scroll area arrive at its viewport, so the hook sits there and not on the
    // scroll box.
    new TEventHook(FScrollBox->viewport(), [this](QEvent *Event) {
        if (Event->type() != QEvent::Wheel)
            return false;
        auto *wheel = static_cast<QWheelEvent *>(Event);
        const int delta = wheel->angleDelta().y();
        // A purely horizontal turn has no vertical delta and is left to the scroll area.
        if (delta == 0)
            return false;
        // Ctrl with no page open has nothing to zoom and falls through to plain scrolling.
        if ((wheel->modifiers() & Qt::ControlModifier) && Page()) {
            WheelZoom(delta);
            return true;
        }
        // Without Ctrl a message scrolls 16 pixels, whatever the platform's wheel settings.
        QScrollBar *bar = FScrollBox->verticalScrollBar();
        // Only the sign of the delta counts; a positive one scrolls up. The bar keeps the value
        // within its own range, so no check is needed at the ends.
        bar->setValue(bar->value() + (delta > 0 ? -16 : 16));
        return true;
    });
}

void TqvxDesignerForm::CreateZoomAndStatus()
{
    TqvxResources &res = GlobalResources();
    FWorkspace->OnNotifyPosition = [this](const TqvxRect &ARect) { HandleNotifyPosition(ARect); };
    FWorkspace->OnTopLeftChanged = [this](QObject *) { ScrollBoxResize(); };
    FWorkspace->OnScaleChange = [this](Extended Value) { SetScale(Value); };
    FWorkspace->OnReloadPages = [this](int Index) { ReloadPages(Index); };
    FWorkspace->DropFields = DropFields;

    // The grid buttons and the zoom box close the standard toolbar.
    const auto addToggle = [&](const char *Name, int HintKey, int Image, bool Down, void (TqvxDesignerForm::*Setter)(bool)) {
        QAction *action = FStandardTB->addAction(res.ResourceByNumber(HintKey));
        KeepTextKey(action, HintKey);
        action->setObjectName(QString::fromLatin1(Name));
        action->setCheckable(true);
        action->setChecked(Down);
        const QImage image = res.MainButtonImages().Image(Image);
        if (!image.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(image)));
        // The triggered signal comes from the user's action and not from setChecked, so
        // SetShowGrid and SetGridAlign can update their button without being called again.
        QObject::connect(action, &QAction::triggered, this, [this, Setter](bool Checked) {
            GuardedCall("TqvxDesignerForm grid", [&] { (this->*Setter)(Checked); });
        });
    };
    addToggle("ShowGridB", 2367, 50, FWorkspace->ShowGrid(), &TqvxDesignerForm::SetShowGrid);
    addToggle("AlignToGridB", 2368, 58, FWorkspace->GridAlign, &TqvxDesignerForm::SetGridAlign);
    auto *scale = new TqvxComboBox(FStandardTB);
    FScaleCB = scale;
    scale->setObjectName(QStringLiteral("ScaleCB"));
    scale->setToolTip(res.ResourceByNumber(2370));
    KeepHintKey(scale, 2370);
    scale->setEditable(true);
    // Typed zooms must not become list entries; the list stays the eight items added below.
    scale->setInsertPolicy(QComboBox::NoInsert);
    // The order matters: six percentages take indexes 0 to 5, and ScaleCBApply knows page width as
    // item 6 and whole page as item 7. A percentage added before them shifts both.
    scale->addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                     QStringLiteral("150%"), QStringLiteral("200%"), res.Get(QStringLiteral("zmPageWidth")),
                     res.Get(QStringLiteral("zmWholePage"))});
    scale->setEditText(QStringLiteral("100%"));
    scale->setMinimumWidth(52);
    scale->setMaximumWidth(72);
    // The toolbar wraps the box in an action of its own, which gets the same name as the box.
    FStandardTB->addWidget(scale)->setObjectName(QStringLiteral("ScaleCB"));
    // A choice from the list comes through activated, typed text through returnPressed below.
    // Neither is sent when code sets the edit text, so SetScale can write to the box freely.
    QObject::connect(scale, &QComboBox::activated, this, [this] { GuardedCall("ScaleCB", [this] { ScaleCBApply(); }); });
    QObject::connect(scale->lineEdit(), &QLineEdit::returnPressed, this,
                     [this] { GuardedCall("ScaleCB", [this] { ScaleCBApply(); }); });

    // The view menu's switches.
    if (QAction *rulers = Action(QStringLiteral("ShowRulersCmd")))
        QObject::connect(rulers, &QAction::triggered, this,
                         [this](bool Checked) { GuardedCall("ShowRulersCmd", [&] { SetShowRulers(Checked); }); });
    if (QAction *guides = Action(QStringLiteral("ShowGuidesCmd")))
        QObject::connect(guides, &QAction::triggered, this,
                         [this](bool Checked) { GuardedCall("ShowGuidesCmd", [&] { SetShowGuides(Checked); }); });

    // Three panels: the unit, the coordinates, the description of the selection.
    QStatusBar *bar = statusBar();
    const bool highDpi = logicalDpiX() > 96;
    FUnitsPanel = new QLabel(bar);
    FUnitsPanel->setObjectName(QStringLiteral("UnitsPanel"));
    FUnitsPanel->setFixedWidth(highDpi ? 100 : 75);
    FCoordPanel = new TCoordPanel(this, bar);
    FCoordPanel->setFixedWidth(highDpi ? 280 : 230);
    FDescriptionPanel = new QLabel(bar);
    FDescriptionPanel->setObjectName(QStringLiteral("DescriptionPanel"));
    FDescriptionPanel->setMinimumWidth(50);
    bar->addWidget(FUnitsPanel);
    bar->addWidget(FCoordPanel);
    bar->addWidget(FDescriptionPanel, 1);
    if (highDpi)
        bar->setFixedHeight(24);
    ShowUnitName();
    // The first press of a double click arrives as a press and the second as the double click
    // itself. The press therefore sets the flag that StatusBarDblClick reads.
    new TEventHook(FUnitsPanel, [this](QEvent *Event) {
        if (Event->type() == QEvent::MouseButtonPress)
            FUnitsDblClicked = true;
        else if (Event->type() == QEvent::MouseButtonDblClick)
            StatusBarDblClick();
        return false;
    });
    // A press on either of the other panels withdraws the flag, so it holds only while the units
    // panel was the last one pressed.
    for (QWidget *other : {FCoordPanel, static_cast<QWidget *>(FDescriptionPanel)})
        new TEventHook(other, [this](QEvent *Event) {
            if (Event->type() == QEvent::MouseButtonPress)
                FUnitsDblClicked = false;
            return false;
        });
}

// ---------------------------------------------------------------------------------------------
// Units and grid

void TqvxDesignerForm::SetUnits(TqvxDesignerUnits Value)
{
    // Set first, because the unit name, the rulers and the position texts all read FUnits.
    FUnits = Value;
    // FOldUnits keeps the last unit that was not characters.
    if (Value != duChars)
        FOldUnits = Value;
    ShowUnitName();
    switch (Value) {
    // GridSize1 counts in centimetres: a step of 0.1 gives 0.1 * 96 / 2.54, about 3.78 pixels, and
    // is left unrounded.
    case duCM:
        // The exact millimetre, as the bands of stored templates were stacked with: the rounded
        // length would move every band of a template a little each time it is opened.
        FWorkspace->GridX = FWorkspace->GridY = GridSize1 * 96 / 2.54L;
        FWorkspace->SetGridType(gt1cm);
        break;
    case duInches:
        // GridSize2 counts in inches at 96 pixels each, so 0.1 gives 9.6 pixels.
        FWorkspace->GridX = FWorkspace->GridY = GridSize2 * 96;
        FWorkspace->SetGridType(gt1in);
        break;
    case duPixels:
        FWorkspace->GridX = FWorkspace->GridY = GridSize3;
        FWorkspace->SetGridType(gt1pt);
        break;
    case duChars:
        // The only unit whose grid step differs across and down, since a character cell is taller
        // than it is wide.
        FWorkspace->GridX = CharWidth;
        FWorkspace->GridY = CharHeight;
        FWorkspace->SetGridType(gtChar);
        break;
    }
    UpdateRulers();
    // The inspector shows lengths in the new unit; the page alone is a selection too, whose
    // paper and margins are lengths.
    ShowSelectionAgain();
}

void TqvxDesignerForm::ShowSelectionAgain()
{
    // Tracked entries may have lost their object; when none is left there is nothing to show
    // again.
    if (std::any_of(SelectedObjects().begin(), SelectedObjects().end(), [](const TTracked<TqvxComponent> &c) { return bool(c); }))
        HandleSelectionChanged(this);
}

void TqvxDesignerForm::ShowUnitName()
{
    if (FUnitsPanel)
        FUnitsPanel->setText(UnitName(FUnits));
}

// Tells whether keys belong to the surface of a dialog or data page. They do unless the focus is
// in a line edit inside the inspector, where the user is typing a property value. With no focused
// widget at all the answer is still true.
bool TqvxDesignerForm::SurfaceTakesWindowKeys() const
{
    TqvxPage *page = Page();
    if (!page || !(page->IsDialogPage() || dynamic_cast<TqvxDataPage *>(page)))
        return false;
    const QWidget *focus = QApplication::focusWidget();
    return !(focus && FInspector && FInspector->isAncestorOf(focus) && qobject_cast<const QLineEdit *>(focus));
}

void TqvxDesignerForm::StatusBarDblClick()
{
    // The flag is used up by each double click, so the next one needs a fresh press on the units
    // panel.
    const bool onUnits = FUnitsDblClicked;
    FUnitsDblClicked = false;
    if (!onUnits || !Page())
        return;
    const TqvxGridType grid = FWorkspace->GridType();
    // Dialog and character grids keep their unit; a double click does not change it.
    if (grid == gtDialog || grid == gtChar)
        return;
    // The round is centimetres, inches, pixels and back to centimetres. Characters are not part of
    // it.
    const TqvxDesignerUnits next = FUnits == duCM ? duInches : FUnits == duInches ? duPixels : duCM;
    SetUnits(next);
    FOldUnits = next;
}

bool TqvxDesignerForm::ShowGrid() const { return FWorkspace->ShowGrid(); }

void TqvxDesignerForm::SetShowGrid(bool Value)
{
    if (QAction *button = FormatButton("ShowGridB"))
        button->setChecked(Value);
    FWorkspace->SetShowGrid(Value);
}

bool TqvxDesignerForm::GridAlign() const { return FWorkspace->GridAlign; }

void TqvxDesignerForm::SetGridAlign(bool Value)
{
    if (QAction *button = FormatButton("AlignToGridB"))
        button->setChecked(Value);
    FWorkspace->GridAlign = Value;
}

void TqvxDesignerForm::SetShowRulers(bool Value)
{
    FShowRulers = Value;
    // Hidden rulers are still kept up to date, because UpdateRulers and ScrollBoxResize test only
    // that they exist. They are right as soon as they are shown.
    FTopRuler->setVisible(Value);
    FLeftRuler->setVisible(Value);
    if (QAction *action = Action(QStringLiteral("ShowRulersCmd")))
        action->setChecked(Value);
}

bool TqvxDesignerForm::ShowGuides() const { return FWorkspace->ShowGuides(); }

void TqvxDesignerForm::SetShowGuides(bool Value)
{
    FWorkspace->SetShowGuides(Value);
    if (QAction *action = Action(QStringLiteral("ShowGuidesCmd")))
        action->setChecked(Value);
}

void TqvxDesignerForm::SetWorkspaceColor(TColor Value)
{
    FWorkspaceColor = Value;
    // A dialog page keeps its own colour.
    if (!Page() || !Page()->IsDialogPage())
        FWorkspace->SetColor(ColorToQColor(Value));
}

void TqvxDesignerForm::SetToolsColor(TColor Value)
{
    FToolsColor = Value;
    // A dock may be missing or still without its widget, and is then skipped. Only the palette's
    // base colour changes; the other roles stay as they were.
    for (QDockWidget *dock : {FInspectorDock, FDataTree, FReportTree})
        if (dock && dock->widget()) {
            QPalette p = dock->widget()->palette();
            p.setColor(QPalette::Base, ColorToQColor(Value, p));
            dock->widget()->setPalette(p);
        }
}

// ---------------------------------------------------------------------------------------------
// Zoom

void TqvxDesignerForm::SetScale(Extended Value)
{
    // A scale that is not a number or not positive is no zoom; nothing changes.
    if (!(Value >= 0) || !std::isfinite(double(Value)))
        return;
    // Zero passes the test above and is taken as 100%. Negative values return there, and so does a
    // NaN, because every comparison with it is false.
    if (Value == 0)
        Value = 1;
    // The cap is 2000%.
    if (Value > 20)
        Value = 20;
    FScale = Value;
    // The box shows whole percents: a scale of 1.256 reads 126%.
    if (FScaleCB)
        FScaleCB->setEditText(QString::number(qint64(Nearest(Value * 100))) + QLatin1Char('%'));
    // Only a report page's surface is scaled. On other pages FScale and the box change while the
    // surface keeps its own scale.
    if (dynamic_cast<TqvxReportPage *>(Page())) {
        FWorkspace->SetScale(Value);
        FitPageToSurface();
    }
    UpdateRulers();
}

// Reads the zoom box after a choice or Enter, works out a percentage from the paper size or the
// text, and passes it to SetScale as a factor.
void TqvxDesignerForm::ScaleCBApply()
{
    auto *page = dynamic_cast<TqvxReportPage *>(Page());
    const int item = FScaleCB->currentIndex();
    const QString text = FScaleCB->currentText();
    Extended percent = 0;
    bool valid = false;
    // Index and text are both tested, because the index stays on the last chosen item when the
    // text changes. After page width was chosen, SetScale writes a number such as 83% over it;
    // Enter must then read 83, not fit the page again.
    if (page && (text == FScaleCB->itemText(6) || text == FScaleCB->itemText(7)) && item >= 6) {
        // Paper sizes are in millimetres: 210 gives 210 * 96 / 25.4, about 793.7 pixels.
        const Extended paperW = page->PaperWidth() * 96 / 25.4L;
        const Extended paperH = page->PaperHeight() * 96 / 25.4L;
        // Page width leaves 40 pixels free: a box 840 wide gives 800 / 793.7, rounded to 101%.
        // Whole page leaves 20 each way and takes the smaller ratio, so the tighter side decides.
        if (item == 6 && paperW > 0)
            percent = Nearest((FScrollBox->width() - 40) / paperW * 100);
        else if (item == 7 && paperW > 0 && paperH > 0)
            percent = Nearest(std::min((FScrollBox->height() - 20) / Nearest(paperH),
                                       (FScrollBox->width() - 20) / Nearest(paperW)) *
                              100);
        // A scroll box smaller than the space left free gives a negative percentage, which counts
        // as no zoom.
        valid = percent > 0;
    } else {
        valid = ParseZoomText(text, percent);
    }
    if (!valid) {
        // Text that is no zoom leaves the zoom as it was, and the box says so.
        FScaleCB->setEditText(QString::number(qint64(Nearest(FScale * 100))) + QLatin1Char('%'));
        return;
    }
    // SetScale writes the rounded percentage, so the exact one must be written after it: 33.3
    // first reads 33% and then 33.3%.
    SetScale(percent / 100);
    // Past the cap the box keeps the zoom that was applied, not the number typed.
    if (percent / 100 <= 20)
        FScaleCB->setEditText(FloatToStr(percent) + QLatin1Char('%'));
    // Takes the focus out of the box, so that further keys no longer go into its text.
    FScrollBox->setFocus();
}

void TqvxDesignerForm::WheelZoom(int Delta)
{
    if (!Page() || Delta == 0)
        return;
    // Each turn changes the zoom by five percentage points, whatever the size of the delta.
    Extended scale = FScale + (Delta > 0 ? 0.05L : -0.05L);
    // This lower limit holds for the wheel only. From a typed 25%, a turn in either direction
    // leads to 30%. The upper limit is left to SetScale.
    if (scale < 0.3L)
        scale = 0.3L;
    SetScale(scale);
    // Shows FScale and not the local value, which SetScale may have capped.
    FScaleCB->setEditText(QString::number(qint64(Nearest(FScale * 100))) + QLatin1Char('%'));
    FScrollBox->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Rulers and the status bar

void TqvxDesignerForm::UpdateRulers()
{
    // CreateRulers makes both rulers together, so testing one is enough. Before the rulers or the
    // surface exist the call does nothing.
    if (!FTopRuler || !FWorkspace)
        return;
    // Taken from the surface and not from FScale, since the two differ on pages that SetScale does
    // not scale.
    const Extended scale = FWorkspace->Scale();
    for (TqvxRuler *ruler : {FTopRuler, FLeftRuler}) {
        ruler->SetUnits(RulerUnits(FUnits));
        ruler->SetScale(scale);
    }
    // Unit and scale do not tell a ruler where the surface lies, so the positions are measured
    // again as well.
    ScrollBoxResize();
}

void TqvxDesignerForm::ScrollBoxResize()
{
    // A dialog page's surface lives in the page's own form, where no ruler follows it.
    if (!FTopRuler || !FWorkspace || !FScrollBox || !FScrollBoxPanel->isAncestorOf(FWorkspace))
        return;
    // Ruler pixels of the surface's corner and of the scroll box's visible area: the rulers
    // read the surface where it is, so they stay exact under any frame or scroll position.
    QWidget *viewport = FScrollBox->viewport();
    // Mapping to the panel requires the panel to be an ancestor of the surface, which the test
    // above has made sure of.
    const QPoint surfaceTop = FWorkspace->mapTo(FScrollBoxPanel, QPoint(0, 0)) - FTopRuler->pos();
    const QPoint viewTop = viewport->mapTo(FScrollBoxPanel, QPoint(0, 0)) - FTopRuler->pos();
    // Scrolled past the left edge, the ruler starts at the visible area and skips the hidden part:
    // a surface at -80 with the view at 20 gives offset 20 and start 100. Otherwise it starts at
    // the surface itself, so a surface at 50 gives offset 50 and start 0.
    if (surfaceTop.x() < viewTop.x()) {
        FTopRuler->SetOffset(viewTop.x());
        FTopRuler->SetStart(viewTop.x() - surfaceTop.x());
    } else {
        FTopRuler->SetOffset(surfaceTop.x());
        FTopRuler->SetStart(0);
    }
    FTopRuler->SetSize(FWorkspace->width());
    const QPoint surfaceLeft = FWorkspace->mapTo(FScrollBoxPanel, QPoint(0, 0)) - FLeftRuler->pos();
    const QPoint viewLeft = viewport->mapTo(FScrollBoxPanel, QPoint(0, 0)) - FLeftRuler->pos();
    // The same choice downwards, measured from the left ruler's own position.
    if (surfaceLeft.y() < viewLeft.y()) {
        FLeftRuler->SetOffset(viewLeft.y());
        FLeftRuler->SetStart(viewLeft.y() - surfaceLeft.y());
    } else {
        FLeftRuler->SetOffset(surfaceLeft.y());
        FLeftRuler->SetStart(0);
    }
    FLeftRuler->SetSize(FWorkspace->height());
}

void TqvxDesignerForm::HandleNotifyPosition(const TqvxRect &ARect)
{
    Extended fx = 1, fy = 1;
    switch (FUnits) {
    // Centimetres per pixel at 96 to the inch: 96 pixels give 2.54.
    case duCM: fx = fy = 0.026458333L; break;
    case duInches: fx = fy = 1 / 96.0L; break;
    case duPixels: break;
    case duChars:
        fx = 1 / CharWidth;
        fy = 1 / CharHeight;
        break;
    }
    const TqvxDesignMode1 mode = FWorkspace->Mode();
    // Right and Bottom carry the width and height here, not the far edges. In dmScale they are
    // factors instead, so they are not converted to the unit below.
    Extended left = ARect.Left * fx, top = ARect.Top * fy, width = ARect.Right, height = ARect.Bottom;
    if (mode != TqvxDesignMode1::dmScale) {
        width *= fx;
        height *= fy;
    }
    if (FUnits == duChars) {
        // Characters are shown whole: 100 pixels across is 10.4 cells and reads 10.
        left = std::trunc(left);
        top = std::trunc(top);
        width = std::trunc(width);
        height = std::trunc(height);
    }
    // On the code tab the status bar follows the caret instead.
    if (!Page()) {
        // GetPos holds the column in x and the line in y, while the panel shows the line first.
        ShowCaretPosition(FCodeWindow->GetPos().y(), FCodeWindow->GetPos().x());
        return;
    }
    // All three are cleared before the mode decides, so no text of an earlier mode stays beside
    // the new one.
    FCoord1.clear();
    FCoord2.clear();
    FCoord3.clear();
    const QString pair = QStringLiteral("%f; %f");
    // Inserting an object shows its place and size even before the button is pressed; the other
    // modes need the mouse held down.
    if (FWorkspace->IsMouseDown() || mode == TqvxDesignMode1::dmInsertObject) {
        switch (mode) {
        case TqvxDesignMode1::dmMove:
        case TqvxDesignMode1::dmSize:
        case TqvxDesignMode1::dmSizeBand:
        case TqvxDesignMode1::dmInsertObject:
        case TqvxDesignMode1::dmInsertLine:
            FCoord1 = Format(pair, {left, top});
            FCoord2 = Format(pair, {width, height});
            break;
        case TqvxDesignMode1::dmScale:
            FCoord1 = Format(pair, {left, top});
            // The percent signs are passed as arguments, because a bare one in the pattern would
            // start a format field. They stand before the numbers, and a factor of 1.25 is shown
            // as 125.
            FCoord3 = Format(QStringLiteral("%s%f; %s%f"), {QStringLiteral("%"), width * 100, QStringLiteral("%"), height * 100});
            break;
        default: break;
        }
    } else {
        FCoord1 = Format(pair, {left, top});
        const auto &selection = FWorkspace->SelectedObjects();
        // With the page itself selected only the position is shown, without a size.
        const bool pageOnly = !selection.empty() && selection.front().Get() == Page();
        if (!pageOnly)
            FCoord2 = Format(pair, {width, height});
    }
    // The rulers get positions already converted to the unit they measure in, so this must follow
    // the conversion above.
    FLeftRuler->SetPosition(top);
    FTopRuler->SetPosition(left);
    FCoordPanel->update();
}

void TqvxDesignerForm::ShowCaretPosition(int Line, int Column)
{
    FCoord1 = Format(QStringLiteral("%d; %d"), {Line, Column});
    FCoord2.clear();
    FCoord3.clear();
    if (FCoordPanel)
        FCoordPanel->update();
}

QString TqvxDesignerForm::StatusPanelText(int Index) const
{
    switch (Index) {
    case 0: return FUnitsPanel ? FUnitsPanel->text() : QString();
    // The three texts are joined with bars even when empty, so a position alone ends in two bars.
    case 1: return FCoord1 + QLatin1Char('|') + FCoord2 + QLatin1Char('|') + FCoord3;
    case 2: return FDescriptionPanel ? FDescriptionPanel->text() : QString();
    default: return QString();
    }
}

QString TqvxDesignerForm::SelectionDescription()
{
    const auto &selection = SelectedObjects();
    // No selection, several objects or an object that is gone all give an empty description.
    if (selection.size() != 1 || !selection.front())
        return QString();
    TqvxComponent *c = selection.front();
    QString text = c->Name();
    auto *view = dynamic_cast<TqvxView *>(c);
    // Tested before the memo case, so a memo bound to a field is described by the field and not by
    // its text. An object Memo1 on field Total of a data set with alias Orders reads: Memo1:
    // Orders."Total".
    if (view && view->IsDataField()) {
        text += QStringLiteral(": ") + Report()->GetAlias(view->DataSet()) + QLatin1Char('.') + QLatin1Char('"') +
                view->DataField() + QLatin1Char('"');
    } else if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(c)) {
        // Long texts are cut to 128 characters for the panel.
        text += QStringLiteral(": ") + memo->Text().left(128);
    } else if (auto *data = dynamic_cast<TqvxDataBand *>(c); data && data->DataSet()) {
        // A data band without a data set fails this test and, like any object that matches no
        // case, shows its name alone.
        text += QStringLiteral(": ") + Report()->GetAlias(data->DataSet());
    } else if (auto *group = dynamic_cast<TqvxGroupHeader *>(c)) {
        text += QStringLiteral(": ") + group->Condition();
    }
    return text;
}
