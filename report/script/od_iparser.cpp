/*
 * Splits script text into words, numbers, strings and single punctuation characters, under rules a
 * grammar can change. Clear sets the defaults, ApplyParserSettings overrides those the grammar
 * names, and SetText loads the text and rewinds. Positions count from 1, and a zero character
 * after the text lets the readers look one place past the end. The word, number and string readers
 * first skip blanks and comments, which leaves the token's start in FLastPosition; when nothing
 * fits they put FPosition back and return an empty string, so a caller can try one reader after
 * another.
 */
#include "od_iparser.h"

#include "Exceptions.h"
#include "od_xml.h"

#include <algorithm>

namespace od_iparser {

TodIdentifierCharset DefaultIdentifierCharset()
{
    TodIdentifierCharset Result;
    for (int Ch = '0'; Ch <= '9'; ++Ch)
        Result.set(Ch);
    for (int Ch = 'A'; Ch <= 'Z'; ++Ch)
        Result.set(Ch);
    for (int Ch = 'a'; Ch <= 'z'; ++Ch)
        Result.set(Ch);
    Result.set('_');
    return Result;
}

bool IsDigit(char16_t Ch)
{
    return Ch >= u'0' && Ch <= u'9';
}

bool IsHexDigit(char16_t Ch)
{
    return IsDigit(Ch) || (Ch >= u'A' && Ch <= u'F') || (Ch >= u'a' && Ch <= u'f');
}

// The printable ASCII characters other than space, letters and digits. The underscore (95) counts
// as punctuation here although the default identifier set holds it too.
bool IsPunctuation(char16_t Ch)
{
    return (Ch >= 33 && Ch <= 47) || (Ch >= 58 && Ch <= 64) || (Ch >= 91 && Ch <= 96) || (Ch >= 123 && Ch <= 126);
}

// Control characters other than tab. Zero is among them, so the terminator after the text also
// stops an unclosed string.
bool EndsString(char16_t Ch)
{
    return Ch < 32 && Ch != 9;
}

bool IsLineEnd(char16_t Ch)
{
    return Ch == 10 || Ch == 13;
}

// A character code from a "#" part or a hexadecimal escape: taken modulo 65536, refused when it
// does not fit a 32-bit integer (as the platform's string-to-integer conversion does).
QChar CharOfCode(const QString &Digits, bool Hex)
{
    bool Ok = false;
    const qlonglong Code = Digits.toLongLong(&Ok, Hex ? 16 : 10);
    // Hexadecimal codes may use all 32 bits, decimal ones only the positive signed range, up to
    // 2147483647.
    const bool Fits = Hex ? (Ok && Code <= 0xFFFFFFFFLL) : (Ok && Code <= 0x7FFFFFFFLL);
    if (!Fits)
        throw EConvertError(QStringLiteral("'%1%2' is not a valid integer value").arg(Hex ? QStringLiteral("$") : QString(), Digits));
    // Decimal 65601 is 65536 + 65 and so gives "A".
    return QChar(static_cast<char16_t>(static_cast<quint64>(Code) & 0xFFFF));
}

} // namespace od_iparser

TodParser::TodParser()
{
    Clear();
}

void TodParser::Clear()
{
    FKeywords.clear();
    FKeywordKeys.clear();
    SetCommentBlock1(QStringLiteral("{,}"));
    SetCommentBlock2(QStringLiteral("(*,*)"));
    FCommentLine1 = QStringLiteral("//");
    FHexSequence = QStringLiteral("$");
    FIdentifierCharset = od_iparser::DefaultIdentifierCharset();
    FSkipChar.clear();
    FSkipEOL = true;
    FSkipSpace = true;
    FStringQuotes = QStringLiteral("'");
    FSpecStrChar = false;
}

// Replaces the whole set, so a grammar has to list digits and the underscore itself if identifiers
// may contain them. The mask keeps the index within 0 to 255.
void TodParser::ConstructCharset(const QString &s)
{
    FIdentifierCharset.reset();
    for (QChar Ch : s)
        FIdentifierCharset.set(Ch.unicode() & 0xFF);
}

// Setting names are matched without regard to case and unknown ones are ignored. Keywords add to
// the list already there, while a text setting replaces the earlier value.
void TodParser::ApplyParserSettings(const TodXMLItem *Parser)
{
    if (Parser == nullptr)
        return;
    for (int i = 0; i < Parser->Count(); ++i) {
        const TodXMLItem *Setting = Parser->Items(i);
        const QString Key = Setting->Name().toLower();
        const QString Value = Setting->Prop(QStringLiteral("text"));
        if (Key == QLatin1String("keywords")) {
            for (int k = 0; k < Setting->Count(); ++k)
                AddKeyword(Setting->Items(k)->Name());
        } else if (Key == QLatin1String("identchars")) {
            ConstructCharset(Value);
        } else if (Key == QLatin1String("commentline1")) {
            FCommentLine1 = Value;
        } else if (Key == QLatin1String("commentline2")) {
            FCommentLine2 = Value;
        } else if (Key == QLatin1String("commentblock1")) {
            SetCommentBlock1(Value);
        } else if (Key == QLatin1String("commentblock2")) {
            SetCommentBlock2(Value);
        } else if (Key == QLatin1String("stringquotes")) {
            FStringQuotes = Value;
        } else if (Key == QLatin1String("hexsequence")) {
            FHexSequence = Value;
        } else if (Key == QLatin1String("specstrchar")) {
            // The switches work one way: "1" turns this one on and any other value leaves it as it
            // was. The same goes for casesensitive, and for skipeol with "0" turning it off.
            if (Value == QLatin1String("1"))
                FSpecStrChar = true;
        } else if (Key == QLatin1String("skipeol")) {
            if (Value == QLatin1String("0"))
                FSkipEOL = false;
        } else if (Key == QLatin1String("skipchar")) {
            FSkipChar = Value;
        } else if (Key == QLatin1String("casesensitive")) {
            if (Value == QLatin1String("1"))
                FCaseSensitive = true;
        }
    }
}

// Splits at the first comma, so "(*,*)" gives "(*" and "*)". Without a comma the closer is empty,
// which MatchAt never finds, and such a comment runs to the end of the text.
void TodParser::SplitPair(const QString &Pair, QString &Open, QString &Close)
{
    const qsizetype Comma = Pair.indexOf(QLatin1Char(','));
    if (Comma < 0) {
        Open = Pair;
        Close.clear();
    } else {
        Open = Pair.left(Comma);
        Close = Pair.mid(Comma + 1);
    }
}

void TodParser::SetCommentBlock1(const QString &Value)
{
    FCommentBlock1 = Value;
    SplitPair(Value, FCommentBlock11, FCommentBlock12);
}

void TodParser::SetCommentBlock2(const QString &Value)
{
    FCommentBlock2 = Value;
    SplitPair(Value, FCommentBlock21, FCommentBlock22);
}

void TodParser::SetKeywords(const QStringList &Value)
{
    FKeywords.clear();
    FKeywordKeys.clear();
    for (const QString &Word : Value)
        AddKeyword(Word);
}

void TodParser::AddKeyword(const QString &Value)
{
    // Keeps the list sorted without regard to case. The upper-case copy in FKeywordKeys must
    // change together with it, as IsKeyWord consults one or the other depending on FCaseSensitive.
    const auto At = std::lower_bound(FKeywords.begin(), FKeywords.end(), Value,
                                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    FKeywords.insert(At, Value);
    FKeywordKeys.insert(Value.toUpper());
}

void TodParser::SetText(const QString &Value)
{
    FText = Value;
    // FSize leaves this terminator out, so loops stop at FSize while a look at FSize + 1 still
    // reads a zero.
    FText.append(QChar(0));
    FSize = static_cast<int>(Value.size());
    FPosition = 1;
    FLastPosition = 1;
    FYList.clear();
    if (FUseY) {
        FYList.push_back(0);
        for (int i = 0; i < FSize; ++i)
            if (Value.at(i) == QLatin1Char('\n'))
                FYList.push_back(i + 1);
    }
}

bool TodParser::IsBlank(char16_t Ch) const
{
    if (Ch > 32)
        return false;
    // With FSkipEOL off only the carriage return stops the skipping; a line feed is still blank.
    return FSkipEOL || Ch != 13;
}

bool TodParser::MatchAt(int Pos, const QString &Marker) const
{
    // The marker must end within the text: in five characters a two-character marker fits at
    // position 4 but not at 5. An empty marker never matches, which switches the feature it stands
    // for off.
    if (Marker.isEmpty() || Pos < 1 || Pos - 1 + Marker.size() > FSize)
        return false;
    return QStringView(FText).mid(Pos - 1, Marker.size()) == Marker;
}

// A line-comment opener made of identifier characters (the "rem" of the Basic-like language)
// is a word: it opens a comment only as a whole word ("remaining" is an identifier), and it
// follows the language's case rule.
bool TodParser::CommentOpenerAt(int Pos, const QString &Opener) const
{
    if (Opener.isEmpty() || Pos - 1 + Opener.size() > FSize)
        return false;
    bool WordLike = true;
    for (QChar Ch : Opener)
        if (!IsIdentChar(Ch.unicode()) && !Ch.isLetter())
            WordLike = false;
    if (!WordLike)
        return MatchAt(Pos, Opener);
    const QStringView Here = QStringView(FText).mid(Pos - 1, Opener.size());
    if (Here.compare(Opener, FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
        return false;
    // At the end of the text this reads the terminator.
    return !IsIdentChar(At(Pos + static_cast<int>(Opener.size())));
}

// Each pass skips blanks and then at most one comment or skip character, and starts over, so any
// mix of them is consumed before the token.
void TodParser::SkipSpaces()
{
    for (;;) {
        while (FPosition <= FSize && IsBlank(At(FPosition)))
            ++FPosition;
        // Only the first character of FSkipChar counts. It is skipped together with the line end
        // after it, so a statement can go on in the next line even when line ends matter.
        if (!FSkipChar.isEmpty() && FPosition <= FSize && At(FPosition) == FSkipChar.at(0).unicode()) {
            ++FPosition;
            GetEOL();
            continue;
        }
        if (FSize - FPosition + 1 >= 2) {
            if (CommentOpenerAt(FPosition, FCommentLine1) || CommentOpenerAt(FPosition, FCommentLine2)) {
                // When line ends matter, a comment behind code must leave its carriage return for
                // GetEOL to find. A comment starting right after a line feed swallows it, so that
                // a line holding only a comment does not count as an extra line end.
                const bool KeepLineEnd = !FSkipEOL && FPosition > 1 && At(FPosition - 1) != u'\n';
                while (FPosition <= FSize) {
                    const char16_t Ch = At(FPosition);
                    if (Ch == u'\n' || (KeepLineEnd && Ch == u'\r'))
                        break;
                    ++FPosition;
                }
                continue;
            }
            QString Closer;
            bool Opened = false;
            if (!FCommentBlock1.isEmpty() && MatchAt(FPosition, FCommentBlock11)) {
                FPosition += static_cast<int>(FCommentBlock11.size());
                Closer = FCommentBlock12;
                Opened = true;
            } else if (!FCommentBlock2.isEmpty() && MatchAt(FPosition, FCommentBlock21)) {
                FPosition += static_cast<int>(FCommentBlock21.size());
                Closer = FCommentBlock22;
                Opened = true;
            }
            if (Opened) {
                // Comments do not nest: the first closer ends the block. An unclosed one takes the
                // rest of the text.
                while (FPosition <= FSize && !MatchAt(FPosition, Closer))
                    ++FPosition;
                if (FPosition <= FSize)
                    FPosition += static_cast<int>(Closer.size());
                continue;
            }
        }
        break;
    }
    FLastPosition = FPosition;
}

void TodParser::SkipIfEnabled()
{
    if (FSkipSpace)
        SkipSpaces();
    else
        FLastPosition = FPosition;
}

// Takes a whole run of line ends at once, so empty lines do not count separately. With FSkipEOL
// on, SkipSpaces has already consumed them and the result is false. Blanks and comments stay
// skipped even on false.
bool TodParser::GetEOL()
{
    SkipSpaces();
    if (!od_iparser::IsLineEnd(At(FPosition)) || FPosition > FSize)
        return false;
    while (FPosition <= FSize && od_iparser::IsLineEnd(At(FPosition)))
        ++FPosition;
    return true;
}

QString TodParser::GetWord()
{
    const int Start = FPosition;
    SkipIfEnabled();
    const char16_t First = At(FPosition);
    // Codes from 127 up are accepted as letters before the set is asked, which keeps the index in
    // its range. A digit may follow but not lead: "a9" is a word, "9a" is not.
    if (FPosition > FSize || !(First >= 127 || (FIdentifierCharset.test(First) && !od_iparser::IsDigit(First)))) {
        FPosition = Start;
        return {};
    }
    while (FPosition <= FSize && IsIdentChar(At(FPosition)))
        ++FPosition;
    return FText.mid(FLastPosition - 1, FPosition - FLastPosition);
}

QString TodParser::GetIdent()
{
    const int Start = FPosition;
    QString Result = GetWord();
    // A keyword is handed back unread, so the caller can still take it with GetWord.
    if (!Result.isEmpty() && IsKeyWord(Result)) {
        FPosition = Start;
        return {};
    }
    return Result;
}

// Skips no blanks, and returns one character at a time: ":=" takes two calls.
QString TodParser::GetChar()
{
    const char16_t Ch = At(FPosition);
    if (FPosition > FSize || !od_iparser::IsPunctuation(Ch))
        return {};
    ++FPosition;
    return QString(QChar(Ch));
}

bool TodParser::IsKeyWord(const QString &s) const
{
    if (FCaseSensitive)
        return std::any_of(FKeywords.begin(), FKeywords.end(), [&](const QString &Word) { return Word == s; });
    return FKeywordKeys.contains(s.toUpper());
}

bool TodParser::ReadDigits(bool Hex)
{
    const int Start = FPosition;
    while (FPosition <= FSize && (Hex ? od_iparser::IsHexDigit(At(FPosition)) : od_iparser::IsDigit(At(FPosition))))
        ++FPosition;
    return FPosition > Start;
}

bool TodParser::ReadUnsignedInteger()
{
    const int Start = FPosition;
    bool Ok = false;
    // The prefix is tried first; with "0x" as prefix, plain digits would otherwise take the "0"
    // and leave "x1F" behind. A prefix without digits after it gives the position back.
    if (MatchAt(FPosition, FHexSequence)) {
        FPosition += static_cast<int>(FHexSequence.size());
        Ok = ReadDigits(true);
    } else {
        Ok = ReadDigits(false);
    }
    if (!Ok)
        FPosition = Start;
    return Ok;
}

bool TodParser::ReadUnsignedReal()
{
    const int Start = FPosition;
    if (!ReadUnsignedInteger())
        return false;
    if (At(FPosition) == u'.' && FPosition <= FSize) {
        ++FPosition;
        // A point needs a digit after it. For "1..5" this fails and GetNumber falls back to
        // ReadUnsignedInteger, which reads "1" and leaves the two points.
        if (!ReadDigits(false)) {
            FPosition = Start;
            return false;
        }
    }
    const char16_t E = At(FPosition);
    if (E == u'E' || E == u'e') {
        const int BeforeE = FPosition;
        ++FPosition;
        if (At(FPosition) == u'+' || At(FPosition) == u'-')
            ++FPosition;
        // An "e" without digits is not part of the number: from "1e+" only "1" is taken.
        if (!ReadDigits(false))
            FPosition = BeforeE;
    }
    return true;
}

QString TodParser::GetNumber()
{
    const int Start = FPosition;
    SkipIfEnabled();
    if (!ReadUnsignedReal() && !ReadUnsignedInteger()) {
        FPosition = Start;
        return {};
    }
    QString Result = FText.mid(FLastPosition - 1, FPosition - FLastPosition);
    // Callers get one notation whatever the grammar uses: with prefix "0x", "0x1F" comes back as
    // "$1F".
    if (FHexSequence != QLatin1String("$") && !FHexSequence.isEmpty())
        Result.replace(FHexSequence, QStringLiteral("$"));
    return Result;
}

bool TodParser::ReadQuotedPart(QString &Value)
{
    if (FStringQuotes.isEmpty() || FPosition > FSize)
        return false;
    const char16_t Quote = FStringQuotes.at(0).unicode();
    if (At(FPosition) != Quote)
        return false;
    const int Start = FPosition;
    // Collected apart from Value, so an unclosed string leaves the caller's text untouched.
    QString Part;
    ++FPosition;
    // Every pass consumes at least one character, so the scan ends at the sentinel at the
    // latest.
    for (;;) {
        const char16_t Ch = At(FPosition);
        ++FPosition;
        if (FSpecStrChar && Ch == u'\\') {
            const char16_t Escaped = At(FPosition);
            ++FPosition;
            if (Escaped == u'n' || Escaped == u'N') {
                Part += QChar(u'\n');
            } else if (Escaped == u'r' || Escaped == u'R') {
                Part += QChar(u'\r');
            } else if (Escaped == u'x' || Escaped == u'X') {
                const int DigitsStart = FPosition;
                // Takes as many hexadecimal digits as follow: \x41B is the single character 041B,
                // not "A" and "B". With no digits the escape adds nothing.
                while (FPosition <= FSize && od_iparser::IsHexDigit(At(FPosition)))
                    ++FPosition;
                if (FPosition > DigitsStart)
                    Part += od_iparser::CharOfCode(FText.mid(DigitsStart - 1, FPosition - DigitsStart), true);
            } else {
                Part += QChar(Escaped);
            }
            // A backslash before a line end or the terminator leaves the string unclosed; going on
            // would read beyond the terminator.
            if (od_iparser::EndsString(Escaped))
                break;
            continue;
        }
        if (Ch == Quote) {
            // Without backslash escapes a doubled quote stands for one, so 'it''s' gives it's.
            if (!FSpecStrChar && At(FPosition) == Quote && FPosition <= FSize) {
                Part += QChar(Quote);
                ++FPosition;
                continue;
            }
            Value += Part;
            return true;
        }
        if (od_iparser::EndsString(Ch))
            break;
        Part += QChar(Ch);
    }
    FPosition = Start;
    return false;
}

bool TodParser::ReadControlPart(QString &Value)
{
    if (At(FPosition) != u'#' || FPosition > FSize)
        return false;
    const int Start = FPosition;
    ++FPosition;
    const bool Hex = MatchAt(FPosition, FHexSequence);
    if (!ReadUnsignedInteger()) {
        FPosition = Start;
        return false;
    }
    // Skips the "#" and the prefix: for "#$0D" at position 5 the digits start at 5 + 1 + 1 = 7.
    const int DigitsStart = Start + 1 + (Hex ? static_cast<int>(FHexSequence.size()) : 0);
    try {
        Value += od_iparser::CharOfCode(FText.mid(DigitsStart - 1, FPosition - DigitsStart), Hex);
    } catch (...) {
        // A code out of range still raises, but with the position back at the "#".
        FPosition = Start;
        throw;
    }
    return true;
}

QString TodParser::GetString()
{
    const int Start = FPosition;
    SkipIfEnabled();
    QString Value;
    bool Any = false;
    // Parts that touch are joined, so 'ab'#13#10'cd' is one string of six characters.
    while (ReadQuotedPart(Value) || ReadControlPart(Value))
        Any = true;
    if (!Any) {
        FPosition = Start;
        return {};
    }
    // Wrapped in single quotes whatever quote the grammar uses, and inner quotes are not doubled.
    // An empty literal thus gives two quotes, distinct from the empty result that means no string.
    return QLatin1Char('\'') + Value + QLatin1Char('\'');
}

QString TodParser::GetFRString()
{
    const int Start = FPosition;
    // Starts at 1 because the opening bracket was already consumed. Both bracket kinds share the
    // counter: in a[b]>c it goes 2, 1, 0 and the result is a[b], with the position left on the
    // ">".
    int Depth = 1;
    bool InDouble = false;
    bool InSingle = false;
    while (FPosition <= FSize) {
        const char16_t Ch = At(FPosition);
        if (!InDouble && !InSingle) {
            if (Ch == u'<' || Ch == u'[') {
                ++Depth;
            } else if (Ch == u'>' || Ch == u']') {
                if (--Depth == 0)
                    break;
            }
        }
        // Each quote kind is plain text inside the other, and brackets within quotes do not count.
        // Without a closing bracket the rest of the text is returned.
        if (Ch == u'"' && !InSingle)
            InDouble = !InDouble;
        else if (Ch == u'\'' && !InDouble)
            InSingle = !InSingle;
        ++FPosition;
    }
    return FText.mid(Start - 1, FPosition - Start);
}

QString TodParser::GetXYPosition() const
{
    if (FYList.empty())
        return QStringLiteral("1:%1").arg(std::max(1, FPosition));
    // The line whose range holds the position: the first entry at or after it ends that line
    // (a line feed belongs to the line it ends).
    const auto It = std::lower_bound(FYList.begin() + 1, FYList.end(), FPosition);
    const int Line = static_cast<int>(It - FYList.begin());
    // With entries 0 and 3, position 4 is "2:1", while the line feed at position 3 is still "1:3".
    const int Column = std::max(1, FPosition - FYList[static_cast<size_t>(Line - 1)]);
    return QStringLiteral("%1:%2").arg(Line).arg(Column);
}

int TodParser::GetPlainPosition(QPoint pt) const
{
    const int Y = pt.y();
    if (Y < 1 || Y > static_cast<int>(FYList.size()))
        return -1;
    return FYList[static_cast<size_t>(Y - 1)] + pt.x();
}
