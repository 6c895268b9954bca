// FormatMaskText: a value laid into the platform's edit mask; QtEditMask: the same mask for Qt's line edit.
//
// An edit mask is "mask;save literals;blank". In the mask, "L l A a C c 0 9 #" are character
// slots, "! > < <>" are directives (right alignment and case, which formatting does not apply),
// "\" makes the next character literal, ":" and "/" are the time and date separators, "_" is a
// blank, and everything else is literal. The value fills the slots from the left (from the right
// with "!"); slots left over are blanks. With "save literals" on, the value is expected to carry
// the literals already: a literal found in the value at its place is taken over, not doubled.
#include "SysUtils.h"
#include "EditMask.h"
#include <QList>

namespace {

struct TMaskItem
{
    bool Slot = false;
    QChar Literal;
};

bool maskIsSlot(QChar c)
{
    switch (c.unicode()) {
    case 'L': case 'l': case 'A': case 'a': case 'C': case 'c': case '0': case '9': case '#':
        return true;
    default:
        return false;
    }
}

// Splits "mask;save;blank": the mask is everything before the last two unescaped ";" fields.
void maskSplit(const QString &editMask, QString &mask, bool &saveLiterals, QChar *blank = nullptr)
{
    QList<int> separators;
    for (int i = 0; i < editMask.size(); ++i) {
        if (editMask[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (editMask[i] == QLatin1Char(';'))
            separators << i;
    }
    saveLiterals = true;
    if (separators.isEmpty()) {
        mask = editMask;
        return;
    }
    const int maskEnd = separators.size() >= 2 ? separators[separators.size() - 2] : separators.last();
    mask = editMask.left(maskEnd);
    const QString save = editMask.mid(maskEnd + 1, 1);
    saveLiterals = save != QLatin1String("0");
    if (blank != nullptr && separators.size() >= 2 && separators.last() + 1 < editMask.size())
        *blank = editMask[separators.last() + 1];
}

std::vector<TMaskItem> maskItems(const QString &mask, bool &reverse, const TFormatSettings &s)
{
    std::vector<TMaskItem> items;
    reverse = false;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('!')) {
            reverse = true;
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            // case directives: not applied when formatting
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < mask.size())
                items.push_back(TMaskItem{false, mask[++i]});
        } else if (maskIsSlot(c)) {
            items.push_back(TMaskItem{true, QChar()});
        } else if (c == QLatin1Char(':')) {
            items.push_back(TMaskItem{false, s.TimeSeparator});
        } else if (c == QLatin1Char('/')) {
            items.push_back(TMaskItem{false, s.DateSeparator});
        } else if (c == QLatin1Char('_')) {
            items.push_back(TMaskItem{false, QLatin1Char(' ')});
        } else {
            items.push_back(TMaskItem{false, c});
        }
    }
    return items;
}

} // namespace

QString FormatMaskText(const QString &editMask, const QString &value)
{
    QString mask;
    bool saveLiterals = true;
    maskSplit(editMask, mask, saveLiterals);
    bool reverse = false;
    const std::vector<TMaskItem> items = maskItems(mask, reverse, FormatSettings());
    const int n = static_cast<int>(items.size());
    QString out(n, QLatin1Char(' '));
    if (!reverse) {
        int v = 0;
        for (int k = 0; k < n; ++k) {
            const TMaskItem &item = items[k];
            if (!item.Slot) {
                if (saveLiterals && v < value.size() && value[v] == item.Literal)
                    ++v;
                out[k] = item.Literal;
            } else if (v < value.size()) {
                out[k] = value[v++];
            }
        }
    } else {
        int v = value.size() - 1;
        for (int k = n - 1; k >= 0; --k) {
            const TMaskItem &item = items[k];
            if (!item.Slot) {
                if (saveLiterals && v >= 0 && value[v] == item.Literal)
                    --v;
                out[k] = item.Literal;
            } else if (v >= 0) {
                out[k] = value[v--];
            }
        }
    }
    return out;
}

TQtEditMask QtEditMask(const QString &editMask)
{
    TQtEditMask result;
    if (editMask.isEmpty())
        return result;
    QString mask;
    maskSplit(editMask, mask, result.SaveLiterals, &result.Blank);
    const TFormatSettings &s = FormatSettings();
    QString &out = result.InputMask;
    const auto literal = [&result, &out](QChar c) {
        // Every literal escaped: letters and digits are slots in Qt's syntax.
        out += QLatin1Char('\\');
        out += c;
        result.Slots.push_back(false);
    };
    const auto slot = [&result, &out](char qt) {
        out += QLatin1Char(qt);
        result.Slots.push_back(true);
    };
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        case 'L': slot('A'); break; // letter required
        case 'l': slot('a'); break;
        case 'A': slot('N'); break; // letter or digit required
        case 'a': slot('n'); break;
        case 'C': slot('X'); break; // any character required
        case 'c': slot('x'); break;
        case '0': slot('9'); break; // digit required
        case '9': slot('0'); break;
        case '#': slot('#'); break; // digit or sign
        case '!': break;            // right alignment: Qt's edit has none
        case '>':
            out += QLatin1Char('>');
            break;
        case '<':
            if (i + 1 < mask.size() && mask[i + 1] == QLatin1Char('>')) {
                out += QLatin1Char('!'); // case as typed again
                ++i;
            } else {
                out += QLatin1Char('<');
            }
            break;
        case '\\':
            if (i + 1 < mask.size())
                literal(mask[++i]);
            break;
        case ':': literal(s.TimeSeparator); break;
        case '/': literal(s.DateSeparator); break;
        case '_': literal(QLatin1Char(' ')); break;
        default: literal(c); break;
        }
    }
    out += QLatin1Char(';');
    out += result.Blank;
    return result;
}
