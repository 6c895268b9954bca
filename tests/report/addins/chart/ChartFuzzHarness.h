#pragma once
// One input of the chart fuzzer: the stored extra properties of a chart object. The first two
// bytes give the length of the "Chart" bytes (little-endian, cut to what follows), those bytes
// come next, and the rest is the value of "SeriesData" in either stored form. Shared by the
// libFuzzer target and the bounded mutation test.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

// An input of that layout.
QByteArray ChartFuzzInput(const QByteArray &Chart, const QByteArray &SeriesData);

// Returns false when loading breaks a promise of the stored form: chart bytes that were read do
// not write back byte for byte, refused ones leave other than a new chart and one error line, the
// object written and read again differs, or a C++ exception leaves reading, drawing or the preview
// highlighting. Crashes, hangs and leaks are left to the sanitizers and the fuzzer.
bool qvxFuzzChart(const std::uint8_t *Data, std::size_t Size);
