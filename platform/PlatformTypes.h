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

// A whole float as a 64-bit integer. NaN and values beyond the range have no integer: they give
// what the processor's conversion gives (the "integer indefinite", INT64_MIN) without the
// undefined behaviour of the C++ cast. Callers that must refuse them check the range first.
inline std::int64_t WholeToInt64(long double whole)
{
    return whole >= -0x1p63L && whole < 0x1p63L ? static_cast<std::int64_t>(whole) : INT64_MIN;
}

// Round: to the nearest integer, halves to even (the platform's rule, not std::round). The
// program never leaves the default rounding mode, so llrintl rounds as nearbyintl would, and it
// converts in the same step: a rounded value cast to an integer switches the x87 rounding mode
// to truncation and back, which cost more than the drawing arithmetic around it (Round runs
// several times for every drawn object). Values beyond the range give INT64_MIN, as before.
inline std::int64_t Round(long double value)
{
    return value >= -0x1p63L && value < 0x1p63L ? std::int64_t(std::llrintl(value)) : INT64_MIN;
}

// Trunc: toward zero.
inline std::int64_t Trunc(long double value)
{
    return WholeToInt64(std::truncl(value));
}
