/*
 * Measures characters in integer font units read from the font's own tables and scales them to
 * whole pixels on request. A font name is resolved to an installed family and then to one shared
 * face per family, bold and italic, whose constructor opens the raw font and reads its metrics.
 * Glyph lookups are remembered in the face, and a character it lacks comes from another face in
 * the same cache. Glyph records hold plain pointers to faces, so all faces are freed together, and
 * a caller's reference ends when the generation number changes.
 */
#include "qvxDrawText_fonts.h"

#include "FontSubstitution.h"
#include "PlatformTypes.h"

#include <QByteArray>
#include <QFont>
#include <QRectF>

#include <map>
#include <tuple>

namespace {

// Design size the faces are opened at; advances are read from the font's own tables.
constexpr int kDesignPixelSize = 1000;

// Font tables are big-endian: bytes 03 E8 give 1000. An offset outside the table gives 0, so an
// absent or short table reads as zeros and the constructor can pick its substitutes.
quint16 fontsU16(const QByteArray &Table, int Offset)
{
    if (Offset < 0 || Offset + 2 > Table.size())
        return 0;
    return quint16((quint8(Table[Offset]) << 8) | quint8(Table[Offset + 1]));
}

// Narrowing to qint16 restores the sign: bytes FF 9C read as 65436 and come back as -100.
int fontsS16(const QByteArray &Table, int Offset)
{
    return qint16(fontsU16(Table, Offset));
}

struct fontsCache
{
    // Held by pointer so that a face keeps its address while others are added; TGlyph::Face and
    // the references handed out rely on that.
    std::map<std::tuple<QString, bool, bool>, std::unique_ptr<TqvxFontFace>> Faces;
    std::unordered_map<QString, QString> Families;   // template name -> installed family
    std::unordered_map<char32_t, QString> Fallbacks; // code point -> family that has it
};

fontsCache &fontsTheCache()
{
    static fontsCache cache;
    return cache;
}

const TqvxFontFace &fontsFaceOfFamily(const QString &Family, bool Bold, bool Italic)
{
    auto &faces = fontsTheCache().Faces;
    const auto key = std::make_tuple(Family, Bold, Italic);
    auto found = faces.find(key);
    if (found == faces.end())
        found = faces.emplace(key, std::make_unique<TqvxFontFace>(Family, Bold, Italic)).first;
    return *found->second;
}

} // namespace

// Rounds the magnitude and puts the sign back, so both signs round alike: over 2 units per em at 1
// pixel, 3 units (1.5) give 2, 1 unit (0.5) gives 0 and -3 units give -2.
int TqvxFontFace::Scale(int Units, int PixelSize, int UnitsPerEm)
{
    if (UnitsPerEm <= 0)
        return 0;
    // Round(Units * PixelSize / UnitsPerEm), halves to even, in integers: it runs per character.
    const long long product = static_cast<long long>(Units) * PixelSize;
    const long long magnitude = product < 0 ? -product : product;
    long long q = magnitude / UnitsPerEm;
    const long long twice = 2 * (magnitude % UnitsPerEm);
    if (twice > UnitsPerEm || (twice == UnitsPerEm && (q & 1)))
        ++q;
    return int(product < 0 ? -q : q);
}

TqvxFontFace::TqvxFontFace(const QString &Family, bool Bold, bool Italic)
    : FFamily(Family)
    , FBold(Bold)
    , FItalic(Italic)
{
    const auto open = [&](bool AsBold, bool AsItalic) {
        QFont font(Family);
        font.setBold(AsBold);
        font.setItalic(AsItalic);
        font.setPixelSize(kDesignPixelSize);
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoSubpixelAntialias));
        return QRawFont::fromFont(font);
    };
    FRaw = open(Bold, Italic);
    if ((Bold || Italic) && FRaw.isValid()) {
        // What the face found really is, by its own tables: a family without a bold or italic
        // face hands out its regular one, which only some paint engines would embolden or slant
        // (the screen's, not a PDF page's). The engine does both itself, from the regular face.
        const QByteArray os2 = FRaw.fontTable("OS/2");
        const QByteArray head = FRaw.fontTable("head");
        const int weight = fontsU16(os2, 4);
        const int selection = fontsU16(os2, 62);
        const int macStyle = fontsU16(head, 44);
        // One sign is enough: a face of weight 700 without either bold flag still counts as bold
        // and is not emboldened again.
        const bool isBold = weight >= 600 || (selection & 0x20) || (macStyle & 1);
        const bool isItalic = (selection & 0x201) || (macStyle & 2);
        FSyntheticBold = Bold && !isBold;
        FSyntheticItalic = Italic && !isItalic;
        // Drops just the attribute the family lacks: bold italic asked of a family with an italic
        // but no bold reopens the italic face and leaves the weight to the engine.
        if (FSyntheticBold || FSyntheticItalic)
            FRaw = open(Bold && !FSyntheticBold, Italic && !FSyntheticItalic);
    }
    // Read after any reopening, because the metrics must be those of the face that is drawn.
    const QByteArray head = FRaw.fontTable("head");
    const QByteArray hhea = FRaw.fontTable("hhea");
    const QByteArray hmtx = FRaw.fontTable("hmtx");
    const QByteArray os2 = FRaw.fontTable("OS/2");
    if (fontsU16(head, 18) > 0)
        FUnitsPerEm = fontsU16(head, 18);
    else if (FRaw.isValid())
        FUnitsPerEm = int(FRaw.unitsPerEm());
    const int metrics = fontsU16(hhea, 34);
    FAdvances.reserve(size_t(metrics));
    // An entry is four bytes with the advance first; the size test stops at the last whole entry
    // when hhea promises more than the table holds.
    for (int g = 0; g < metrics && (g + 1) * 4 <= hmtx.size(); ++g)
        FAdvances.push_back(fontsU16(hmtx, g * 4));
    FWinAscent = fontsU16(os2, 74);
    if (FWinAscent == 0 && FRaw.isValid())
        FWinAscent = int(Round(FRaw.ascent() * FUnitsPerEm / FRaw.pixelSize()));
    // The post table gives the underline's top edge, OS/2 the strike-out's; both are kept as
    // centres. A face without them gets strokes of a fourteenth of the em, the underline a
    // tenth below the baseline and the strike-out at a quarter above it.
    const QByteArray post = FRaw.fontTable("post");
    FUnderlineThickness = post.size() >= 12 ? fontsS16(post, 10) : 0;
    if (FUnderlineThickness <= 0)
        FUnderlineThickness = FUnitsPerEm / 14;
    // The table's size decides, since 0 or a negative top is a valid value. Without the table,
    // 2048 units per em give a top of -204, a thickness of 146 and a centre of -277.
    const int underlineTop = post.size() >= 12 ? fontsS16(post, 8) : -FUnitsPerEm / 10;
    FUnderlineCentre = underlineTop - FUnderlineThickness / 2;
    FStrikeOutThickness = os2.size() >= 30 ? fontsS16(os2, 26) : 0;
    // Must come before the thickness is replaced below, as a thickness of 0 marks the missing
    // metrics. At 2048 units per em with an underline 146 thick, the top is 512 + 73 = 585 and the
    // centre comes back to 512.
    const int strikeOutTop = FStrikeOutThickness > 0 ? fontsS16(os2, 28) : FUnitsPerEm / 4 + FUnderlineThickness / 2;
    if (FStrikeOutThickness <= 0)
        FStrikeOutThickness = FUnderlineThickness;
    FStrikeOutCentre = strikeOutTop - FStrikeOutThickness / 2;
}

int TqvxFontFace::DesignAdvance(quint32 Glyph) const
{
    // Glyphs past the end of the list share its last advance: with 3 entries, glyph 10 takes entry
    // 2.
    if (!FAdvances.empty())
        return FAdvances[std::min<size_t>(Glyph, FAdvances.size() - 1)];
    if (!FRaw.isValid())
        return 0;
    const QList<QPointF> advances = FRaw.advancesForGlyphIndexes(QList<quint32>{Glyph}, QRawFont::UseDesignMetrics);
    return advances.isEmpty() ? 0 : int(Round(advances.first().x() * FUnitsPerEm / FRaw.pixelSize()));
}

// Each code point is worked out once per face. Elements of both stores stay in place as more are
// added, so the returned reference lasts as long as the face.
const TqvxFontFace::TGlyph &TqvxFontFace::Glyph(char32_t CodePoint) const
{
    TGlyph *slot = nullptr;
    if (CodePoint < 256) {
        slot = &FLatin[CodePoint];
        if (FLatinKnown[CodePoint])
            return *slot;
    } else {
        const auto found = FOthers.find(CodePoint);
        if (found != FOthers.end())
            return found->second;
    }
    TGlyph glyph{this, 0, 0};
    if (FRaw.isValid() && FRaw.supportsCharacter(uint(CodePoint))) {
        const char32_t ucs4[1] = {CodePoint};
        const QList<quint32> indexes = FRaw.glyphIndexesForString(QString::fromUcs4(ucs4, 1));
        glyph.Index = indexes.isEmpty() ? 0 : indexes.first();
    } else if (CodePoint >= 32) {
        auto &fallbacks = fontsTheCache().Fallbacks;
        auto family = fallbacks.find(CodePoint);
        if (family == fallbacks.end()) {
            const char32_t ucs4[1] = {CodePoint};
            family = fallbacks.emplace(CodePoint, ResolveFontFamily(QString(), QString::fromUcs4(ucs4, 1))).first;
        }
        // The same family would have the same gap. The other face is asked for the character
        // first, so its Glyph takes the direct branch and the recursion ends one level down;
        // otherwise glyph 0 of this face stands in.
        if (family->second.compare(FFamily, Qt::CaseInsensitive) != 0) {
            const TqvxFontFace &other = fontsFaceOfFamily(family->second, FBold, FItalic);
            if (other.FRaw.isValid() && other.FRaw.supportsCharacter(uint(CodePoint)))
                glyph = other.Glyph(CodePoint);
        }
    }
    // A glyph copied from a fallback already carries its advance and ink box, in that face's own
    // units.
    if (glyph.Face == this) {
        glyph.Units = DesignAdvance(glyph.Index);
        if (FRaw.isValid() && FRaw.pixelSize() > 0) {
            const QRectF ink = FRaw.boundingRect(glyph.Index);
            const qreal perEm = 1 / FRaw.pixelSize();
            glyph.InkKnown = true;
            glyph.InkLeft = float(ink.left() * perEm);
            glyph.InkTop = float(ink.top() * perEm);
            glyph.InkRight = float(ink.right() * perEm);
            glyph.InkBottom = float(ink.bottom() * perEm);
        }
    }
    if (slot) {
        *slot = glyph;
        FLatinKnown[CodePoint] = true;
        return *slot;
    }
    return FOthers.emplace(CodePoint, glyph).first->second;
}

int TqvxFontFace::Advance(char32_t CodePoint, int PixelSize) const
{
    // Units belong to the face that draws the glyph, so its units per em must be used, not this
    // face's.
    const TGlyph &glyph = Glyph(CodePoint);
    return Scale(glyph.Units, PixelSize, glyph.Face->FUnitsPerEm);
}

int TqvxFontFace::Ascent(int PixelSize) const
{
    return Scale(FWinAscent, PixelSize, FUnitsPerEm);
}

TqvxFontFace::TStroke TqvxFontFace::Stroke(int Centre, int Thickness, int PixelSize) const
{
    // Centre -277 and thickness 146 at 100 pixels and 2048 units per em: the stroke is 7 thick,
    // its centre 13.5 below the baseline, its top 10.
    const int thickness = std::max(Scale(Thickness, PixelSize, FUnitsPerEm), 1);
    // The centre in pixels below the baseline, halves kept: the top is rounded once.
    const long double centre = -static_cast<long double>(Centre) * PixelSize / std::max(FUnitsPerEm, 1);
    return TStroke{qvxLayoutRound(centre - thickness / 2.0L), thickness};
}

TqvxFontFace::TStroke TqvxFontFace::Underline(int PixelSize) const
{
    return Stroke(FUnderlineCentre, FUnderlineThickness, PixelSize);
}

TqvxFontFace::TStroke TqvxFontFace::StrikeOut(int PixelSize) const
{
    return Stroke(FStrikeOutCentre, FStrikeOutThickness, PixelSize);
}

const QRawFont &TqvxFontFace::RawFont(int PixelSize) const
{
    auto found = FSized.find(PixelSize);
    if (found == FSized.end()) {
        // Emptying the store ends references returned earlier, so a caller should use or copy one
        // before asking for another size.
        if (FSized.size() > 64)
            FSized.clear();
        // Resizes a copy, because FRaw must stay at the design size.
        QRawFont raw = FRaw;
        raw.setPixelSize(std::max(PixelSize, 1));
        found = FSized.emplace(PixelSize, raw).first;
    }
    return found->second;
}

const TqvxFontFace &qvxFontFace(const QString &Name, bool Bold, bool Italic)
{
    auto &families = fontsTheCache().Families;
    auto family = families.find(Name);
    if (family == families.end())
        family = families.emplace(Name, ResolveFontFamily(Name)).first;
    return fontsFaceOfFamily(family->second, Bold, Italic);
}

namespace {
// Lives outside the cache, so clearing does not reset it and an old number is not met again.
int fontsGeneration = 0;
} // namespace

int qvxFontFacesGeneration()
{
    return fontsGeneration;
}

void qvxClearFontFaces()
{
    ++fontsGeneration;
    fontsCache &cache = fontsTheCache();
    // The name tables go with the faces, so families are resolved afresh afterwards.
    cache.Faces.clear();
    cache.Families.clear();
    cache.Fallbacks.clear();
}
