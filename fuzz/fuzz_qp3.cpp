// libFuzzer entry over prepared report files: load into a store, build every page, save, and
// load what was saved into another store, which must hold the same pages.
#include "Exceptions.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxEngineStartup.h"
#include "qvxPreviewPages.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    static const bool started = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qvxEngineStartup();
        return true;
    }();
    Q_UNUSED(started);

    TqvxReport report(nullptr);
    auto *pages = dynamic_cast<TqvxPreviewPages *>(report.PreviewPages());
    if (!pages)
        std::abort();
    QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    try {
        pages->LoadFromStream(&in);
    } catch (const Exception &) {
        return 0; // refused as a whole: the store must still be usable
    }
    for (int i = 0; i < pages->Count(); ++i) {
        try {
            pages->GetPage(i);
            pages->GetPageSize(i);
        } catch (const Exception &) {
        }
    }
    QByteArray out;
    {
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        pages->SaveToStream(&buffer);
    }

    // What was saved loads again with the same pages: the streamed reading of page elements
    // and the writer agree on every element form the input had.
    TqvxReport again(nullptr);
    auto *reloaded = dynamic_cast<TqvxPreviewPages *>(again.PreviewPages());
    QBuffer saved(&out);
    saved.open(QIODevice::ReadOnly);
    try {
        reloaded->LoadFromStream(&saved);
    } catch (const Exception &) {
        std::abort();
    }
    if (reloaded->Count() != pages->Count())
        std::abort();
    for (int i = 0; i < pages->Count(); ++i)
        if (reloaded->PageText(i) != pages->PageText(i))
            std::abort();
    return 0;
}
