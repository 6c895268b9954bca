// The prepared pages of a run drawn on the PDF printer backend and read back with poppler: the
// page count, the page numbers of the footer and each row's text at the position the run gave
// it. The printer draws at 600 dpi, 6.25 device pixels per document unit; this small routine
// draws each page's objects itself, as the printing path will.
#include "EngineFixture.h"

#include "qvxClass_views.h"
#include "qvxPrinter.h"

#include "QtPrinterBackend.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <map>
#include <vector>

namespace {

constexpr double PixelsPerUnit = 6.25;
constexpr double PixelsPerPoint = 600.0 / 72;

struct TPdfWord
{
    QString Text;
    QRectF Box; // document units from the paper's top-left corner
};

// Draws every prepared page into FileName and reads the words of each page back.
std::vector<std::vector<TPdfWord>> PrintAndRead(TqvxReport &Report, const QString &FileName)
{
    TqvxCustomPreviewPages *pages = Report.PreviewPages();
    TqvxPrinters list(std::make_unique<TPdfPrinterBackend>());
    TqvxCustomPrinter &printer = *list.Printer();
    printer.SetFileName(FileName);
    printer.SetPrintParams(9, 210, 297, poPortrait, 7, 0, 1);
    printer.BeginDoc();
    for (int i = 0; i < pages->Count(); ++i) {
        printer.BeginPage();
        TqvxReportPage *page = pages->GetPage(i);
        const double left = double(page->LeftMargin() * qvx1mm) * PixelsPerUnit;
        const double top = double(page->TopMargin() * qvx1mm) * PixelsPerUnit;
        for (TqvxComponent *band : page->Objects())
            for (TqvxComponent *obj : band->Objects())
                if (auto *view = dynamic_cast<TqvxView *>(obj)) {
                    if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(view))
                        memo->FTotalPages = pages->Count();
                    view->Draw(printer.Canvas().Painter(), PixelsPerUnit, PixelsPerUnit, left, top);
                }
        printer.EndPage();
    }
    printer.EndDoc();
    std::vector<std::vector<TPdfWord>> result;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(FileName);
    if (!document)
        return result;
    for (int p = 0; p < document->numPages(); ++p) {
        std::vector<TPdfWord> words;
        for (const std::unique_ptr<Poppler::TextBox> &box : document->page(p)->textList()) {
            const QRectF r = box->boundingBox();
            const double k = PixelsPerPoint / PixelsPerUnit;
            words.push_back({box->text(), QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k)});
        }
        result.push_back(std::move(words));
    }
    return result;
}

TEST(EnginePdf, HundredRowsOnThreePagesWithPageNumbers)
{
    TEngineReport r;
    r.List(100);
    // The row texts as words of their own: "row" and the number.
    r.Master->Objects()[0]->SetWidth(300);
    static_cast<TqvxMemoView *>(r.Master->Objects()[0])->SetText(QStringLiteral("row [Data.\"v\"]"));
    r.AddMemo(r.PageFooter, QStringLiteral("PageMemo"), QStringLiteral("Page [Page#] of [TotalPages#]"), 400, 300);
    r.Report.EngineOptions()->SetDoublePass(true);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    QTemporaryDir dir;
    const auto pages = PrintAndRead(r.Report, dir.filePath(QStringLiteral("list.pdf")));
    ASSERT_EQ(pages.size(), 3u);
    const Extended margin = 10 * qvx1mm;
    int row = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // "Page", "3", "of", "3" on the last page: the words after "Page".
        QStringList footer;
        std::map<int, double> rowTop;
        const auto &words = pages[p];
        for (std::size_t w = 0; w < words.size(); ++w) {
            if (words[w].Text == QStringLiteral("Page"))
                for (std::size_t k = w; k < words.size() && k < w + 4; ++k)
                    footer.append(words[k].Text);
            if (words[w].Text == QStringLiteral("row") && w + 1 < words.size())
                rowTop[words[w + 1].Text.toInt()] = words[w].Box.top();
        }
        EXPECT_EQ(footer.join(QLatin1Char(' ')), QStringLiteral("Page %1 of 3").arg(p + 1));
        const int expectedRows = p < 2 ? 48 : 4;
        ASSERT_EQ(int(rowTop.size()), expectedRows) << "page " << p + 1;
        for (int k = 0; k < expectedRows; ++k) {
            ++row;
            ASSERT_TRUE(rowTop.count(row)) << row;
            // Row k of a page stands at margin + header 40 + 20 k; its text in the top of it.
            const double bandTop = double(margin + 40 + 20 * k);
            EXPECT_GE(rowTop[row], bandTop - 0.5) << row;
            EXPECT_LT(rowTop[row], bandTop + 10) << row;
        }
    }
}

// A text of 150 lines split over three pages reads back from the PDF as the source lines, in
// order, none lost or doubled.
TEST(EnginePdf, SplitTextJoinsBackToItsSource)
{
    TEngineReport r;
    QStringList source;
    for (int i = 1; i <= 150; ++i)
        source.append(QStringLiteral("line%1").arg(i));
    r.LongText(source);
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    QTemporaryDir dir;
    const auto pages = PrintAndRead(r.Report, dir.filePath(QStringLiteral("split.pdf")));
    ASSERT_EQ(pages.size(), 3u);
    QStringList read;
    for (const auto &words : pages) {
        double lastTop = -1;
        for (const TPdfWord &w : words) {
            if (!w.Text.startsWith(QStringLiteral("line")))
                continue;
            // Top to bottom within the page, below the header and above the footer.
            EXPECT_GT(w.Box.top(), lastTop) << w.Text.toStdString();
            EXPECT_GE(w.Box.top(), double(10 * qvx1mm + 40) - 0.5);
            EXPECT_LE(w.Box.bottom(), double(10 * qvx1mm + (297 - 20) * qvx1mm - 30) + 0.5);
            lastTop = w.Box.top();
            read.append(w.Text);
        }
    }
    EXPECT_EQ(read, source);
}

} // namespace
