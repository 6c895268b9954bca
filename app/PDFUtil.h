#pragma once
// PDF documents turned into page pictures, in memory: nothing is written to disk, so no
// picture is ever left behind and concurrent documents cannot meet.
#include <QByteArray>
#include <QStringList>

#include <vector>

struct TPdfRenderLimits
{
    int MaxPages = 200;
    // Per page; a page that would be larger at the chosen resolution is drawn smaller.
    qint64 MaxPixels = 4000LL * 4000LL;
    double Dpi = 150;
    int JpegQuality = 70;
};

class TPDFUtil
{
public:
    TPDFUtil() = delete;

    // The pages of the document as JPEG pictures, in page order. Pages beyond MaxPages are left
    // out with a line in Problems; a document that cannot be read gives no pictures and a line.
    static std::vector<QByteArray> RenderPages(const QByteArray &pdfData, QStringList *Problems = nullptr,
                                               const TPdfRenderLimits &limits = {});
    // The same for base64 text (MIME base64, white space skipped).
    static std::vector<QByteArray> Base64ToImage(const QString &pdfData, QStringList *Problems = nullptr,
                                                 const TPdfRenderLimits &limits = {});
};
