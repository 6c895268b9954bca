// FormatMaskText: a value laid into the platform's edit mask.
//
// An edit mask is "mask;save literals;blank". In the mask, "L l A a C c 0 9 #" are character
// slots, "! > < <>" are directives (right alignment and case, which formatting does not apply),
// "\" makes the next character literal, ":" and "/" are the time and date separators, "_" is a
// blank, and everything else is literal. The value fills the slots from the left (from the right
// with "!"); slots left over are blanks. With "save literals" on, the value is expected to carry
// the literals already: a literal found in the value at its place is taken over, not doubled.
#include "SysUtils.h"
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
void maskSplit(const QString &editMask, QString &mask, bool &saveLiterals)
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
