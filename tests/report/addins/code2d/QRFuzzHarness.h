#pragma once
// One fuzz input through the QR symbology: settings bytes, then the text; encode, check the
// symbol's shape, draw. Shared by the libFuzzer target fuzz_qr and a bounded test run.
#include <cstddef>
#include <cstdint>

// Bytes before the text: encoding, level, quiet zone, code page, drawing flags, size.
constexpr std::size_t QRFuzzSettings = 6;

// False when the symbol breaks an invariant (the target aborts on it); bad input otherwise
// only ends in the encoder's "The text is too big.".
bool qvxFuzzQR(const std::uint8_t *Data, std::size_t Size);
