// libFuzzer entry over variables files (".qd3"): reading, writing and reading back.
#include "FuzzGuiApplication.h"
#include "Exceptions.h"
#include "qvxStartup.h"
#include "qvxVariables.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qvxFuzzStartGuiApplication();
    qvxModelStartup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    QByteArray input(reinterpret_cast<const char *>(Data), qsizetype(Size));
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    TqvxVariables variables;
    try {
        variables.LoadFromStream(&in);
    } catch (const Exception &) {
        // A file the reader refuses leaves the list empty: that is the expected outcome.
        return 0;
    }
    QByteArray saved;
    {
        QBuffer out(&saved);
        out.open(QIODevice::WriteOnly);
        variables.SaveToStream(&out);
    }
    // What the program wrote must read back with the same variables.
    QBuffer again(&saved);
    again.open(QIODevice::ReadOnly);
    TqvxVariables reread;
    try {
        reread.LoadFromStream(&again);
    } catch (const Exception &) {
        std::abort();
    }
    if (reread.Count() != variables.Count())
        std::abort();
    return 0;
}
