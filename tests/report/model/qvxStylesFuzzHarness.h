#pragma once
// One input of the style-file fuzzer. The first byte picks the reader: even bytes a style set
// file (root "style"), odd bytes a style sheet (root "stylesheet"); the rest is the file. What
// loads is saved, loaded again and applied to a report's text objects. Shared by the libFuzzer
// target and the bounded mutation test.
#include <cstddef>
#include <cstdint>

// Returns false when a saved file does not read back to the same bytes (a round-trip fault);
// crashes, hangs and leaks are left to the sanitizers and the fuzzer.
bool qvxFuzzStyles(const std::uint8_t *Data, std::size_t Size);
