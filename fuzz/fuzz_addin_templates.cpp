// libFuzzer entry over templates holding the add-ins' objects (dialog-page controls, gradients
// and the others): the template reader, writer and serializer with every add-in class known.
#include "FuzzGuiApplication.h"
#include "qvxAddinsStartup.h"
#include "qvxXMLFuzzHarness.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Dialog controls are widgets: they need the application.
    qvxFuzzStartGuiApplication();
    qvxAddinsStartup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (!qvxFuzzTemplateXml(Data, Size))
        std::abort(); // a template that does not read back as written
    return 0;
}
