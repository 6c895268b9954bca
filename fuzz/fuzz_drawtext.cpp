// libFuzzer entry over the text engine: tags, wrapping, measuring, drawing and cutting.
#include "qvxDrawTextFuzzHarness.h"

#include "FuzzGuiApplication.h"
#include "qvxStartup.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qvxFuzzStartGuiApplication();
    qvxModelStartup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (!qvxFuzzDrawText(Data, Size))
        std::abort(); // style runs and lines out of step
    return 0;
}
