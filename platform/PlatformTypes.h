#pragma once
// Basic types of the platform the toolkit was designed on.
#include <cmath>
#include <cstdint>

// 80-bit extended float: geometry, float properties and script reals keep its precision.
using Extended = long double;

// Colour as the platform stores it: 0x00BBGGRR, or a system-colour code with the high bit set.
using TColor = std::int32_t;
constexpr TColor clNone = 0x1FFFFFFF;    // 536870911: no colour, nothing is painted
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// Round: to the nearest integer, halves to even (the platform's rule, not std::round).
inline std::int64_t Round(long double value)
{
    return static_cast<std::int64_t>(std::nearbyintl(value));
}

// Trunc: toward zero.
inline std::int64_t Trunc(long double value)
{
    return static_cast<std::int64_t>(std::truncl(value));
}
