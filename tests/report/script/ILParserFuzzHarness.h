#pragma once
// One input of the script compiler's fuzzer: the first byte picks one of the four languages, the
// rest is the script text (UTF-8). The text is compiled; when it compiles, the IL it makes must
// build a program again through SetILCode. Units are answered with empty texts, so no input
// reads files. Shared by the libFuzzer target and the bounded mutation test.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// False when a compiled script's IL does not build again; crashes, hangs and leaks are left to
// the sanitizers and the fuzzer.
bool odFuzzCompile(const std::uint8_t *Data, std::size_t Size);

// One input of the IL fuzzer: the first byte picks the language, the rest is IL text as a stored
// or cached program could hand it to SetILCode, not only as GetILCode writes it. What builds is
// run for a bounded number of lines. Returns whether the IL built; bad IL gives an error message
// or a platform exception, never a crash.
bool odFuzzIL(const std::uint8_t *Data, std::size_t Size);

// A seed of the IL fuzzer: the language byte and the IL the compiler writes for Text in the
// fuzzer's host; empty when Text does not compile.
QByteArray odFuzzILSeed(int Language, const QString &Text);
