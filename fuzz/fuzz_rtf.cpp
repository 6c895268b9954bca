// libFuzzer entry over RTF: the reader on any bytes, then the writer, the reader again and the
// writer again, whose output must be the first writer's byte for byte; a range of the document
// is written and read too. Documents are laid out on the reference device as the report object
// lays them out.
#include "FuzzGuiApplication.h"
#include "PlatformStartup.h"
#include "RichDocument.h"
#include "Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QTextCursor>

#include <cstdint>
#include <cstdlib>

// Laying out text reaches Qt's font matching, which keeps fontconfig patterns it loses when its
// font cache evicts an engine (see fuzz_barcode.cpp): only the allocating library is on the
// quick unwinder's stack.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// Every input builds several documents, each of thousands of small blocks: with the sanitizer's
// default quarantine of freed memory each run touches fresh pages and runs ten times slower. A
// smaller quarantine still catches a use after free within the run that freed it.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qvxFuzzStartGuiApplication();
    PlatformStartup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    // The first byte chooses the document's kind; the rest is RTF (made so where it is not).
    if (Size == 0)
        return 0;
    const bool reference = (Data[0] & 1) != 0;
    QByteArray input(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1));
    if (!IsRtf(input))
        input.prepend("{\\rtf1 ");

    TRichDocument first(reference);
    QTextCursor c1(&first);
    if (!ReadRtf(input, c1))
        std::abort();
    if (reference) {
        first.setTextWidth(2000);
        (void)first.Layout()->documentSize();
    }
    const QByteArray written = WriteRtf(first);

    TRichDocument second(reference);
    QTextCursor c2(&second);
    if (!ReadRtf(written, c2))
        std::abort();
    if (WriteRtf(second) != written)
        std::abort();

    // Half of it, as a selection is streamed, reads back.
    const int middle = first.characterCount() / 2;
    TRichDocument part(reference);
    QTextCursor c3(&part);
    if (!ReadRtf(WriteRtf(first, middle, -1), c3))
        std::abort();
    return 0;
}
