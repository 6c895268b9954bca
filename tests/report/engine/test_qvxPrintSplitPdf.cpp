// Split printing on a printer with unprintable margins, its sheets written to PDF and read back
// with poppler: every text of the page comes out, on one sheet only, with all its ink, as the
// page printed whole on its own paper has it.
#include "EngineFixture.h"

#include "QtPrinterBackend.h"
#include "qvxClass_options.h"
#include "qvxPrinter.h"

#include <QImage>
#include <QMarginsF>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr double RenderDpi = 144;

// The ink each word leaves inside the printable area of its sheets (the margins of the sheet in
// millimetres), summed over the file's sheets: the darkness of every pixel of its box, so that
// the two parts of a word cut by the edge of a piece, each with its edge half covered, add up to
// the whole word. A word printed twice leaves twice its ink.
std::map<QString, long> InkOfWords(const QString &FileName, const QMarginsF &Margins, int &Sheets)
{
    std::map<QString, long> ink;
    Sheets = 0;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(FileName);
    if (!document) {
        ADD_FAILURE() << "no PDF in " << FileName.toStdString();
        return ink;
    }
    Sheets = document->numPages();
    const double perPoint = RenderDpi / 72;
    const double perMm = RenderDpi / 25.4;
    for (int p = 0; p < document->numPages(); ++p) {
        const std::unique_ptr<Poppler::Page> page = document->page(p);
        const QImage image = page->renderToImage(RenderDpi, RenderDpi).convertToFormat(QImage::Format_Grayscale8);
        // What a printer cannot reach is not on its paper, whatever the file holds there.
        const QRect printable(QPoint(int(std::floor(Margins.left() * perMm)), int(std::floor(Margins.top() * perMm))),
                              QPoint(int(std::ceil(image.width() - Margins.right() * perMm)),
                                     int(std::ceil(image.height() - Margins.bottom() * perMm))));
        for (const std::unique_ptr<Poppler::TextBox> &box : page->textList()) {
            const QRectF b = box->boundingBox();
            const QRect area = QRect(QPoint(int(std::floor(b.left() * perPoint)), int(std::floor(b.top() * perPoint))),
                                     QPoint(int(std::ceil(b.right() * perPoint)), int(std::ceil(b.bottom() * perPoint))))
                                   .intersected(printable);
            long darkness = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                const uchar *line = image.constScanLine(y);
                for (int x = area.left(); x <= area.right(); ++x)
                    darkness += 255 - line[x];
            }
            ink[box->text()] += darkness;
        }
    }
    return ink;
}

// An A4 template with 10-mm margins split onto A5 sheets lost its first rows (the title, the
// first group header) and the first letters of every line: the clip of each piece began at the
// printer's margin in coordinates already shifted by it. Every text of the page is printed once.
TEST(PrintSplitPdf, SplitPrintingPrintsEverything)
{
    constexpr int DMPAPER_A4 = 9;
    constexpr int DMPAPER_A5 = 11;
    const struct
    {
        const char *Name;
        Extended Width, Height; // the page, mm
        int Sheet;
        int Splicing; // mm
        int MinSheets;
    } cases[] = {
        {"an A4 page on A5 sheets", 210, 297, DMPAPER_A5, 3, 2},
        {"an A3 page on A5 sheets, pieces across and down", 297, 420, DMPAPER_A5, 3, 4},
        {"an A3 page on A4 sheets without splicing", 297, 420, DMPAPER_A4, 0, 2},
    };
    // A printer's unprintable edges, unlike on every side; the left and top ones close to the
    // page's own margins, as on many printers.
    const QMarginsF margins(8, 9, 4.2, 7);
    struct TPrintersBack
    {
        ~TPrintersBack() { ResetGlobalPrinters(nullptr); }
    } printersBack;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ResetGlobalPrinters(std::make_unique<TPdfPrinterBackend>(QStringLiteral("PDF"), margins));

        TEngineReport r;
        r.Page->SetSizeAndDimensions(256, c.Width, c.Height);
        r.List(40);
        r.AddMemo(r.PageHeader, QStringLiteral("HeadMemo"), QStringLiteral("Head"));
        r.AddMemo(r.PageFooter, QStringLiteral("FootMemo"), QStringLiteral("Foot"), 250);
        // A grid of words across the page's printable width.
        QStringList words = {QStringLiteral("Head"), QStringLiteral("Foot")};
        const Extended printable = (c.Width - 20) * qvx1mm;
        int columns = 0;
        for (Extended left = 0; left + 200 <= printable; left += 250, ++columns) {
            const QString text = QStringLiteral("R[Data.\"v\"]C%1").arg(columns);
            if (columns == 0)
                static_cast<TqvxMemoView *>(r.Master->Objects()[0])->SetText(text);
            else
                r.AddMemo(r.Master, QStringLiteral("Col%1").arg(columns), text, left);
        }
        for (int row = 1; row <= 40; ++row)
            for (int column = 0; column < columns; ++column)
                words << QStringLiteral("R%1C%2").arg(row).arg(column);
        ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r.Report.PreviewPages()->Count(), 1);

        TqvxPrintOptions &options = *r.Report.PrintOptions();
        options.SetShowDialog(false);
        const auto print = [&](TqvxPrintMode Mode, const QString &Name) {
            options.SetPrintMode(Mode);
            options.SetPrintOnSheet(c.Sheet);
            options.SetSplicingLine(c.Splicing);
            options.SetPrnOutFileName(dir.filePath(Name));
            EXPECT_TRUE(r.Report.PreviewPages()->Print());
            return dir.filePath(Name);
        };
        int wholeSheets = 0;
        int splitSheets = 0;
        const std::map<QString, long> whole = InkOfWords(print(pmDefault, QStringLiteral("whole.pdf")), margins, wholeSheets);
        const std::map<QString, long> split = InkOfWords(print(pmSplit, QStringLiteral("split.pdf")), margins, splitSheets);
        ASSERT_EQ(wholeSheets, 1);
        EXPECT_GE(splitSheets, c.MinSheets);

        QStringList missing;
        double least = 2;
        double most = 0;
        for (const QString &word : words) {
            const auto there = whole.find(word);
            ASSERT_TRUE(there != whole.end() && there->second > 0) << word.toStdString() << " is not on the whole page";
            const auto piece = split.find(word);
            const double share = piece == split.end() ? 0 : double(piece->second) / double(there->second);
            least = std::min(least, share);
            most = std::max(most, share);
            if (share < 0.95 || share > 1.05)
                missing << QStringLiteral("%1 (%2 of its ink)").arg(word).arg(share, 0, 'f', 2);
        }
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << words.size() << " texts not printed once: "
                                       << missing.join(QStringLiteral(", ")).toStdString() << "; shares from " << least
                                       << " to " << most;
    }
}

} // namespace
