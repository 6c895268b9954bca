// libFuzzer entry over the IL reader: hostile intermediate code straight into SetILCode, and a
// bounded run of what builds. The first byte picks the language.
//   scripts/fuzz.sh fuzz_script_il 300   (seeds: tests/data/script/il-fuzz)
#include "ILParserFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    odFuzzIL(Data, Size);
    return 0;
}
