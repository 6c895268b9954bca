// libFuzzer entry over the stored form of the chart object: the "Chart" component stream and the
// "SeriesData" collection read, written back, read again, drawn and highlighted.
#include "ChartFuzzHarness.h"

#include "FuzzGuiApplication.h"
#include "qvxAddinsStartup.h"

#include <cstdlib>

// Qt keeps the fontconfig patterns of its glyph fallbacks for characters outside the text's face
// and loses some when its font cache evicts the engine: not ours, but reported at the end of
// every run that draws odd characters in titles, labels or marks.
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
    if (!qvxFuzzChart(Data, Size))
        std::abort(); // a promise of the stored form broken
    return 0;
}
