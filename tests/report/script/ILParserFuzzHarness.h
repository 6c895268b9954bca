#pragma once
// One input of the script compiler's fuzzer: the first byte picks one of the four languages, the
// rest is the script text (UTF-8). The text is compiled; when it compiles, the IL it makes must
// build a program again through SetILCode. Units are answered with empty texts, so no input
// reads files. Shared by the libFuzzer target and the bounded mutation test.
#include <cstddef>
#include <cstdint>

// False when a compiled script's IL does not build again; crashes, hangs and leaks are left to
// the sanitizers and the fuzzer.
bool odFuzzCompile(const std::uint8_t *Data, std::size_t Size);
