// The RTF writer: one pass over the range gathers the fonts, colours and lists it uses, a
// second writes the body with only the character properties that change from run to run.
#include "Rtf.h"

#include "CodePages.h"
#include "RichDocument.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// A reader's character format at one point of the output. The defaults must equal what "\plain"
// sets in a reader (font 0, 24 half points, automatic colours), because WriteParagraphFormat
// resets to them after writing it and WriteState then writes differences alone.
struct TState
{
    int Font = 0;
    int HalfPoints = 24;
    int Fore = 0; // colour table index, 0 for automatic
    int Back = 0;
    int VAlign = 0; // 1 superscript, 2 subscript
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    bool operator==(const TState &) const = default;
};

// One entry of the font table. The same name with two character sets makes two entries, as the
// character set decides how the name is encoded in the header.
struct TFontKey
{
    QString Name;
    int Charset;
    bool operator==(const TFontKey &) const = default;
};

size_t qHash(const TFontKey &Key, size_t Seed = 0)
{
    return ::qHash(Key.Name, Seed) ^ size_t(Key.Charset);
}

// Appends the digits without a temporary string. The longest qint64 takes 20 characters with its
// sign, and to_chars adds no terminator, so the length comes from the returned pointer.
void AppendInt(QByteArray &Out, qint64 Value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, Value);
    Out.append(digits, result.ptr - digits);
}

// One character of text: ASCII as it is, RTF's special characters escaped, anything else as
// "\uN" with a "?" for readers without Unicode. The "?" is written as "\'3f": some readers take
// a literal one for the start of a word that the fallback skips whole.
void AppendChar(QByteArray &Out, char16_t C)
{
    switch (C) {
    case '\\': Out.append("\\\\"); return;
    case '{': Out.append("\\{"); return;
    case '}': Out.append("\\}"); return;
    // The space after a control word ends it and is swallowed by the reader, so it adds nothing to
    // the text.
    case '\t': Out.append("\\tab "); return;
    case 0x2028: Out.append("\\line "); return;
    case 0x00A0: Out.append("\\~"); return;
    case 0x00AD: Out.append("\\-"); return;
    case 0x2011: Out.append("\\_"); return;
    default: break;
    }
    if (C >= 0x20 && C < 0x7F) {
        Out.append(char(C));
        return;
    }
    // The tab was handled above; other control characters have no place in RTF text and are
    // dropped.
    if (C < 0x20)
        return;
    Out.append("\\u");
    AppendInt(Out, qint16(C));
    Out.append("\\'3f");
}

// Has to refuse whatever AppendChar would escape or drop, as AppendText copies the characters
// accepted here straight to the output.
bool IsPlain(char16_t C)
{
    return C >= 0x20 && C < 0x7F && C != '\\' && C != '{' && C != '}';
}

// Runs of plain ASCII, most of any text, go in whole rather than a character at a time.
void AppendText(QByteArray &Out, QStringView Text)
{
    const char16_t *p = Text.utf16();
    const char16_t *const end = p + Text.size();
    while (p != end) {
        const char16_t *run = p;
        while (p != end && IsPlain(*p))
            ++p;
        if (p != run) {
            // The array grows once for the run and is then filled in place. Narrowing to char
            // loses nothing, since IsPlain lets through values below 0x7F only.
            const qsizetype at = Out.size();
            Out.resize(at + (p - run));
            char *out = Out.data() + at;
            for (const char16_t *c = run; c != p; ++c)
                *out++ = char(*c);
        }
        // The character that ended the run takes the slow path, then the next run begins: "a{b"
        // gives "a", "\{" and "b".
        if (p != end)
            AppendChar(Out, *p++);
    }
}

// The number format code for "\levelnfc". Styles without a number format of their own, the disc,
// circle and square among them, come out as 23, the bullet.
int ListNfc(QTextListFormat::Style Style)
{
    switch (Style) {
    case QTextListFormat::ListDecimal: return 0;
    case QTextListFormat::ListUpperRoman: return 1;
    case QTextListFormat::ListLowerRoman: return 2;
    case QTextListFormat::ListUpperAlpha: return 3;
    case QTextListFormat::ListLowerAlpha: return 4;
    default: return 23;
    }
}

bool IsBullet(QTextListFormat::Style Style)
{
    // Asks ListNfc rather than testing styles itself, so that the marker written as text in a
    // paragraph agrees with the list table.
    return ListNfc(Style) == 23;
}

class TRtfWriter
{
public:
    TRtfWriter(const QTextDocument &Document, int From, int To);
    QByteArray Write();

private:
    // gathering
    void Gather(QTextFrame *Frame);
    void GatherBlock(const QTextBlock &Block);
    int FontIndex(const QTextCharFormat &Format);
    int ColourIndex(const QColor &Colour);
    TState StateOf(const QTextCharFormat &Format);
    // What the body needs of a format of the document's collection, worked out once per format:
    // a long text has few formats and many fragments.
    struct TFormatInfo
    {
        TState State;
        QString Href; // the link the text is part of, empty for none
        bool Image = false;
    };
    // The reference points into FFormats, and adding another format may move the entries, so it
    // must not be held across a call that can add one.
    const TFormatInfo &InfoOf(int FormatIndex, const QTextCharFormat &Format);
    const TFormatInfo &InfoOf(const QTextFragment &Fragment);

    // writing
    void WriteHeader(QByteArray &Out);
    void WriteFrame(QTextFrame *Frame, bool InTable);
    void WriteTable(QTextTable *Table);
    void WriteCellBorders(const QTextTableCellFormat &Cell, int TableBorder);
    void WriteBlock(const QTextBlock &Block, bool InTable, bool LastInCell);
    void WriteParagraphFormat(const QTextBlock &Block, bool InTable);
    void WriteState(const TState &State);
    // Position is the fragment's: the caller counts it along its block, as finding it walks the
    // document's fragment tree.
    void WriteFragment(const QTextFragment &Fragment, int Position, int From, int To);
    void WritePicture(const QTextImageFormat &Format);
    void OpenLink(const QString &Href);
    void CloseLink();
    // PerTwip is the number of document units in a twip. At 96 units to the inch it is 96 / 1440,
    // so 48 units come to 720 twips, half an inch.
    int Twips(qreal Value, qreal PerTwip) const { return int(std::lround(Value / PerTwip)); }

    // Held by reference: the document must outlive the writer and stay unchanged while it works,
    // as format indexes, positions and list pointers are kept between the passes.
    const QTextDocument &FDocument;
    // Null when the document is a plain QTextDocument; lengths then use the default resolution and
    // pictures come from the document's resources.
    const TRichDocument *FRich;
    // The range is half open, from FFrom up to but not including FTo, in document character
    // positions.
    int FFrom;
    int FTo;
    // Two scales are kept: this one for the left and right margins and the first-line indent, the
    // next for spacing, tabs, tables and pictures.
    qreal FMarginPerTwip;
    qreal FScaledPerTwip;
    QFont FDefaultFont;
    QString FDefaultName;

    // An entry's place here is its "\f" number, so entries may be added at the end but not moved
    // or removed. FFontIndex finds the place by key.
    std::vector<TFontKey> FFonts;
    QHash<TFontKey, int> FFontIndex;
    // Numbered from 1 in the output, as 0 is the automatic colour: the first entry here is "\cf1".
    std::vector<QColor> FColours;
    QHash<QRgb, int> FColourIndex;
    // Also numbered from 1; the same number serves as "\listid" and as "\ls".
    std::vector<QTextList *> FLists;
    QHash<QTextList *, int> FListIndex;
    // Keyed by the format's index in the document's collection.
    QHash<int, TFormatInfo> FFormats;
    // The document's text, one character per position: fragments are read out of it without a
    // string of their own each.
    QString FText;

    QByteArray FOut;
    // The format a reader would have at the end of FOut. Whatever writes a control word or closes
    // a group that changes the format must update this too, or WriteState leaves out a change that
    // is needed.
    TState FState;
    bool FLinkOpen = false;
    QString FLink;
    // What FState was when the link's groups were opened, and what it becomes again when they
    // close.
    TState FStateBeforeLink;
};

// The limits are clamped to the document, and a negative To means up to its end. FDefaultName has
// to be set before the call to FontIndex, which falls back on it, and that call has to come before
// any other so that the default font gets number 0.
TRtfWriter::TRtfWriter(const QTextDocument &Document, int From, int To)
    : FDocument(Document)
    , FRich(dynamic_cast<const TRichDocument *>(&Document))
    , FFrom(std::max(0, From))
    , FTo(To < 0 ? Document.characterCount() : std::min(To, Document.characterCount()))
{
    FMarginPerTwip = FRich ? FRich->MarginPerTwip() : TRichDocument::DefaultDpi() / 1440;
    FScaledPerTwip = FRich ? FRich->ScaledPerTwip() : TRichDocument::DefaultDpi() / 1440;
    FDefaultFont = Document.defaultFont();
    FDefaultName = RichFontName(FDefaultFont);
    // The document's default font is font 0, "\deff0".
    QTextCharFormat base;
    base.setFont(FDefaultFont);
    FontIndex(base);
}

// Finds the table entry for a format's font or adds one. The name falls back to the default
// font's, and the character set, where the format has none, is chosen from the name.
int TRtfWriter::FontIndex(const QTextCharFormat &Format)
{
    // The name the author chose, not the face it may be drawn in.
    QString name;
    const QVariant families = Format.property(QTextFormat::FontFamilies);
    if (families.isValid())
        name = RichFontName(families.toStringList());
    if (name.isEmpty())
        name = FDefaultName;
    // -1 means the format names no character set.
    int charset = -1;
    if (Format.hasProperty(rfpCharset))
        charset = std::clamp(Format.intProperty(rfpCharset), 0, 255);
    if (charset < 0) {
        const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) {
            charset = ANSI_CHARSET;
        } else {
            // A name outside ASCII is taken to belong to the system's code page: with code page
            // 936 it gets GB2312_CHARSET. WriteHeader later picks the encoding of the name from
            // this.
            switch (GetACP()) {
            case 936: charset = GB2312_CHARSET; break;
            case 950: charset = CHINESEBIG5_CHARSET; break;
            case 932: charset = SHIFTJIS_CHARSET; break;
            case 949: charset = HANGEUL_CHARSET; break;
            default: charset = DEFAULT_CHARSET; break;
            }
        }
    }
    const TFontKey key{name, charset};
    const auto it = FFontIndex.constFind(key);
    if (it != FFontIndex.cend())
        return *it;
    const int index = int(FFonts.size());
    FFonts.push_back(key);
    FFontIndex.insert(key, index);
    return index;
}

int TRtfWriter::ColourIndex(const QColor &Colour)
{
    // Alpha is masked off, as the colour table has no place for it; colours that differ in alpha
    // alone share an entry.
    const QRgb rgb = Colour.rgb() & 0xFFFFFF;
    const auto it = FColourIndex.constFind(rgb);
    if (it != FColourIndex.cend())
        return *it;
    FColours.push_back(QColor::fromRgb(rgb));
    const int index = int(FColours.size()); // entry 0 is the automatic colour
    FColourIndex.insert(rgb, index);
    return index;
}

// Works out the state and, on the way, enters the font and colours in their tables. It therefore
// has to run for a format before the header is written.
TState TRtfWriter::StateOf(const QTextCharFormat &Format)
{
    TState s;
    s.Font = FontIndex(Format);
    qreal size = Format.hasProperty(QTextFormat::FontPointSize) ? Format.fontPointSize() : FDefaultFont.pointSizeF();
    // A font sized in pixels reports a point size of -1, which ends up here as 12 points.
    if (size <= 0)
        size = 12;
    // RTF counts sizes in half points, so 10.5 points become 21. The limits allow 1 to 1638
    // points.
    s.HalfPoints = std::clamp(int(std::lround(size * 2)), 2, 3276);
    // RTF has bold on or off and no weights between, so DemiBold and heavier count as bold while
    // Medium does not.
    s.Bold = Format.hasProperty(QTextFormat::FontWeight) && Format.fontWeight() > QFont::Medium;
    s.Italic = Format.fontItalic();
    s.Underline = Format.fontUnderline();
    s.Strike = Format.fontStrikeOut();
    // Without a brush the index stays 0, the automatic colour; an explicit black gets an entry of
    // its own.
    if (Format.hasProperty(QTextFormat::ForegroundBrush) && Format.foreground().style() != Qt::NoBrush)
        s.Fore = ColourIndex(Format.foreground().color());
    if (Format.hasProperty(QTextFormat::BackgroundBrush) && Format.background().style() != Qt::NoBrush)
        s.Back = ColourIndex(Format.background().color());
    if (Format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        s.VAlign = 1;
    else if (Format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        s.VAlign = 2;
    return s;
}

const TRtfWriter::TFormatInfo &TRtfWriter::InfoOf(int FormatIndex, const QTextCharFormat &Format)
{
    auto it = FFormats.find(FormatIndex);
    if (it == FFormats.end()) {
        TFormatInfo info;
        info.State = StateOf(Format);
        if (Format.isAnchor())
            info.Href = Format.anchorHref();
        info.Image = Format.isImageFormat();
        it = FFormats.insert(FormatIndex, info);
    }
    return *it;
}

// Looks in the cache by index first, so that the fragment's format object is built just the first
// time that format is met.
const TRtfWriter::TFormatInfo &TRtfWriter::InfoOf(const QTextFragment &Fragment)
{
    const int index = Fragment.charFormatIndex();
    const auto it = FFormats.constFind(index);
    return it != FFormats.cend() ? *it : InfoOf(index, Fragment.charFormat());
}

// ---- gathering -------------------------------------------------------------------------------

void TRtfWriter::GatherBlock(const QTextBlock &Block)
{
    // Lists are numbered in the order they are first met. The size is read after the push, so the
    // first list is number 1.
    if (QTextList *list = Block.textList(); list && !FListIndex.contains(list)) {
        FLists.push_back(list);
        FListIndex.insert(list, int(FLists.size()));
    }
    // An empty paragraph has a length of 1, its mark, and no fragments. Its character format has
    // to be taken from the block itself.
    if (Block.length() <= 1)
        InfoOf(Block.charFormatIndex(), Block.charFormat());
    int position = Block.position();
    for (auto it = Block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const int length = f.length();
        // Keeps fragments that overlap the range. With a range from 5, a fragment at 3 of length 2
        // ends at 5 and is left out.
        if (position + length > FFrom && position < FTo)
            InfoOf(f);
        position += length;
    }
}

// Walks frames recursively. Tables are frames too and need no special handling here, since fonts,
// colours and lists are gathered the same way wherever the text stands; WriteFrame has to tell
// them apart.
void TRtfWriter::Gather(QTextFrame *Frame)
{
    for (auto it = Frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (child->lastPosition() < FFrom || child->firstPosition() >= FTo)
                continue;
            Gather(child);
        } else {
            const QTextBlock block = it.currentBlock();
            if (block.position() + block.length() <= FFrom || block.position() >= FTo)
                continue;
            GatherBlock(block);
        }
    }
}

// ---- writing ---------------------------------------------------------------------------------

void TRtfWriter::WriteHeader(QByteArray &Out)
{
    Out.append("{\\rtf1\\ansi\\ansicpg");
    AppendInt(Out, GetACP());
    Out.append("\\deff0\\uc1\r\n{\\fonttbl");
    for (std::size_t i = 0; i < FFonts.size(); ++i) {
        const TFontKey &font = FFonts[i];
        Out.append("{\\f");
        AppendInt(Out, qint64(i));
        Out.append("\\fnil\\fcharset");
        AppendInt(Out, font.Charset);
        Out.append(' ');
        // The name in its character set's code page where that holds it, else in Unicode.
        int cp = 1252;
        // Values 0 to 2 are Windows aliases for the system's ANSI, OEM and Mac code pages rather
        // than code pages themselves, so the real ANSI one is asked for instead.
        if (!TranslateCharsetToCodePage(font.Charset, cp) || cp <= 2 || !IsCodePageSupported(cp))
            cp = GetACP();
        QByteArray bytes;
        try {
            // Converting back shows whether the code page holds the whole name: a character it
            // lacks comes back different. That, or an exception, clears the bytes and sends the
            // name down the Unicode path.
            bytes = UnicodeToCodePage(cp, font.Name);
            if (CodePageToUnicode(cp, bytes) != font.Name)
                bytes.clear();
        } catch (...) {
            bytes.clear();
        }
        if (!bytes.isEmpty()) {
            for (const char b : bytes) {
                const uchar u = uchar(b);
                // A semicolon ends a font table entry, so inside a name it is written in hex, as
                // are RTF's special characters and bytes above ASCII.
                if (u >= 0x80 || b == '\\' || b == '{' || b == '}' || b == ';') {
                    static const char hex[] = "0123456789abcdef";
                    Out.append("\\'");
                    Out.append(hex[u >> 4]);
                    Out.append(hex[u & 15]);
                } else {
                    Out.append(b);
                }
            }
        } else {
            // A semicolon becomes a space here, as AppendChar would write it bare and so end the
            // entry early.
            for (const QChar c : font.Name)
                AppendChar(Out, c == QLatin1Char(';') ? u' ' : c.unicode());
        }
        Out.append(";}");
    }
    Out.append("}\r\n");
    if (!FColours.empty()) {
        // The empty entry before the first semicolon is colour 0, the automatic one; this is why
        // ColourIndex counts from 1.
        Out.append("{\\colortbl ;");
        for (const QColor &c : FColours) {
            Out.append("\\red");
            AppendInt(Out, c.red());
            Out.append("\\green");
            AppendInt(Out, c.green());
            Out.append("\\blue");
            AppendInt(Out, c.blue());
            Out.append(';');
        }
        Out.append("}\r\n");
    }
    if (!FLists.empty()) {
        Out.append("{\\*\\listtable");
        for (std::size_t i = 0; i < FLists.size(); ++i) {
            const int nfc = ListNfc(FLists[i]->format().style());
            Out.append("{\\list\\listtemplateid");
            AppendInt(Out, qint64(i) + 1);
            Out.append("\\listsimple{\\listlevel\\levelnfc");
            AppendInt(Out, nfc);
            Out.append("\\levelnfcn");
            AppendInt(Out, nfc);
            Out.append("\\leveljc0\\levelstartat1");
            // The first byte of "\leveltext" is the length of the marker. A bullet is one
            // character. A number is two: "\'00" stands where the number of level 0 goes, then a
            // full stop, and "\levelnumbers" says that place is the first.
            if (nfc == 23)
                Out.append("{\\leveltext\\'01\\u8226\\'3f;}{\\levelnumbers;}");
            else
                Out.append("{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}");
            Out.append("\\fi-360\\li720}\\listid");
            AppendInt(Out, qint64(i) + 1);
            Out.append('}');
        }
        Out.append("}\r\n{\\*\\listoverridetable");
        // A paragraph's "\ls" names an override, which in turn names a list. One override per list
        // with the same number lets WriteParagraphFormat use FListIndex directly.
        for (std::size_t i = 0; i < FLists.size(); ++i) {
            Out.append("{\\listoverride\\listid");
            AppendInt(Out, qint64(i) + 1);
            Out.append("\\listoverridecount0\\ls");
            AppendInt(Out, qint64(i) + 1);
            Out.append('}');
        }
        Out.append("}\r\n");
    }
}

// Writes the control words that turn the current state into S, then makes S current. Going from
// plain to bold 14 point gives "\fs28\b ".
void TRtfWriter::WriteState(const TState &S)
{
    QByteArray &o = FOut;
    const qsizetype before = o.size();
    if (S.Font != FState.Font) {
        o.append("\\f");
        AppendInt(o, S.Font);
    }
    if (S.HalfPoints != FState.HalfPoints) {
        o.append("\\fs");
        AppendInt(o, S.HalfPoints);
    }
    if (S.Bold != FState.Bold)
        o.append(S.Bold ? "\\b" : "\\b0");
    if (S.Italic != FState.Italic)
        o.append(S.Italic ? "\\i" : "\\i0");
    if (S.Underline != FState.Underline)
        o.append(S.Underline ? "\\ul" : "\\ulnone");
    if (S.Strike != FState.Strike)
        o.append(S.Strike ? "\\strike" : "\\strike0");
    if (S.Fore != FState.Fore) {
        o.append("\\cf");
        AppendInt(o, S.Fore);
    }
    if (S.Back != FState.Back) {
        o.append("\\highlight");
        AppendInt(o, S.Back);
    }
    if (S.VAlign != FState.VAlign)
        o.append(S.VAlign == 1 ? "\\super" : S.VAlign == 2 ? "\\sub" : "\\nosupersub");
    // One space ends the last control word, which would otherwise run into the text. When nothing
    // changed there must be none, as it would show up as a character.
    if (o.size() != before)
        o.append(' ');
    FState = S;
}

// Leaves three groups open: the field, its result and one inside that for the text. CloseLink must
// close exactly these.
void TRtfWriter::OpenLink(const QString &Href)
{
    FOut.append("{\\field{\\*\\fldinst{HYPERLINK \"");
    for (const QChar c : Href) {
        // A quote would end the address inside the field instruction, so it goes in
        // percent-encoded.
        if (c == QLatin1Char('"'))
            FOut.append("%22");
        else
            AppendChar(FOut, c.unicode());
    }
    FOut.append("\"}}{\\fldrslt{");
    FLinkOpen = true;
    FLink = Href;
    FStateBeforeLink = FState;
}

void TRtfWriter::CloseLink()
{
    // Callers need not know whether a link is open; with none open this changes nothing.
    if (!FLinkOpen)
        return;
    FOut.append("}}}");
    FLinkOpen = false;
    FLink.clear();
    // The groups put the state back to what it was before them.
    FState = FStateBeforeLink;
}

// A picture the rich document holds goes out in its own format, byte for byte. One from the
// document's resources is encoded as PNG first, and one that can't be found or has no data writes
// nothing.
void TRtfWriter::WritePicture(const QTextImageFormat &Format)
{
    const TRichDocument::TPicture *picture = FRich ? FRich->Picture(Format.name()) : nullptr;
    TRichPictureKind kind = TRichPictureKind::Png;
    QByteArray data;
    if (picture) {
        kind = picture->Kind;
        data = picture->Data;
    } else {
        const QVariant resource = FDocument.resource(QTextDocument::ImageResource, QUrl(Format.name()));
        // An image resource may be stored as a QImage or as a QPixmap, so both are tried.
        QImage image = resource.value<QImage>();
        if (image.isNull())
            image = resource.value<QPixmap>().toImage();
        if (image.isNull())
            return;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    if (data.isEmpty())
        return;
    QSize pixels;
    if (kind == TRichPictureKind::Png || kind == TRichPictureKind::Jpeg) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        pixels = QImageReader(&buffer).size();
    }
    // A picture without a set width counts 15 twips to a pixel, 96 pixels to the inch: 200 pixels
    // make 3000 twips. The scale multiplied in is divided out again by Twips. The lower limit
    // keeps the size positive when the pixel size is unknown.
    const int goalW = std::max(1, Twips(Format.width() > 0 ? Format.width() : pixels.width() * 15 * FScaledPerTwip, FScaledPerTwip));
    const int goalH = std::max(1, Twips(Format.height() > 0 ? Format.height() : pixels.height() * 15 * FScaledPerTwip, FScaledPerTwip));
    FOut.append("{\\pict");
    switch (kind) {
    case TRichPictureKind::Png: FOut.append("\\pngblip"); break;
    case TRichPictureKind::Jpeg: FOut.append("\\jpegblip"); break;
    case TRichPictureKind::Emf: FOut.append("\\emfblip"); break;
    case TRichPictureKind::Wmf: FOut.append("\\wmetafile8"); break;
    case TRichPictureKind::Dib: FOut.append("\\dibitmap0"); break;
    }
    const bool metafile = kind == TRichPictureKind::Emf || kind == TRichPictureKind::Wmf;
    FOut.append("\\picw");
    // Metafiles give this size in hundredths of a millimetre, so 1440 twips, an inch, become 2540.
    // Bitmaps give pixels, worked back from the goal size if they can't be read.
    AppendInt(FOut, metafile ? qint64(goalW) * 2540 / 1440 : (pixels.isValid() ? pixels.width() : goalW / 15));
    FOut.append("\\pich");
    AppendInt(FOut, metafile ? qint64(goalH) * 2540 / 1440 : (pixels.isValid() ? pixels.height() : goalH / 15));
    FOut.append("\\picwgoal");
    AppendInt(FOut, goalW);
    FOut.append("\\pichgoal");
    AppendInt(FOut, goalH);
    FOut.append("\r\n");
    const QByteArray hex = data.toHex();
    // Lines of 128 digits, 64 bytes of the picture; readers skip line breaks within the data.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        FOut.append(hex.constData() + i, std::min<qsizetype>(128, hex.size() - i));
        FOut.append("\r\n");
    }
    FOut.append('}');
}

void TRtfWriter::WriteFragment(const QTextFragment &Fragment, int Position, int From, int To)
{
    // The reference stays valid through the method because none of the calls below adds to
    // FFormats.
    const TFormatInfo &info = InfoOf(Fragment);
    // The order matters: closing a link puts FState back, and opening one saves it, so both must
    // be done before WriteState compares with it. Neighbouring fragments with the same address
    // stay in one field.
    if (FLinkOpen && info.Href != FLink)
        CloseLink();
    if (!info.Href.isEmpty() && !FLinkOpen)
        OpenLink(info.Href);
    WriteState(info.State);
    // Cuts the fragment to the range: one at 10 of length 8 with a range of 12 to 15 writes three
    // characters.
    const int start = std::max(From, Position);
    const int end = std::min(To, Position + Fragment.length());
    if (info.Image) {
        // One object character per picture.
        const QTextImageFormat image = Fragment.charFormat().toImageFormat();
        // Equal pictures side by side share one fragment, so its length is the number of pictures.
        for (int i = start; i < end; ++i)
            WritePicture(image);
        return;
    }
    AppendText(FOut, QStringView(FText).mid(start, end - start));
}

void TRtfWriter::WriteParagraphFormat(const QTextBlock &Block, bool InTable)
{
    const QTextBlockFormat f = Block.blockFormat();
    QByteArray &o = FOut;
    // Every paragraph starts from the plain character format, so that it reads the same in readers
    // that reset the format at a cell's end.
    o.append("\\pard\\plain");
    // Matches the "\plain" just written; without it WriteState would compare with the paragraph
    // before.
    FState = TState();
    if (InTable)
        o.append("\\intbl");
    const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
        o.append("\\qc");
    else if (align & (Qt::AlignRight | Qt::AlignTrailing))
        o.append("\\qr");
    else if (align & Qt::AlignJustify)
        o.append("\\qj");
    // Zero is left out because "\pard" has already set these lengths to zero.
    const auto length = [&o](const char *Word, int Value) {
        if (Value == 0)
            return;
        o.append(Word);
        AppendInt(o, Value);
    };
    QTextList *list = Block.textList();
    // A list item hangs its marker 360 twips to the left unless the block has its own value; the
    // text indent is added to either.
    const int first = list ? (f.hasProperty(rfpListFirstIndent) ? f.intProperty(rfpListFirstIndent) : -360)
                                 + Twips(f.textIndent(), FMarginPerTwip)
                           : Twips(f.textIndent(), FMarginPerTwip);
    length("\\fi", first);
    length("\\li", Twips(f.leftMargin(), FMarginPerTwip));
    length("\\ri", Twips(f.rightMargin(), FMarginPerTwip));
    length("\\sb", Twips(f.topMargin(), FScaledPerTwip));
    length("\\sa", Twips(f.bottomMargin(), FScaledPerTwip));
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        o.append("\\sl");
        // With "\slmult1" the unit is 240 to a single line, so 150 percent gives 360.
        AppendInt(o, std::lround(f.lineHeight() * 240 / 100));
        o.append("\\slmult1");
        break;
    case QTextBlockFormat::MinimumHeight:
        o.append("\\sl");
        AppendInt(o, Twips(f.lineHeight(), FScaledPerTwip));
        o.append("\\slmult0");
        break;
    case QTextBlockFormat::FixedHeight:
        // The minus sign makes the height exact; the same number without it, as in the case above,
        // means at least that height.
        o.append("\\sl-");
        AppendInt(o, Twips(f.lineHeight(), FScaledPerTwip));
        o.append("\\slmult0");
        break;
    default: break;
    }
    for (const QTextOption::Tab &tab : f.tabPositions()) {
        // The kind of a tab has to come before its "\tx". A left tab is the default and has no
        // word.
        switch (tab.type) {
        case QTextOption::RightTab: o.append("\\tqr"); break;
        case QTextOption::CenterTab: o.append("\\tqc"); break;
        case QTextOption::DelimiterTab: o.append("\\tqdec"); break;
        default: break;
        }
        o.append("\\tx");
        AppendInt(o, std::max(1, Twips(tab.position, FScaledPerTwip)));
    }
    if (list) {
        const int index = FListIndex.value(list, 0);
        o.append("\\ls");
        AppendInt(o, index);
        o.append("\\ilvl0");
    }
    // Ends the last control word, so that what follows is not read as part of it.
    o.append(' ');
    if (list) {
        // The marker as text, for readers without lists.
        o.append("{\\listtext ");
        if (IsBullet(list->format().style()))
            o.append("\\u8226\\'3f");
        else
            AppendText(o, list->itemText(Block));
        o.append("\\tab }");
    }
}

void TRtfWriter::WriteBlock(const QTextBlock &Block, bool InTable, bool LastInCell)
{
    // A block's length counts its paragraph mark, so this is the position of the mark itself.
    const int blockEnd = Block.position() + Block.length() - 1; // the paragraph mark
    WriteParagraphFormat(Block, InTable);
    int position = Block.position();
    for (auto it = Block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const int length = f.length();
        if (position + length > FFrom && position < FTo)
            WriteFragment(f, position, FFrom, FTo);
        position += length;
    }
    // The field's groups are closed before the paragraph ends, so a link running over several
    // paragraphs becomes a field in each.
    CloseLink();
    // With no text to carry it, the format of an empty paragraph is written for its mark, which
    // keeps the line's font and size.
    if (Block.length() <= 1)
        WriteState(InfoOf(Block.charFormatIndex(), Block.charFormat()).State);
    // "\cell" ends the last paragraph of a cell in place of "\par". Outside tables the mark is
    // written just when it lies in the range: for a block at 0 of length 6 the mark is at 5, so a
    // range to 5 leaves it out and one to 6 has it.
    if (LastInCell)
        FOut.append("\\cell ");
    else if (InTable || blockEnd < FTo)
        FOut.append("\\par\r\n");
}

void TRtfWriter::WriteCellBorders(const QTextTableCellFormat &Cell, int TableBorder)
{
    // Each side as the cell has it; a side the cell leaves to the table has the table's line.
    const struct
    {
        const char *Word;
        QTextFormat::Property Width;
        QTextFormat::Property Style;
    } sides[] = {
        {"\\clbrdrt", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle},
        {"\\clbrdrl", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle},
        {"\\clbrdrb", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle},
        {"\\clbrdrr", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle},
    };
    for (const auto &side : sides) {
        int width = TableBorder;
        // Either property is enough to take the side from the table. A style without a width reads
        // as width 0 and draws no line.
        if (Cell.hasProperty(side.Width) || Cell.hasProperty(side.Style)) {
            const bool none = Cell.hasProperty(side.Style) && Cell.intProperty(side.Style) == QTextFrameFormat::BorderStyle_None;
            width = none ? 0 : Twips(Cell.doubleProperty(side.Width), FScaledPerTwip);
        }
        if (width <= 0)
            continue;
        FOut.append(side.Word);
        FOut.append("\\brdrs\\brdrw");
        AppendInt(FOut, width);
    }
}

// Writes each row the range touches, with all its cells. Cells outside the range still get their
// paragraphs, but WriteBlock leaves out their text, so the row keeps its shape.
void TRtfWriter::WriteTable(QTextTable *Table)
{
    const QTextTableFormat f = Table->format();
    const QList<QTextLength> widths = f.columnWidthConstraints();
    const int border = Twips(f.border(), FScaledPerTwip);
    const int left = std::min(Twips(f.leftMargin(), FScaledPerTwip), RtfMaxLength);
    const QTextTableCellFormat firstCell = Table->cellAt(0, 0).format().toTableCellFormat();
    // RTF sets this gap for a row, not a cell, so the padding of the first cell serves for the
    // whole table.
    const int gap = Twips(firstCell.leftPadding(), FScaledPerTwip);
    for (int r = 0; r < Table->rows(); ++r) {
        const int rowStart = Table->cellAt(r, 0).firstPosition();
        const int rowEnd = Table->cellAt(r, Table->columns() - 1).lastPosition();
        if (rowEnd < FFrom || rowStart >= FTo)
            continue;
        FOut.append("\\trowd\\trgaph");
        AppendInt(FOut, gap);
        if (left != 0) {
            FOut.append("\\trleft");
            AppendInt(FOut, left);
        }
        const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            FOut.append("\\trqc");
        else if (align & Qt::AlignRight)
            FOut.append("\\trqr");
        // "\cellx" gives a cell's right edge, not its width, so widths are summed from the table's
        // left: columns of 1440 and 720 from 0 give 1440 and 2160. A column without a fixed width
        // counts as an inch.
        int x = left;
        for (int c = 0; c < Table->columns(); ++c) {
            WriteCellBorders(Table->cellAt(r, c).format().toTableCellFormat(), border);
            const QTextLength w = c < widths.size() ? widths.at(c) : QTextLength();
            // Columns past the longest length the reader takes end where it would end them.
            x += w.type() == QTextLength::FixedLength ? std::max(1, Twips(w.rawValue(), FScaledPerTwip)) : 1440;
            x = std::min(x, RtfMaxLength);
            FOut.append("\\cellx");
            AppendInt(FOut, x);
        }
        FOut.append("\r\n");
        for (int c = 0; c < Table->columns(); ++c) {
            const QTextTableCell cell = Table->cellAt(r, c);
            // For a covered place cellAt returns the spanning cell, whose row or column then
            // differs. The row needs as many "\cell" as it has "\cellx", so the place can't just
            // be skipped.
            if (cell.row() != r || cell.column() != c) {
                // Covered by a spanning cell: an empty cell of its own.
                FOut.append("\\pard\\intbl\\cell ");
                continue;
            }
            std::vector<QTextBlock> blocks;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (QTextFrame *nested = it.currentFrame()) {
                    // A table inside a cell: its paragraphs, one after another.
                    for (QTextBlock b = FDocument.findBlock(nested->firstPosition()); b.isValid() && b.position() < nested->lastPosition();
                         b = b.next())
                        blocks.push_back(b);
                } else {
                    blocks.push_back(it.currentBlock());
                }
            }
            // All blocks are collected first because the last one must be known: it alone ends
            // with "\cell".
            for (std::size_t i = 0; i < blocks.size(); ++i)
                WriteBlock(blocks[i], true, i + 1 == blocks.size());
            if (blocks.empty())
                FOut.append("\\pard\\intbl\\cell ");
        }
        FOut.append("\\row\r\n");
    }
}

// Uses the same range tests as Gather. Tables go to WriteTable, which calls WriteBlock for its
// cells itself; other frames are written as if their paragraphs stood in the parent.
void TRtfWriter::WriteFrame(QTextFrame *Frame, bool InTable)
{
    for (auto it = Frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (child->lastPosition() < FFrom || child->firstPosition() >= FTo)
                continue;
            if (auto *table = qobject_cast<QTextTable *>(child))
                WriteTable(table);
            else
                WriteFrame(child, InTable);
        } else {
            const QTextBlock block = it.currentBlock();
            if (block.position() + block.length() <= FFrom || block.position() >= FTo)
                continue;
            WriteBlock(block, InTable, false);
        }
    }
}

QByteArray TRtfWriter::Write()
{
    Gather(FDocument.rootFrame());
    FState = TState();
    // The raw text keeps the paragraph marks and object characters, so an index into it is a
    // document position. WriteFragment relies on this.
    FText = FDocument.toRawText();
    FOut.clear();
    // About what a business text takes: its characters and a tenth more for its control words.
    FOut.reserve(qsizetype(FTo - FFrom) * 11 / 10 + 256);
    WriteFrame(FDocument.rootFrame(), false);
    CloseLink();
    QByteArray result;
    // The header is made after the body, though it stands first: a row cut by the range also
    // writes cells that Gather passed over, and their empty paragraphs can still add fonts and
    // colours to the tables. It opens the group that the final brace closes.
    WriteHeader(result);
    result.append(FOut);
    result.append("}");
    return result;
}

} // namespace

// Each call has a writer of its own, so no tables or state carry over from one range to the next.
// A negative To writes up to the end of the document.
QByteArray WriteRtf(const QTextDocument &Document, int From, int To)
{
    return TRtfWriter(Document, From, To).Write();
}
