/*
 * Converts lengths between millimetres and the designer's display units, and reads the zoom box's
 * text. Both conversions fall back to the unchanged value for a unit outside the enumeration.
 */
#include "base/qvxDesgnUnits.h"

#include "Exceptions.h"
#include "qvxUtils.h"

#include <cmath>

namespace {

constexpr Extended MmPixels = 3.77953L;
// The character cell of a character page, in pixels.
constexpr Extended CharWidth = 9.6L;
constexpr Extended CharHeight = 17;

Extended Nearest(Extended V) { return std::nearbyint(V); }

} // namespace

Extended mmToUnits(TqvxDesignerUnits Units, Extended mm, bool X)
{
    switch (Units) {
    case duCM: return mm / 10;
    case duInches: return mm / 25.4L;
    case duPixels: return mm * 96 / 25.4L;
    // Rounding makes this lossy: 100 mm across is 377.953 / 9.6 = 39.37, so 39 characters, which
    // UnitsTomm turns back into about 99.06 mm.
    case duChars: return Nearest(mm * MmPixels / (X ? CharWidth : CharHeight));
    }
    return mm;
}

Extended UnitsTomm(TqvxDesignerUnits Units, Extended Value, bool X)
{
    switch (Units) {
    case duCM: return Value * 10;
    case duInches: return Value * 25.4L;
    case duPixels: return Value / 96 * 25.4L;
    case duChars: return Nearest(Value) * (X ? CharWidth : CharHeight) / MmPixels;
    }
    return Value;
}

bool ParseZoomText(const QString &Text, Extended &Percent)
{
    QString s = Text;
    const qsizetype percent = s.indexOf(QLatin1Char('%'));
    // Only the first sign becomes a blank, which the removal below takes out: "75 %" gives "75",
    // while a second sign stays and reaches the parser.
    if (percent >= 0)
        s[percent] = QLatin1Char(' ');
    s.remove(QLatin1Char(' '));
    if (s.isEmpty())
        return false;
    Extended v = 0;
    try {
        v = ParseFloatText(s);
    } catch (const Exception &) {
        return false;
    }
    // Nothing that is not a positive size: a zoom of nothing or less has no meaning.
    if (!std::isfinite(double(v)) || !(v > 0))
        return false;
    // Percent is written only here, so the caller's value survives a False result.
    Percent = v;
    return true;
}
