// The style tags of text objects: <b>, <i>, <u>, <strike>, <sub>, <sup>, <nowrap>, <font color=...>
// and their closing forms, parsed one source line at a time into one style record per character.
#include "qvxDrawText.h"

#include "ColorIdents.h"

#include <algorithm>
#include <cstring>

namespace {

// Case-insensitive test that S holds Keyword at From (Keyword in upper case).
bool tagsAt(const QString &S, qsizetype From, const char *Keyword)
{
    const qsizetype n = qsizetype(std::strlen(Keyword));
    // A keyword cut off by the end of the text does not match, so an unfinished tag stays plain
    // text.
    if (From < 0 || From + n > S.size())
        return false;
    for (qsizetype k = 0; k < n; ++k)
        if (S[From + k].toUpper() != QLatin1Char(Keyword[k]))
            return false;
    return true;
}

// Outside the text this gives a null character, which equals none of the tag characters, so the
// parser can look ahead without checking bounds.
QChar tagsCharAt(const QString &S, qsizetype Index)
{
    return Index >= 0 && Index < S.size() ? S[Index] : QChar();
}

// Underline is the default case, so callers first check the letter with tagsIsStyleLetter.
TFontStyle tagsStyleOf(QChar Letter)
{
    switch (Letter.toUpper().unicode()) {
    case 'B': return fsBold;
    case 'I': return fsItalic;
    default: return fsUnderline;
    }
}

bool tagsIsStyleLetter(QChar Letter)
{
    const char16_t c = Letter.toUpper().unicode();
    return c == 'B' || c == 'I' || c == 'U';
}

// A colour value of the form "#RRGGBB" (quotes included) in the platform's BGR order; false when
// the digits are not hexadecimal or do not fit 32 bits, so the tag stays visible instead of
// breaking the layout of the whole text.
bool tagsHexColor(const QString &Value, TColor &Color)
{
    // Cuts the leading quote and hash and the closing quote: nine characters holding FF8000 leave
    // those six digits.
    const QString digits = Value.mid(2, Value.size() - 3);
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    quint32 rgb = 0;
    for (const QChar c : digits) {
        const int digit = int(QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper()));
        if (digit < 0)
            return false;
        rgb = rgb * 16 + quint32(digit);
    }
    // Swaps the outer bytes: FF8000 becomes 0x0080FF. With eight digits the top two drop out; with
    // fewer than six the missing leading ones count as zero.
    Color = TColor(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
    return true;
}

} // namespace

bool qvxIdentToColor(const QString &Name, TColor &Color)
{
    if (IdentToColor(Name, Color))
        return true;
    // Two old spellings that the platform's table reads as other names.
    if (Name.compare(QLatin1String("clLtGray"), Qt::CaseInsensitive) == 0) {
        // The three bytes are equal, so the grey reads the same in RGB and BGR order.
        Color = 0xC0C0C0;
        return true;
    }
    if (Name.compare(QLatin1String("clDkGray"), Qt::CaseInsensitive) == 0) {
        Color = 0x808080;
        return true;
    }
    return false;
}

// Copies every field except DontWRAP. Position is copied too, so a caller that needs the old one
// must save it.
void TqvxHTMLTag::Assign(const TqvxHTMLTag &Source)
{
    const bool dontWrap = DontWRAP;
    *this = Source;
    DontWRAP = dontWrap;
}

void TqvxHTMLTagsList::SplitLine(int Count, bool Hyphen)
{
    SplitLastLine({{Count, Hyphen}});
}

// Replaces the last line by one line per split plus one for the remainder, in a single pass. Ten
// records split as 4 without and 3 with a hyphen become lines of 4, 4 (3 and the hyphen's) and 3
// records.
void TqvxHTMLTagsList::SplitLastLine(const std::vector<std::pair<int, bool>> &Splits)
{
    if (FLines.empty())
        FLines.emplace_back();
    std::vector<TqvxHTMLTag> all = std::move(FLines.back().FItems);
    FLines.pop_back();
    size_t from = 0;
    for (const auto &[count, hyphen] : Splits) {
        // A negative count takes nothing and one that is too large takes what is left, so the
        // iterators below stay in range.
        const size_t keep = std::min(all.size() - from, size_t(std::max(count, 0)));
        TqvxHTMLTags line;
        line.FItems.assign(all.begin() + qsizetype(from), all.begin() + qsizetype(from + keep));
        from += keep;
        if (!line.FItems.empty()) {
            if (hyphen) {
                // The hyphen gets a record of its own, styled like the character before it, so
                // that records and characters still pair up.
                line.FItems.push_back(line.FItems.back());
            } else if (from < all.size() && all[from].Default) {
                // The attributes only: the record keeps its place in the source text.
                const int position = all[from].Position;
                // A record marked Default changed nothing against its predecessor, so at the start
                // of a line it takes over the attributes of the line just closed. Assign leaves
                // its DontWRAP alone.
                all[from].Assign(line.FItems.back());
                all[from].Position = position;
            }
        }
        FLines.push_back(std::move(line));
    }
    TqvxHTMLTags rest;
    rest.FItems.assign(all.begin() + qsizetype(from), all.end());
    // Added even when empty, so the line count grows by exactly the number of splits.
    FLines.push_back(std::move(rest));
}

void TqvxHTMLTagsList::DeleteFrom(int Index)
{
    if (Index >= 0 && size_t(Index) < FLines.size())
        FLines.resize(size_t(Index));
}

// Starts a new text. The current style and position otherwise carry over from one ExpandHTMLTags
// call to the next, which is how a tag opened in one source line still holds in the following one.
void TqvxHTMLTagsList::SetDefaults(TColor DefColor, int DefSize, TFontStyles DefStyle)
{
    FDefColor = DefColor;
    FDefSize = DefSize;
    FDefStyle = DefStyle;
    FColor = DefColor;
    FSize = DefSize;
    FStyle = DefStyle;
    FAddY = 0;
    FDontWRAP = false;
    FSubStyle = ssNormal;
    FPosition = 1;
    FLines.clear();
}

// Appends to the last line, so at least one line must exist; ExpandHTMLTags sees to that.
void TqvxHTMLTagsList::AddRecord()
{
    TqvxHTMLTag tag;
    tag.Position = FPosition;
    tag.Size = FSize;
    tag.AddY = FAddY;
    tag.Style = FStyle;
    tag.Color = FColor;
    tag.DontWRAP = FDontWRAP;
    tag.SubType = FSubStyle;
    tag.Small = FSize != FDefSize;
    if (!FAllowTags) {
        tag.Default = true;
    } else {
        // Looks back over empty lines, which splitting can leave, to the nearest earlier record.
        // The very first record is compared with the defaults instead.
        const TqvxHTMLTag *previous = nullptr;
        for (auto line = FLines.rbegin(); line != FLines.rend() && !previous; ++line)
            if (!line->FItems.empty())
                previous = &line->FItems.back();
        if (previous)
            tag.Default = tag.Style == previous->Style && tag.Color == previous->Color && tag.Size == previous->Size
                          && tag.AddY == previous->AddY && tag.DontWRAP == previous->DontWRAP;
        else
            tag.Default = tag.Style == FDefStyle && tag.Color == FDefColor && tag.Size == FDefSize;
    }
    FLines.back().FItems.push_back(tag);
}

// Takes the tags out of S and adds one record for each UTF-16 unit that stays, so a surrogate pair
// gets two. Records join the last line, and S afterwards has as many characters as records were
// added.
void TqvxHTMLTagsList::ExpandHTMLTags(QString &S)
{
    if (FLines.empty())
        FLines.emplace_back();
    if (!FAllowTags) {
        // Nothing is removed: the text stays as it is and every character gets the current
        // style, which nothing here can change (most texts are drawn this way).
        std::vector<TqvxHTMLTag> &items = FLines.back().FItems;
        items.reserve(items.size() + size_t(std::max<qsizetype>(S.size(), 1)));
        for (qsizetype k = 0; k < S.size(); ++k) {
            AddRecord();
            ++FPosition;
        }
        if (S.isEmpty()) {
            // An empty text becomes one blank with a record, so the line still has a style and
            // size to be measured by. The position does not move, as no source character was read.
            AddRecord();
            S = QStringLiteral(" ");
        }
        return;
    }
    QString out;
    out.reserve(S.size());
    qsizetype i = 0;
    const qsizetype n = S.size();
    while (i < n) {
        qsizetype removed = 0;
        if (FAllowTags && S[i] == QLatin1Char('<')) {
            const QChar c1 = tagsCharAt(S, i + 1);
            // The forms are tried in this order and the first whose shape matches decides, so a
            // shape with another keyword stays plain text.
            if (tagsIsStyleLetter(c1) && tagsCharAt(S, i + 2) == QLatin1Char('>')) {
                FStyle.Include(tagsStyleOf(c1));
                removed = 3;
            } else if (tagsCharAt(S, i + 4) == QLatin1Char('>')) {
                if (tagsAt(S, i + 1, "SUB>") || tagsAt(S, i + 1, "SUP>")) {
                    const bool sub = tagsAt(S, i + 1, "SUB>");
                    // Taken from the default size, not the current one, so nested tags do not
                    // shrink the text twice: 12 gives 8 and 10 gives 7.
                    FSize = int(Round(FDefSize / 1.5L));
                    FAddY = sub ? 1 : 0;
                    FSubStyle = sub ? ssSubscript : ssSuperscript;
                    removed = 5;
                }
            } else if (tagsCharAt(S, i + 5) == QLatin1Char('>')) {
                if (tagsAt(S, i + 1, "/SUB>") || tagsAt(S, i + 1, "/SUP>")) {
                    // Either closing form ends both subscript and superscript, since there is one
                    // current state and no stack.
                    FSize = FDefSize;
                    FAddY = 0;
                    FSubStyle = ssNormal;
                    removed = 6;
                }
            } else if (c1.toUpper() == QLatin1Char('N') || c1.toUpper() == QLatin1Char('S')) {
                if (tagsAt(S, i + 1, "NOWRAP>")) {
                    FDontWRAP = true;
                    removed = 8;
                } else if (tagsAt(S, i + 1, "STRIKE>")) {
                    FStyle.Include(fsStrikeOut);
                    removed = 8;
                }
            } else if (c1 == QLatin1Char('/')) {
                const QChar c2 = tagsCharAt(S, i + 2);
                if (tagsIsStyleLetter(c2) && tagsCharAt(S, i + 3) == QLatin1Char('>')) {
                    // Styles are not counted: one closing tag ends the style however often it was
                    // opened.
                    FStyle.Exclude(tagsStyleOf(c2));
                    removed = 4;
                } else if (tagsAt(S, i + 2, "STRIKE>")) {
                    FStyle.Exclude(fsStrikeOut);
                    removed = 9;
                } else if (tagsAt(S, i + 2, "NOWRAP>")) {
                    FDontWRAP = false;
                    removed = 9;
                } else if (tagsAt(S, i + 2, "FONT>")) {
                    // Goes back to the default colour, not to that of an enclosing font tag.
                    FColor = FDefColor;
                    removed = 7;
                } else if (tagsAt(S, i + 2, "SUB>") || tagsAt(S, i + 2, "SUP>")) {
                    FSize = FDefSize;
                    FAddY = 0;
                    FSubStyle = ssNormal;
                    removed = 6;
                }
            } else if (tagsAt(S, i + 1, "FONT COLOR")) {
                // The opening bracket and the keyword take 11 characters, so the search for the
                // equals sign starts right after them.
                const qsizetype equals = S.indexOf(QLatin1Char('='), i + 11);
                if (equals >= 0) {
                    qsizetype start = equals + 1;
                    while (start < n && S[start] == QLatin1Char(' '))
                        ++start;
                    const qsizetype close = S.indexOf(QLatin1Char('>'), start);
                    if (close >= 0) {
                        const QString value = S.mid(start, close - start);
                        TColor color = FColor;
                        bool known = false;
                        // Four characters are the least that hold both quotes, the hash and one
                        // digit. Other values are looked up as names with cl in front, so red is
                        // tried as clred.
                        if (value.size() >= 4 && value.startsWith(QLatin1String("\"#"))
                            && value.endsWith(QLatin1Char('"')))
                            known = tagsHexColor(value, color);
                        else
                            known = qvxIdentToColor(QLatin1String("cl") + value, color);
                        // With an unknown colour removed stays 0, so the tag is kept as visible
                        // text and the current colour does not change.
                        if (known) {
                            FColor = color;
                            removed = close - i + 1;
                        }
                    }
                }
            }
        }
        if (removed > 0) {
            // Positions count source characters from 1, tags included: with an a, a
            // three-character bold tag and a c, the records get positions 1 and 5.
            FPosition += int(removed);
            i += removed;
            continue;
        }
        AddRecord();
        out.append(S[i]);
        ++FPosition;
        ++i;
    }
    // A text of nothing but tags also becomes one blank, whose record has the style left by those
    // tags.
    if (out.isEmpty()) {
        AddRecord();
        out = QStringLiteral(" ");
    }
    S = out;
}
