// The RTF reader: a tokenizer over the bytes, a stack of group states, and a builder that puts
// text, paragraphs, lists, tables, links and pictures into a QTextDocument through a cursor.
//
// Paragraph marks are held back: a "\par" ends the paragraph (its format applied) but the next
// block is made only when something follows, and the table after it takes its place. So the
// paragraph mark that ends every RTF document makes no empty paragraph, and a fragment inserted
// into a line does not break that line after it.
#include "Rtf.h"

#include "CodePages.h"
#include "RichDocument.h"
#include "Rtf_keywords.h"

#include <QBuffer>
#include <QColor>
#include <QFontDatabase>
#include <QHash>
#include <QImageReader>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Bounds on what a document can make the reader do, far beyond what any word processor writes.
constexpr int kMaxDepth = 256;           // nested groups; anything deeper is skipped whole
constexpr int kMaxWordLength = 32;       // letters of a control word that count (RTF 1.9: 32)
constexpr int kMaxDigits = 10;           // digits of a parameter that count
constexpr int kMaxFonts = 4096;
constexpr int kMaxColours = 4096;
constexpr int kMaxTabs = 32;
constexpr int kMaxColumns = 63;          // as many as the word processors allow
constexpr int kMaxLists = 1024;
constexpr int kMaxLength = RtfMaxLength;
constexpr qsizetype kMaxPictureBytes = 32 * 1024 * 1024;
constexpr qsizetype kMaxInstruction = 4096;
// A font name is cut to its first characters, not bytes: the same name takes one byte a
// character in one code page and two in another, and is written in a code page of our choosing,
// so a cut counted in bytes would fall elsewhere on the second reading. Up to four bytes make a
// character in the code pages we read, so that many are gathered before the cut.
constexpr qsizetype kMaxFontName = 256;
constexpr qsizetype kMaxFontNameBytes = 4 * kMaxFontName;

int Clamp(int Value, int Low, int High)
{
    return std::clamp(Value, Low, High);
}

int Length(int Twips)
{
    return Clamp(Twips, -kMaxLength, kMaxLength);
}

enum class TDest : std::uint8_t {
    Text,
    Skip,
    FontTable,
    ColourTable,
    ListTable,
    ListOverrideTable,
    Picture,
    Instruction,
    Numbering,
    Upr,
};

struct TCharState
{
    int Font = -1; // font number, -1 for the default font
    int HalfPoints = 24;
    int Fore = -1; // colour table index, -1 for automatic
    int Back = -1;
    int Link = 0; // 1-based index of the hyperlink
    // The associated properties of double-byte text (\af, \afs, \ab, \ai), in force after
    // "\dbch" until "\loch" or "\hich": -1 where none was given.
    int AltFont = -1;
    int AltHalfPoints = -1;
    std::int8_t AltBold = -1;
    std::int8_t AltItalic = -1;
    bool DoubleByte = false;
    std::uint8_t VAlign = 0; // 1 superscript, 2 subscript
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    bool Hidden = false;
    bool operator==(const TCharState &) const = default;
};

struct TTabStop
{
    int Twips;
    QTextOption::TabType Kind;
};

enum class TNumbering : std::uint8_t { None, Bullet, Decimal, UpperRoman, LowerRoman, UpperAlpha, LowerAlpha, Continue };

struct TParaState
{
    Qt::Alignment Align = Qt::AlignLeft;
    int Left = 0, Right = 0, First = 0, Before = 0, After = 0;
    int LineSpacing = 0;
    bool LineMultiple = false;
    int TabCount = 0;
    std::array<TTabStop, kMaxTabs> Tabs{};
    QTextOption::TabType NextTab = QTextOption::LeftTab;
    bool InTable = false;
    int ListOverride = 0; // \ls
    int ListLevel = 0;    // \ilvl
    TNumbering Numbering = TNumbering::None; // \pn
};

struct TGroup
{
    TDest Dest = TDest::Text;
    TDest OuterDest = TDest::Text; // the destination an "\ud" inside "\upr" returns to
    TCharState Char;
    TParaState Para;
    int Uc = 1;
    int Field = -1; // the field whose group this is inside
};

struct TFontEntry
{
    QString Name;
    int Charset = DEFAULT_CHARSET;
    int CodePage = 0; // \cpg; 0 for the character set's
};

struct TListDef
{
    int Id = 0;
    std::array<TNumbering, 9> Levels{};
};

// Text gathered for one target: bytes wait to be decoded in one go, so that the two bytes of a
// double-byte character written as two "\'hh" join, and Unicode characters keep their place.
struct TTextSink
{
    QString Text;
    QByteArray Bytes;
    int CodePage = 1252;

    void AddByte(char Byte, int Cp)
    {
        if (!Bytes.isEmpty() && Cp != CodePage)
            FlushBytes();
        CodePage = Cp;
        Bytes.append(Byte);
    }
    void AddChar(QChar Char)
    {
        FlushBytes();
        Text.append(Char);
    }
    bool IsEmpty() const { return Text.isEmpty() && Bytes.isEmpty(); }
    qsizetype Size() const { return Text.size() + Bytes.size(); }
    void FlushBytes()
    {
        if (Bytes.isEmpty())
            return;
        const bool ascii = std::all_of(Bytes.cbegin(), Bytes.cend(), [](char c) { return uchar(c) < 0x80; });
        if (ascii) {
            Text.append(QLatin1StringView(Bytes));
        } else {
            try {
                Text.append(CodePageToUnicode(CodePage, Bytes));
            } catch (...) {
                Text.append(QString::fromLatin1(Bytes));
            }
        }
        Bytes.clear();
    }
    QString Take()
    {
        FlushBytes();
        QString result;
        result.swap(Text);
        return result;
    }
};

// Characters a QTextDocument would take for structure (block and frame marks, the object
// character) or that cannot stand alone (unpaired surrogates) become U+FFFD; control characters
// other than the tab are dropped.
QString Sanitized(QString Text)
{
    qsizetype out = 0;
    const qsizetype n = Text.size();
    QChar *data = Text.data();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = data[i];
        const char16_t u = c.unicode();
        if (u < 0x20 && u != '\t')
            continue;
        if (u == 0x2029 || u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC || u == 0xFFFE || u == 0xFFFF) {
            c = QChar::ReplacementCharacter;
        } else if (c.isHighSurrogate()) {
            if (i + 1 < n && data[i + 1].isLowSurrogate()) {
                data[out++] = c;
                c = data[++i];
            } else {
                c = QChar::ReplacementCharacter;
            }
        } else if (c.isLowSurrogate()) {
            c = QChar::ReplacementCharacter;
        }
        data[out++] = c;
    }
    Text.truncate(out);
    return Text;
}

// The destinations that "\*" may introduce and that we read; any other starred group is skipped.
bool ReadableStarred(TRtfKw Kw)
{
    switch (Kw) {
    case TRtfKw::Pn:
    case TRtfKw::Ud:
    case TRtfKw::ShpPict:
    case TRtfKw::ListTable:
    case TRtfKw::ListOverrideTable:
    case TRtfKw::FldInst:
        return true;
    default:
        return false;
    }
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QTextListFormat::Style ListStyle(TNumbering Numbering)
{
    switch (Numbering) {
    case TNumbering::Decimal: return QTextListFormat::ListDecimal;
    case TNumbering::UpperRoman: return QTextListFormat::ListUpperRoman;
    case TNumbering::LowerRoman: return QTextListFormat::ListLowerRoman;
    case TNumbering::UpperAlpha: return QTextListFormat::ListUpperAlpha;
    case TNumbering::LowerAlpha: return QTextListFormat::ListLowerAlpha;
    default: return QTextListFormat::ListDisc;
    }
}

// The list table's number formats (\levelnfc).
TNumbering NumberingOfNfc(int Nfc)
{
    switch (Nfc) {
    case 0: return TNumbering::Decimal;
    case 1: return TNumbering::UpperRoman;
    case 2: return TNumbering::LowerRoman;
    case 3: return TNumbering::UpperAlpha;
    case 4: return TNumbering::LowerAlpha;
    case 23: return TNumbering::Bullet;
    case 255: return TNumbering::None;
    default: return TNumbering::Decimal;
    }
}

// The hyperlink a field instruction names ("HYPERLINK "url"", "HYPERLINK \l "mark""); empty
// for other fields.
QString HyperlinkOf(const QString &Instruction)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (const QChar c : Instruction) {
        if (c == QLatin1Char('"')) {
            if (quoted) {
                words.append(word);
                word.clear();
                inWord = false;
            }
            quoted = !quoted;
            inWord = quoted;
            continue;
        }
        if (!quoted && c.isSpace()) {
            if (inWord) {
                words.append(word);
                word.clear();
                inWord = false;
            }
            continue;
        }
        word.append(c);
        inWord = true;
    }
    if (inWord)
        words.append(word);
    if (words.isEmpty() || words.first().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
        return {};
    QString url;
    QString mark;
    for (int i = 1; i < words.size(); ++i) {
        const QString &w = words.at(i);
        if (w.startsWith(QLatin1Char('\\')) && w.size() == 2) {
            const QChar s = w.at(1).toLower();
            if (s == QLatin1Char('l') && i + 1 < words.size())
                mark = words.at(++i);
            else if ((s == QLatin1Char('o') || s == QLatin1Char('t')) && i + 1 < words.size())
                ++i;
            continue;
        }
        if (url.isEmpty())
            url = w;
    }
    if (!mark.isEmpty())
        url += QLatin1Char('#') + mark;
    // A link target is one line of text: control characters and line breaks in it would be
    // written back as nothing (a NUL) or as a break the instruction does not keep.
    url = Sanitized(url);
    url.removeIf([](QChar c) { return c.unicode() < 0x20 || c == QChar::LineSeparator; });
    return url;
}

// ---- the reader ----------------------------------------------------------------------------------

class TRtfReader
{
public:
    TRtfReader(const QByteArray &Data, QTextCursor &Cursor);
    void Run();

private:
    // One border line of a cell or a row: drawn when a style was given (and not "none"), in
    // twips wide.
    struct TBorder
    {
        bool On = false;
        int Width = 0;
    };
    // The four sides of a cell, and for a row also its inner lines.
    struct TBorders
    {
        TBorder Top, Left, Bottom, Right, InnerH, InnerV;
        TBorder *Side(char16_t Name);
    };
    struct TRowDef
    {
        std::vector<int> CellX;
        // The borders of each cell, given before its "\cellx", and those being given for the next.
        std::vector<TBorders> Cells;
        TBorders Pending;
        TBorders Row;
        // The border the style and width words that follow describe: a side of the next cell or
        // of the row; none (0) before a border word.
        char16_t TargetSide = 0;
        bool TargetRow = false;
        TBorder *Target() { return TargetSide ? (TargetRow ? Row : Pending).Side(TargetSide) : nullptr; }
        int Gap = 0;
        int Left = 0;
        Qt::Alignment Align = Qt::AlignLeft;
    };
    struct TPictureState
    {
        TRichPictureKind Kind = TRichPictureKind::Png;
        bool Known = false;
        int W = 0, H = 0, GoalW = 0, GoalH = 0, ScaleX = 100, ScaleY = 100;
        QByteArray Data;
        int Nibble = -1;
        bool Overflow = false;
    };
    struct TField
    {
        TTextSink Instruction;
        int Link = 0;
    };

    TGroup &Top() { return FStack.back(); }

    // tokenizer
    void PushGroup();
    void PopGroup();
    // Skips to the end of the group just opened; Pushed says whether it has a state to pop.
    void SkipGroup(bool Pushed);
    void ReadControl();
    bool ReadWord(std::string_view &Word, bool &HasParam, int &Param);
    void SkipBinary(int Count);
    // The hexadecimal data of a picture, up to the next control word, group or other character;
    // false when there was none.
    bool ReadHex();
    void Keyword(const TRtfKeyword *Kw, std::string_view Word, bool HasParam, int Param);
    void TextByte(char Byte);
    void AddChar(QChar Char);

    // document header tables
    int CodePageOfFont(int Font);
    void EndFontName();
    void EndColour();

    // document building
    QTextCharFormat CharFormat(const TCharState &State);
    // The families a font of the font table is drawn in (RichFontFamilies), asked once a name.
    const QStringList &FamiliesOf(const QString &Name);
    void PrepareRun(const TCharState &State);
    void FlushRun();
    void EnterContent();
    void ClosePendingPar();
    void MaterializePar();
    void EndParagraph();
    void ApplyParagraph(const TParaState &Para, const TCharState &Char);
    void StartTable();
    // A document always has a paragraph before and after a table, which RTF has not: where the
    // table begins or ends the text, that paragraph is made one twip high.
    void MakeTiny(const QTextBlock &Block);
    void NextRow();
    void NextCell();
    void LeaveTable();
    void EndCell();
    void EndRow();
    void ApplyRowDef();
    void InsertPicture();
    void Finish();

    const char *FP;
    const char *FEnd;
    QTextCursor &FCursor;
    TRichDocument *FRich;
    qreal FMarginPerTwip;
    qreal FScaledPerTwip;
    bool FWholeDocument;

    std::vector<TGroup> FStack;
    int FUcSkip = 0;
    bool FStarred = false;

    int FAnsiCp = 1252;
    int FDefaultFont = -1;
    QHash<int, TFontEntry> FFonts;
    QHash<int, int> FFontCodePages;
    // The last answer of CodePageOfFont, asked for every byte of text; forgotten with the above.
    int FLastCpFont = std::numeric_limits<int>::min();
    int FLastCp = 0;
    int FCurFont = -1;
    TTextSink FFontName;
    // The families of the names used so far, and the families installed here (case folded),
    // gathered at the first use: only an installed family can stand for another face, and asking
    // the font matching about every name a document invents would cost dearly.
    QHash<QString, QStringList> FFamilies;
    std::optional<QSet<QString>> FInstalled;
    std::vector<QColor> FColours; // an invalid colour for an automatic entry
    int FRed = 0, FGreen = 0, FBlue = 0;
    bool FColourSeen = false;
    std::vector<TListDef> FListDefs;
    int FCurLevel = -1;
    QHash<int, int> FOverrides; // \ls to list id
    int FOverrideList = 0;
    QStringList FLinks;
    std::vector<TField> FFields;
    TPictureState FPicture;

    TTextSink FRun;
    TCharState FRunState;
    bool FPendingPar = false;
    int FKeywordsSincePar = 0; // control words read since the held-back paragraph mark
    bool FParContent = false; // the paragraph being read has had content or a mark
    TParaState FPendingPara;
    TCharState FPendingChar;

    TRowDef FRowDef;
    QPointer<QTextTable> FTable;
    int FRow = 0;
    int FCol = 0;
    bool FRowEnded = false;
    bool FCellEnded = false;

    QHash<quint64, QPointer<QTextList>> FLists;
    quint64 FLastListKey = 0;
    // The formats of the last states, emptied when a font or a colour is defined: a text
    // changes among a few formats all the time, and building one is dearer than finding it.
    std::vector<std::pair<TCharState, QTextCharFormat>> FFormatCache;
    std::size_t FNextCached = 0;
};

TRtfReader::TRtfReader(const QByteArray &Data, QTextCursor &Cursor)
    : FP(Data.constData())
    , FEnd(Data.constData() + Data.size())
    , FCursor(Cursor)
    , FRich(dynamic_cast<TRichDocument *>(Cursor.document()))
{
    FMarginPerTwip = FRich ? FRich->MarginPerTwip() : TRichDocument::DefaultDpi() / 1440;
    FScaledPerTwip = FRich ? FRich->ScaledPerTwip() : TRichDocument::DefaultDpi() / 1440;
    FWholeDocument = Cursor.document()->isEmpty();
    FStack.reserve(64);
}

void TRtfReader::Run()
{
    // The outermost group of the document; text before it is not RTF and is not read.
    while (FP < FEnd && *FP != '{')
        ++FP;
    while (FP < FEnd) {
        const char c = *FP;
        switch (c) {
        case '{':
            ++FP;
            PushGroup();
            break;
        case '}':
            ++FP;
            if (FStack.size() == 1) {
                // The document's group closes: what follows is not part of it.
                Finish();
                FStack.clear();
                return;
            }
            PopGroup();
            break;
        case '\\':
            ReadControl();
            break;
        case '\r':
        case '\n':
            ++FP;
            break;
        default:
            if (!FStack.empty() && Top().Dest == TDest::Picture && FUcSkip == 0 && ReadHex())
                break;
            ++FP;
            if (!FStack.empty())
                TextByte(c);
            break;
        }
    }
    // A truncated document: what was read stands.
    if (!FStack.empty())
        Finish();
}

void TRtfReader::PushGroup()
{
    FUcSkip = 0;
    FStarred = false;
    if (int(FStack.size()) >= kMaxDepth) {
        // The group is skipped whole: its state could not be kept.
        SkipGroup(false);
        return;
    }
    if (FStack.empty())
        FStack.emplace_back();
    else
        FStack.push_back(FStack.back());
}

void TRtfReader::PopGroup()
{
    FUcSkip = 0;
    FStarred = false;
    if (FStack.empty())
        return;
    const TGroup ending = FStack.back();
    switch (ending.Dest) {
    case TDest::FontTable:
        // An entry without its ";".
        if (FCurFont >= 0 && !FFontName.IsEmpty())
            EndFontName();
        break;
    case TDest::Picture:
        if (FStack.size() < 2 || FStack[FStack.size() - 2].Dest != TDest::Picture)
            InsertPicture();
        break;
    default:
        break;
    }
    FStack.pop_back();
    if (FStack.empty())
        return;
    TGroup &outer = Top();
    // Numbering belongs to the paragraph the "\pn" group stands in.
    if (ending.Dest == TDest::Numbering && outer.Dest != TDest::Numbering)
        outer.Para.Numbering = ending.Para.Numbering;
    // A field ends with its group.
    if (ending.Field >= 0 && outer.Field != ending.Field && ending.Field + 1 == int(FFields.size()))
        FFields.pop_back();
}

void TRtfReader::SkipGroup(bool Pushed)
{
    int depth = 0;
    while (FP < FEnd) {
        const char c = *FP;
        if (c == '{') {
            ++depth;
            ++FP;
        } else if (c == '}') {
            ++FP;
            if (depth == 0) {
                if (Pushed)
                    PopGroup();
                return;
            }
            --depth;
        } else if (c == '\\') {
            std::string_view word;
            bool hasParam = false;
            int param = 0;
            if (ReadWord(word, hasParam, param)) {
                if (word == "bin" && hasParam)
                    SkipBinary(param);
            }
        } else {
            ++FP;
        }
    }
}

// Reads "\word[-]digits[ ]" or a control symbol at FP (a backslash); returns true for a word.
// A word longer than the RTF limit is read to its end and only its beginning kept; a parameter
// longer than ten digits is read to its end and clamped.
bool TRtfReader::ReadWord(std::string_view &Word, bool &HasParam, int &Param)
{
    ++FP; // the backslash
    HasParam = false;
    Param = 0;
    if (FP >= FEnd)
        return false;
    if (!IsLetter(*FP)) {
        Word = std::string_view(FP, 1);
        ++FP;
        return false;
    }
    const char *start = FP;
    while (FP < FEnd && IsLetter(*FP))
        ++FP;
    Word = std::string_view(start, std::size_t(std::min<std::ptrdiff_t>(FP - start, kMaxWordLength)));
    if (FP - start > kMaxWordLength)
        Word = std::string_view(); // no keyword is that long
    bool negative = false;
    if (FP < FEnd && *FP == '-' && FP + 1 < FEnd && IsDigit(FP[1])) {
        negative = true;
        ++FP;
    }
    if (FP < FEnd && IsDigit(*FP)) {
        HasParam = true;
        long long value = 0;
        int digits = 0;
        while (FP < FEnd && IsDigit(*FP)) {
            if (digits < kMaxDigits)
                value = value * 10 + (*FP - '0');
            ++digits;
            ++FP;
        }
        if (digits > kMaxDigits)
            value = std::numeric_limits<int>::max();
        value = std::min<long long>(value, std::numeric_limits<int>::max());
        Param = int(negative ? -value : value);
    }
    if (FP < FEnd && *FP == ' ')
        ++FP;
    return true;
}

bool TRtfReader::ReadHex()
{
    TPictureState &p = FPicture;
    const char *start = FP;
    while (FP < FEnd) {
        const char c = *FP;
        const int v = HexValue(c);
        if (v < 0) {
            if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
                ++FP;
                continue;
            }
            break;
        }
        ++FP;
        if (p.Overflow)
            continue;
        if (p.Nibble < 0) {
            p.Nibble = v;
            continue;
        }
        if (p.Data.size() >= kMaxPictureBytes) {
            // Larger than any picture a document shows: dropped, and its data only passed over.
            p.Overflow = true;
            p.Data = QByteArray();
            continue;
        }
        p.Data.append(char(p.Nibble * 16 + v));
        p.Nibble = -1;
    }
    return FP != start;
}

void TRtfReader::SkipBinary(int Count)
{
    const std::ptrdiff_t n = std::clamp<std::ptrdiff_t>(Count, 0, FEnd - FP);
    FP += n;
}

void TRtfReader::ReadControl()
{
    std::string_view word;
    bool hasParam = false;
    int param = 0;
    const bool isWord = ReadWord(word, hasParam, param);
    if (FStack.empty())
        return;
    if (!isWord) {
        if (word.empty())
            return;
        const char symbol = word.front();
        if (symbol == '\'') {
            // \'hh: one byte in the current code page.
            int value = 0;
            int digits = 0;
            while (digits < 2 && FP < FEnd && HexValue(*FP) >= 0) {
                value = value * 16 + HexValue(*FP);
                ++FP;
                ++digits;
            }
            if (digits > 0)
                TextByte(char(value));
            return;
        }
        if (FUcSkip > 0) {
            --FUcSkip;
            return;
        }
        switch (symbol) {
        case '\\':
        case '{':
        case '}':
            TextByte(symbol);
            break;
        case '*':
            FStarred = true;
            break;
        case '~': AddChar(QChar(0x00A0)); break;
        case '-': AddChar(QChar(0x00AD)); break;
        case '_': AddChar(QChar(0x2011)); break;
        case '\r':
        case '\n': Keyword(FindRtfKeyword("par"), "par", false, 0); break;
        case '\t': AddChar(QLatin1Char('\t')); break;
        default: break;
        }
        return;
    }
    if (word == "bin") {
        if (Top().Dest == TDest::Picture && hasParam) {
            const std::ptrdiff_t n = std::clamp<std::ptrdiff_t>(param, 0, FEnd - FP);
            if (!FPicture.Overflow && FPicture.Data.size() + n <= kMaxPictureBytes)
                FPicture.Data.append(FP, n);
            else
                FPicture.Overflow = true;
            FP += n;
        } else if (hasParam) {
            SkipBinary(param);
        }
        return;
    }
    if (FUcSkip > 0 && word != "u") {
        --FUcSkip;
        return;
    }
    const TRtfKeyword *kw = FindRtfKeyword(word);
    const bool starred = FStarred;
    FStarred = false;
    if (starred && (kw == nullptr || !ReadableStarred(kw->Kw))) {
        Top().Dest = TDest::Skip;
        SkipGroup(true);
        return;
    }
    if (kw != nullptr)
        Keyword(kw, word, hasParam, param);
}

void TRtfReader::Keyword(const TRtfKeyword *Kw, std::string_view, bool HasParam, int Param)
{
    TGroup &g = Top();
    ++FKeywordsSincePar;
    const int p = HasParam ? Param : 1;
    const bool on = !HasParam || Param != 0;
    // Inside "\upr" only its Unicode form is read.
    if (g.Dest == TDest::Upr && Kw->Kw != TRtfKw::Ud)
        return;
    if (g.Dest == TDest::Skip)
        return;

    switch (Kw->Kw) {
    // ---- destinations
    case TRtfKw::Rtf: break;
    case TRtfKw::FontTbl: g.Dest = TDest::FontTable; break;
    case TRtfKw::ColorTbl:
        g.Dest = TDest::ColourTable;
        FColourSeen = false;
        break;
    case TRtfKw::Pict:
        FlushRun();
        g.Dest = TDest::Picture;
        FPicture = TPictureState();
        break;
    case TRtfKw::Field:
        if (FFields.size() < 64) {
            FFields.emplace_back();
            g.Field = int(FFields.size()) - 1;
        }
        break;
    case TRtfKw::FldInst:
        g.Dest = g.Field >= 0 ? TDest::Instruction : TDest::Skip;
        break;
    case TRtfKw::FldRslt:
        if (g.Field >= 0 && g.Field < int(FFields.size())) {
            TField &field = FFields[std::size_t(g.Field)];
            if (field.Link == 0) {
                const QString url = HyperlinkOf(field.Instruction.Take());
                if (!url.isEmpty() && FLinks.size() < 100000) {
                    FLinks.append(url);
                    field.Link = int(FLinks.size());
                }
            }
            if (field.Link != 0)
                g.Char.Link = field.Link;
        }
        g.Dest = TDest::Text;
        break;
    case TRtfKw::ListTable: g.Dest = TDest::ListTable; break;
    case TRtfKw::ListOverrideTable: g.Dest = TDest::ListOverrideTable; break;
    case TRtfKw::List:
        if (g.Dest == TDest::ListTable && int(FListDefs.size()) < kMaxLists) {
            FListDefs.emplace_back();
            FCurLevel = -1;
        }
        break;
    case TRtfKw::ListLevel:
        if (g.Dest == TDest::ListTable)
            ++FCurLevel;
        break;
    case TRtfKw::ListOverride:
        if (g.Dest == TDest::ListOverrideTable)
            FOverrideList = 0;
        break;
    case TRtfKw::Pn:
        g.Dest = TDest::Numbering;
        g.Para.Numbering = TNumbering::Bullet;
        break;
    case TRtfKw::Upr:
        g.OuterDest = g.Dest;
        g.Dest = TDest::Upr;
        break;
    case TRtfKw::Ud:
        if (g.Dest == TDest::Upr)
            g.Dest = g.OuterDest;
        break;
    case TRtfKw::ShpPict:
    case TRtfKw::Transparent: break;
    case TRtfKw::SkipDest:
        g.Dest = TDest::Skip;
        SkipGroup(true);
        break;

    // ---- document
    case TRtfKw::Bin: break; // read before the keywords
    case TRtfKw::Ansi: FAnsiCp = 1252; break;
    case TRtfKw::Mac: FAnsiCp = 10000; break;
    case TRtfKw::Pc: FAnsiCp = 437; break;
    case TRtfKw::Pca: FAnsiCp = 850; break;
    case TRtfKw::AnsiCpg:
        if (HasParam && Param > 2 && IsCodePageSupported(Param))
            FAnsiCp = Param;
        FFontCodePages.clear();
        FLastCpFont = std::numeric_limits<int>::min();
        break;
    case TRtfKw::Deff:
        if (HasParam)
            FDefaultFont = Param;
        break;
    case TRtfKw::Uc:
        if (HasParam)
            g.Uc = Clamp(Param, 0, 16);
        break;
    case TRtfKw::U: {
        // A signed 16-bit number; anything outside stands for no character.
        int code = Param < 0 ? Param + 65536 : Param;
        if (!HasParam || Param < -32768 || Param > 0xFFFF)
            code = 0xFFFD;
        AddChar(QChar(char16_t(code)));
        FUcSkip = g.Uc;
        break;
    }

    // ---- characters and breaks
    case TRtfKw::Char: AddChar(QChar(Kw->Char)); break;
    case TRtfKw::Tab: AddChar(QLatin1Char('\t')); break;
    case TRtfKw::Line:
        if (g.Dest == TDest::Text)
            AddChar(QChar(QChar::LineSeparator));
        break;
    case TRtfKw::Par:
    case TRtfKw::Page:
    case TRtfKw::Sect:
    case TRtfKw::NestCell:
    case TRtfKw::NestRow:
        if (g.Dest == TDest::Text)
            EndParagraph();
        break;
    case TRtfKw::Cell:
        if (g.Dest == TDest::Text)
            EndCell();
        break;
    case TRtfKw::Row:
        if (g.Dest == TDest::Text)
            EndRow();
        break;

    // ---- tables
    case TRtfKw::InTbl: g.Para.InTable = true; break;
    case TRtfKw::Itap: g.Para.InTable = HasParam ? Param > 0 : true; break;
    case TRtfKw::TRowD: FRowDef = TRowDef(); break;
    case TRtfKw::CellX:
        if (int(FRowDef.CellX.size()) < kMaxColumns) {
            FRowDef.CellX.push_back(Length(Param));
            FRowDef.Cells.push_back(FRowDef.Pending);
        }
        FRowDef.Pending = TBorders();
        FRowDef.TargetSide = 0;
        break;
    case TRtfKw::TrGaph: FRowDef.Gap = Clamp(Param, 0, 1440); break;
    case TRtfKw::TrLeft: FRowDef.Left = Length(Param); break;
    case TRtfKw::TrQl: FRowDef.Align = Qt::AlignLeft; break;
    case TRtfKw::TrQc: FRowDef.Align = Qt::AlignHCenter; break;
    case TRtfKw::TrQr: FRowDef.Align = Qt::AlignRight; break;
    case TRtfKw::CellBorder:
    case TRtfKw::RowBorder:
        FRowDef.TargetSide = Kw->Char;
        FRowDef.TargetRow = Kw->Kw == TRtfKw::RowBorder;
        break;
    case TRtfKw::BorderStyle:
        if (TBorder *target = FRowDef.Target())
            target->On = true;
        break;
    case TRtfKw::BorderNone:
        if (TBorder *target = FRowDef.Target())
            target->On = false;
        break;
    case TRtfKw::BrdrW:
        if (TBorder *target = FRowDef.Target())
            target->Width = Clamp(Param, 0, 255);
        break;

    // ---- paragraph
    case TRtfKw::Pard: g.Para = TParaState(); break;
    case TRtfKw::Ql: g.Para.Align = Qt::AlignLeft; break;
    case TRtfKw::Qc: g.Para.Align = Qt::AlignHCenter; break;
    case TRtfKw::Qr: g.Para.Align = Qt::AlignRight; break;
    case TRtfKw::Qj: g.Para.Align = Qt::AlignJustify; break;
    case TRtfKw::Li: g.Para.Left = Length(Param); break;
    case TRtfKw::Ri: g.Para.Right = Length(Param); break;
    case TRtfKw::Fi: g.Para.First = Length(Param); break;
    case TRtfKw::Sb: g.Para.Before = Clamp(Param, 0, kMaxLength); break;
    case TRtfKw::Sa: g.Para.After = Clamp(Param, 0, kMaxLength); break;
    case TRtfKw::Sl: g.Para.LineSpacing = Length(Param); break;
    case TRtfKw::SlMult: g.Para.LineMultiple = on; break;
    case TRtfKw::Tx:
        if (g.Para.TabCount < kMaxTabs && Param > 0) {
            g.Para.Tabs[std::size_t(g.Para.TabCount++)] = TTabStop{Clamp(Param, 0, kMaxLength), g.Para.NextTab};
        }
        g.Para.NextTab = QTextOption::LeftTab;
        break;
    case TRtfKw::Tqr: g.Para.NextTab = QTextOption::RightTab; break;
    case TRtfKw::Tqc: g.Para.NextTab = QTextOption::CenterTab; break;
    case TRtfKw::Tqdec: g.Para.NextTab = QTextOption::DelimiterTab; break;
    case TRtfKw::Ls:
        if (g.Dest == TDest::ListOverrideTable)
            FOverrides.insert(Param, FOverrideList);
        else
            g.Para.ListOverride = std::max(0, Param);
        break;
    case TRtfKw::Ilvl: g.Para.ListLevel = Clamp(Param, 0, 8); break;

    // ---- character
    case TRtfKw::Plain: {
        const int link = g.Char.Link;
        g.Char = TCharState();
        g.Char.Link = link;
        break;
    }
    case TRtfKw::B: g.Char.Bold = on; break;
    case TRtfKw::Af: g.Char.AltFont = Param; break;
    case TRtfKw::Afs: g.Char.AltHalfPoints = HasParam && Param > 0 ? Clamp(Param, 2, 3276) : -1; break;
    case TRtfKw::Ab: g.Char.AltBold = on ? 1 : 0; break;
    case TRtfKw::Ai: g.Char.AltItalic = on ? 1 : 0; break;
    case TRtfKw::DbCh: g.Char.DoubleByte = true; break;
    case TRtfKw::LoCh: g.Char.DoubleByte = false; break;
    case TRtfKw::I: g.Char.Italic = on; break;
    case TRtfKw::Ul: g.Char.Underline = on; break;
    case TRtfKw::UlNone: g.Char.Underline = false; break;
    case TRtfKw::Strike: g.Char.Strike = on; break;
    case TRtfKw::F:
        if (g.Dest == TDest::FontTable) {
            if (!FFontName.IsEmpty() && FCurFont >= 0)
                EndFontName();
            FCurFont = Param;
            if (FFonts.size() < kMaxFonts || FFonts.contains(Param))
                FFonts.insert(Param, TFontEntry());
        } else {
            g.Char.Font = Param;
        }
        break;
    case TRtfKw::Fs: g.Char.HalfPoints = HasParam && Param > 0 ? Clamp(Param, 2, 3276) : 24; break;
    case TRtfKw::Cf: g.Char.Fore = HasParam ? Clamp(Param, 0, kMaxColours) : -1; break;
    case TRtfKw::Cb:
    case TRtfKw::Highlight: g.Char.Back = HasParam && Param > 0 ? Clamp(Param, 0, kMaxColours) : -1; break;
    case TRtfKw::Super: g.Char.VAlign = on ? 1 : 0; break;
    case TRtfKw::Sub: g.Char.VAlign = on ? 2 : 0; break;
    case TRtfKw::NoSuperSub: g.Char.VAlign = 0; break;
    case TRtfKw::Up: g.Char.VAlign = p > 0 ? 1 : 0; break;
    case TRtfKw::Dn: g.Char.VAlign = p > 0 ? 2 : 0; break;
    case TRtfKw::V: g.Char.Hidden = on; break;

    // ---- header tables
    case TRtfKw::FCharset:
        if (g.Dest == TDest::FontTable && FFonts.contains(FCurFont))
            FFonts[FCurFont].Charset = Clamp(Param, 0, 255);
        break;
    case TRtfKw::Cpg:
        if (g.Dest == TDest::FontTable && FFonts.contains(FCurFont) && IsCodePageSupported(Param) && Param > 2)
            FFonts[FCurFont].CodePage = Param;
        break;
    case TRtfKw::Red:
        FRed = Clamp(Param, 0, 255);
        FColourSeen = true;
        break;
    case TRtfKw::Green:
        FGreen = Clamp(Param, 0, 255);
        FColourSeen = true;
        break;
    case TRtfKw::Blue:
        FBlue = Clamp(Param, 0, 255);
        FColourSeen = true;
        break;
    case TRtfKw::ListId:
        if (g.Dest == TDest::ListTable && !FListDefs.empty())
            FListDefs.back().Id = Param;
        else if (g.Dest == TDest::ListOverrideTable)
            FOverrideList = Param;
        break;
    case TRtfKw::LevelNfc:
        if (g.Dest == TDest::ListTable && !FListDefs.empty() && FCurLevel >= 0 && FCurLevel < 9)
            FListDefs.back().Levels[std::size_t(FCurLevel)] = NumberingOfNfc(Param);
        break;

    // ---- numbering
    case TRtfKw::PnLvlBlt: g.Para.Numbering = TNumbering::Bullet; break;
    case TRtfKw::PnLvlBody:
        if (g.Para.Numbering == TNumbering::Bullet || g.Para.Numbering == TNumbering::None)
            g.Para.Numbering = TNumbering::Decimal;
        break;
    case TRtfKw::PnLvlCont: g.Para.Numbering = TNumbering::Continue; break;
    case TRtfKw::PnDec: g.Para.Numbering = TNumbering::Decimal; break;
    case TRtfKw::PnUcRm: g.Para.Numbering = TNumbering::UpperRoman; break;
    case TRtfKw::PnLcRm: g.Para.Numbering = TNumbering::LowerRoman; break;
    case TRtfKw::PnUcLtr: g.Para.Numbering = TNumbering::UpperAlpha; break;
    case TRtfKw::PnLcLtr: g.Para.Numbering = TNumbering::LowerAlpha; break;

    // ---- pictures
    case TRtfKw::PicW: FPicture.W = Clamp(Param, 0, 1 << 20); break;
    case TRtfKw::PicH: FPicture.H = Clamp(Param, 0, 1 << 20); break;
    case TRtfKw::PicWGoal: FPicture.GoalW = Clamp(Param, 0, kMaxLength); break;
    case TRtfKw::PicHGoal: FPicture.GoalH = Clamp(Param, 0, kMaxLength); break;
    case TRtfKw::PicScaleX: FPicture.ScaleX = Clamp(Param, 1, 1000); break;
    case TRtfKw::PicScaleY: FPicture.ScaleY = Clamp(Param, 1, 1000); break;
    case TRtfKw::PngBlip:
        FPicture.Kind = TRichPictureKind::Png;
        FPicture.Known = true;
        break;
    case TRtfKw::JpegBlip:
        FPicture.Kind = TRichPictureKind::Jpeg;
        FPicture.Known = true;
        break;
    case TRtfKw::EmfBlip:
        FPicture.Kind = TRichPictureKind::Emf;
        FPicture.Known = true;
        break;
    case TRtfKw::WMetafile:
        FPicture.Kind = TRichPictureKind::Wmf;
        FPicture.Known = true;
        break;
    case TRtfKw::DiBitmap:
        FPicture.Kind = TRichPictureKind::Dib;
        FPicture.Known = true;
        break;
    case TRtfKw::OtherBlip: FPicture.Known = false; break;
    }
}

void TRtfReader::TextByte(char Byte)
{
    if (FUcSkip > 0) {
        --FUcSkip;
        return;
    }
    TGroup &g = Top();
    switch (g.Dest) {
    case TDest::Text:
        if (g.Char.Hidden)
            return;
        PrepareRun(g.Char);
        FRun.AddByte(Byte, CodePageOfFont(g.Char.DoubleByte && g.Char.AltFont >= 0 ? g.Char.AltFont : g.Char.Font));
        break;
    case TDest::FontTable:
        if (Byte == ';')
            EndFontName();
        else if (FCurFont >= 0 && FFontName.Size() < kMaxFontNameBytes)
            FFontName.AddByte(Byte, CodePageOfFont(FCurFont));
        break;
    case TDest::ColourTable:
        if (Byte == ';')
            EndColour();
        break;
    case TDest::Instruction:
        if (g.Field >= 0 && g.Field < int(FFields.size()) && FFields[std::size_t(g.Field)].Instruction.Size() < kMaxInstruction)
            FFields[std::size_t(g.Field)].Instruction.AddByte(Byte, FAnsiCp);
        break;
    case TDest::Picture: {
        const int v = HexValue(Byte);
        if (v < 0 || FPicture.Overflow)
            return;
        if (FPicture.Nibble < 0) {
            FPicture.Nibble = v;
        } else {
            if (FPicture.Data.size() >= kMaxPictureBytes) {
                FPicture.Overflow = true;
                FPicture.Data.clear();
                return;
            }
            FPicture.Data.append(char(FPicture.Nibble * 16 + v));
            FPicture.Nibble = -1;
        }
        break;
    }
    default: break;
    }
}

void TRtfReader::AddChar(QChar Char)
{
    TGroup &g = Top();
    switch (g.Dest) {
    case TDest::Text:
        if (g.Char.Hidden)
            return;
        PrepareRun(g.Char);
        FRun.AddChar(Char);
        break;
    case TDest::FontTable:
        if (FCurFont >= 0 && FFontName.Size() < kMaxFontNameBytes)
            FFontName.AddChar(Char);
        break;
    case TDest::Instruction:
        if (g.Field >= 0 && g.Field < int(FFields.size()) && FFields[std::size_t(g.Field)].Instruction.Size() < kMaxInstruction)
            FFields[std::size_t(g.Field)].Instruction.AddChar(Char);
        break;
    default: break;
    }
}

// ---- header tables ---------------------------------------------------------------------------

int TRtfReader::CodePageOfFont(int Font)
{
    if (Font == FLastCpFont)
        return FLastCp;
    const auto cached = FFontCodePages.constFind(Font);
    if (cached != FFontCodePages.cend()) {
        FLastCpFont = Font;
        FLastCp = *cached;
        return *cached;
    }
    int cp = FAnsiCp;
    const auto it = FFonts.constFind(Font == -1 ? FDefaultFont : Font);
    if (it != FFonts.cend()) {
        if (it->CodePage > 0) {
            cp = it->CodePage;
        } else {
            switch (it->Charset) {
            case ANSI_CHARSET:
            case SYMBOL_CHARSET: cp = 1252; break;
            case DEFAULT_CHARSET: cp = FAnsiCp; break;
            default: {
                int translated = 0;
                if (TranslateCharsetToCodePage(it->Charset, translated) && translated > 2 && IsCodePageSupported(translated))
                    cp = translated;
                break;
            }
            }
        }
    }
    if (FFontCodePages.size() < kMaxFonts)
        FFontCodePages.insert(Font, cp);
    FLastCpFont = Font;
    FLastCp = cp;
    return cp;
}

void TRtfReader::EndFontName()
{
    FFormatCache.clear();
    // A name is one line of text: a tab or any other control character in it is a space.
    QString name = FFontName.Take();
    name.truncate(kMaxFontName);
    name = Sanitized(std::move(name));
    for (QChar &c : name)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    name = name.trimmed();
    if (FCurFont >= 0) {
        const auto it = FFonts.find(FCurFont);
        if (it != FFonts.end() && it->Name.isEmpty())
            it->Name = name;
        FFontCodePages.remove(FCurFont);
        FFontCodePages.remove(-1);
        FLastCpFont = std::numeric_limits<int>::min();
    }
    FCurFont = -1;
}

void TRtfReader::EndColour()
{
    FFormatCache.clear();
    // An entry without components is the automatic colour.
    if (int(FColours.size()) < kMaxColours)
        FColours.push_back(FColourSeen ? QColor(FRed, FGreen, FBlue) : QColor());
    FRed = FGreen = FBlue = 0;
    FColourSeen = false;
}

// ---- building ---------------------------------------------------------------------------------

const QStringList &TRtfReader::FamiliesOf(const QString &Name)
{
    const auto known = FFamilies.constFind(Name);
    if (known != FFamilies.cend())
        return *known;
    if (!FInstalled) {
        FInstalled.emplace();
        for (const QString &family : QFontDatabase::families())
            FInstalled->insert(family.toCaseFolded());
    }
    return *FFamilies.insert(Name, FInstalled->contains(Name.toCaseFolded()) ? RichFontFamilies(Name) : QStringList{Name});
}

QTextCharFormat TRtfReader::CharFormat(const TCharState &Given)
{
    for (const auto &[state, format] : FFormatCache)
        if (state == Given)
            return format;
    TCharState State = Given;
    if (State.DoubleByte) {
        if (State.AltFont >= 0 && FFonts.contains(State.AltFont))
            State.Font = State.AltFont;
        if (State.AltHalfPoints > 0)
            State.HalfPoints = State.AltHalfPoints;
        if (State.AltBold >= 0)
            State.Bold = State.AltBold != 0;
        if (State.AltItalic >= 0)
            State.Italic = State.AltItalic != 0;
    }
    QTextCharFormat f;
    const auto font = FFonts.constFind(State.Font == -1 ? FDefaultFont : State.Font);
    const TFontEntry *entry = font != FFonts.cend() ? &*font : nullptr;
    if (entry == nullptr && State.Font != -1) {
        const auto fallback = FFonts.constFind(FDefaultFont);
        entry = fallback != FFonts.cend() ? &*fallback : nullptr;
    }
    if (entry != nullptr && !entry->Name.isEmpty()) {
        f.setFontFamilies(FamiliesOf(entry->Name));
        f.setProperty(rfpCharset, entry->Charset);
    }
    f.setFontPointSize(State.HalfPoints / 2.0);
    if (State.Bold)
        f.setFontWeight(QFont::Bold);
    if (State.Italic)
        f.setFontItalic(true);
    if (State.Underline)
        f.setFontUnderline(true);
    if (State.Strike)
        f.setFontStrikeOut(true);
    if (State.Fore >= 0 && State.Fore < int(FColours.size()) && FColours[std::size_t(State.Fore)].isValid())
        f.setForeground(FColours[std::size_t(State.Fore)]);
    if (State.Back >= 0 && State.Back < int(FColours.size()) && FColours[std::size_t(State.Back)].isValid())
        f.setBackground(FColours[std::size_t(State.Back)]);
    if (State.VAlign == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (State.VAlign == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (State.Link > 0 && State.Link <= FLinks.size()) {
        f.setAnchor(true);
        f.setAnchorHref(FLinks.at(State.Link - 1));
    }
    constexpr std::size_t kCachedFormats = 16;
    if (FFormatCache.size() < kCachedFormats) {
        FFormatCache.emplace_back(Given, f);
    } else {
        FFormatCache[FNextCached] = {Given, f};
        FNextCached = (FNextCached + 1) % kCachedFormats;
    }
    return f;
}

void TRtfReader::PrepareRun(const TCharState &State)
{
    if (!FRun.IsEmpty() && !(State == FRunState))
        FlushRun();
    if (FRun.IsEmpty())
        FRunState = State;
}

void TRtfReader::FlushRun()
{
    if (FRun.IsEmpty())
        return;
    const QString text = Sanitized(FRun.Take());
    if (text.isEmpty())
        return;
    EnterContent();
    FCursor.insertText(text, CharFormat(FRunState));
    FParContent = true;
}

// The table context of the paragraph whose content comes: a table starts, gets its next row, or
// ends.
void TRtfReader::EnterContent()
{
    const bool inTable = !FStack.empty() && Top().Para.InTable;
    if (inTable) {
        if (FTable.isNull())
            StartTable();
        else if (FRowEnded)
            NextRow();
        else if (FCellEnded)
            NextCell();
    } else if (!FTable.isNull()) {
        LeaveTable();
    }
    if (FPendingPar)
        MaterializePar();
}

void TRtfReader::ClosePendingPar()
{
    if (!FPendingPar)
        return;
    FPendingPar = false;
    ApplyParagraph(FPendingPara, FPendingChar);
}

void TRtfReader::MaterializePar()
{
    // The line the mark breaks keeps its own format after the break (a fragment goes into a
    // line of the document); the part before the mark takes the mark's.
    QTextBlockFormat rest = FCursor.blockFormat();
    rest.clearProperty(QTextFormat::ObjectIndex);
    ClosePendingPar();
    FCursor.insertBlock(rest, CharFormat(FPendingChar));
}

void TRtfReader::EndParagraph()
{
    FlushRun();
    EnterContent();
    const TGroup &g = Top();
    FPendingPar = true;
    FKeywordsSincePar = 0;
    FPendingPara = g.Para;
    FPendingChar = g.Char;
    FParContent = false;
}

void TRtfReader::ApplyParagraph(const TParaState &Para, const TCharState &Char)
{
    QTextBlockFormat f;
    f.setAlignment(Para.Align);
    f.setRightMargin(Para.Right * FMarginPerTwip);
    f.setTopMargin(Para.Before * FScaledPerTwip);
    f.setBottomMargin(Para.After * FScaledPerTwip);
    if (Para.LineSpacing > 0 && Para.LineMultiple && Para.LineSpacing != 240)
        f.setLineHeight(Para.LineSpacing * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
    else if (Para.LineSpacing > 0 && !Para.LineMultiple && Para.LineSpacing != 1000)
        f.setLineHeight(Para.LineSpacing * FScaledPerTwip, QTextBlockFormat::MinimumHeight);
    else if (Para.LineSpacing < 0)
        f.setLineHeight(-Para.LineSpacing * FScaledPerTwip, QTextBlockFormat::FixedHeight);
    if (Para.TabCount > 0) {
        QList<QTextOption::Tab> tabs;
        for (int i = 0; i < Para.TabCount; ++i) {
            const TTabStop &t = Para.Tabs[std::size_t(i)];
            QTextOption::Tab tab(t.Twips * FScaledPerTwip, t.Kind);
            if (t.Kind == QTextOption::DelimiterTab)
                tab.delimiter = QLatin1Char('.');
            tabs.append(tab);
        }
        f.setTabPositions(tabs);
    }

    // The list the paragraph belongs to: a list table entry (\ls) or the old numbering (\pn).
    TNumbering numbering = TNumbering::None;
    quint64 key = 0;
    if (Para.ListOverride > 0) {
        numbering = TNumbering::Bullet;
        const int listId = FOverrides.value(Para.ListOverride, -1);
        for (const TListDef &def : FListDefs)
            if (def.Id == listId) {
                numbering = def.Levels[std::size_t(Para.ListLevel)];
                break;
            }
        key = (quint64(1) << 62) | (quint64(quint32(Para.ListOverride)) << 8) | quint64(Para.ListLevel);
    } else if (Para.Numbering != TNumbering::None && Para.Numbering != TNumbering::Continue) {
        numbering = Para.Numbering;
        key = (quint64(2) << 62) | quint64(numbering);
    }
    const bool listed = numbering != TNumbering::None && numbering != TNumbering::Continue;
    if (listed) {
        // The marker stands in front of the text: the text keeps the left indent and the
        // first-line indent is kept aside for writing.
        f.setLeftMargin(Para.Left * FMarginPerTwip);
        f.setTextIndent(0);
        f.setProperty(rfpListFirstIndent, Para.First);
    } else {
        f.setLeftMargin(Para.Left * FMarginPerTwip);
        f.setTextIndent(Para.First * FMarginPerTwip);
    }
    FCursor.setBlockFormat(f);
    if (FCursor.block().length() <= 1)
        FCursor.setBlockCharFormat(CharFormat(Char));

    if (!listed) {
        FLastListKey = 0;
        return;
    }
    // Old numbering continues only from the paragraph before; list table entries across the text.
    QPointer<QTextList> list = FLists.value(key);
    const bool continues = !list.isNull() && (key >> 62 == 1 || key == FLastListKey);
    if (continues) {
        list->add(FCursor.block());
    } else if (FLists.size() < kMaxLists || FLists.contains(key)) {
        QTextListFormat lf;
        lf.setStyle(ListStyle(numbering));
        lf.setIndent(0);
        FLists.insert(key, FCursor.createList(lf));
    }
    FLastListKey = key;
}

QTextTableFormat TableFormat(int Columns, const std::vector<int> &Widths, int Border, Qt::Alignment Align, qreal PerTwip)
{
    QTextTableFormat f;
    f.setCellSpacing(0);
    f.setCellPadding(0);
    f.setBorderCollapse(true);
    f.setBorder(Border * PerTwip);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderBrush(Qt::black);
    f.setAlignment(Align);
    QList<QTextLength> lengths;
    for (int i = 0; i < Columns; ++i) {
        const int w = i < int(Widths.size()) ? Widths[std::size_t(i)] : 0;
        lengths.append(w > 0 ? QTextLength(QTextLength::FixedLength, w * PerTwip) : QTextLength());
    }
    f.setColumnWidthConstraints(lengths);
    return f;
}

TRtfReader::TBorder *TRtfReader::TBorders::Side(char16_t Name)
{
    switch (Name) {
    case u't': return &Top;
    case u'l': return &Left;
    case u'b': return &Bottom;
    case u'r': return &Right;
    case u'h': return &InnerH;
    case u'v': return &InnerV;
    default: return nullptr;
    }
}

void TRtfReader::ApplyRowDef()
{
    if (FTable.isNull())
        return;
    std::vector<int> widths;
    int previous = FRowDef.Left;
    for (const int x : FRowDef.CellX) {
        widths.push_back(std::max(0, x - previous));
        previous = x;
    }
    // Borders belong to the cells, as the row's definition gives them: the table draws none of
    // its own.
    QTextTableFormat f = TableFormat(FTable->columns(), widths, 0, FRowDef.Align, FScaledPerTwip);
    if (FRowDef.Left > 0)
        f.setLeftMargin(FRowDef.Left * FScaledPerTwip);
    FTable->setFormat(f);
    const TBorders &row = FRowDef.Row;
    const int last = FTable->columns() - 1;
    for (int c = 0; c <= last; ++c) {
        QTextTableCell cell = FTable->cellAt(FRow, c);
        if (cell.row() != FRow || cell.column() != c)
            continue;
        const TBorders own = c < int(FRowDef.Cells.size()) ? FRowDef.Cells[std::size_t(c)] : TBorders();
        // A line the cell has of its own wins over the row's line on that side.
        const auto either = [](const TBorder &Own, const TBorder &Row) { return Own.On ? Own : Row; };
        const TBorder top = either(own.Top, row.Top.On ? row.Top : row.InnerH);
        const TBorder bottom = either(own.Bottom, row.Bottom.On ? row.Bottom : row.InnerH);
        const TBorder left = either(own.Left, c == 0 ? row.Left : row.InnerV);
        const TBorder right = either(own.Right, c == last ? row.Right : row.InnerV);
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        const auto width = [this](const TBorder &B) { return B.On ? (B.Width > 0 ? B.Width : 15) * FScaledPerTwip : 0; };
        const auto style = [](const TBorder &B) { return B.On ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None; };
        cf.setTopBorder(width(top));
        cf.setTopBorderStyle(style(top));
        cf.setBottomBorder(width(bottom));
        cf.setBottomBorderStyle(style(bottom));
        cf.setLeftBorder(width(left));
        cf.setLeftBorderStyle(style(left));
        cf.setRightBorder(width(right));
        cf.setRightBorderStyle(style(right));
        cf.setBorderBrush(QBrush(Qt::black));
        cell.setFormat(cf);
    }
    // Half the gap between cells pads each side of a cell's text; above and below nothing.
    const qreal gap = FRowDef.Gap * FScaledPerTwip;
    for (int c = 0; c < FTable->columns(); ++c) {
        QTextTableCell cell = FTable->cellAt(FRow, c);
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        if (cf.leftPadding() == gap && cf.rightPadding() == gap && cf.hasProperty(QTextFormat::TableCellTopPadding))
            continue;
        cf.setLeftPadding(gap);
        cf.setRightPadding(gap);
        cf.setTopPadding(0);
        cf.setBottomPadding(0);
        cell.setFormat(cf);
    }
}

void TRtfReader::StartTable()
{
    // The paragraph mark before the table is the table's own break.
    ClosePendingPar();
    const bool atStart = FWholeDocument && FCursor.position() == 0 && FCursor.block().length() <= 1;
    FTable = FCursor.insertTable(1, 1, TableFormat(1, {}, 0, Qt::AlignLeft, FScaledPerTwip));
    if (atStart)
        MakeTiny(FCursor.document()->begin());
    FRow = 0;
    FCol = 0;
    FRowEnded = false;
    ApplyRowDef();
}

void TRtfReader::MakeTiny(const QTextBlock &Block)
{
    QTextCursor c(Block);
    QTextBlockFormat f = Block.blockFormat();
    f.setLineHeight(FScaledPerTwip, QTextBlockFormat::FixedHeight);
    f.setTopMargin(0);
    f.setBottomMargin(0);
    c.setBlockFormat(f);
}

void TRtfReader::NextRow()
{
    FRowEnded = false;
    FCellEnded = false;
    FPendingPar = false;
    FTable->appendRows(1);
    ++FRow;
    FCol = 0;
    FCursor = FTable->cellAt(FRow, 0).firstCursorPosition();
}

void TRtfReader::NextCell()
{
    FCellEnded = false;
    FPendingPar = false;
    ++FCol;
    if (FCol >= FTable->columns()) {
        if (FTable->columns() < kMaxColumns) {
            // A new column copies the width of the one before it; the row's definition decides,
            // as it will at the row's end (which a truncated document never reaches).
            FTable->appendColumns(1);
            ApplyRowDef();
        } else {
            // More cells than a table may have: the rest go into the last cell.
            FCol = FTable->columns() - 1;
            FCursor = FTable->cellAt(FRow, FCol).lastCursorPosition();
            FPendingPar = true;
            FPendingChar = Top().Char;
            return;
        }
    }
    FCursor = FTable->cellAt(FRow, FCol).firstCursorPosition();
}

void TRtfReader::LeaveTable()
{
    ClosePendingPar();
    FCursor.setPosition(FTable->lastPosition());
    FCursor.movePosition(QTextCursor::NextBlock);
    FTable = nullptr;
    FRowEnded = false;
    FCellEnded = false;
}

void TRtfReader::EndCell()
{
    FlushRun();
    TGroup &g = Top();
    // A cell makes its paragraph a table paragraph even where "\intbl" was left out.
    g.Para.InTable = true;
    if (FPendingPar && FKeywordsSincePar <= 1 && !FTable.isNull()) {
        // "\par\cell" with nothing between, as converters write it: the mark ends the cell's
        // last paragraph once.
        ClosePendingPar();
    } else {
        EnterContent();
        ApplyParagraph(g.Para, g.Char);
    }
    FParContent = false;
    FCellEnded = true;
}

void TRtfReader::EndRow()
{
    FlushRun();
    if (FTable.isNull())
        return;
    ClosePendingPar();
    ApplyRowDef();
    FRowEnded = true;
    FCellEnded = false;
}

void TRtfReader::InsertPicture()
{
    TPictureState &p = FPicture;
    if (!p.Known || p.Overflow || p.Data.isEmpty())
        return;
    // The picture's group is still on the stack; its text state is its outer group's.
    const TCharState chr = FStack.size() >= 2 ? FStack[FStack.size() - 2].Char : Top().Char;
    if (chr.Hidden)
        return;
    const bool metafile = p.Kind == TRichPictureKind::Emf || p.Kind == TRichPictureKind::Wmf;
    // The size shown: the goal size in twips, else the picture's own (pixels, or hundredths of
    // millimetres for a metafile), else what the data says.
    qint64 w = p.GoalW;
    qint64 h = p.GoalH;
    if (w <= 0 || h <= 0) {
        if (p.W > 0 && p.H > 0) {
            w = metafile ? qint64(p.W) * 1440 / 2540 : qint64(p.W) * 15;
            h = metafile ? qint64(p.H) * 1440 / 2540 : qint64(p.H) * 15;
        } else if (!metafile) {
            QBuffer buffer(&p.Data);
            buffer.open(QIODevice::ReadOnly);
            const QSize size = QImageReader(&buffer).size();
            w = qint64(size.width()) * 15;
            h = qint64(size.height()) * 15;
        }
    }
    w = std::clamp<qint64>(w * p.ScaleX / 100, 1, kMaxLength);
    h = std::clamp<qint64>(h * p.ScaleY / 100, 1, kMaxLength);
    FlushRun();
    EnterContent();
    QString name;
    if (FRich != nullptr) {
        name = FRich->AddPicture(p.Kind, p.Data);
    } else {
        const QImage image = DecodeRichPicture(p.Kind, p.Data);
        if (image.isNull())
            return;
        name = QStringLiteral("rtfpict:%1").arg(qHash(p.Data));
        FCursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    }
    QTextImageFormat f;
    f.merge(CharFormat(chr));
    f.setName(name);
    f.setWidth(qreal(w) * FScaledPerTwip);
    f.setHeight(qreal(h) * FScaledPerTwip);
    FCursor.insertImage(f);
    FParContent = true;
    p.Data.clear();
}

void TRtfReader::Finish()
{
    FlushRun();
    const TGroup &g = Top();
    if (FPendingPar) {
        // The document's last paragraph mark makes no paragraph. In a fragment it goes with its
        // format, so the line the fragment went into keeps its own.
        if (FWholeDocument)
            ClosePendingPar();
        FPendingPar = false;
    } else if (FWholeDocument && !FRowEnded && !FCellEnded) {
        // The last paragraph had no mark of its own.
        EnterContent();
        ApplyParagraph(g.Para, g.Char);
    }
    if (!FTable.isNull()) {
        // The text ends with the table.
        FCursor.setPosition(FTable->lastPosition());
        FCursor.movePosition(QTextCursor::NextBlock);
        FTable = nullptr;
        if (FWholeDocument && FCursor.block().length() <= 1)
            MakeTiny(FCursor.block());
    }
}

} // namespace

bool IsRtf(const QByteArray &Data)
{
    return Data.startsWith("{\\rtf") || Data.startsWith("{urtf");
}

bool ReadRtf(const QByteArray &Data, QTextCursor &Cursor)
{
    if (!IsRtf(Data) || Cursor.isNull())
        return false;
    QTextDocument *document = Cursor.document();
    // Reading into an empty document with no history is a load: there is nothing to undo to,
    // so no step is recorded for each piece of text and format (which costs a third of the
    // reading). Anywhere else the whole insertion is one undo step.
    const bool load = document->isUndoRedoEnabled() && document->isEmpty() && document->availableUndoSteps() == 0
                      && document->availableRedoSteps() == 0;
    if (load)
        document->setUndoRedoEnabled(false);
    struct TRestoreUndo
    {
        QTextDocument *Document;
        ~TRestoreUndo()
        {
            if (Document)
                Document->setUndoRedoEnabled(true);
        }
    } restore{load ? document : nullptr};
    Cursor.beginEditBlock();
    if (Cursor.hasSelection())
        Cursor.removeSelectedText();
    {
        TRtfReader reader(Data, Cursor);
        reader.Run();
    }
    Cursor.endEditBlock();
    return true;
}
