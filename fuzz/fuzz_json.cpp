// libFuzzer entry over the DataStruct: the lenient JSON reader and printer, the import into
// in-memory tables and the writer back to JSON. Seeds: tests/data/json.
#include "DataStructFuzzHarness.h"

#include "PlatformStartup.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    static const bool started = [] {
        PlatformStartup();
        return true;
    }();
    (void)started;
    if (!FuzzDataStruct(Data, Size))
        std::abort(); // an invariant of the reader, printer or import broke
    return 0;
}
