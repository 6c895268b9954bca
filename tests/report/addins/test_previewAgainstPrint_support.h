#pragma once
// What the preview-against-print tests share: a report that runs and prints without asking, its
// pages printed through the printing path and the export filter into PDF files, those files
// rasterised as the preview would show them, and a fixture that runs the report once for all
// the checks of a suite.
#include "QtPrinterBackend.h"
#include "qvxClass_bands.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPDFExport.h"
#include "qvxPreviewPages.h"
#include "qvxPrinter.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace qvxtest {

// No dialog, no progress window, no message loop: the report runs and prints as a test needs.
inline void QuietReport(TqvxReport &Report)
{
    Report.EngineOptions()->SetNewSilentMode(simSilent);
    Report.EngineOptions()->SetDestroyForms(false);
    Report.PrintOptions()->SetShowDialog(false);
    Report.MessagePump = [] {};
    Report.SetShowProgress(false);
}

// A small page of the report's own for one case (256 x 120 mm unless given, margins of 2 mm),
// named after Index, and the title band of BandHeight pixels on it that holds the case's objects.
inline TqvxReportTitle *AddCasePage(TqvxReport &Report, int Index, Extended BandHeight, Extended PaperWidth = 256,
                                    Extended PaperHeight = 120)
{
    auto *page = NewComponent<TqvxReportPage>(&Report);
    page->SetName(QStringLiteral("Face%1").arg(Index));
    page->SetSizeAndDimensions(256, PaperWidth, PaperHeight);
    page->SetLeftMargin(2);
    page->SetRightMargin(2);
    page->SetTopMargin(2);
    page->SetBottomMargin(2);
    auto *band = NewComponent<TqvxReportTitle>(page);
    band->SetName(QStringLiteral("Title%1").arg(Index));
    band->SetBounds(0, 0, 380, BandHeight);
    return band;
}

// Prints the prepared pages to a PDF printer into Files["print"] and exports them with the PDF
// filter into Files["export"], both in Folder. Returns what failed, or nothing.
inline QString PrintAndExport(TqvxReport &Report, TqvxPreviewPages &Pages, const QString &Folder,
                              std::map<QString, QString> &Files)
{
    Files[QStringLiteral("print")] = Folder + QStringLiteral("/printed.pdf");
    ResetGlobalPrinters(std::make_unique<TPdfPrinterBackend>());
    Report.PrintOptions()->SetPrnOutFileName(Files[QStringLiteral("print")]);
    const bool printed = Pages.Print();
    ResetGlobalPrinters(nullptr);
    if (!printed)
        return QStringLiteral("printing failed");
    Files[QStringLiteral("export")] = Folder + QStringLiteral("/exported.pdf");
    TqvxPDFExport filter;
    filter.ShowDialog = false;
    filter.FileName = Files[QStringLiteral("export")];
    if (!Pages.Export(&filter))
        return QStringLiteral("export failed");
    return QString();
}

// A PDF file's pages at Dpi: rendered four times finer and averaged down, so that each pixel has
// the share of ink the page gives it. Rendered at the resolution directly, the rasteriser would
// snap the edges of every thin line and dash to whole pixels and ink them up to twice over.
// Texts, when given, gets the text of each page.
inline std::vector<QImage> Rasterise(Poppler::Document &Document, double Dpi, std::vector<QString> *Texts = nullptr)
{
    constexpr int kFiner = 4;
    Document.setRenderHint(Poppler::Document::Antialiasing, true);
    Document.setRenderHint(Poppler::Document::TextAntialiasing, true);
    std::vector<QImage> pages;
    for (int i = 0; i < Document.numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = Document.page(i);
        QImage image;
        if (page) {
            const QImage fine = page->renderToImage(Dpi * kFiner, Dpi * kFiner).convertToFormat(QImage::Format_RGB32);
            image = fine.scaled(fine.width() / kFiner, fine.height() / kFiner, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        pages.push_back(image);
        if (Texts)
            Texts->push_back(page ? page->text(QRectF()) : QString());
    }
    return pages;
}

// One run of the report serves every check of a suite: building, printing and exporting it are
// what cost. TRun has an Error text, empty when the run went well.
template <typename TRun, std::unique_ptr<TRun> (*Make)()>
class TSharedRunTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FRun = Make(); }
    static void TearDownTestSuite() { FRun.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(FRun);
        ASSERT_TRUE(FRun->Error.isEmpty()) << FRun->Error.toStdString();
    }
    static inline std::unique_ptr<TRun> FRun;
};

} // namespace qvxtest
