// libFuzzer entry over the linear barcode generator: validation, completion, encoding and drawing.
#include "BarcodeFuzzHarness.h"

#include "FuzzGuiApplication.h"
#include "qvxAddinsStartup.h"

#include <cstdlib>

// Qt keeps the fontconfig patterns of its glyph fallbacks for characters outside the text's face
// (QFontEngineMultiFontConfig::getMatchPatternForFallback) and loses some when its font cache
// evicts the engine: not ours, a few kilobytes per run, but reported at the end of every run
// that draws odd characters. Only the allocating library is on the quick unwinder's stack; the
// generator never calls fontconfig itself.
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
    if (!qvxFuzzBarcode(Data, Size))
        std::abort(); // a pattern or width out of step with the text
    return 0;
}
