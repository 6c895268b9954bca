// libFuzzer entry over the script compiler: source text in any of the four languages.
//   build/fuzz/fuzz/fuzz_script_compile -max_total_time=300 -max_len=4096 <corpus dir> tests/data/script/corpus
// Seeds without the language byte are fine: the first byte of any input picks the language.
#include "ILParserFuzzHarness.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (!odFuzzCompile(Data, Size))
        std::abort(); // the IL of a compiled script that does not build again
    return 0;
}
