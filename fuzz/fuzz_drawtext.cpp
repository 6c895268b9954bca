// libFuzzer entry over the text engine: tags, wrapping, measuring, drawing and cutting.
#include "qvxDrawTextFuzzHarness.h"

#include "FontSubstitution.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Fonts need a GUI application; the offscreen platform needs no display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz_drawtext";
    static char *argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
    RegisterFontSubstitutions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (!qvxFuzzDrawText(Data, Size))
        std::abort(); // style runs and lines out of step
    return 0;
}
