/*
 * Writes a report's pages to a PDF by painting each passed object onto a QPrinter in PDF mode.
 * ShowModal settles FileName, Start sets up the printer, StartPage opens a page, ExportObject
 * draws on it, FinishPage closes it and Finish ends the painter. FPrinter, FPainter and FPage
 * carry the state between these calls, so objects that come outside a started page are skipped.
 */
#include "qvxPDFExport.h"

#include "Exceptions.h"
#include "TypInfo_Builder.h"
#include "UIService.h"
#include "qvxClassCast.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxPreviewPages.h"
#include "qvxUtils.h"

#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>

namespace {

QString Res(const char *Key)
{
    return qvxResourceText(QString::fromLatin1(Key));
}

// The page's paper as a layout without margins: the page draws its own.
QPageLayout PaperOf(const TqvxReportPage &Page)
{
    const qreal width = qreal(Page.PaperWidth());
    const qreal height = qreal(Page.PaperHeight());
    // The size is given in portrait form and the orientation turns it: a page of 297 x 210 mm
    // becomes 210 x 297 with Landscape.
    const QPageSize size(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Millimeter);
    return QPageLayout(size, width > height ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

TqvxPDFExport::TqvxPDFExport(TComponent *AOwner) : TqvxCustomExportFilter(AOwner)
{
    DefaultExt = QStringLiteral("pdf");
}

TqvxPDFExport::~TqvxPDFExport()
{
    // An export broken off before Finish leaves the painter active; it is ended while its printer
    // still exists.
    if (FPainter.isActive())
        FPainter.end();
}

const TClassInfo &TqvxPDFExport::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxPDFExport, TqvxCustomExportFilter>(QStringLiteral("TqvxPDFExport")).Take());
    return Info;
}

QString TqvxPDFExport::GetDescription() const
{
    return Res("PDFexport");
}

int TqvxPDFExport::ShowModal()
{
    TFileDialogRequest request;
    request.Save = true;
    request.Title = Res("8700");
    request.Filter = Res("8707") + QStringLiteral("|*.pdf");
    request.DefaultExt = DefaultExt;
    request.InitialDir = DefaultPath;
    request.OverwritePrompt = OverwritePrompt;
    const QString source = Report ? Report->FileName() : QString();
    // Without a chosen name the report's own is proposed: "sales.v2.xyz" gives "sales.v2.pdf".
    request.FileName = FileName.isEmpty() && !source.isEmpty() ? QFileInfo(source).completeBaseName() + QStringLiteral(".pdf")
                                                              : FileName;
    if (!UIService().ExecuteFileDialog(request) || request.FileName.isEmpty())
        return mrCancel;
    FileName = request.FileName;
    // Only a name without a suffix is completed; "out.txt" stays as chosen.
    if (QFileInfo(FileName).suffix().isEmpty())
        FileName += QStringLiteral(".pdf");
    return mrOk;
}

bool TqvxPDFExport::Start()
{
    // Without a file name nothing is set up, and StartPage then finds no printer and does nothing.
    if (FileName.isEmpty())
        return false;
    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setResolution(Resolution);
    FPrinter->setFullPage(true);
    FPrinter->setCreator(QStringLiteral("Quorvi"));
    FPrinter->setDocName(ExportTitle.isEmpty() && Report ? Report->ReportOptions()->Name() : ExportTitle);
    FPrinter->setOutputFileName(FileName);
    return true;
}

void TqvxPDFExport::StartPage(TqvxReportPage *Page, int Index)
{
    Q_UNUSED(Index);
    // Cleared first, so that a failure below leaves no page for ExportObject to draw on.
    FPage = nullptr;
    if (!FPrinter || !Page)
        return;
    // The layout must be set before begin or newPage, since it applies to the page they open.
    FPrinter->setPageLayout(PaperOf(*Page));
    if (!FPainter.isActive()) {
        // The file and its first page start with the painter, on the layout just set.
        if (!FPainter.begin(FPrinter.get()))
            throw EWriteError(QStringLiteral("Cannot write the file \"%1\"").arg(FileName));
    } else if (!FPrinter->newPage()) {
        throw EWriteError(QStringLiteral("Cannot write the file \"%1\"").arg(FileName));
    }
    FPage = Page;
}

void TqvxPDFExport::ExportObject(TqvxComponent *Obj)
{
    auto *view = ClassCast<TqvxView>(Obj);
    if (!view || !FPage || !FPainter.isActive())
        return;
    // The page's background (its colour, frame and back picture) shows where the preview shows
    // it; whether it is printed is the printer's business, not the file's.
    if (!view->Parent() && view->Name() == QLatin1String("_pagebackground") && !FPage->BackPictureVisible())
        return;
    // The export has moved the page by its margins: the objects' page positions are the paper's.
    const Extended scale = Extended(FPrinter->resolution()) / 96;
    TqvxPreviewPages::DrawObject(*view, &FPainter, true, scale, scale, 0, 0);
}

void TqvxPDFExport::FinishPage(TqvxReportPage *Page, int Index)
{
    Q_UNUSED(Page);
    Q_UNUSED(Index);
    FPage = nullptr;
}

void TqvxPDFExport::Finish()
{
    // The painter draws on the printer, so it ends before the printer is freed.
    if (FPainter.isActive())
        FPainter.end();
    FPrinter.reset();
}
