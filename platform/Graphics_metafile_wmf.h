#pragma once
// Windows metafiles played record by record onto a painter, as the platform's graphics device
// interface plays them: the object table, pens and brushes with their styles and hatches, opaque
// and transparent backgrounds, arcs, pies and chords between their radial points, text with its
// alignment, embedded bitmaps, clipping and saved states. Every record was checked before
// (IsWellFormedWindowsMetafile): each lies inside the data and its bitmap inside the record;
// what a record declares beyond that (point counts, string lengths, object indices) is held to
// the record here.
//
// The player's parts: its state and objects here, the drawing in Graphics_metafile_wmf.cpp, the
// records in Graphics_metafile_wmf_records.cpp.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QtEndian>

#include <optional>
#include <vector>

class QPainter;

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

inline QColor wmfColour(quint32 ColorRef)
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
bool wmfBottomUp(const QByteArray &Dib);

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
    // Window, the picture's frame in its own units, fills Target; Objects is the size of the
    // object table.
    TWmfPlayer(QPainter &Painter, const QRectF &Target, const QRectF &Window, int Objects);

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
