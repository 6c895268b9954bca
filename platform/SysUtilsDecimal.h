#pragma once
// A float as rounded decimal digits: the common ground of FloatToStrF, FormatFloat and Format.
#include "PlatformTypes.h"

#include <QString>

#include <cstddef>

namespace SysUtilsDecimal {

// At most 18 decimal digits, kept inline: formatting a number allocates nothing for them.
class TDigits
{
public:
    std::size_t size() const { return FCount; }
    bool empty() const { return FCount == 0; }
    char operator[](std::size_t i) const { return FData[i]; }
    char &operator[](std::size_t i) { return FData[i]; }
    char back() const { return FData[FCount - 1]; }
    void push_back(char c) { FData[FCount++] = c; }
    void pop_back() { --FCount; }
    void resize(std::size_t n) { FCount = n; }
    void push_front(char c)
    {
        for (std::size_t i = FCount; i > 0; --i)
            FData[i] = FData[i - 1];
        FData[0] = c;
        ++FCount;
    }

private:
    char FData[20] = {};
    std::size_t FCount = 0;
};

struct TFloatRec
{
    enum TSpecial { Finite, NaN, Inf };
    TSpecial Special = Finite;
    bool Negative = false;
    int Exponent = 0;    // value = 0.Digits * 10^Exponent
    TDigits Digits;      // no trailing zeros; empty for zero
};

// At most precision significant digits (1..17) and, unless decimals is 9999, at most decimals
// digits after the decimal point; halves round away from zero.
TFloatRec FloatToDecimal(Extended value, int precision, int decimals);
// "NAN", "INF", "-INF".
QString SpecialText(const TFloatRec &rec);

} // namespace SysUtilsDecimal
