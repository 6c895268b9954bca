// libFuzzer entry over stored metafiles: the record checks (bitmaps of WMF and EMF records
// among them), the WMF records played and the EMF conversion to SVG, drawn onto an image, as a
// picture view or a page background would draw them, and onto the recording device of prepared
// pages, whose text search reads the text runs drawn.
// Seeds: tests/data/metafile (made by tests/tools/metafile_seeds.py, plus broken ones).
#include "FuzzGuiApplication.h"
#include "Graphics_metafile.h"
#include "Graphics_picture.h"
#include "PlatformStartup.h"
#include "RecordingPaintDevice.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

// Text records reach Qt's font matching, which keeps fontconfig patterns it loses when its font
// cache evicts an engine (see fuzz_barcode.cpp): only the allocating library is on the quick
// unwinder's stack, and the conversion never calls fontconfig itself.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qvxFuzzStartGuiApplication();
    PlatformStartup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    TMetafile metafile;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        metafile.LoadFromStream(buffer);
    } catch (const Exception &) {
        return 0;
    }
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        metafile.Draw(painter, QRect(2, 2, 60, 60));
    }
    // Stretched to a page's size, the second time from the kept SVG.
    TRecordingPaintDevice page(QSize(794, 1123));
    QPainter painter(&page);
    metafile.Draw(painter, QRect(10, 20, 700, 400));
    painter.end();
    for (const TRecordingPaintDevice::TTextRun &run : page.TextRuns())
        if (run.Record < 0 || run.Record >= page.RecordCount())
            std::abort(); // a text run of no record
    return 0;
}
