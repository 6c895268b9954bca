// The records of a Windows metafile ([MS-WMF] 2.3), each applied to the player's state or drawn.
// Parameters come in the reverse order of the platform's calls: S(0) is the last argument.
#include "Graphics_metafile_wmf.h"

#include "CodePages.h"
#include "Graphics_dib.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

// B holds parameter indices, not values, so one routine serves the stretching, the plain and the
// to-device records. The source rectangle stays in bitmap pixels, while the destination is logical
// and goes through MapRect.
void TWmfPlayer::Blit(const TWmfRecord &R, const TWmfBlit &B)
{
    // The bitmap runs to the record's end. A record shorter than DibAt makes the count negative,
    // for which Bytes returns an empty array.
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
    // For a bottom-up bitmap 100 rows high, a source y of 10 and a height of 20 give sy = 100 - 10
    // - 20 = 70, the wanted part's first row counted from the top.
    const QRectF from(R.S(B.Source[0]), sy, sw, sh);
    const double x = R.S(B.Dest[0]);
    const double y = R.S(B.Dest[1]);
    const double w = R.S(B.Dest[2]);
    const double h = R.S(B.Dest[3]);
    // A negative extent mirrors the bitmap.
    if (w < 0 || h < 0)
        image = image.mirrored(w < 0, h < 0);
    // MapRect normalizes its result, so the sign of w or h is lost here and shows only through the
    // mirroring above.
    Bitmap(image, from, MapRect(x, y, x + w, y + h), B.RopAt >= 0 ? R.L(B.RopAt) : 0x00CC0020);
}

// Coordinates are mapped with the window in force when a record plays, so Position stays in
// logical units while the clip is kept in the painter's. A record too short for its parameters
// reads zeros instead of failing.
void TWmfPlayer::Record(const TWmfRecord &R)
{
    // Parameter word n lies at byte 6 + 2n of the record. The byte offsets used below count from
    // the record's start, so byte 8 is parameter word 1.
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
        // A zero divisor leaves the extent as it was. Otherwise each side is multiplied, then
        // divided: a width of 1000 with S(3) = 1 and S(2) = 2 becomes 500.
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
        // Saves beyond the limit are dropped, which bounds the memory a picture can claim by
        // repeating this record.
        if (FSaved.size() < size_t(wmfMaxSaved))
            FSaved.push_back(FState);
        break;
    case 0x0127: Restore(R.S(0)); break; // META_RESTOREDC
    case 0x0416: // META_INTERSECTCLIPRECT
    case 0x0415: { // META_EXCLUDECLIPRECT
        QPainterPath rect;
        rect.addRect(RectAt(R, 0));
        // RectAt already gives painter coordinates, as the clip needs. Both operations can only
        // shrink the clip, so it stays inside the frame without a further check.
        SetClip(R.Function() == 0x0416 ? FState.Clip.intersected(rect) : FState.Clip.subtracted(rect));
        break;
    }
    case 0x0220: { // META_OFFSETCLIPRGN
        QPainterPath frame;
        frame.addRect(FTarget);
        // An offset is scaled but not moved by the window origin. The shifted clip may leave the
        // frame, so it is cut back to it.
        SetClip(FState.Clip.translated(R.S(1) * ScaleX(), R.S(0) * ScaleY()).intersected(frame));
        break;
    }
    case 0x012C: { // META_SELECTCLIPREGION: a region, or none for the whole picture again
        // An empty slot or an object of another kind counts as no region too and resets the clip.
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
        // The slot stays in the table with Kind None, so the other objects keep their indices.
        // FState holds its pen, brush and font by value, so deleting the object does not disturb a
        // selected one.
        if (R.W(0) < FObjects.size())
            FObjects[R.W(0)] = TWmfObject();
        break;
    case 0x02FA: { // META_CREATEPENINDIRECT
        TWmfObject o;
        o.Kind = TWmfKind::Pen;
        // The width is a point whose x is word 1; its y, word 2, is skipped, and the colour takes
        // words 3 and 4.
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
        // The bitmap follows two parameter words, the style and the colour usage: 6 + 4 = 10.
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
        // The null brush still becomes an object, because later records name objects by index and
        // would otherwise reach the wrong ones.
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
        // Eight single-byte fields start at parameter word 5 (6 + 10 = 16). If the record is too
        // short for them, the defaults of TWmfFont stay.
        const QByteArray flags = R.Bytes(16, 8);
        if (flags.size() == 8) {
            o.Font.Italic = flags[0] != 0;
            o.Font.Underline = flags[1] != 0;
            o.Font.StrikeOut = flags[2] != 0;
            o.Font.CharSet = quint8(flags[3]);
        }
        // Bytes returns nothing when asked for more than there is, so the 32 bytes are first cut
        // to what the record holds: a record of 40 bytes gives 16.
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
        // The declared count is held to the entries present, since At does not check its offset: a
        // record of 26 bytes has room for (26 - 10) / 4 = 4.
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
        // The scans begin after eleven parameter words.
        qint64 at = 6 + 22;
        for (int i = 0; i < scans && R.Has(at, 6); ++i) {
            const int base = int((at - 6) / 2); // the scan's first parameter word
            const int count = R.W(base);
            const int top = R.S(base + 1);
            const int bottom = R.S(base + 2);
            // A scan ends with one more word after its x values. With a count of 2 it takes 6 + 4
            // + 2 = 12 bytes, so a scan at 28 is followed by one at 40.
            if (!R.Has(at + 6, qint64(count) * 2 + 2))
                break;
            // The x values come in pairs of left and right; an odd last one is ignored. Right and
            // bottom are stored as the corner itself, so QRect::width() is one more than the
            // distance: 0 and 10 give 11.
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
            // A stroke lies half on each side of the edge, so it is made twice as wide and then
            // cut to the region: a width of 3 at scale 1 is stroked with 6 and leaves 3 inside.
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
        // Words 0 and 1 are the height and width of the corner ellipse, hence the halves as radii;
        // the rectangle starts at word 2.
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
            // An incomplete polygon ends the reading, as the place of the next one is then
            // unknown; those before it are still drawn.
            if (points.size() != count || count <= 0)
                break;
            path.addPolygon(points);
            path.closeSubpath();
            at += qint64(count) * 4;
        }
        // The polygons share one path so that a fill rule works across them: under the odd-even
        // rule an inner one leaves a hole.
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
        // The string is padded to whole words. Five characters take 6 bytes, so y and x follow as
        // words (8 + 6 - 6) / 2 = 4 and 5.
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
        // Only an opaque or clipped text carries a rectangle, which moves the string from byte 14
        // to 22. Its words run left, top, right, bottom, the reverse of what RectAt expects.
        if (options & 0x0006) {
            box = MapRect(R.S(4), R.S(5), R.S(6), R.S(7));
            at += 8;
        }
        if (!R.Has(at, length))
            break;
        const QByteArray bytes = R.Bytes(at, length);
        const qint64 dxAt = at + (qint64(length) + 1) / 2 * 2;
        std::vector<double> advances;
        // The advances are optional and used only when there is one for each byte of the string;
        // otherwise Text gets an empty list.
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
        // Without a bitmap the record has one extra word before the destination, so the indices
        // below are one higher than those given to Blit.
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
        // Source and destination share the width and height in words 6 and 5.
        Blit(R, {24, 0, true, {4, 3, 6, 5}, {8, 7, 6, 5}, -1});
        break;
    default: break; // mapping modes, viewports, palettes' use, escapes: nothing the picture shows
    }
}
