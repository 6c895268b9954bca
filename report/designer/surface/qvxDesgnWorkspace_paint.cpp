// Painting of the design surface: background and grid, the objects as they print, band frames
// and caption strips, the marks of edges, script handlers and inheritance, and the handles.
#include "surface/qvxDesgnWorkspace.h"

#include "ControlTables.h"
#include "PlatformTypes.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_dialog.h"
#include "qvxClass_dialogcomponent.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "qvxRes.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Colours are written as the template's 0xBBGGRR values.
QColor Bgr(unsigned v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

int Px(Extended v) { return int(Round(v)); }

// Button images: the data set in front of a data band's alias, the mark of inherited objects.
constexpr int DataSetImage = 53;
constexpr int InheritedImage = 99;

bool IsDataBand(const TqvxBand *b) { return dynamic_cast<const TqvxDataBand *>(b) != nullptr; }

// Bands that a multi-column report page makes one column wide.
bool IsColumnBand(TqvxBand *b)
{
    return IsDataBand(b) || dynamic_cast<TqvxHeader *>(b) || dynamic_cast<TqvxFooter *>(b) ||
           dynamic_cast<TqvxGroupHeader *>(b) || dynamic_cast<TqvxGroupFooter *>(b) ||
           dynamic_cast<TqvxChild *>(b) || dynamic_cast<TqvxColumnHeader *>(b) ||
           dynamic_cast<TqvxColumnFooter *>(b);
}

bool HasScriptHandler(TqvxReportComponent *c)
{
    if (!c->OnBeforePrint.isEmpty() || !c->OnAfterPrint.isEmpty() || !c->OnAfterData.isEmpty() ||
        !c->OnPreviewClick.isEmpty())
        return true;
    if (auto *d = dynamic_cast<TqvxDialogControl *>(c)) {
        for (const QString *s : {&d->OnClick, &d->OnDblClick, &d->OnEnter, &d->OnExit, &d->OnKeyDown, &d->OnKeyPress,
                                 &d->OnKeyUp, &d->OnMouseDown, &d->OnMouseMove, &d->OnMouseUp})
            if (!s->isEmpty())
                return true;
    }
    if (auto *b = c->AsBand())
        return !b->OnAfterCalcHeight.isEmpty();
    return false;
}

// How far the text of a text object that is not clipped to its bounds may reach past them, in
// page units: by what its widest line and its lines' height exceed the object, to either side,
// as the alignment may place the text on both; a turned text anywhere around.
void TextOverflow(TqvxCustomMemoView *Memo, Extended &X, Extended &Y)
{
    X = Y = 0;
    if (Memo->Clipped() || Memo->Memo()->Count() == 0)
        return;
    const Extended textWidth = Memo->CalcWidth(), textHeight = Memo->CalcHeight();
    if (Memo->Rotation() != 0) {
        X = Y = textWidth + textHeight;
        return;
    }
    X = std::max<Extended>(0, textWidth - std::fabs(Memo->Width()));
    Y = std::max<Extended>(0, textHeight - std::fabs(Memo->Height()));
}

} // namespace

// The rectangles of a region come in rows from the top: the first row that reaches down to the
// rectangle is found by halving, where a drag step's region of many pieces would otherwise be
// searched from its top for every object of the page.
bool TqvxDesignerWorkspace::RegionIntersects(const QRegion &Region, const QRect &Rect)
{
    if (Rect.isEmpty() || !Region.boundingRect().intersects(Rect))
        return false;
    const QRect *first = Region.begin(), *last = Region.end();
    const QRect *from = std::partition_point(first, last, [&](const QRect &r) { return r.bottom() < Rect.top(); });
    for (const QRect *r = from; r != last && r->top() <= Rect.bottom(); ++r)
        if (r->intersects(Rect))
            return true;
    return false;
}

int TqvxDesignerWorkspace::HandleSize(Extended AScale)
{
    if (AScale < 0.7L)
        return 3;
    return AScale <= 1.7L ? 5 : 7;
}

void TqvxDesignerWorkspace::paintEvent(QPaintEvent *Event)
{
    // The invalid area is composed off screen and copied in one step, so nothing flickers and
    // the inverting handles see the final pixels below them.
    const QRect area = Event->rect();
    const bool stepPaint = std::exchange(FDragStepPaint, false);
    if (area.isEmpty())
        return;
    // The buffer is kept between paints: a drag step paints a few small areas of a large box,
    // and a new buffer of the box's size would cost more than the painting.
    const qint64 need = qint64(area.width()) * area.height();
    if (FPaintBuffer.width() < area.width() || FPaintBuffer.height() < area.height() ||
        qint64(FPaintBuffer.width()) * FPaintBuffer.height() > 4 * need)
        FPaintBuffer = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    const QRegion &region = Event->region();
    {
        QPainter canvas(&FPaintBuffer);
        canvas.translate(-area.topLeft());
        QRegion anew = region;
        if (PrepareBackdrop(stepPaint))
            anew = PaintFromBackdrop(canvas, region);
        // What the picture left is exact: the objects of a looser clip would paint over the
        // pixels the picture gave.
        if (!anew.isEmpty())
            PaintRegion(canvas, anew, plAll, anew != region);
    }
    QPainter screen(this);
    if (FColor.alpha() == 255) {
        // Every pixel of the region is opaque: copied piece by piece, neither blended nor
        // clipped to many pieces.
        TqvxDragBackdrop::CopyPixels(screen, FPaintBuffer, area.topLeft(), region);
    } else {
        screen.setClipRegion(region);
        screen.drawImage(area.topLeft(), FPaintBuffer, QRect(QPoint(0, 0), area.size()));
    }
}

void TqvxDesignerWorkspace::PaintRegion(QPainter &Canvas, const QRegion &Region, int Layers, bool ExactClip)
{
    Canvas.save();
    // Only the invalid pixels: a selection spread over the page invalidates many small areas.
    Canvas.setClipRegion(Region);
    if (Layers & plBackdrop)
        DrawBackground(&Canvas, Region.boundingRect());
    if (!FDisableUpdate) {
        if (auto *rp = dynamic_cast<TqvxReportPage *>(FPage.Get()); rp && (Layers & plBackdrop)) {
            Canvas.save();
            rp->Draw(&Canvas, FScale, FScale, -FMargins.left() * FScale, -FMargins.top() * FScale);
            Canvas.restore();
        }
        // The objects are chosen by the invalid region but drawn clipped to its bounding box
        // only: every clip an object sets inside a clip of many rectangles costs the painter
        // a table the height of the buffer, many times the object's own drawing. The pixels
        // outside the region are never copied to the screen.
        FPaintRegion = Region;
        FPaintLayers = Layers;
        if (!ExactClip && Region.rectCount() > 1)
            Canvas.setClipRect(Region.boundingRect());
        DrawObjects(&Canvas);
        FPaintRegion = QRegion();
        FPaintLayers = plAll;
        if (Layers & plOverlays) {
            if (FMode1 == TqvxDesignMode1::dmInsertLine)
                DrawInsertionCross(&Canvas);
            if (FSelectionRectShown) {
                Canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                Canvas.setPen(QPen(Bgr(0xC0C0C0), 1, Qt::DotLine));
                Canvas.setBrush(Qt::NoBrush);
                Canvas.drawRect(FSelectionRect.normalized());
                Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
            if (FMode1 == TqvxDesignMode1::dmInsertObject && FMode == dmInsert) {
                Canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
                Canvas.setBrush(Qt::NoBrush);
                const QRectF r(QPointF(FInsertion.Left * FScale, FInsertion.Top * FScale),
                               QPointF((FInsertion.Left + FInsertion.Width) * FScale,
                                       (FInsertion.Top + FInsertion.Height) * FScale));
                // An object class may give itself a size no page has: its outline is drawn cut
                // to what the surface can show, never converted whole.
                Canvas.drawRect(r.normalized().intersected(QRectF(-1e6, -1e6, 2e6, 2e6)).toRect());
            }
        }
    }
    Canvas.restore();
}

void TqvxDesignerWorkspace::DrawBackground(QPainter *Canvas, const QRect &Area)
{
    Canvas->fillRect(Area, FColor);
    if (!FShowGrid)
        return;
    const int extent = std::max(width(), height());
    switch (FGridType) {
    case gt1cm:
    case gt1in: {
        const Extended step = (FGridType == gt1cm ? qvx1mm : qvx01in) * FScale;
        const unsigned grid = GridLCD ? 0xE2E2E2 : 0xE8E8E8;
        const QColor major = Bgr(grid), minor = Bgr(grid + 0x101010);
        const int first = std::max(0, int(std::floor(std::min(Area.left(), Area.top()) / step)) - 1);
        for (int n = first;; ++n) {
            const int p = Px(n * step);
            if (p > extent || (p > Area.right() && p > Area.bottom()))
                break;
            if (FGridType == gt1cm && n % 5 != 0)
                continue;
            Canvas->setPen(n % 10 == 0 ? major : minor);
            // Only across the area: the rest of a line is clipped away at a cost.
            if (p >= Area.left() && p <= Area.right())
                Canvas->drawLine(p, std::max(0, Area.top()), p, std::min(extent, Area.bottom()));
            if (p >= Area.top() && p <= Area.bottom())
                Canvas->drawLine(std::max(0, Area.left()), p, std::min(extent, Area.right()), p);
        }
        break;
    }
    case gt1pt:
    case gtDialog:
    case gtChar: {
        const Extended gx = GridX * FScale, gy = GridY * FScale;
        if (gx <= 2 || gy <= 2)
            break;
        QPolygon dots;
        const int i0 = std::max(0, int(std::floor(Area.left() / gx)));
        const int j0 = std::max(0, int(std::floor(Area.top() / gy)));
        for (int j = j0;; ++j) {
            const int y = Px(j * gy);
            if (y > Area.bottom())
                break;
            for (int i = i0;; ++i) {
                const int x = Px(i * gx);
                if (x > Area.right())
                    break;
                dots << QPoint(x, y);
            }
        }
        Canvas->setPen(FGridType == gtDialog ? QColor(Qt::black) : Bgr(0x808080));
        Canvas->drawPoints(dots);
        break;
    }
    case gtNone: break;
    }
}

QRect TqvxDesignerWorkspace::ObjectPixelRect(TqvxComponent *c) const
{
    Extended l = c->AbsLeft(), t = c->AbsTop(), r = l + c->Width(), b = t + c->Height();
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    if (TqvxBand *band = c->AsBand()) {
        if (band->Vertical())
            l -= FBandHeader;
        else
            t -= FBandHeader;
        // The caption texts show even without a strip.
        b = std::max(b, t + 20 / FScale);
    } else if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(c); memo && !memo->Clipped()) {
        // Its text is drawn where it reaches: a repaint of the object must cover it.
        Extended x = 0, y = 0;
        TextOverflow(memo, x, y);
        l -= x;
        r += x;
        t -= y;
        b += y;
    }
    const int margin = HandleSize(FScale) + 2;
    // Non-finite bounds are drawn nowhere.
    if (!std::isfinite(double(l)) || !std::isfinite(double(t)) || !std::isfinite(double(r)) || !std::isfinite(double(b)))
        return {};
    const Extended limit = 1e8;
    auto clampPx = [&](Extended v) { return Px(std::clamp(v * FScale, -limit, limit)); };
    return QRect(QPoint(clampPx(l) - margin, clampPx(t) - margin), QPoint(clampPx(r) + margin, clampPx(b) + margin));
}

void TqvxDesignerWorkspace::DrawObjects(QPainter *Canvas)
{
    if (auto *rp = dynamic_cast<TqvxReportPage *>(FPage.Get()))
        rp->AlignChildren();
    const QRegion clip = !FPaintRegion.isEmpty() ? FPaintRegion : Canvas->hasClipping() ? Canvas->clipRegion() : QRegion(rect());
    if (FPaintLayers & plObjects) {
        // Objects outside the area being painted cost nothing: a drag step repaints only where
        // the selection was and is. Their place is asked first, as it costs less than their kind.
        std::vector<TqvxReportComponent *> wanted;
        const auto consider = [&](TqvxComponent *o) {
            if (!o || !RegionIntersects(clip, ObjectPixelRect(o)))
                return;
            if (auto *c = dynamic_cast<TqvxReportComponent *>(o))
                wanted.push_back(c);
        };
        if (FPaintList) {
            for (int i : *FPaintList)
                if (i >= 0 && size_t(i) < FObjects.size())
                    consider(FObjects[size_t(i)]);
        } else {
            for (TqvxComponent *o : FObjects)
                consider(o);
        }
        if (!DrawDialogControls(Canvas, clip, wanted))
            for (TqvxReportComponent *c : wanted)
                DrawObject(Canvas, c);
    }
    if (!FMouseDown && (FPaintLayers & plOverlays))
        DrawSelection(Canvas);
}

bool TqvxDesignerWorkspace::DrawDialogControls(QPainter *Canvas, const QRegion &Clip, const std::vector<TqvxReportComponent *> &Wanted)
{
    auto *page = dynamic_cast<TqvxDialogPage *>(FPage.Get());
    if (!page || !page->HasDialogForm() || FScale != 1)
        return false;
    // The controls of the page that are not to be drawn but lie in the area are left out of
    // the form's picture for a moment; when they are many, drawing one by one costs less.
    constexpr size_t MostLeftOut = 64;
    std::unordered_set<const TqvxComponent *> drawn(Wanted.begin(), Wanted.end());
    std::vector<QWidget *> leftOut;
    if (FPaintList) {
        for (TqvxComponent *o : FObjects) {
            auto *control = dynamic_cast<TqvxDialogControl *>(o);
            if (!control || drawn.count(o) || !RegionIntersects(Clip, ObjectPixelRect(o)))
                continue;
            // A control that has not made its widget is not in the picture anyway.
            QWidget *w = control->Control() && control->Control()->HandleAllocated() ? control->Control()->Widget() : nullptr;
            if (w && !w->isHidden())
                leftOut.push_back(w);
            if (leftOut.size() > MostLeftOut)
                return false;
        }
    }
    // Each on the colour of what it stands on, the form or a panel, as a control alone is drawn
    // and as the running form shows it, not on the grid; controls make their widgets when first
    // drawn.
    for (TqvxReportComponent *c : Wanted)
        if (auto *control = dynamic_cast<TqvxDialogControl *>(c)) {
            // The picture of the form shows the controls, not the objects: what an object settles
            // with its control before it is drawn (a label's size) is settled here.
            control->PrepareDesignDraw();
            const QWidget *w = control->Control() ? control->Control()->Widget() : nullptr;
            const QWidget *under = w ? w->parentWidget() : nullptr;
            const QColor face = under ? under->palette().color(under->backgroundRole()) : ColorToQColor(clBtnFace);
            Canvas->fillRect(QRect(Px(c->AbsLeft()), Px(c->AbsTop()), Px(c->Width()), Px(c->Height())), face);
        }
    for (QWidget *w : leftOut)
        w->setVisible(false);
    page->DialogForm()->DrawControls(*Canvas, Clip);
    for (QWidget *w : leftOut)
        w->setVisible(true);
    for (TqvxReportComponent *c : Wanted) {
        c->SetIsDesigning(true);
        auto *control = dynamic_cast<TqvxDialogControl *>(c);
        // An invisible control is not in the form's picture, but the author sees it.
        if (!control || (control->Control() && control->Control()->Widget() && control->Control()->Widget()->isHidden())) {
            DrawObject(Canvas, c);
            continue;
        }
        Canvas->save();
        DrawViewDecorations(Canvas, c);
        Canvas->restore();
    }
    return true;
}

void TqvxDesignerWorkspace::DrawObject(QPainter *Canvas, TqvxReportComponent *c)
{
    c->SetIsDesigning(true);
    TqvxBand *band = c->AsBand();
    if (band) {
        const TqvxRestrictions saved = band->Restrictions();
        band->SetRestrictions({});
        if (band->Vertical()) {
            band->SetTop(0);
        } else {
            band->SetLeft(0);
            auto *rp = dynamic_cast<TqvxReportPage *>(FPage.Get());
            if (rp && rp->Columns() > 1 && IsColumnBand(band))
                band->SetWidth(rp->ColumnWidth() * qvx1mm);
        }
        band->SetRestrictions(saved);
    }
    Canvas->save();
    c->Draw(Canvas, FScale, FScale, OffsetX, OffsetY);
    Canvas->restore();
    Canvas->save();
    if (band)
        DrawBandDecorations(Canvas, band);
    else
        DrawViewDecorations(Canvas, c);
    Canvas->restore();
}

void TqvxDesignerWorkspace::DrawBandDecorations(QPainter *Canvas, TqvxBand *Band)
{
    const Extended s = FScale;
    const bool vertical = Band->Vertical();
    const Extended l = Band->AbsLeft(), t = Band->AbsTop(), w = Band->Width(), h = Band->Height();
    QRect strip, frame;
    if (vertical) {
        strip = QRect(QPoint(Px((l - FBandHeader) * s), Px(t * s)), QPoint(Px(l * s), Px((t + h) * s)));
        frame = QRect(QPoint(strip.left(), strip.top()), QPoint(Px((l + w) * s), Px((t + h) * s)));
    } else {
        strip = QRect(QPoint(Px(l * s), Px((t - FBandHeader) * s)), QPoint(Px((l + w) * s), Px(t * s)));
        frame = QRect(QPoint(strip.left(), strip.top()), QPoint(Px((l + w) * s), Px((t + h) * s)));
    }
    if (FShowBandCaptions && FBandHeader > 0) {
        QColor fill = QApplication::palette().color(QPalette::Button);
        if (IsDataBand(Band))
            fill = Bgr(vertical ? 0xEEBB00 : 0x30A7E0);
        Canvas->fillRect(strip, fill);
    }
    Canvas->setPen(Bgr(0x808080));
    Canvas->setBrush(Qt::NoBrush);
    Canvas->drawRect(frame.adjusted(0, 0, -1, -1));

    // Texts: bold kind, ": " and the name; inside the band's top edge when there is no strip.
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPointSizeF(std::max<double>(1, 8 * double(s)));
    bold.setBold(true);
    QFont plain = bold;
    plain.setBold(false);
    const QString kind = GlobalResources().Get(Band->BandName());
    const QString name = QStringLiteral(": ") + Band->Name();
    QString right;
    if (FShowBandCaptions) {
        if (auto *db = dynamic_cast<TqvxDataBand *>(Band)) {
            if (db->DataSet())
                right = db->DataSet()->UserName();
            else if (db->RowCount() != 0)
                right = QString::number(db->RowCount());
        } else if (auto *gh = dynamic_cast<TqvxGroupHeader *>(Band)) {
            right = gh->Condition();
        }
    }
    if (FShowBandCaptions && FBandHeader > 0 && !vertical && IsDataBand(Band) && !right.isEmpty() && s > 0.7L) {
        // The data-set image goes in front of the right-aligned alias.
        const int imageLeft = strip.right() - 3 - QFontMetrics(plain).horizontalAdvance(right) - 2 - 16;
        GlobalResources().MainButtonImages().Draw(*Canvas, imageLeft, strip.top() + (strip.height() - 16) / 2,
                                                  DataSetImage);
    }
    const int textHeight = QFontMetrics(bold).height();
    auto drawCaption = [&](const QRect &r) {
        Canvas->setFont(bold);
        Canvas->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, kind);
        const int kw = QFontMetrics(bold).horizontalAdvance(kind);
        Canvas->setFont(plain);
        Canvas->drawText(r.adjusted(kw, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
        if (!right.isEmpty())
            Canvas->drawText(r, Qt::AlignRight | Qt::AlignVCenter, right);
    };
    Canvas->setPen(Qt::black);
    if (vertical) {
        const QRect textArea = FBandHeader > 0 && FShowBandCaptions
                                   ? strip
                                   : QRect(frame.left(), frame.top(), textHeight + 2, frame.height());
        Canvas->translate(textArea.left(), textArea.bottom());
        Canvas->rotate(-90);
        drawCaption(QRect(2, 0, textArea.height() - 4, textArea.width()));
        return;
    }
    const QRect textArea = FBandHeader > 0 && FShowBandCaptions
                               ? strip
                               : QRect(frame.left(), frame.top(), frame.width(), textHeight + 2);
    drawCaption(textArea.adjusted(3, 0, -3, 0));

    if (auto *db = dynamic_cast<TqvxDataBand *>(Band); db && db->Columns() > 1) {
        Canvas->setPen(QPen(Qt::black, 1, Qt::DotLine));
        for (int i = 0; i < db->Columns(); ++i) {
            const Extended cl = l + i * (db->ColumnWidth() + db->ColumnGap());
            Canvas->drawRect(QRect(QPoint(Px(cl * s), Px(t * s)), QPoint(Px((cl + db->ColumnWidth()) * s), Px((t + h) * s)))
                                 .adjusted(0, 0, -1, -1));
        }
    }
    if (HasScriptHandler(Band)) {
        // The handler mark sits in the caption strip of a horizontal band.
        Canvas->setPen(Qt::red);
        const Extended cy = t - FBandHeader / 2;
        const int lengths[] = {7, 5, 3, 1};
        for (int i = 0; i < 4; ++i) {
            const int x = Px((l + 2 + i) * s);
            Canvas->drawLine(x, Px((cy - lengths[i] / 2.0L) * s), x, Px((cy + lengths[i] / 2.0L) * s));
        }
    }
}

void TqvxDesignerWorkspace::DrawViewDecorations(QPainter *Canvas, TqvxReportComponent *c)
{
    const Extended s = FScale;
    const Extended l = c->AbsLeft(), t = c->AbsTop(), w = c->Width(), h = c->Height();
    auto *view = dynamic_cast<TqvxView *>(c);
    const bool dataPage = dynamic_cast<TqvxDataPage *>(FPage.Get()) != nullptr;
    if (FShowEdges && view && !dynamic_cast<TqvxCustomLineView *>(c) && !dataPage) {
        const TqvxFrameTypes typ = view->Frame()->Typ();
        if (!(typ.Contains(ftLeft) && typ.Contains(ftRight) && typ.Contains(ftTop) && typ.Contains(ftBottom))) {
            Canvas->setPen(Qt::black);
            const Extended r = l + w, b = t + h;
            auto line = [&](Extended x1, Extended y1, Extended x2, Extended y2) {
                Canvas->drawLine(Px(x1 * s), Px(y1 * s), Px(x2 * s), Px(y2 * s));
            };
            line(l, t, l + 3, t);
            line(l, t, l, t + 4);
            line(r, t, r - 3, t);
            line(r, t, r, t + 4);
            line(l, b, l + 3, b);
            line(l, b, l, b - 4);
            line(r, b, r - 3, b);
            line(r, b, r, b - 4);
        }
    }
    if (HasScriptHandler(c)) {
        Canvas->setPen(Qt::red);
        const int lengths[] = {7, 5, 3, 1};
        const Extended cy = t + 4.5L;
        for (int i = 0; i < 4; ++i) {
            const int x = Px((l + 2 + i) * s);
            Canvas->drawLine(x, Px((cy - lengths[i] / 2.0L) * s), x, Px((cy + lengths[i] / 2.0L) * s));
        }
    }
    if (c->IsAncestor())
        GlobalResources().MainButtonImages().Draw(*Canvas, Px((l + 2) * s), Px((t + 1) * s), InheritedImage);
}

std::vector<TqvxDesignerWorkspace::THandle> TqvxDesignerWorkspace::SelectionHandles() const
{
    std::vector<THandle> handles;
    const int count = SelectedCount();
    if (count == 0)
        return handles;
    TqvxComponent *scaling = count > 1 ? GetRightBottomObject() : nullptr;
    for (TqvxComponent *c : FSelectedObjects) {
        if (!c || c->AsPage() || c->AsReport())
            continue;
        const int x0 = Px(c->AbsLeft() * FScale), y0 = Px(c->AbsTop() * FScale);
        const int x1 = Px((c->AbsLeft() + c->Width()) * FScale), y1 = Px((c->AbsTop() + c->Height()) * FScale);
        const bool line = dynamic_cast<TqvxCustomLineView *>(c) != nullptr;
        handles.push_back({QPoint(x0, y0)});
        handles.push_back({QPoint(x1, y1), c == scaling});
        if (!line) {
            handles.push_back({QPoint(x1, y0)});
            handles.push_back({QPoint(x0, y1)});
            if (count == 1) {
                const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
                handles.push_back({QPoint(x1, my)});
                handles.push_back({QPoint(x0, my)});
                handles.push_back({QPoint(mx, y0)});
                handles.push_back({QPoint(mx, y1)});
            }
        }
    }
    return handles;
}

QRegion TqvxDesignerWorkspace::SelectionPixelRegion() const
{
    QRegion r;
    for (TqvxComponent *c : FSelectedObjects)
        if (c && !c->AsPage() && !c->AsReport())
            r |= ObjectPixelRect(c);
    return r;
}

void TqvxDesignerWorkspace::DrawSelection(QPainter *Canvas)
{
    const int size = HandleSize(FScale);
    const int half = size / 2;
    for (const THandle &h : SelectionHandles()) {
        const QRect r(h.Point.x() - half, h.Point.y() - half, size, size);
        if (h.Scaling) {
            Canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
            Canvas->fillRect(r, Bgr(0x808000));
        } else {
            // Inverting: the handle shows on any background.
            Canvas->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            Canvas->fillRect(r, Qt::white);
        }
    }
    Canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
}
