#pragma once
// One input of the template-XML fuzzer: the bytes go through the XML reader (whole and partial
// loading), the writer, and the serializer into a report and back, with every report class the
// model registers (views, shapes, pictures, subreports, data sets) and the test stand-ins. Shared
// by the libFuzzer target and the bounded mutation test.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Returns false when a written template does not read back to the same text (a round-trip
// fault); crashes, hangs and leaks are left to the sanitizers and the fuzzer.
bool qvxFuzzTemplateXml(const std::uint8_t *Data, std::size_t Size);

// Registers the model's report classes, the data-access classes and the test stand-ins (once).
void qvxFuzzRegisterClasses();
