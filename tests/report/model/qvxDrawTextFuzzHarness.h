#pragma once
// One input of the text-engine fuzzer: the first bytes choose the switches, box, gaps, scale and
// rotation (widths of 0, negative spacings and any angle included), the rest is the text with its
// tags. The layout is wrapped, measured, drawn and cut until nothing is left. Shared by the
// libFuzzer target and the bounded mutation test.
#include <cstddef>
#include <cstdint>

// Returns false when the layout breaks an invariant (style runs and lines out of step, a cut that
// loses text); crashes, hangs and leaks are left to the sanitizers and the fuzzer.
bool qvxFuzzDrawText(const std::uint8_t *Data, std::size_t Size);
