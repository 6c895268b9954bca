// libFuzzer entry over templates holding the add-ins' objects (dialog-page controls, gradients
// and the others): the template reader, writer and serializer with every add-in class known.
#include "qvxAddinsStartup.h"
#include "qvxXMLFuzzHarness.h"

#include <QApplication>

#include <cstdlib>

// Qt keeps fontconfig patterns of its glyph fallbacks and loses some when its font cache evicts
// the engine (see fuzz_barcode.cpp): not ours, and only the allocating library is on the quick
// unwinder's stack. The reader never calls fontconfig itself.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Dialog pages and controls are widgets: they need the widget application, not only the GUI
    // one the text-drawing targets make.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    qvxAddinsStartup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (!qvxFuzzTemplateXml(Data, Size))
        std::abort(); // a template that does not read back as written
    return 0;
}
