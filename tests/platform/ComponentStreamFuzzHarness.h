#pragma once
// One input of the component-stream fuzzer: the bytes are read as a whole component stream
// (and what was read is written again), then as the extra-property data of one object.
// Shared by the libFuzzer target and the regression tests, so that a saved finding reads in the
// test exactly as it did under the fuzzer.
#include <cstddef>
#include <cstdint>

// Registers the platform classes and the fuzzer's own component classes (TFuzzNode, TFuzzItem).
void csFuzzRegisterClasses();
void csFuzzUnRegisterClasses();

// Any bytes either read or raise a platform exception, which is swallowed; crashes and leaks
// are left to the sanitizers.
void csFuzzComponentStream(const std::uint8_t *Data, std::size_t Size);
