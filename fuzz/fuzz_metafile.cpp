// libFuzzer entry over stored metafiles: the record checks, the EMF and WMF conversion to SVG
// and the SVG drawn onto an image, as a picture view or a page background would draw it.
#include "FuzzGuiApplication.h"
#include "Graphics_metafile.h"
#include "Graphics_picture.h"
#include "PlatformStartup.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstdint>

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
    QPainter painter(&image);
    metafile.Draw(painter, QRect(2, 2, 60, 60));
    return 0;
}
