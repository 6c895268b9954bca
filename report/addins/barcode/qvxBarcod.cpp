/*
 * Turns a text into a string of element characters, measures it and paints it as bars with an
 * optional caption. BuildPattern checks the input, fixes the module widths and hands over to the
 * encoder of the chosen type. LayoutBarcode then derives a frame in abstract units from the
 * pattern and leaves Height, Left and Top behind for PaintBars, so layout has to precede painting.
 * ElementWidth reads the widths of the last encoding, and PaintText reads Text as the encoder left
 * it. DrawBarcode stretches the frame onto a canvas, while RecordBarcode plays the same steps into
 * a picture.
 */
#include "qvxBarcod.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "qvxClass_frames.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPicture>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>

// Order follows TqvxBarcodeType: the editor lists the names by ordinal.
const TBCdata BCdata[BarcodeTypeCount] = {
    {"2_5_interleaved", true}, {"2_5_industrial", true}, {"2_5_matrix", true},
    {"Code39", false},         {"Code39 Extended", false}, {"Code128", false},
    {"Code128A", false},       {"Code128B", false},       {"Code128C", true},
    {"Code93", false},         {"Code93 Extended", false}, {"MSI", true},
    {"PostNet", true},         {"Codebar", false},        {"EAN8", true},
    {"EAN13", true},           {"UPC_A", true},           {"UPC_E0", true},
    {"UPC_E1", true},          {"UPC Supp2", true},       {"UPC Supp5", true},
    {"EAN128", false},         {"EAN128A", false},        {"EAN128B", false},
    {"EAN128C", true},
};

namespace {

const QString ClassName = QStringLiteral("TqvxBarcode");

bool IsBlank(char c)
{
    // Without the cast, bytes from 128 up would be negative where char is signed, and would count
    // as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

// Cuts control characters as well as spaces from both ends. A text of nothing but blanks gives an
// empty result, because the second loop stops at b.
QByteArray TrimBlanks(const QByteArray &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// Tests two ranges of ordinals, so the Code 128 and the EAN128 members must each stay contiguous
// in the enumeration.
bool IsCode128Type(int typ)
{
    return (typ >= bcCode128 && typ <= bcCode128C) || (typ >= bcCodeEAN128 && typ <= bcCodeEAN128C);
}

} // namespace

TqvxBarcode::TqvxBarcode()
{
    Font.setFamily(QStringLiteral("Arial"));
    // Nine points become 12 pixels in FontPixelHeight, which makes the caption band 14 units high
    // by default.
    Font.setPointSize(9);
}

// FontColor and the module widths stay behind as well: ModuleWidth and ElementWidth go on
// answering from this object's own last encoding until it encodes again.
void TqvxBarcode::Assign(const TqvxBarcode &Source)
{
    Height = Source.Height;
    Text = Source.Text;
    Top = Source.Top;
    Left = Source.Left;
    Modul = Source.Modul;
    Ratio = Source.Ratio;
    Typ = Source.Typ;
    Checksum = Source.Checksum;
    Angle = Source.Angle;
    Color = Source.Color;
    ColorBar = Source.ColorBar;
    CheckSumMethod = Source.CheckSumMethod;
}

// Clamps Ratio for the types that have a range and derives the four widths from Modul. With Modul
// 2 and Ratio 2.5 the widths become 2, 5, 7 and 10, the third being 5 * 3 / 2 in whole numbers.
void TqvxBarcode::ComputeModuleWidths()
{
    double lo = 0;
    double hi = 0;
    switch (Typ) {
    case bcCode_2_5_matrix:
        lo = 2.25;
        hi = 3.0;
        break;
    case bcCode_2_5_interleaved:
    case bcCode_2_5_industrial:
    case bcCode39:
    case bcCode39Extended:
    case bcCodeCodabar:
    case bcCodeEAN8:
    case bcCodeEAN13:
    case bcCodeUPC_A:
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
    case bcCodeUPC_Supp2:
    case bcCodeUPC_Supp5:
        lo = 2.0;
        hi = 3.0;
        break;
    // The remaining types leave hi at 0 and so keep their Ratio as it is.
    default:
        break;
    }
    if (hi > 0) {
        // A ratio that is not a number (from a damaged template) takes the lower bound.
        Ratio = std::isnan(Ratio) ? lo : std::clamp(Ratio, lo, hi);
    }
    // Templates carry the ratio unchecked: refuse what would give no bar or widths beyond the
    // 8-bit range instead of letting a conversion wrap.
    const long double m1 = static_cast<long double>(Modul) * Ratio;
    // The upper bound is a whole-number division, 63, so that the doubled width in FModules[3]
    // reaches 126 at most. The negated comparison also refuses a product that is not a number,
    // which a plain "less than" test would let through.
    if (Modul < 1 || Modul > MaxModuleWidth || !(m1 >= 0.5L && m1 <= MaxModuleWidth / 2))
        throw Exception(QStringLiteral("Barcode module width out of range (ratio %1)").arg(Ratio));
    const int M1 = static_cast<int>(Round(m1));
    FModules[0] = Modul;
    FModules[1] = M1;
    FModules[2] = M1 * 3 / 2;
    FModules[3] = M1 * 2;
}

QByteArray TqvxBarcode::BuildPattern()
{
    // This test has to come first, since Typ indexes BCdata just below.
    if (Typ < 0 || Typ >= BarcodeTypeCount)
        throw Exception(QStringLiteral("%1: wrong BarcodeType").arg(ClassName));
    ComputeModuleWidths();
    if (BCdata[Typ].Num) {
        // The trimmed text is kept for the numeric types only; elsewhere blanks at the ends are
        // data and reach the encoder.
        Text = TrimBlanks(Text);
        QByteArray candidate = Text;
        // Only the copy loses its escapes, as the encoder still needs them in Text. The long form
        // is rewritten first because the stripping knows one-letter escapes only: "&FNC1;0112"
        // becomes "&1;0112" and is checked as "0112".
        if (Typ == bcCode128C || Typ == bcCodeEAN128C) {
            candidate.replace("&FNC1;", "&1;");
            candidate = StripCode128Escapes(candidate, true);
        }
        // An empty text passes this loop, so the encoders must be ready for one.
        for (char c : candidate)
            if (c < '0' || c > '9')
                throw Exception(QStringLiteral("Barcode must be numeric"));
    }
    switch (Typ) {
    case bcCode_2_5_interleaved: return EncodeTwoOfFiveInterleaved();
    case bcCode_2_5_industrial: return EncodeTwoOfFiveIndustrial();
    case bcCode_2_5_matrix: return EncodeTwoOfFiveMatrix();
    case bcCode39: return EncodeCode39();
    case bcCode39Extended: return EncodeCode39Extended();
    case bcCode93: return EncodeCode93();
    case bcCode93Extended: return EncodeCode93Extended();
    case bcCodeMSI: return EncodeMSI();
    case bcCodePostNet: return EncodePostNet();
    case bcCodeCodabar: return EncodeCodabar();
    case bcCodeEAN8: return EncodeEAN8();
    case bcCodeEAN13: return EncodeEAN13();
    case bcCodeUPC_A: return EncodeUPC_A();
    case bcCodeUPC_E0:
    case bcCodeUPC_E1: return EncodeUPC_E();
    case bcCodeUPC_Supp2: return EncodeUPC_Supp2();
    case bcCodeUPC_Supp5: return EncodeUPC_Supp5();
    // The eight Code 128 and EAN128 types end here; EncodeCode128 tells them apart by Typ itself.
    default: return EncodeCode128();
    }
}

// The character carries both kind and width: '0' to '3' are spaces, '5' to '8' full bars and 'A'
// to 'D' short bars, each group running from the first to the fourth module width. PaintBars
// relies on the same grouping.
int TqvxBarcode::ElementWidth(char Element) const
{
    switch (Element) {
    case '0': case '5': case 'A': return FModules[0];
    case '1': case '6': case 'B': return FModules[1];
    case '2': case '7': case 'C': return FModules[2];
    case '3': case '8': case 'D': return FModules[3];
    default: throw Exception(QStringLiteral("%1: internal Error").arg(ClassName));
    }
}

int TqvxBarcode::Width()
{
    // Encoding comes before measuring because it sets the widths that ElementWidth returns.
    const QByteArray pattern = BuildPattern();
    int w = 0;
    for (char c : pattern)
        w += ElementWidth(c);
    return w;
}

// ---- shared operations of the encoders --------------------------------------------------------

QByteArray TqvxBarcode::AppendMod10CheckDigit(const QByteArray &Digits)
{
    // GS1 General Specifications 7.9.1: weights 3, 1, 3, ... from the rightmost digit.
    int sum = 0;
    // For "7351353" the sum from the right is 9 + 5 + 9 + 1 + 15 + 3 + 21 = 63, the check digit is
    // 7 and the result "73513537".
    int weight = 3;
    for (qsizetype i = Digits.size() - 1; i >= 0; --i) {
        sum += weight * StrToInt(QString(QChar::fromLatin1(Digits[i])));
        weight = 4 - weight;
    }
    // A sum that is a multiple of ten needs its own case: 10 - 0 would give the character after
    // '9' instead of a digit.
    const int check = sum % 10 == 0 ? 0 : 10 - sum % 10;
    return Digits + char('0' + check);
}

QByteArray TqvxBarcode::ApplyCheckSumMethod(const QByteArray &Digits) const
{
    return CheckSumMethod == csmModulo10 ? AppendMod10CheckDigit(Digits) : Digits;
}

// Returns the padded copy and leaves Text alone. With N 8, "123" becomes "00000123"; a text that
// is already longer comes back uncut.
QByteArray TqvxBarcode::PadWithZeros(int N) const
{
    if (Text.size() >= N)
        return Text;
    return QByteArray(N - Text.size(), '0') + Text;
}

// Bars and spaces alternate by position, starting on a bar, so "212222" becomes "606161". Strings
// of counts may be joined beforehand only if each one before the last has an even length.
QByteArray TqvxBarcode::ModuleCountsToPattern(const QByteArray &Counts)
{
    QByteArray out(Counts.size(), '\0');
    for (qsizetype i = 0; i < Counts.size(); ++i) {
        const int d = Counts[i] - '1';
        // Positions 1, 3, 5, ... (index 0, 2, ...) are bars. A count outside 1..4 stays outside
        // the element alphabet and fails where the pattern is measured.
        out[i] = (d >= 0 && d <= 3) ? char((i % 2 == 0 ? '5' : '0') + d) : '?';
    }
    return out;
}

// Adds the decimal digits, so 1995 gives 24; zero and negative numbers give 0.
int TqvxBarcode::DigitSum(std::int64_t N)
{
    int sum = 0;
    for (; N > 0; N /= 10)
        sum += static_cast<int>(N % 10);
    return sum;
}

// ---- painting ---------------------------------------------------------------------------------

namespace {

int FontPixelHeight(const QFont &font)
{
    // A font set in points reports a pixel size of -1. The conversion below ignores the paint
    // device, so the layout comes out the same for screen and printer.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    // The platform's font height: the em height at the screen's 96 dpi.
    return static_cast<int>(Round(font.pointSizeF() * 96 / 72));
}

} // namespace

void TqvxBarcode::DrawBarcode(QPainter &Canvas, const QRect &ARect, bool ShowText)
{
    QSize frame;
    int w = 0;
    // Layout runs before the size test, so bad input raises its exception even for an empty
    // rectangle.
    const QByteArray pattern = LayoutBarcode(frame, w, ARect.size(), ShowText);
    if (frame.width() <= 0 || frame.height() <= 0 || ARect.isEmpty())
        return;
    // The symbol is painted straight onto the canvas in its own frame of units, stretched into
    // the rectangle: a picture recorded on the screen and played on a printer or a PDF page
    // would be scaled once more by the device's resolution, and spill over the page.
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    // Moving before scaling keeps the offset in canvas units; the other way round it would be
    // multiplied by the scale.
    Canvas.translate(ARect.left(), ARect.top());
    Canvas.scale(double(ARect.width()) / frame.width(), double(ARect.height()) / frame.height());
    PaintSymbol(Canvas, pattern, w, frame, ShowText);
    Canvas.restore();
}

void TqvxBarcode::RecordBarcode(QPicture &Picture, QSize &FrameSize, const QSize &Target, bool ShowText)
{
    int w = 0;
    const QByteArray pattern = LayoutBarcode(FrameSize, w, Target, ShowText);
    // With nothing to paint, Picture is left untouched and FrameSize tells the caller so.
    if (FrameSize.isEmpty())
        return;
    QPainter p(&Picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    PaintSymbol(p, pattern, w, FrameSize, ShowText);
    p.end();
}

void TqvxBarcode::PaintSymbol(QPainter &P, const QByteArray &Pattern, int W, const QSize &Frame, bool ShowText)
{
    // The bars go first because the caption's background is painted over their ends. The caption
    // height passed below must match th in LayoutBarcode, which reserved the room.
    PaintBars(P, Pattern, W);
    if (ShowText)
        PaintText(P, W, Frame.width(), Frame.height(), 2 + FontPixelHeight(Font));
}

QByteArray TqvxBarcode::LayoutBarcode(QSize &FrameSize, int &W, const QSize &Target, bool ShowText)
{
    const QByteArray pattern = BuildPattern();
    int w = 0;
    for (char c : pattern)
        w += ElementWidth(c);
    W = w;
    // Refused here, before the angle reaches the sines and the rounding to whole units in
    // painting.
    if (!std::isfinite(Angle))
        throw Exception(QStringLiteral("%1: invalid Angle").arg(ClassName));
    // An earlier call at 180 or 270 degrees may have left an offset here.
    Left = 0;
    Top = 0;
    const int th = 2 + FontPixelHeight(Font);
    // Only exactly 0 and 180 run the pattern along the target's width; other angles run it along
    // the height.
    const bool horizontal = Angle == 0 || Angle == 180;
    int mw = 0;
    int mh = 0;
    // A default QSize is empty, which is how the callers learn that there is nothing to paint.
    FrameSize = QSize();
    if (w <= 0 || Target.width() <= 0 || Target.height() <= 0)
        return pattern;
    if (horizontal) {
        // The scale is target pixels per unit. A pattern of 95 units in a 190 by 100 target gives
        // 2, hence a frame of 95 by 50 with the target's proportions. The cap applies in 64 bits,
        // before the cast to int could overflow.
        const long double s = static_cast<long double>(Target.width()) / w;
        mw = w;
        mh = static_cast<int>(std::min<std::int64_t>(Round(Target.height() / s), 1 << 20));
        Height = mh;
    } else {
        const long double s = static_cast<long double>(Target.height()) / w;
        mh = w;
        mw = static_cast<int>(std::min<std::int64_t>(Round(Target.width() / s), 1 << 20));
        Height = mw;
    }
    if (ShowText) {
        const bool retail = Typ == bcCodeEAN8 || Typ == bcCodeEAN13 || Typ == bcCodeUPC_A ||
                            Typ == bcCodeUPC_E0 || Typ == bcCodeUPC_E1;
        // The guard bars outside the digit groups reach further down than the bars above them.
        const int room = retail ? th / 2 : th + 2;
        const int shift = retail ? (th + 2) / 2 : th + 2;
        // With th 14, a frame 50 high leaves bars of 43 for the retail types and 34 for the
        // others.
        Height -= room;
        // At 180 degrees the caption lies at the top and at 270 on the left, so the bars move away
        // from it. At 0 and 90 it lies behind their far end and no shift is needed.
        if (Angle == 180)
            Top = shift;
        else if (Angle == 270)
            Left = shift;
    }
    FrameSize = QSize(mw, mh);
    return pattern;
}

namespace {

// One element as the platform fills a polygon with a one-unit pen of its colour: every unit
// whose corner lies on or inside the outline. Upright outlines, the ones the symbol has at 0,
// 90, 180 and 270 degrees, are filled exactly so; the others are stroked with the outline moved
// by half a unit, Qt centring its stroke on the outline.
void DrawElement(QPainter &P, const QPolygon &polygon, const QColor &colour)
{
    // An integer bounding box includes both extreme corners, so an element of width 3 with corners
    // at 10 and 12 fills exactly three units.
    const QRect box = polygon.boundingRect();
    bool upright = true;
    for (const QPoint &c : polygon)
        upright = upright && (c.x() == box.left() || c.x() == box.right()) && (c.y() == box.top() || c.y() == box.bottom());
    if (upright) {
        P.fillRect(box, colour);
        return;
    }
    P.save();
    P.translate(0.5, 0.5);
    P.setPen(QPen(colour, 1));
    P.setBrush(colour);
    P.drawPolygon(polygon);
    P.restore();
}

} // namespace

void TqvxBarcode::PaintBars(QPainter &P, const QByteArray &Pattern, int W)
{
    const long double a = Angle / 180.0L * std::numbers::pi_v<long double>;
    const long double sa = std::sin(a);
    const long double ca = std::cos(a);
    const long double H = Height;
    int ox = 0;
    int oy = 0;
    // Rotation about the origin pushes parts of the W by H block to negative coordinates. Each
    // quadrant has a different corner furthest out, and the offset brings that one back to zero.
    // At 90 degrees with W 95, oy is 95: the pattern starts at the bottom and runs upwards.
    if (sa >= 0 && ca >= 0) {
        oy = static_cast<int>(Round(sa * W));
    } else if (sa >= 0) {
        ox = static_cast<int>(-Round(ca * W));
        oy = static_cast<int>(Round(sa * W - ca * H));
    } else if (ca >= 0) {
        ox = static_cast<int>(-Round(sa * H));
    } else {
        ox = static_cast<int>(-Round(ca * W) - Round(sa * H));
        oy = static_cast<int>(-Round(ca * H));
    }
    ox += Left;
    oy += Top;
    auto corner = [&](long double px, long double py) {
        return QPoint(static_cast<int>(Round(px * ca + py * sa)) + ox,
                      static_cast<int>(Round(-px * sa + py * ca)) + oy);
    };
    const QColor bar = qvxColor(ColorBar);
    const QColor space = qvxColor(Color);
    int x = 0;
    for (char c : Pattern) {
        const int width = ElementWidth(c);
        // Spaces are painted too, in the background colour, so the symbol covers whatever was
        // below it.
        const bool isSpace = c >= '0' && c <= '3';
        const bool isShort = c >= 'A' && c <= 'D';
        const QColor &colour = isSpace ? space : bar;
        QPolygon polygon(4);
        if (isShort) {
            // Short bars stand on the same base line as the full ones: with Height 50 they reach
            // from 30 to 50.
            const int h = Height * 2 / 5;
            polygon[0] = corner(x, Height);
            polygon[1] = corner(x, Height - h);
            polygon[2] = corner(x + width - 1, Height - h);
            polygon[3] = corner(x + width - 1, Height);
        } else {
            // The corners follow the outline in order, as the polygon needs. The last unit is x +
            // width - 1, leaving x + width to the next element.
            polygon[0] = corner(x, 0);
            polygon[1] = corner(x, Height);
            polygon[2] = corner(x + width - 1, Height);
            polygon[3] = corner(x + width - 1, 0);
        }
        DrawElement(P, polygon, colour);
        x += width;
    }
}

namespace {

// One piece of the caption. The three positions count units along the symbol from its first bar,
// whatever the angle: Xt is where the text starts, X1 and X2 bound the background behind it.
struct TextGroup {
    QByteArray Text;
    int Xt;
    int X1;
    int X2;
};

} // namespace

void TqvxBarcode::PaintText(QPainter &P, int W, int MW, int MH, int TH)
{
    QFont font = Font;
    // A pixel size makes the caption scale with the frame; a point size would follow the
    // resolution of the device.
    font.setPixelSize(FontPixelHeight(Font));
    font.setKerning(false);
    P.setFont(font);
    const QFontMetrics metrics(font);
    std::vector<TextGroup> groups;
    auto centred = [&](const QByteArray &t) {
        const int tw = metrics.horizontalAdvance(QString::fromLatin1(t));
        groups.push_back({t, (W - tw) / 2, 0, W});
    };
    auto group = [&](const QByteArray &d, int from, int count, int xt, int x1, int x2) {
        // A text too short for a group simply drops it, and mid shortens one that is partly
        // filled.
        if (from < d.size())
            groups.push_back({d.mid(from, count), xt, x1, x2});
    };
    switch (Typ) {
    case bcCodeEAN8: {
        QByteArray d = Text;
        // The check digit is worked out again from the last seven digits, so "07351353" shows as
        // "7351" and "3537" under csmModulo10.
        if (Checksum)
            d = ApplyCheckSumMethod(Text.size() > 7 ? Text.right(7) : Text);
        group(d, 0, 4, 3, 3, 30);
        group(d, 4, 4, 35, 35, W - 4);
        break;
    }
    case bcCodeEAN13:
        // Negative positions put the leading digit before the first bar, outside the frame; the
        // closing digit of the UPC types likewise starts behind W.
        group(Text, 0, 1, -8, -8, -2);
        group(Text, 1, 6, 3, 3, 44);
        group(Text, 7, 6, 49, 49, W - 4);
        break;
    case bcCodeUPC_A:
        group(Text, 0, 1, -8, -8, -2);
        group(Text, 1, 5, 10, 10, 44);
        group(Text, 6, 5, 49, 49, 83);
        group(Text, 11, 1, W + 1, W + 1, W + 8);
        break;
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
        group(Text, 0, 6, 3, 3, 44);
        group(Text, 6, 1, W + 1, W + 1, W + 8);
        break;
    default:
        centred(IsCode128Type(Typ) ? StripCode128Escapes(QByteArray(Text).replace("&FNC1;", "&1;"), true) : Text);
        break;
    }
    // Whole degrees select the placement. An angle other than 90, 180 or 270 is anchored along the
    // bottom edge and still turned by its degrees.
    const std::int64_t rounded = Round(Angle);
    const long double angle = rounded;
    const QColor background = qvxColor(Color);
    for (const TextGroup &g : groups) {
        QRect fill;
        QPoint origin;
        switch (rounded) {
        case 90:
            // At 90 degrees positions count from the bottom up: with MH 95, units 3 to 44 cover
            // rows 50 to 91. At 270 they run downwards and are used directly.
            fill = QRect(QPoint(MW - TH, MH - g.X2 - 1), QPoint(MW - 1, MH - g.X1 - 1));
            origin = QPoint(MW - TH, MH - g.Xt);
            break;
        case 180:
            fill = QRect(QPoint(MW - g.X2 - 1, 0), QPoint(MW - g.X1 - 1, TH + 1));
            origin = QPoint(MW - g.Xt, TH);
            break;
        case 270:
            fill = QRect(QPoint(0, g.X1), QPoint(TH - 1, g.X2));
            origin = QPoint(TH, g.Xt);
            break;
        default:
            fill = QRect(QPoint(g.X1, MH - TH - 2), QPoint(g.X2, MH - 1));
            origin = QPoint(g.Xt, MH - TH);
            break;
        }
        // For the retail types this wipes the lower ends of the bars behind the digits, so those
        // between the groups stand out as longer guard bars.
        P.fillRect(fill, background);
        P.save();
        P.setPen(qvxColor(FontColor));
        P.translate(origin);
        // An escapement turns text counter-clockwise; the cell's top sits at the origin.
        P.rotate(-static_cast<double>(angle));
        // drawText takes the baseline, so the ascent brings the top of the cell to the origin.
        P.drawText(QPoint(0, metrics.ascent()), QString::fromLatin1(g.Text));
        P.restore();
    }
}
