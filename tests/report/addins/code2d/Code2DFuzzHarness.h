#pragma once
// One input of the 2D code fuzzer: the first bytes choose the symbology (PDF417 or Data Matrix)
// and its settings (error correction, compaction, grid, aspect ratio with NaN and infinities,
// pixel shape, encodation, symbol size, code page with an unknown one, ordinals past the
// enumerations as a damaged template holds them); the rest is the text, as UTF-8 or as Latin-1.
// Shared by the libFuzzer target and the bounded mutation test.
#include <cstddef>
#include <cstdint>

// Number of leading setting bytes in front of the text.
constexpr std::size_t Code2DFuzzSettings = 7;

// Returns false when an encoding breaks an invariant: a grid, level or codeword outside the
// symbology's limits, a bitmap out of step with the grid, an exception other than the platform's,
// a PDF417 failure that changed the bitmap, a Data Matrix failure that raised or left no message.
// Crashes, hangs and leaks are left to the sanitizers and the fuzzer.
bool qvxFuzz2DCodes(const std::uint8_t *Data, std::size_t Size);
