// libFuzzer entry over the PDF417 and Data Matrix encoders: text and settings in, symbol out.
#include "Code2DFuzzHarness.h"

#include "FuzzGuiApplication.h"
#include "qvxAddinsStartup.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The encoders own a font (for the text under the symbol): fonts need the application.
    qvxFuzzStartGuiApplication();
    qvxAddinsStartup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (!qvxFuzz2DCodes(Data, Size))
        std::abort(); // a symbol outside its limits, or a failure handled the wrong way
    return 0;
}
