// libFuzzer entry over style set files and style sheets: reading, writing and applying.
#include "qvxStylesFuzzHarness.h"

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
    if (!qvxFuzzStyles(Data, Size))
        std::abort(); // a style file that does not read back as written
    return 0;
}
