// Printing prepared pages to the PDF backend, read back with poppler: page count and sizes, the
// texts at their places, page totals, split pieces and objects kept off paper.
#include "test_qvxPrintSupport.h"

#include "QtPrinterBackend.h"
#include "qvxClass_options.h"

#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

using qvxtest::TPrintReport;

namespace {

class PdfPrinting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        ResetGlobalPrinters(std::make_unique<TPdfPrinterBackend>());
        FileName = Dir.filePath(QStringLiteral("report.prn"));
    }
    void TearDown() override { ResetGlobalPrinters(nullptr); }

    std::unique_ptr<Poppler::Document> PrintAndRead(TPrintReport &R)
    {
        R.Report->PrintOptions()->SetPrnOutFileName(FileName);
        EXPECT_TRUE(R.Store->Print());
        std::unique_ptr<Poppler::Document> document = Poppler::Document::load(FileName);
        EXPECT_TRUE(document);
        return document;
    }

    // The box of the first word run that starts with Text, in points from the page's corner.
    static QRectF BoxOf(Poppler::Page &Page, const QString &Text)
    {
        for (const std::unique_ptr<Poppler::TextBox> &box : Page.textList())
            if (box->text() == Text)
                return box->boundingBox();
        return {};
    }

    QTemporaryDir Dir;
    QString FileName;
};

TEST_F(PdfPrinting, PagesSizesAndTextsReachTheFile)
{
    TPrintReport r;
    r.HeaderMemo->SetVisibility(TqvxVisibilityTypes{vsPreview, vsExport});
    r.Build(3, 2);
    std::unique_ptr<Poppler::Document> document = PrintAndRead(r);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<Poppler::Page> page = document->page(i);
        ASSERT_TRUE(page);
        EXPECT_NEAR(page->pageSizeF().width(), 595, 1);
        EXPECT_NEAR(page->pageSizeF().height(), 842, 1);
        const QString text = page->text(QRectF());
        EXPECT_TRUE(text.contains(QStringLiteral("Row %1.1").arg(i + 1))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of 3").arg(i + 1))) << text.toStdString();
        // The header text is not printable.
        EXPECT_FALSE(text.contains(QStringLiteral("Header"))) << text.toStdString();
    }
    // The second row lies one band (20 px = 15 pt) below the first, both below the 40 px
    // (30 pt) header; the text starts at the page's left edge plus the text gap.
    std::unique_ptr<Poppler::Page> first = document->page(0);
    const QRectF row = BoxOf(*first, QStringLiteral("Row"));
    ASSERT_FALSE(row.isNull());
    EXPECT_GE(row.top(), 30);
    EXPECT_LT(row.top(), 45);
    EXPECT_LT(row.left(), 10);
}

// A PDF file cannot repeat pages: uncollated copies are each page Copies times in a row,
// collated ones the whole report Copies times.
TEST_F(PdfPrinting, CopiesAreInTheFileInTheirOrder)
{
    const struct
    {
        bool Collate;
        const char *Pages; // the page number each PDF page shows
    } cases[] = {
        {false, "1,1,1,2,2,2"},
        {true, "1,2,1,2,1,2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Collate);
        TPrintReport r;
        r.Build(2, 1);
        r.Report->PrintOptions()->SetCopies(3);
        r.Report->PrintOptions()->SetCollate(c.Collate);
        std::unique_ptr<Poppler::Document> document = PrintAndRead(r);
        ASSERT_TRUE(document);
        QStringList shown;
        for (int i = 0; i < document->numPages(); ++i) {
            const QString text = document->page(i)->text(QRectF());
            shown << (text.contains(QStringLiteral("Page 1 of 2")) ? QStringLiteral("1")
                      : text.contains(QStringLiteral("Page 2 of 2")) ? QStringLiteral("2")
                                                                     : QStringLiteral("?"));
        }
        EXPECT_EQ(shown.join(QLatin1Char(',')), QString::fromLatin1(c.Pages));
    }
}

TEST_F(PdfPrinting, SplitPiecesHaveTheSheetsSize)
{
    TPrintReport r;
    r.Page->SetSizeAndDimensions(256, 297, 420);
    r.Build(1, 1);
    TqvxPrintOptions &options = *r.Report->PrintOptions();
    options.SetPrintMode(pmSplit);
    options.SetPrintOnSheet(9);
    options.SetSplicingLine(0);
    std::unique_ptr<Poppler::Document> document = PrintAndRead(r);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 2);
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        // A4 landscape.
        EXPECT_NEAR(page->pageSizeF().width(), 842, 1);
        EXPECT_NEAR(page->pageSizeF().height(), 595, 1);
    }
    // The rows lie at the top of the page: on the first piece.
    EXPECT_TRUE(document->page(0)->text(QRectF()).contains(QStringLiteral("Row 1.1")));
    EXPECT_FALSE(document->page(1)->text(QRectF()).contains(QStringLiteral("Row 1.1")));
}

} // namespace
