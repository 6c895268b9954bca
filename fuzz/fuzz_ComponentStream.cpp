// Fuzz target of the component-stream reader: any bytes either read into components or raise a
// platform exception; nothing else may happen (sanitizers watch memory, time and allocation).
#include "ComponentStreamFuzzHarness.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    csFuzzRegisterClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    csFuzzComponentStream(Data, Size);
    return 0;
}
