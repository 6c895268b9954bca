// Printing through the PDF backend end to end: the file is read back with poppler.
#include "qvxPrinter.h"

#include "Exceptions.h"
#include "QtPrinterBackend.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

// The calls run in job order: BeginDoc, then BeginPage and EndPage once for each page, then
// EndDoc. The file is opened for reading only after EndDoc, and the page size is changed between
// two pages, never inside one.
TEST(qvxPrinterPdf, TwoPagesOfTheRequestedSizesReachTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The print-to-file name keeps its extension; the content is PDF.
    const QString fileName = dir.filePath(QStringLiteral("report.prn"));

    TqvxPrinters list(std::make_unique<TPdfPrinterBackend>());
    ASSERT_TRUE(list.HasPhysicalPrinters());
    TqvxCustomPrinter &printer = *list.Printer();
    ASSERT_TRUE(printer.Initialized());
    EXPECT_EQ(printer.DPI(), QPoint(600, 600));
    EXPECT_EQ(printer.DefPaper(), 9);
    EXPECT_EQ(printer.PaperWidth(), 210);
    EXPECT_EQ(printer.PaperHeight(), 297);
    EXPECT_EQ(printer.LeftMargin(), 0);
    EXPECT_EQ(printer.TopMargin(), 0);
    EXPECT_EQ(printer.RightMargin(), 0);
    EXPECT_EQ(printer.BottomMargin(), 0);
    EXPECT_EQ(printer.Papers().Count(), 67);
    EXPECT_EQ(printer.PaperNameToNumber(QStringLiteral("A5")), 11);

    printer.SetTitle(QStringLiteral("Two pages"));
    printer.SetFileName(fileName);
    printer.SetPrintParams(9, 210, 297, poPortrait, 7, 0, 1);
    printer.BeginDoc();
    printer.BeginPage();
    // An assertion, not an expectation, because the drawing below dereferences the painter.
    ASSERT_NE(printer.Canvas().Painter(), nullptr);
    printer.Canvas().Painter()->setFont(QFont(QStringLiteral("Liberation Sans"), 24));
    // At the 600 DPI checked above, 600 dots make one inch, which also fits on the second page:
    // its 100 mm height is about 2362 dots.
    printer.Canvas().Painter()->drawText(600, 600, QStringLiteral("First page"));
    printer.EndPage();
    // A custom size in landscape: 100 x 200 mm laid on its side.
    printer.SetPrintParams(256, 200, 100, poLandscape, 7, 0, 1);
    EXPECT_EQ(printer.PaperWidth(), 200);
    EXPECT_EQ(printer.PaperHeight(), 100);
    printer.BeginPage();
    printer.Canvas().Painter()->drawText(600, 600, QStringLiteral("Second page"));
    printer.EndPage();
    printer.EndDoc();

    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(fileName);
    ASSERT_TRUE(document);
    ASSERT_FALSE(document->isLocked());
    // Stops here on any other count, since the loop below asks for pages 0 and 1.
    ASSERT_EQ(document->numPages(), 2);
    EXPECT_EQ(document->info(QStringLiteral("Title")), QStringLiteral("Two pages"));
    const struct {
        double widthMM, heightMM;
        const char *text;
    } pages[] = {{210, 297, "First page"}, {200, 100, "Second page"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<Poppler::Page> page = document->page(i);
        ASSERT_TRUE(page);
        const QSizeF points = page->pageSizeF();
        // Poppler reports points of 1/72 inch: a width of 595 points is 595 / 72 * 25.4 = 209.9
        // mm, which passes for 210. The tolerance of 0.5 mm allows sizes rounded to whole points.
        EXPECT_NEAR(points.width() / 72 * 25.4, pages[i].widthMM, 0.5);
        EXPECT_NEAR(points.height() / 72 * 25.4, pages[i].heightMM, 0.5);
        // A null rectangle makes poppler return the text of the whole page.
        EXPECT_TRUE(page->text(QRectF()).contains(QString::fromLatin1(pages[i].text)))
            << page->text(QRectF()).toStdString();
    }
}

// The two failures show up at different calls: a missing name in BeginDoc, a folder that does not
// exist only in BeginPage.
TEST(qvxPrinterPdf, UnwritableFileOrNoFileIsAnErrorNotASilentSuccess)
{
    TqvxPrinters list(std::make_unique<TPdfPrinterBackend>());
    TqvxCustomPrinter &printer = *list.Printer();
    printer.SetFileName(QString());
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    // A BeginDoc that throws leaves no job open, so the next BeginDoc needs no Abort before it.
    EXPECT_FALSE(dynamic_cast<TqvxPrinter &>(printer).Printing());

    printer.SetFileName(QStringLiteral("/nonexistent-folder/x.pdf"));
    printer.BeginDoc();
    EXPECT_THROW(printer.BeginPage(), EPrinter);
    // Here BeginDoc succeeded, so the job is open and has to be ended by hand.
    printer.Abort();
}

TEST(qvxPrinterPdf, AnAbortedJobLeavesNoFile)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("aborted.pdf"));
    TqvxPrinters list(std::make_unique<TPdfPrinterBackend>());
    TqvxCustomPrinter &printer = *list.Printer();
    printer.SetFileName(fileName);
    printer.BeginDoc();
    printer.BeginPage();
    printer.Canvas().Painter()->drawLine(0, 0, 100, 100);
    printer.EndPage();
    printer.Abort();
    // The page was drawn and ended before Abort, so finished pages must be dropped too.
    EXPECT_FALSE(QFile::exists(fileName));

    // The printer is usable again afterwards.
    printer.BeginDoc();
    printer.BeginPage();
    printer.EndPage();
    printer.EndDoc();
    // The file name was set once, before the aborted job, and still serves the second one.
    EXPECT_TRUE(QFile::exists(fileName));
}
