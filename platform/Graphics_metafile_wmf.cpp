#include "Graphics_metafile_wmf.h"

#include "CodePages.h"
#include "Graphics_metafile.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>

// Whether a DIB's rows run from the bottom up (the platform's usual order).
bool wmfBottomUp(const QByteArray &Dib)
{
    if (Dib.size() < 12)
        return true;
    const auto *p = reinterpret_cast<const uchar *>(Dib.constData());
    return qFromLittleEndian<quint32>(p) == 12 || qFromLittleEndian<qint32>(p + 8) > 0;
}

TWmfPlayer::TWmfPlayer(QPainter &Painter, const QRectF &Target, const QRectF &Window, int Objects)
    : FPainter(Painter)
    , FTarget(Target)
    , FObjects(size_t(std::clamp(Objects, 1, wmfMaxObjects)))
{
    FState.WindowOrg = Window.topLeft();
    FState.WindowExt = Window.size();
    FState.Clip.addRect(Target);
    FRaster = Painter.paintEngine() && Painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
}

QPolygonF TWmfPlayer::Points(const TWmfRecord &R, qint64 Offset, int Count) const
{
    QPolygonF points;
    if (Count <= 0 || !R.Has(Offset, qint64(Count) * 4))
        return points;
    points.reserve(Count);
    for (int i = 0; i < Count; ++i) {
        const uchar *p = R.At(Offset + qint64(i) * 4);
        points << Map(qFromLittleEndian<qint16>(p), qFromLittleEndian<qint16>(p + 2));
    }
    return points;
}

void TWmfPlayer::Play(const uchar *Records, qint64 Size)
{
    FPainter.save();
    FPainter.setRenderHint(QPainter::Antialiasing, true);
    ApplyClip();
    qint64 at = 18;
    while (at + 6 <= Size) {
        const qint64 bytes = qint64(qFromLittleEndian<quint32>(Records + at)) * 2;
        if (bytes < 6 || bytes > Size - at)
            break;
        const TWmfRecord record(Records + at, bytes);
        if (record.Function() == 0 && bytes == 6)
            break;
        Record(record);
        at += bytes;
    }
    if (FClipApplied)
        FPainter.restore();
    FClipApplied = false;
    FPainter.restore();
}

void TWmfPlayer::ApplyClip()
{
    // One saved painter state holds the clip, so that a new clip starts again from the caller's.
    if (FClipApplied)
        FPainter.restore();
    FPainter.save();
    FClipApplied = true;
    FPainter.setClipPath(FState.Clip, FPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void TWmfPlayer::SetClip(const QPainterPath &Clip)
{
    FState.Clip = Clip;
    ApplyClip();
}

void TWmfPlayer::Create(TWmfObject Object)
{
    // A new object takes the lowest free place of the table; a full table drops it.
    for (TWmfObject &slot : FObjects)
        if (slot.Kind == TWmfKind::None) {
            slot = std::move(Object);
            return;
        }
}

void TWmfPlayer::Select(int Index)
{
    const TWmfObject *o = Object(Index);
    if (!o)
        return;
    switch (o->Kind) {
    case TWmfKind::Pen: FState.Pen = o->Pen; break;
    case TWmfKind::Brush: FState.Brush = o->Brush; break;
    case TWmfKind::Font: FState.Font = o->Font; break;
    case TWmfKind::Palette: FState.Palette = o->Palette; break;
    case TWmfKind::Region: {
        QPainterPath frame;
        frame.addRect(FTarget);
        SetClip(frame.intersected(RegionPath(o->Region)));
        break;
    }
    case TWmfKind::None: break;
    }
}

void TWmfPlayer::Restore(int Relative)
{
    // Negative: that many states back; positive: the state of that number (1 the first saved).
    const int count = int(FSaved.size());
    const int keep = Relative < 0 ? count + Relative : Relative - 1;
    if (keep < 0 || keep >= count)
        return;
    FState = FSaved[size_t(keep)];
    FSaved.resize(size_t(keep));
    ApplyClip();
}

std::optional<QPen> TWmfPlayer::Pen() const
{
    const TWmfPen &p = FState.Pen;
    const int style = p.Style & 0x0F;
    if (style == 5) // PS_NULL
        return std::nullopt;
    // Width 0 is one device pixel; a pen never draws thinner than that.
    const double width = std::max(1.0, p.Width * std::abs(ScaleX()));
    QPen pen(p.Colour, std::min(width, FTarget.width() + FTarget.height()));
    // Caps and joins are round unless the style asks otherwise.
    switch (p.Style & 0x0F00) {
    case 0x0100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x0200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    // The platform's mitre limit is 10.
    pen.setMiterLimit(10);
    switch (p.Style & 0xF000) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
    // The platform's dashes belong to pens of one pixel; wider ones draw solid.
    if (width <= 1.0 && style >= 1 && style <= 4) {
        static const QList<qreal> dashes[] = {{18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
        pen.setDashPattern(dashes[style - 1]);
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

void TWmfPlayer::Fill(const QPainterPath &Path, const TWmfBrush &Brush)
{
    if (FMeasuring) {
        if (Brush.Style != 1)
            FPainter.fillPath(Path, Qt::black);
        return;
    }
    switch (Brush.Style) {
    case 0: // BS_SOLID
        FPainter.fillPath(Path, Brush.Colour);
        return;
    case 2: { // BS_HATCHED
        if (FState.Opaque)
            FPainter.fillPath(Path, FState.BkColour);
        // Lines of one pixel, eight pixels apart, laid from the picture's frame: drawn as lines,
        // they look the same on the screen and in a PDF.
        const QRectF area = Path.boundingRect().intersected(FTarget.adjusted(-1, -1, 1, 1));
        if (area.isEmpty())
            return;
        FPainter.save();
        FPainter.setClipPath(Path, Qt::IntersectClip);
        FPainter.setPen(QPen(Brush.Colour, 1.0, Qt::SolidLine, Qt::FlatCap));
        // Rows and columns of pixels counted from the frame's corner: horizontal lines on rows
        // 2 modulo 8, vertical ones on columns 0, forward diagonals where column - row is 4,
        // backward ones where column + row is 7 (as libwmf lays them).
        const int hatch = Brush.Hatch;
        constexpr double step = 8;
        const double left = FTarget.left() + std::floor((area.left() - FTarget.left()) / step) * step;
        const double top = FTarget.top() + std::floor((area.top() - FTarget.top()) / step) * step;
        const double right = area.right() + step;
        const double bottom = area.bottom() + step;
        const double span = bottom - top + step;
        QList<QLineF> lines;
        if (hatch == 0 || hatch == 4) // HS_HORIZONTAL, HS_CROSS
            for (double y = top + 2.5; y <= bottom; y += step)
                lines << QLineF(left, y, right, y);
        if (hatch == 1 || hatch == 4) // HS_VERTICAL, HS_CROSS
            for (double x = left + 0.5; x <= right; x += step)
                lines << QLineF(x, top, x, bottom);
        // Through the centres of the pixels (c, r) with c - r = 4 (forward) or c + r = 7
        // (backward) modulo 8, from the row above the area to the row below it.
        if (hatch == 2 || hatch == 5) // HS_FDIAGONAL: down from left to right
            for (double x = left + 4 - span; x <= right; x += step)
                lines << QLineF(x, top, x + span, top + span);
        if (hatch == 3 || hatch == 5) // HS_BDIAGONAL: up from left to right
            for (double x = left + 7; x <= right + span; x += step)
                lines << QLineF(x + 1, top, x + 1 - span, top + span);
        FPainter.drawLines(lines);
        FPainter.restore();
        return;
    }
    case 3:
    case 5: { // BS_PATTERN, BS_DIBPATTERN
        if (Brush.Pattern.isNull())
            return;
        QImage pattern = Brush.Pattern;
        if (Brush.Monochrome) {
            // A two-colour pattern takes the text colour for its 0 bits, the background for its 1 bits.
            pattern = pattern.convertToFormat(QImage::Format_Indexed8);
            if (pattern.colorCount() == 2) {
                pattern.setColor(0, FState.TextColour.rgb());
                pattern.setColor(1, FState.BkColour.rgb());
            }
        }
        QBrush brush(pattern.convertToFormat(QImage::Format_RGB32));
        brush.setTransform(QTransform::fromTranslate(FTarget.left(), FTarget.top()));
        FPainter.save();
        FPainter.setRenderHint(QPainter::LosslessImageRendering, true);
        FPainter.fillPath(Path, brush);
        FPainter.restore();
        return;
    }
    default: return; // BS_NULL and kinds the picture cannot show
    }
}

void TWmfPlayer::Stroke(const QPainterPath &Path)
{
    const std::optional<QPen> pen = Pen();
    if (!pen)
        return;
    QPen p = *pen;
    // A point names a pixel, whose centre is half a pixel further: a line of an odd number of
    // pixels covers whole rows and columns of them, as the platform draws it.
    const bool odd = std::lround(p.widthF()) % 2 == 1;
    const QPainterPath path = odd ? Path.translated(0.5, 0.5) : Path;
    // Dashes along a line far longer than the frame (a window of a unit or two, stretched)
    // would be counted out one by one; such a line, and one only measured, draws solid.
    const QRectF bounds = path.boundingRect();
    if (FMeasuring || bounds.width() + bounds.height() > 16 * (FTarget.width() + FTarget.height()))
        p.setStyle(Qt::SolidLine);
    // The gaps of a dashed line show the background when it is opaque.
    if (p.style() != Qt::SolidLine && FState.Opaque) {
        QPen gaps = p;
        gaps.setStyle(Qt::SolidLine);
        gaps.setColor(FState.BkColour);
        FPainter.strokePath(path, gaps);
    }
    FPainter.strokePath(path, p);
}

void TWmfPlayer::Shape(const QPainterPath &Path, bool Filled)
{
    if (Filled) {
        QPainterPath path = Path;
        path.setFillRule(FState.FillRule);
        Fill(path, FState.Brush);
    }
    Stroke(Path);
}

QRectF TWmfPlayer::InsideFrame(const QRectF &Rect) const
{
    // PS_INSIDEFRAME: the line keeps inside the shape's rectangle.
    if ((FState.Pen.Style & 0x0F) != 6)
        return Rect;
    const double half = std::max(1.0, FState.Pen.Width * std::abs(ScaleX())) / 2;
    return Rect.adjusted(half, half, -half, -half);
}

// An arc (0), chord (1) or pie (2): counter-clockwise on the ellipse of the rectangle, from
// where the line from its centre to the start point meets it to where the line to the end point
// does; the same point twice is the whole ellipse.
QPainterPath TWmfPlayer::ArcPath(const TWmfRecord &R, int Kind) const
{
    const QRectF box = InsideFrame(RectAt(R, 4));
    const QPointF end = Map(R.S(1), R.S(0));
    const QPointF start = Map(R.S(3), R.S(2));
    const QPointF c = box.center();
    const double rx = std::max(box.width() / 2, 1e-9);
    const double ry = std::max(box.height() / 2, 1e-9);
    const auto angle = [&](const QPointF &P) { return std::atan2(-(P.y() - c.y()) / ry, (P.x() - c.x()) / rx) * 180 / M_PI; };
    const double a0 = angle(start);
    double sweep = angle(end) - a0;
    while (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    if (Kind == 2) {
        path.moveTo(c);
        path.arcTo(box, a0, sweep);
    } else {
        path.arcMoveTo(box, a0);
        path.arcTo(box, a0, sweep);
    }
    if (Kind != 0)
        path.closeSubpath();
    return path;
}

QPainterPath TWmfPlayer::RegionPath(const QList<QRect> &Rects) const
{
    QPainterPath path;
    for (const QRect &r : Rects)
        path.addRect(MapRect(r.left(), r.top(), r.right(), r.bottom()));
    return path.simplified();
}

void TWmfPlayer::Text(const QPointF &Reference, const QByteArray &Bytes, const std::vector<double> &Advances, int Options,
                      const QRectF &Box)
{
    const TWmfFont &f = FState.Font;
    int codePage = 1252;
    if (!TranslateCharsetToCodePage(f.CharSet, codePage) || !IsCodePageSupported(codePage))
        codePage = 1252;
    const QString text = f.CharSet == 2 || !IsCodePageSupported(codePage) ? QString::fromLatin1(Bytes)
                                                                         : CodePageToUnicode(codePage, Bytes);
    QFont font(f.Face.isEmpty() ? QStringLiteral("Arial") : f.Face);
    const double scale = std::abs(ScaleY());
    // A negative height is the characters' own, a positive one their cell's (with the leading);
    // 0 is the platform's default of 12 points.
    double pixels = (f.Height == 0 ? 16 : std::abs(f.Height)) * scale;
    pixels = std::clamp(pixels, 1.0, 4096.0);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    if (f.Height > 0) {
        const QFontMetricsF m(font);
        const double cell = m.ascent() + m.descent();
        if (cell > 0)
            font.setPixelSize(std::max(1, int(std::lround(pixels * pixels / cell))));
    }
    font.setWeight(QFont::Weight(std::clamp(f.Weight == 0 ? 400 : f.Weight, 1, 1000)));
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    const QFontMetricsF metrics(font);
    double width = 0;
    if (!Advances.empty())
        for (double a : Advances)
            width += a;
    else
        width = metrics.horizontalAdvance(text);
    const int align = FState.TextAlign;
    QPointF origin = (align & 1) ? Map(FState.Position.x(), FState.Position.y()) : Reference;
    double dx = 0;
    if ((align & 6) == 6)
        dx = -width / 2;
    else if (align & 2)
        dx = -width;
    double dy = metrics.ascent(); // TA_TOP
    if ((align & 24) == 24)
        dy = 0;
    else if (align & 8)
        dy = -metrics.descent();

    FPainter.save();
    if (Options & 0x0004) // ETO_CLIPPED
        FPainter.setClipRect(Box, Qt::IntersectClip);
    if ((Options & 0x0002) && !Box.isEmpty()) // ETO_OPAQUE
        FPainter.fillRect(Box, FState.BkColour);
    FPainter.translate(origin);
    if (f.Escapement != 0)
        FPainter.rotate(-f.Escapement / 10.0);
    if (FState.Opaque && !(Options & 0x0002))
        FPainter.fillRect(QRectF(dx, dy - metrics.ascent(), width, metrics.ascent() + metrics.descent()), FState.BkColour);
    FPainter.setFont(font);
    FPainter.setPen(FState.TextColour);
    if (!Advances.empty() && size_t(text.size()) == Advances.size()) {
        double x = dx;
        for (qsizetype i = 0; i < text.size(); ++i) {
            FPainter.drawText(QPointF(x, dy), QString(text.at(i)));
            x += Advances[size_t(i)];
        }
    } else {
        FPainter.drawText(QPointF(dx, dy), text);
    }
    FPainter.restore();
    if (align & 1) {
        // TA_UPDATECP: the next text goes on where this one ended.
        const double sx = ScaleX();
        if (sx != 0)
            FState.Position.rx() += width / sx;
    }
}

void TWmfPlayer::Bitmap(const QImage &Image, const QRectF &Source, const QRectF &Dest, quint32 Rop)
{
    if (Image.isNull() || Dest.isEmpty())
        return;
    QRectF source = Source.intersected(QRectF(Image.rect()));
    if (source.isEmpty())
        return;
    // Colours, not indices: a PDF then holds the pixels as they show.
    QImage image = Image.convertToFormat(Image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (Rop == 0x00330008) // NOTSRCCOPY
        image.invertPixels();
    FPainter.save();
    // The platform stretches a bitmap pixel by pixel; a PDF keeps its pixels as they are.
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    FPainter.setRenderHint(QPainter::LosslessImageRendering, true);
    if (FRaster) {
        if (Rop == 0x008800C6) // SRCAND
            FPainter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        else if (Rop == 0x00EE0086) // SRCPAINT
            FPainter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        else if (Rop == 0x00660046) // SRCINVERT
            FPainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    }
    FPainter.drawImage(Dest, image, source);
    FPainter.restore();
}

void TWmfPlayer::PatBlt(const QRectF &Dest, quint32 Rop)
{
    QPainterPath path;
    path.addRect(Dest);
    switch (Rop) {
    case 0x00F00021: Fill(path, FState.Brush); break;      // PATCOPY
    case 0x00000042: FPainter.fillRect(Dest, Qt::black); break; // BLACKNESS
    case 0x00FF0062: FPainter.fillRect(Dest, Qt::white); break; // WHITENESS
    default: break;
    }
}

namespace {

// The placeable header's frame, or the window the records set first, or else the bounds of
// what they draw.
struct TWmfFrame
{
    const uchar *Records = nullptr;
    qint64 Size = 0;
    QRectF Window;
    int Objects = 0;
    int Inch = 0; // units per inch of a placeable metafile
};

bool wmfFrame(const QByteArray &Data, TWmfFrame &Frame)
{
    if (!IsWellFormedWindowsMetafile(Data))
        return false;
    const auto *p = reinterpret_cast<const uchar *>(Data.constData());
    qint64 size = Data.size();
    if (size >= 22 && qFromLittleEndian<quint32>(p) == wmfPlaceableKey) {
        const int left = qFromLittleEndian<qint16>(p + 6);
        const int top = qFromLittleEndian<qint16>(p + 8);
        const int right = qFromLittleEndian<qint16>(p + 10);
        const int bottom = qFromLittleEndian<qint16>(p + 12);
        Frame.Inch = qFromLittleEndian<quint16>(p + 14);
        Frame.Window = QRectF(left, top, right - left, bottom - top);
        p += 22;
        size -= 22;
    }
    Frame.Records = p;
    Frame.Size = size;
    Frame.Objects = qFromLittleEndian<quint16>(p + 10);
    if (!Frame.Window.isEmpty())
        return true;
    // No placeable header: the window of the first records that set one.
    std::optional<QPointF> org;
    std::optional<QSizeF> ext;
    for (qint64 at = 18; at + 6 <= size;) {
        const qint64 bytes = qint64(qFromLittleEndian<quint32>(p + at)) * 2;
        const quint16 function = qFromLittleEndian<quint16>(p + at + 4);
        if (bytes < 10 || bytes > size - at)
            break;
        const QPointF value(qFromLittleEndian<qint16>(p + at + 8), qFromLittleEndian<qint16>(p + at + 6));
        if (function == 0x020B && !org)
            org = value;
        if (function == 0x020C && !ext)
            ext = QSizeF(value.x(), value.y());
        at += bytes;
    }
    if (ext && !ext->isEmpty()) {
        Frame.Window = QRectF(org.value_or(QPointF()), *ext);
        return true;
    }
    // Nor a window: what the records draw in their own units.
    const QRectF all(-32768, -32768, 65536, 65536);
    QPicture picture;
    {
        QPainter painter(&picture);
        TWmfPlayer player(painter, all, all, Frame.Objects);
        player.SetMeasuring(true);
        player.Play(p, size);
    }
    const QRect bounds = picture.boundingRect();
    if (bounds.isEmpty())
        return false;
    Frame.Window = QRectF(bounds);
    return true;
}

} // namespace

bool PlayWindowsMetafile(QPainter &Painter, const QRectF &Target, const QByteArray &Data)
{
    TWmfFrame frame;
    if (Target.isEmpty() || !wmfFrame(Data, frame))
        return false;
    TWmfPlayer(Painter, Target, frame.Window, frame.Objects).Play(frame.Records, frame.Size);
    return true;
}

QSize WindowsMetafileSize(const QByteArray &Data)
{
    TWmfFrame frame;
    if (!wmfFrame(Data, frame))
        return {};
    // Units per inch when the header gives them, otherwise the window's units taken as pixels.
    const double unit = frame.Inch > 0 ? 96.0 / frame.Inch : 1.0;
    const auto side = [unit](double Value) { return int(std::clamp(std::abs(Value) * unit, 0.0, double(1 << 20))); };
    return {side(frame.Window.width()), side(frame.Window.height())};
}
