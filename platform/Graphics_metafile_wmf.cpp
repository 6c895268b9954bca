// Windows metafiles played record by record onto a painter, as the platform's graphics device
// interface plays them: the object table, pens and brushes with their styles and hatches, opaque
// and transparent backgrounds, arcs, pies and chords between their radial points, text with its
// alignment, embedded bitmaps, clipping and saved states. Every record was checked before
// (IsWellFormedWindowsMetafile): each lies inside the data and its bitmap inside the record;
// what a record declares beyond that (point counts, string lengths, object indices) is held to
// the record here.
#include "Graphics_metafile.h"

#include "CodePages.h"
#include "Graphics_dib.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr quint32 wmfPlaceableKey = 0x9AC6CDD7u;
// Saved states and objects a picture may hold; a template's picture needs few.
constexpr int wmfMaxSaved = 256;
constexpr int wmfMaxObjects = 4096;

// A reader of one record's parameters: words past the record's end read as 0.
class TWmfRecord
{
public:
    TWmfRecord(const uchar *Data, qint64 Bytes) : FData(Data), FBytes(Bytes) {}
    quint16 Function() const { return U16(4); }
    qint64 Size() const { return FBytes; }
    // Parameter words from the first one after the function.
    qint16 S(int Index) const { return qint16(U16(6 + qint64(Index) * 2)); }
    quint16 W(int Index) const { return U16(6 + qint64(Index) * 2); }
    quint32 L(int Index) const { return quint32(W(Index)) | quint32(W(Index + 1)) << 16; }
    const uchar *At(qint64 Offset) const { return FData + Offset; }
    bool Has(qint64 Offset, qint64 Bytes) const { return Offset >= 0 && Bytes >= 0 && Offset + Bytes <= FBytes; }
    QByteArray Bytes(qint64 Offset, qint64 Count) const
    {
        if (!Has(Offset, Count))
            return {};
        return QByteArray(reinterpret_cast<const char *>(FData + Offset), qsizetype(Count));
    }

private:
    quint16 U16(qint64 Offset) const { return Offset + 2 <= FBytes ? qFromLittleEndian<quint16>(FData + Offset) : 0; }
    const uchar *FData;
    qint64 FBytes;
};

QColor wmfColour(quint32 ColorRef)
{
    return QColor(int(ColorRef & 0xFF), int(ColorRef >> 8 & 0xFF), int(ColorRef >> 16 & 0xFF));
}

struct TWmfPen
{
    int Style = 0;
    int Width = 0;
    QColor Colour = Qt::black;
};

struct TWmfBrush
{
    int Style = 0; // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN (and DIB patterns)
    QColor Colour = Qt::white;
    int Hatch = 0;
    QImage Pattern;
    bool Monochrome = false;
};

struct TWmfFont
{
    int Height = 0;
    int Escapement = 0;
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int CharSet = 0;
    QString Face;
};

enum class TWmfKind
{
    None,
    Pen,
    Brush,
    Font,
    Palette,
    Region,
};

struct TWmfObject
{
    TWmfKind Kind = TWmfKind::None;
    TWmfPen Pen;
    TWmfBrush Brush;
    TWmfFont Font;
    QList<QRgb> Palette;
    QList<QRect> Region; // logical rectangles
};

struct TWmfState
{
    TWmfPen Pen;
    TWmfBrush Brush;
    TWmfFont Font;
    QList<QRgb> Palette;
    QColor BkColour = Qt::white;
    bool Opaque = true;
    QColor TextColour = Qt::black;
    Qt::FillRule FillRule = Qt::OddEvenFill;
    int TextAlign = 0;
    QPointF WindowOrg;
    QSizeF WindowExt;
    QPointF Position;
    // In the painter's coordinates; never wider than the picture's frame.
    QPainterPath Clip;
};

// Whether a DIB's rows run from the bottom up (the platform's usual order).
bool wmfBottomUp(const QByteArray &Dib)
{
    if (Dib.size() < 12)
        return true;
    const auto *p = reinterpret_cast<const uchar *>(Dib.constData());
    return qFromLittleEndian<quint32>(p) == 12 || qFromLittleEndian<qint32>(p + 8) > 0;
}

// Where a bitmap record keeps its bitmap and parameters: the DIB's offset in the record, the
// parameter of its colour usage (-1: none), whether its source rows count from the bottom, the
// parameters of the source's x, y, width and height and of the destination's, and that of the
// raster operation (-1: a plain copy).
struct TWmfBlit
{
    qint64 DibAt;
    int UsageAt;
    bool FromBottom;
    int Source[4];
    int Dest[4];
    int RopAt;
};

class TWmfPlayer
{
public:
    TWmfPlayer(QPainter &Painter, const QRectF &Target, const QRectF &Window, int Objects)
        : FPainter(Painter)
        , FTarget(Target)
        , FObjects(size_t(std::clamp(Objects, 1, wmfMaxObjects)))
    {
        FState.WindowOrg = Window.topLeft();
        FState.WindowExt = Window.size();
        FState.Clip.addRect(Target);
        FRaster = Painter.paintEngine() && Painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    }

    void Play(const uchar *Records, qint64 Size);
    void SetMeasuring(bool Value) { FMeasuring = Value; }

private:
    void Record(const TWmfRecord &R);
    void Create(TWmfObject Object);
    void Select(int Index);
    void Restore(int Relative);

    QPointF Map(double X, double Y) const
    {
        return {FTarget.left() + (X - FState.WindowOrg.x()) * ScaleX(), FTarget.top() + (Y - FState.WindowOrg.y()) * ScaleY()};
    }
    QRectF MapRect(double Left, double Top, double Right, double Bottom) const
    {
        return QRectF(Map(Left, Top), Map(Right, Bottom)).normalized();
    }
    double ScaleX() const { return FState.WindowExt.width() != 0 ? FTarget.width() / FState.WindowExt.width() : 1; }
    double ScaleY() const { return FState.WindowExt.height() != 0 ? FTarget.height() / FState.WindowExt.height() : 1; }
    // A rectangle given as bottom, right, top, left from parameter Index on.
    QRectF RectAt(const TWmfRecord &R, int Index) const
    {
        return MapRect(R.S(Index + 3), R.S(Index + 2), R.S(Index + 1), R.S(Index));
    }
    QPolygonF Points(const TWmfRecord &R, qint64 Offset, int Count) const;

    void ApplyClip();
    void SetClip(const QPainterPath &Clip);
    std::optional<QPen> Pen() const;
    void Fill(const QPainterPath &Path, const TWmfBrush &Brush);
    void Stroke(const QPainterPath &Path);
    void Shape(const QPainterPath &Path, bool Filled);
    QRectF InsideFrame(const QRectF &Rect) const;
    QPainterPath ArcPath(const TWmfRecord &R, int Kind) const;
    void Text(const QPointF &Reference, const QByteArray &Bytes, const std::vector<double> &Advances, int Options,
              const QRectF &Box);
    void Bitmap(const QImage &Image, const QRectF &Source, const QRectF &Dest, quint32 Rop);
    void Blit(const TWmfRecord &R, const TWmfBlit &B);
    void PatBlt(const QRectF &Dest, quint32 Rop);
    QPainterPath RegionPath(const QList<QRect> &Rects) const;
    const TWmfObject *Object(int Index) const
    {
        return Index >= 0 && size_t(Index) < FObjects.size() && FObjects[size_t(Index)].Kind != TWmfKind::None
                   ? &FObjects[size_t(Index)]
                   : nullptr;
    }

    QPainter &FPainter;
    QRectF FTarget;
    // Playing only to find the bounds of what is drawn: fills plain, lines solid.
    bool FMeasuring = false;
    std::vector<TWmfObject> FObjects;
    TWmfState FState;
    std::vector<TWmfState> FSaved;
    bool FRaster = false;
    bool FClipApplied = false;
};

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


void TWmfPlayer::Blit(const TWmfRecord &R, const TWmfBlit &B)
{
    const QByteArray dib = R.Bytes(B.DibAt, R.Size() - B.DibAt);
    // DIB_PAL_COLORS: the colour table indexes the selected palette.
    QImage image = DibImage(dib, B.UsageAt >= 0 && R.W(B.UsageAt) == 1 ? &FState.Palette : nullptr);
    if (image.isNull())
        return;
    const double sw = R.S(B.Source[2]);
    const double sh = R.S(B.Source[3]);
    // The DIB records count the source's rows from the bottom of a bottom-up bitmap, the blits
    // from the top.
    const double sy = B.FromBottom && wmfBottomUp(dib) ? image.height() - R.S(B.Source[1]) - sh : R.S(B.Source[1]);
    const QRectF from(R.S(B.Source[0]), sy, sw, sh);
    const double x = R.S(B.Dest[0]);
    const double y = R.S(B.Dest[1]);
    const double w = R.S(B.Dest[2]);
    const double h = R.S(B.Dest[3]);
    // A negative extent mirrors the bitmap.
    if (w < 0 || h < 0)
        image = image.mirrored(w < 0, h < 0);
    Bitmap(image, from, MapRect(x, y, x + w, y + h), B.RopAt >= 0 ? R.L(B.RopAt) : 0x00CC0020);
}

void TWmfPlayer::Record(const TWmfRecord &R)
{
    switch (R.Function()) {
    case 0x0201: FState.BkColour = wmfColour(R.L(0)); break; // META_SETBKCOLOR
    case 0x0102: FState.Opaque = R.W(0) == 2; break; // META_SETBKMODE
    case 0x0106: FState.FillRule = R.W(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break; // META_SETPOLYFILLMODE
    case 0x0209: FState.TextColour = wmfColour(R.L(0)); break; // META_SETTEXTCOLOR
    case 0x012E: FState.TextAlign = R.W(0); break; // META_SETTEXTALIGN
    case 0x020B: FState.WindowOrg = QPointF(R.S(1), R.S(0)); break; // META_SETWINDOWORG
    case 0x020C: FState.WindowExt = QSizeF(R.S(1), R.S(0)); break; // META_SETWINDOWEXT
    case 0x020F: FState.WindowOrg += QPointF(R.S(1), R.S(0)); break; // META_OFFSETWINDOWORG
    case 0x0410: // META_SCALEWINDOWEXT
        if (R.S(2) != 0 && R.S(0) != 0)
            FState.WindowExt = QSizeF(FState.WindowExt.width() * R.S(3) / R.S(2), FState.WindowExt.height() * R.S(1) / R.S(0));
        break;
    case 0x0214: FState.Position = QPointF(R.S(1), R.S(0)); break; // META_MOVETO
    case 0x0213: { // META_LINETO
        QPainterPath path(Map(FState.Position.x(), FState.Position.y()));
        path.lineTo(Map(R.S(1), R.S(0)));
        Stroke(path);
        FState.Position = QPointF(R.S(1), R.S(0));
        break;
    }
    case 0x001E: // META_SAVEDC
        if (FSaved.size() < size_t(wmfMaxSaved))
            FSaved.push_back(FState);
        break;
    case 0x0127: Restore(R.S(0)); break; // META_RESTOREDC
    case 0x0416: // META_INTERSECTCLIPRECT
    case 0x0415: { // META_EXCLUDECLIPRECT
        QPainterPath rect;
        rect.addRect(RectAt(R, 0));
        SetClip(R.Function() == 0x0416 ? FState.Clip.intersected(rect) : FState.Clip.subtracted(rect));
        break;
    }
    case 0x0220: { // META_OFFSETCLIPRGN
        QPainterPath frame;
        frame.addRect(FTarget);
        SetClip(FState.Clip.translated(R.S(1) * ScaleX(), R.S(0) * ScaleY()).intersected(frame));
        break;
    }
    case 0x012C: { // META_SELECTCLIPREGION: a region, or none for the whole picture again
        if (const TWmfObject *o = Object(R.W(0)); o && o->Kind == TWmfKind::Region) {
            Select(R.W(0));
        } else {
            QPainterPath frame;
            frame.addRect(FTarget);
            SetClip(frame);
        }
        break;
    }
    case 0x012D: Select(R.W(0)); break; // META_SELECTOBJECT
    case 0x01F0: // META_DELETEOBJECT
        if (R.W(0) < FObjects.size())
            FObjects[R.W(0)] = TWmfObject();
        break;
    case 0x02FA: { // META_CREATEPENINDIRECT
        TWmfObject o;
        o.Kind = TWmfKind::Pen;
        o.Pen = {R.W(0), R.S(1), wmfColour(R.L(3))};
        Create(std::move(o));
        break;
    }
    case 0x02FC: { // META_CREATEBRUSHINDIRECT
        TWmfObject o;
        o.Kind = TWmfKind::Brush;
        o.Brush.Style = R.W(0);
        o.Brush.Colour = wmfColour(R.L(1));
        o.Brush.Hatch = R.W(3);
        Create(std::move(o));
        break;
    }
    case 0x0142: { // META_DIBCREATEPATTERNBRUSH
        TWmfObject o;
        o.Kind = TWmfKind::Brush;
        o.Brush.Style = 5;
        const QByteArray bytes = R.Bytes(10, R.Size() - 10);
        o.Brush.Pattern = DibImage(bytes, R.W(1) == 1 ? &FState.Palette : nullptr);
        // BS_PATTERN: a bitmap of two colours takes the text and background colours.
        o.Brush.Monochrome = R.W(0) == 3 && o.Brush.Pattern.depth() == 1;
        Create(std::move(o));
        break;
    }
    case 0x01F9: { // META_CREATEPATTERNBRUSH: device-dependent bitmaps this player does not draw
        TWmfObject o;
        o.Kind = TWmfKind::Brush;
        o.Brush.Style = 1;
        Create(std::move(o));
        break;
    }
    case 0x02FB: { // META_CREATEFONTINDIRECT
        TWmfObject o;
        o.Kind = TWmfKind::Font;
        o.Font.Height = R.S(0);
        o.Font.Escapement = R.S(2);
        o.Font.Weight = R.S(4);
        const QByteArray flags = R.Bytes(16, 8);
        if (flags.size() == 8) {
            o.Font.Italic = flags[0] != 0;
            o.Font.Underline = flags[1] != 0;
            o.Font.StrikeOut = flags[2] != 0;
            o.Font.CharSet = quint8(flags[3]);
        }
        QByteArray face = R.Bytes(24, std::min<qint64>(32, std::max<qint64>(0, R.Size() - 24)));
        if (const qsizetype end = face.indexOf('\0'); end >= 0)
            face.truncate(end);
        int codePage = 1252;
        o.Font.Face = TranslateCharsetToCodePage(o.Font.CharSet, codePage) && IsCodePageSupported(codePage)
                          ? CodePageToUnicode(codePage, face)
                          : QString::fromLatin1(face);
        Create(std::move(o));
        break;
    }
    case 0x00F7: { // META_CREATEPALETTE
        TWmfObject o;
        o.Kind = TWmfKind::Palette;
        const int count = std::min<int>(R.W(1), int((R.Size() - 10) / 4));
        for (int i = 0; i < count; ++i) {
            const uchar *e = R.At(10 + qint64(i) * 4);
            o.Palette << qRgb(e[0], e[1], e[2]);
        }
        Create(std::move(o));
        break;
    }
    case 0x06FF: { // META_CREATEREGION: scans of rectangles of equal top and bottom
        TWmfObject o;
        o.Kind = TWmfKind::Region;
        const int scans = R.W(5);
        qint64 at = 6 + 22;
        for (int i = 0; i < scans && R.Has(at, 6); ++i) {
            const int base = int((at - 6) / 2); // the scan's first parameter word
            const int count = R.W(base);
            const int top = R.S(base + 1);
            const int bottom = R.S(base + 2);
            if (!R.Has(at + 6, qint64(count) * 2 + 2))
                break;
            for (int k = 0; k + 1 < count; k += 2)
                o.Region << QRect(QPoint(R.S(base + 3 + k), top), QPoint(R.S(base + 4 + k), bottom));
            at += 6 + qint64(count) * 2 + 2;
        }
        Create(std::move(o));
        break;
    }
    case 0x0228: // META_FILLREGION
    case 0x0429: // META_FRAMEREGION
    case 0x012B: { // META_PAINTREGION
        const TWmfObject *region = Object(R.W(0));
        if (!region || region->Kind != TWmfKind::Region)
            break;
        const QPainterPath path = RegionPath(region->Region);
        if (R.Function() == 0x012B) {
            Fill(path, FState.Brush);
            break;
        }
        const TWmfObject *brush = Object(R.W(1));
        if (!brush || brush->Kind != TWmfKind::Brush)
            break;
        if (R.Function() == 0x0228) {
            Fill(path, brush->Brush);
        } else {
            // A frame of the given width and height inside the region's edge.
            QPainterPathStroker stroker;
            stroker.setWidth(2 * std::max(1.0, std::abs(R.S(3) * ScaleX())));
            Fill(stroker.createStroke(path).intersected(path), brush->Brush);
        }
        break;
    }
    case 0x041B: { // META_RECTANGLE
        QPainterPath path;
        path.addRect(InsideFrame(RectAt(R, 0)));
        Shape(path, true);
        break;
    }
    case 0x061C: { // META_ROUNDRECT
        QPainterPath path;
        path.addRoundedRect(InsideFrame(RectAt(R, 2)), std::abs(R.S(1) * ScaleX()) / 2, std::abs(R.S(0) * ScaleY()) / 2);
        Shape(path, true);
        break;
    }
    case 0x0418: { // META_ELLIPSE
        QPainterPath path;
        path.addEllipse(InsideFrame(RectAt(R, 0)));
        Shape(path, true);
        break;
    }
    case 0x0817: Stroke(ArcPath(R, 0)); break; // META_ARC
    case 0x0830: Shape(ArcPath(R, 1), true); break; // META_CHORD
    case 0x081A: Shape(ArcPath(R, 2), true); break; // META_PIE
    case 0x0324: // META_POLYGON
    case 0x0325: { // META_POLYLINE
        const QPolygonF points = Points(R, 8, R.S(0));
        if (points.size() < 2)
            break;
        QPainterPath path;
        path.addPolygon(points);
        if (R.Function() == 0x0324) {
            path.closeSubpath();
            Shape(path, true);
        } else {
            Stroke(path);
        }
        break;
    }
    case 0x0538: { // META_POLYPOLYGON
        const int polygons = R.S(0);
        if (polygons <= 0 || !R.Has(8, qint64(polygons) * 2))
            break;
        QPainterPath path;
        qint64 at = 8 + qint64(polygons) * 2;
        for (int i = 0; i < polygons; ++i) {
            const int count = R.S(1 + i);
            const QPolygonF points = Points(R, at, count);
            if (points.size() != count || count <= 0)
                break;
            path.addPolygon(points);
            path.closeSubpath();
            at += qint64(count) * 4;
        }
        Shape(path, true);
        break;
    }
    case 0x041F: { // META_SETPIXEL
        const QPointF p = Map(R.S(3), R.S(2));
        FPainter.fillRect(QRectF(p, QSizeF(std::max(1.0, ScaleX()), std::max(1.0, ScaleY()))), wmfColour(R.L(0)));
        break;
    }
    case 0x0521: { // META_TEXTOUT
        const int length = std::max<int>(0, R.S(0));
        const qint64 padded = (qint64(length) + 1) / 2 * 2;
        if (!R.Has(8, padded + 4))
            break;
        const int after = int((8 + padded - 6) / 2);
        Text(Map(R.S(after + 1), R.S(after)), R.Bytes(8, length), {}, 0, {});
        break;
    }
    case 0x0A32: { // META_EXTTEXTOUT
        const int length = std::max<int>(0, R.S(2));
        const int options = R.W(3);
        qint64 at = 14;
        QRectF box;
        if (options & 0x0006) {
            box = MapRect(R.S(4), R.S(5), R.S(6), R.S(7));
            at += 8;
        }
        if (!R.Has(at, length))
            break;
        const QByteArray bytes = R.Bytes(at, length);
        const qint64 dxAt = at + (qint64(length) + 1) / 2 * 2;
        std::vector<double> advances;
        if (length > 0 && R.Has(dxAt, qint64(length) * 2)) {
            for (int i = 0; i < length; ++i)
                advances.push_back(qFromLittleEndian<qint16>(R.At(dxAt + qint64(i) * 2)) * ScaleX());
        }
        Text(Map(R.S(1), R.S(0)), bytes, advances, options, box);
        break;
    }
    case 0x061D: // META_PATBLT
        PatBlt(MapRect(R.S(5), R.S(4), R.S(5) + R.S(3), R.S(4) + R.S(2)), R.L(0));
        break;
    case 0x0F43: // META_STRETCHDIB
        Blit(R, {28, 2, true, {6, 5, 4, 3}, {10, 9, 8, 7}, 0});
        break;
    case 0x0B41: // META_DIBSTRETCHBLT; without a bitmap (smaller) it paints the brush
        if (R.Size() > 6 + 22)
            Blit(R, {26, -1, false, {5, 4, 3, 2}, {9, 8, 7, 6}, 0});
        else
            PatBlt(MapRect(R.S(10), R.S(9), R.S(10) + R.S(8), R.S(9) + R.S(7)), R.L(0));
        break;
    case 0x0940: // META_DIBBITBLT, the same
        if (R.Size() > 6 + 18)
            Blit(R, {22, -1, false, {3, 2, 5, 4}, {7, 6, 5, 4}, 0});
        else
            PatBlt(MapRect(R.S(8), R.S(7), R.S(8) + R.S(6), R.S(7) + R.S(5)), R.L(0));
        break;
    case 0x0D33: // META_SETDIBTODEV
        Blit(R, {24, 0, true, {4, 3, 6, 5}, {8, 7, 6, 5}, -1});
        break;
    default: break; // mapping modes, viewports, palettes' use, escapes: nothing the picture shows
    }
}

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
