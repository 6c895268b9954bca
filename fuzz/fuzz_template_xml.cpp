// libFuzzer entry over the template XML reader, writer and serializer.
#include "qvxXMLFuzzHarness.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (!qvxFuzzTemplateXml(Data, Size))
        std::abort(); // a template that does not read back as written
    return 0;
}
