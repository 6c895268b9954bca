/*
 * Gives report objects that have no printed form a fixed icon on the design surface and stores
 * where that icon stands. The constructor turns the preview style off and sets the size, and every
 * paint sets the size again before drawing the button face, the image found through the object
 * registry and the name centred below. The icon is placed from Left and Top alone. Streaming adds
 * that position as two whole numbers, and only while the object belongs to a report.
 */
#include "qvxClass_dialogcomponent.h"

#include "ComponentStream.h"
#include "TypInfo_Builder.h"
#include "qvxClass_registry.h"
#include "qvxRes.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

// System colours of the icon as a standard desktop scheme paints them.
const QColor dcBtnFace(0xF0, 0xF0, 0xF0);
const QColor dcBtnHighlight(0xFF, 0xFF, 0xFF);
const QColor dc3DLight(0xE3, 0xE3, 0xE3);
const QColor dcBtnShadow(0xA0, 0xA0, 0xA0);
const QColor dc3DDkShadow(0x69, 0x69, 0x69);
const QColor dcWindow(0xFF, 0xFF, 0xFF);
constexpr int dcIconSize = 28;

// A raised edge on all four sides: light outer and inner lines at the top and left, dark ones
// at the bottom and right.
void dcDrawRaisedEdge(QPainter &p, const QRect &r)
{
    // The last column and row inside the rectangle: left 10 and width 28 give 37, so the edge
    // stays within the filled square.
    const int l = r.left(), t = r.top(), ri = r.left() + r.width() - 1, b = r.top() + r.height() - 1;
    p.setPen(dcBtnHighlight);
    // The light lines stop one pixel short, leaving the top right and bottom left corners to the
    // dark lines.
    p.drawLine(l, t, ri - 1, t);
    p.drawLine(l, t, l, b - 1);
    p.setPen(dc3DDkShadow);
    p.drawLine(l, b, ri, b);
    p.drawLine(ri, t, ri, b);
    p.setPen(dc3DLight);
    p.drawLine(l + 1, t + 1, ri - 2, t + 1);
    p.drawLine(l + 1, t + 1, l + 1, b - 2);
    p.setPen(dcBtnShadow);
    p.drawLine(l + 1, b - 1, ri - 1, b - 1);
    p.drawLine(ri - 1, t + 1, ri - 1, b - 1);
}

} // namespace

TqvxDialogComponent::TqvxDialogComponent(TComponent *AOwner) : TqvxReportComponent(AOwner)
{
    // Never reaches prepared pages.
    auto style = qvComponentStyle();
    style.Exclude(csPreviewVisible);
    SetqvComponentStyle(style);
    SetWidth(dcIconSize);
    SetHeight(dcIconSize);
}

TqvxDialogComponent::~TqvxDialogComponent() = default;

const TClassInfo &TqvxDialogComponent::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxDialogComponent, TqvxReportComponent>(QStringLiteral("TqvxDialogComponent")).Take());
    return Info;
}

void TqvxDialogComponent::Draw(QPainter *Canvas, Extended, Extended, Extended, Extended)
{
    // Undoes any size set since the last paint. This stands before the canvas test, so a call
    // without a canvas still restores it.
    SetWidth(dcIconSize);
    SetHeight(dcIconSize);
    if (!Canvas)
        return;
    QPainter &p = *Canvas;
    p.save();
    const QRect square(int(Round(Left())), int(Round(Top())), dcIconSize, dcIconSize);
    p.fillRect(square, dcBtnFace);
    dcDrawRaisedEdge(p, square);
    // The palette image of exactly this class, when the class is on the palette.
    TqvxObjectCollection &registry = ObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i) {
        const TqvxObjectItem *item = registry.GetObjectItem(i);
        // Compares the class record itself, so a derived class does not borrow its ancestor's
        // image. The first match ends the search even when its image index is negative and nothing
        // is drawn.
        if (item && item->ClassRef == &ClassInfo()) {
            if (item->ButtonImageIndex >= 0)
                GlobalResources().ObjectImages().Draw(p, square.left() + 6, square.top() + 6, item->ButtonImageIndex);
            break;
        }
    }

    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const QString name = Name();
    const int textWidth = metrics.horizontalAdvance(name);
    // Centres the name under the icon: a text 60 wide starts 16 left of it, one 20 wide starts 4
    // right of it.
    const int textLeft = square.left() - (textWidth - dcIconSize) / 2;
    const int textTop = square.top() + dcIconSize + 4;
    const QRect textRect(textLeft, textTop, textWidth, metrics.height());
    p.fillRect(textRect, dcWindow);
    p.setPen(Qt::black);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
    p.restore();
}

void TqvxDialogComponent::DefineProperties(TFiler &Filer)
{
    TqvxReportComponent::DefineProperties(Filer);
    if (!Report())
        return;
    // Whole numbers only: a Left of 12.6 is written as 13, so the fraction is lost on reading
    // back.
    Filer.DefineProperty(
        QStringLiteral("pLeft"), [this](TReader &Reader) { SetLeft(Reader.ReadInteger()); },
        [this](TWriter &Writer) { Writer.WriteInteger(std::int32_t(Round(Left()))); }, true);
    Filer.DefineProperty(
        QStringLiteral("pTop"), [this](TReader &Reader) { SetTop(Reader.ReadInteger()); },
        [this](TWriter &Writer) { Writer.WriteInteger(std::int32_t(Round(Top()))); }, true);
}
