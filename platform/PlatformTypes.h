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
// program never leaves the default rounding mode, so rintl rounds as nearbyintl would; it does
// so without saving and restoring the floating-point environment, which cost nearbyintl more
// than the drawing arithmetic around it (Round runs several times for every drawn object).
inline std::int64_t Round(long double value)
{
    return WholeToInt64(std::rintl(value));
}

// Trunc: toward zero.
inline std::int64_t Trunc(long double value)
{
    return WholeToInt64(std::truncl(value));
}
