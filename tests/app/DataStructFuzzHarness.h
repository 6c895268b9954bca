#pragma once
// One input of the DataStruct fuzzer: the bytes go through the JSON reader, the printer and, for
// an object, the import into in-memory tables and the writer back to JSON. Shared by the
// libFuzzer target and the bounded mutation test.
#include <cstddef>
#include <cstdint>

// Returns false when an invariant breaks (printed JSON that does not read back to the same text,
// a table written by the writer that the reader refuses); crashes, hangs and unbounded memory are
// left to the sanitizers and the fuzzer.
bool FuzzDataStruct(const std::uint8_t *Data, std::size_t Size);
