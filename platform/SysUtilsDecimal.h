#pragma once
// A float as rounded decimal digits: the common ground of FloatToStrF, FormatFloat and Format.
#include "PlatformTypes.h"

#include <QString>

#include <string>

namespace SysUtilsDecimal {

struct TFloatRec
{
    enum TSpecial { Finite, NaN, Inf };
    TSpecial Special = Finite;
    bool Negative = false;
    int Exponent = 0;      // value = 0.Digits * 10^Exponent
    std::string Digits;    // no trailing zeros; empty for zero
};

// At most precision significant digits (1..17) and, unless decimals is 9999, at most decimals
// digits after the decimal point; halves round away from zero.
TFloatRec FloatToDecimal(Extended value, int precision, int decimals);
// "NAN", "INF", "-INF".
QString SpecialText(const TFloatRec &rec);

} // namespace SysUtilsDecimal
