#pragma once
// One input of the barcode fuzzer: the first bytes choose the symbology, module width, ratio
// (NaN, infinities and negatives included), checksum switches, angle and whether the symbol is
// drawn; the rest is the text, Code 128 escapes and all. Shared by the libFuzzer target and the
// bounded mutation test.
#include <cstddef>
#include <cstdint>

// Number of leading setting bytes in front of the text.
constexpr std::size_t BarcodeFuzzSettings = 6;

// Returns false when an encoding breaks an invariant (a pattern outside the element alphabet, a
// width that disagrees with the pattern, a numeric text that is no longer numeric, an exception
// other than the platform's); crashes, hangs and leaks are left to the sanitizers and the fuzzer.
bool qvxFuzzBarcode(const std::uint8_t *Data, std::size_t Size);
