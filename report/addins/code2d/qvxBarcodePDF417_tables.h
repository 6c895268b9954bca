#pragma once
// Constant tables of the PDF417 encoder.
#include <cstdint>

// PDF417Patterns[c][v]: the pattern of codeword v in cluster 3 × c, without its leading bar
// module (0x10000 | entry gives all 17 modules, leftmost in bit 16).
extern const std::uint16_t PDF417Patterns[3][929];
