// libFuzzer entry over the linear barcode generator: validation, completion, encoding and drawing.
#include "BarcodeFuzzHarness.h"

#include "FontSubstitution.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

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
    // The human-readable text needs fonts, and fonts a GUI application; offscreen needs no display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz_barcode";
    static char *argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
    // Arial, the text's font, maps to an installed face: no fallback search for every symbol.
    RegisterFontSubstitutions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (!qvxFuzzBarcode(Data, Size))
        std::abort(); // a pattern or width out of step with the text
    return 0;
}
