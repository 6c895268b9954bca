// libFuzzer entry over the QR Code symbology: text and settings, encoding, the symbol's shape
// and drawing at odd scales, zooms and rotations.
#include "QRFuzzHarness.h"

#include "FuzzGuiApplication.h"
#include "qvxAddinsStartup.h"

#include <cstdlib>

// As in fuzz_barcode: Qt's glyph fallbacks keep fontconfig patterns it later loses; not ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qvxFuzzStartGuiApplication();
    qvxAddinsStartup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (!qvxFuzzQR(Data, Size))
        std::abort(); // a symbol out of shape, or an error other than too much data
    return 0;
}
