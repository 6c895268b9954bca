/*
 * Rasterises a PDF held in memory into JPEG byte arrays; base64 text is decoded first and then
 * takes the same path. A page that fails is reported and skipped, so the result can be shorter
 * than the document and an index in it need not match a page number.
 */
#include "PDFUtil.h"

#include "Util.h"

#include <QBuffer>
#include <QImage>
#include <QSizeF>

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// What could not be taken is told to the author, in the interface's language.
QString Tr(const char *msgid)
{
    return TLanguage::Gettext(QString::fromUtf8(msgid));
}

} // namespace

std::vector<QByteArray> TPDFUtil::RenderPages(const QByteArray &pdfData, QStringList *Problems,
                                              const TPdfRenderLimits &limits)
{
    std::vector<QByteArray> pictures;
    const auto problem = [&](const QString &text) {
        if (Problems)
            Problems->append(text);
    };
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdfData);
    // A locked document still needs a password, so it is reported just like an unreadable one.
    if (!document || document->isLocked()) {
        problem(Tr("无法读取 PDF"));
        return pictures;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const int pages = document->numPages();
    const int count = std::min(pages, limits.MaxPages);
    if (pages > limits.MaxPages)
        problem(Tr("PDF 有 %1 页，只取前 %2 页").arg(pages).arg(limits.MaxPages));
    // A negative count would turn into a huge size when cast, hence the floor of 0.
    pictures.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<Poppler::Page> page(document->page(i));
        if (!page) {
            problem(Tr("无法读取 PDF 第 %1 页").arg(i + 1));
            continue;
        }
        // Page size in points (1/72 inch); the resolution drops so that the picture stays
        // within the pixel cap whatever size the page claims.
        const QSizeF points = page->pageSizeF();
        double dpi = limits.Dpi;
        const double pixels = points.width() * points.height() * (dpi / 72) * (dpi / 72);
        // Written as a negation so that NaN is refused along with zero and negative areas.
        if (!(pixels > 0)) {
            problem(Tr("PDF 第 %1 页没有尺寸").arg(i + 1));
            continue;
        }
        // The pixel count grows with the square of the resolution, hence the root. With the
        // default limits a page of 7200 by 7200 points would take 15000 by 15000 pixels at 150
        // dpi; the factor 4/15 lowers that to 40 dpi and 4000 by 4000.
        if (pixels > static_cast<double>(limits.MaxPixels))
            dpi *= std::sqrt(static_cast<double>(limits.MaxPixels) / pixels);
        const QImage image = page->renderToImage(dpi, dpi);
        if (image.isNull()) {
            problem(Tr("无法绘制 PDF 第 %1 页").arg(i + 1));
            continue;
        }
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // JPEG holds no alpha channel, so the picture is brought to an opaque format first.
        image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", limits.JpegQuality);
        pictures.push_back(std::move(jpeg));
    }
    return pictures;
}

std::vector<QByteArray> TPDFUtil::Base64ToImage(const QString &pdfData, QStringList *Problems,
                                                const TPdfRenderLimits &limits)
{
    // By default fromBase64 skips characters outside its alphabet, so damaged text shows up later
    // as a PDF problem, not as a decoding error.
    return RenderPages(QByteArray::fromBase64(pdfData.toLatin1()), Problems, limits);
}
