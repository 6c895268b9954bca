#pragma once
// The platform's fixed-point Currency: a 64-bit integer scaled by 10,000 (four decimals).
#include "PlatformTypes.h"

#include <cstdint>

struct Currency
{
    std::int64_t Scaled = 0;    // value * 10000

    static constexpr std::int64_t Scale = 10000;

    static constexpr Currency FromScaled(std::int64_t scaled) { return Currency{scaled}; }
    // Rounds to the nearest 1/10000, halves to even, like every float-to-integer conversion of
    // the platform. Raises EOverflow when the value does not fit.
    static Currency FromExtended(Extended value);
    static Currency FromInt64(std::int64_t value);
    // A double scaled in double arithmetic (the conversion of Variants holding doubles).
    static Currency FromDouble(double value);

    Extended ToExtended() const { return static_cast<Extended>(Scaled) / Scale; }
    double ToDouble() const { return static_cast<double>(ToExtended()); }

    friend constexpr bool operator==(Currency a, Currency b) { return a.Scaled == b.Scaled; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.Scaled <=> b.Scaled; }
};
