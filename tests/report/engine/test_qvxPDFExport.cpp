// The PDF export filter, read back with poppler: the file holds what the export passes on, not
// what printing would.
#include "test_qvxPrintSupport.h"

#include "qvxPDFExport.h"

#include <QTemporaryDir>

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

using qvxtest::TPrintReport;

namespace {

// The text of every page of the exported file, joined; an empty text when nothing was written.
QString ExportAndRead(TPrintReport &R, const QString &FileName, bool DataOnly)
{
    TqvxPDFExport filter;
    filter.ShowDialog = false;
    filter.ShowProgress = false;
    filter.DataOnly = DataOnly;
    filter.FileName = FileName;
    if (!R.Store->Export(&filter))
        return {};
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(FileName);
    if (!document)
        return {};
    QString text;
    for (int i = 0; i < document->numPages(); ++i)
        text += document->page(i)->text(QRectF()) + QLatin1Char('\n');
    return text;
}

} // namespace

// A text object of each of the eight visibility values on the data band: the file holds those
// that may be exported, the printed-only ones (5: preview and print) among the left-out; with
// DataOnly the page header and footer are left out too, the data band's objects still follow
// their visibility.
TEST(PdfExport, PdfExportKeepsExportVisibility)
{
    for (const bool dataOnly : {false, true}) {
        SCOPED_TRACE(dataOnly ? "DataOnly" : "all bands");
        TPrintReport r;
        for (std::uint32_t v = 0; v < 8; ++v) {
            auto *memo = NewComponent<TqvxMemoView>(r.Data);
            memo->SetName(QStringLiteral("Vis%1").arg(v));
            memo->SetBounds(305 + 50 * v, 0, 45, 20);
            memo->SetText(QStringLiteral("Vis%1").arg(v));
            memo->SetVisibility(TqvxVisibilityTypes::FromInt(v));
        }
        r.Build(2, 1);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString text = ExportAndRead(r, dir.filePath(QStringLiteral("export.pdf")), dataOnly);
        ASSERT_FALSE(text.isEmpty());
        for (std::uint32_t v = 0; v < 8; ++v) {
            const bool exported = TqvxVisibilityTypes::FromInt(v).Contains(vsExport);
            EXPECT_EQ(text.count(QStringLiteral("Vis%1").arg(v)), exported ? 2 : 0) << "Visibility " << v;
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Row 1.1"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Row 2.1"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Header 1")), !dataOnly) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Page 2 of 2")), !dataOnly) << text.toStdString();
    }
}
