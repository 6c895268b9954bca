// Export of the prepared pages: a filter receives the pages object by object, in a fixed order
// of calls, with progress, cancellation and error reporting.
#include "qvxPreviewPages.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "UIService.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxUtils.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Feeds the prepared pages to an export filter. Export settles the filter's settings, then builds
// a TqvxExportRun, whose Run brackets the whole job between Start and Finish and sends each chosen
// page through ExportPage. There the page's origin is shifted to its margins, and the background,
// the objects and their children go through ObjectRule, which decides what reaches the filter.
// Cancellation is an exception thrown in ObjectRule: it passes through the clean-up of the page
// and of the run before Export swallows it.
constexpr Extended PixelsPerMM = 3.77953;

} // namespace

// One run of an export filter over the pages.
class TqvxExportRun
{
public:
    TqvxExportRun(TqvxPreviewPages &APages, TqvxReport &AReport, TqvxCustomExportFilter &AFilter)
        : Pages(APages), Report(AReport), Filter(AFilter)
    {
        QStringList list;
        // Filter.PageNumbers must be final before the run is constructed. The list holds numbers
        // from 1, and an empty list means every page.
        ParsePageNumbers(Filter.PageNumbers, list, Pages.Count());
        for (const QString &number : list)
            PageList.push_back(number.toInt());
    }

    void Run()
    {
        if (Filter.OnBeginExport)
            Filter.OnBeginExport(&Filter);
        // A filter that does not start leaves nothing to undo: the preview is not yet locked, no
        // progress is shown and Finish is not called.
        if (!Filter.Start())
            return;
        TqvxCustomPreview *preview = Report.Preview();
        if (preview) {
            preview->Lock();
            preview->repaint();
        }
        if (Filter.ShowProgress)
            Report.InternalOnProgressStart(ptExporting);
        // The preview stays locked: its caller unlocks it.
        auto finish = [&] {
            if (preview)
                preview->repaint();
            if (Filter.ShowProgress)
                Report.InternalOnProgressStop(ptExporting);
            Filter.Finish();
        };
        try {
            // Count is read anew on each turn, as messages handled between pages may change the
            // store.
            for (int p = 0; p < Pages.Count(); ++p) {
                ExportPage(p);
                // InternalOnProgress lets messages run; without progress they run here.
                if (!Filter.ShowProgress && !Report.EnableThreadSafe() && Report.MessagePump)
                    Report.MessagePump();
            }
        } catch (...) {
            // Reached for errors and for a cancelled export alike, so the filter is finished in
            // both cases before Export sees the exception.
            finish();
            throw;
        }
        finish();
    }

private:
    void ExportPage(int P)
    {
        const int count = Pages.Count();
        // PageList counts from 1 and P from 0: with 1 and 3 listed, P 0 and 2 go on and P 1
        // returns.
        if (P >= count || (!PageList.empty() && std::find(PageList.begin(), PageList.end(), P + 1) == PageList.end()))
            return;
        TqvxReportPage *page = Pages.GetPage(P);
        if (!page)
            return;
        if (Filter.ShowProgress)
            Report.InternalOnProgress(ptExporting, P + 1);
        Filter.StartPage(page, P);
        // The page lives on in the preview's page cache: it must not keep the shifted origin,
        // whatever the filter does.
        auto restore = [&] {
            // Called before the origin is reset, so the filter still sees the page as it was
            // exported.
            Filter.FinishPage(page, P);
            page->SetLeft(0);
            page->SetTop(0);
        };
        try {
            const bool mirrored = page->MirrorMargins() && P % 2 == 1;
            // On a mirrored page with margins 10 left and 20 right, the origin is 20 * 3.77953 =
            // 75.59.
            page->SetLeft((mirrored ? page->RightMargin() : page->LeftMargin()) * PixelsPerMM);
            page->SetTop(page->TopMargin() * PixelsPerMM);
            // Sent first so that the filter receives it ahead of the objects that lie on it.
            ExportBackground(*page);
            for (TqvxComponent *top : page->Objects()) {
                // A band that does not pass is left out together with its children.
                if (!Passes(top, P, count))
                    continue;
                ObjectRule(top);
                for (TqvxComponent *child : top->Objects())
                    ObjectRule(child);
            }
        } catch (...) {
            restore();
            throw;
        }
        restore();
        // Without a preview the built pages are not needed again, so they do not pile up over a
        // long export. Must follow restore, which still writes to the page.
        if (!Report.Preview())
            Pages.ClearPageCache();
    }

    // Page headers and footers once a report when the filter asks for it.
    bool Passes(TqvxComponent *Top, int P, int Count) const
    {
        if (!Filter.SuppressPageHeadersFooters)
            return true;
        // P and Count refer to the whole report, not to the chosen pages: of 5 pages, the header
        // passes at index 0 and the footer at index 4.
        if (dynamic_cast<TqvxPageHeader *>(Top))
            return P == 0;
        if (dynamic_cast<TqvxPageFooter *>(Top))
            return P == Count - 1;
        return true;
    }

    void ExportBackground(TqvxReportPage &Page)
    {
        // Lives only until this method returns, so a filter must not keep the pointer it is given.
        std::unique_ptr<TqvxPictureView> background(NewComponent<TqvxPictureView>(nullptr));
        background->SetName(QStringLiteral("_pagebackground"));
        background->SetColor(Page.Color());
        background->SetFrame(Page.Frame());
        if (TPicture *picture = Page.BackPicture())
            background->SetPicture(picture);
        background->SetStretched(true);
        background->SetKeepAspectRatio(false);
        // Left and Top already hold the shifted origin, so the picture covers the area within the
        // margins: 793.70 wide with margins of 10 and 10 gives 718.11. The sum of the margins is
        // the same on a mirrored page.
        background->SetBounds(Page.Left(), Page.Top(),
                              Page.Width() - (Page.LeftMargin() + Page.RightMargin()) * PixelsPerMM,
                              Page.Height() - (Page.TopMargin() + Page.BottomMargin()) * PixelsPerMM);
        ObjectRule(background.get());
    }

    void ObjectRule(TqvxComponent *Obj)
    {
        // Looks at the direct parent only: the band itself does not pass, its children do.
        if (Filter.DataOnly && !dynamic_cast<TqvxDataBand *>(Obj->Parent()))
            return;
        auto *view = dynamic_cast<TqvxView *>(Obj);
        if (view && !view->Visibility().Contains(vsExport))
            return;
        if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(Obj)) {
            memo->FTotalPages = Pages.Count();
            memo->FCopyNo = 1;
            // An export is drawn on paper of the page's own size, whatever a scaled print left.
            memo->FPrintScale = 1;
            // Comes after the page count and copy number are set and before the width is measured,
            // so that the final text is measured.
            memo->ExtractMacros();
            if (memo->AutoWidth())
                MeasureWidth(*memo);
        }
        Filter.ExportObject(Obj);
        // Checked after each exported object, so a cancelled export stops within a page and not
        // just between pages.
        if (Report.Terminated())
            throw EExportTerminated();
    }

    // Drawing a text object with AutoWidth once computes its width.
    void MeasureWidth(TqvxCustomMemoView &Memo)
    {
        // Made at the first need and reused for the run. Its small size does not matter, since the
        // picture is discarded; 3780 dots a metre is 3.78 a millimetre, in step with PixelsPerMM.
        if (!Scratch) {
            Scratch = std::make_unique<QImage>(16, 16, QImage::Format_ARGB32_Premultiplied);
            Scratch->setDotsPerMeterX(3780);
            Scratch->setDotsPerMeterY(3780);
        }
        QPainter painter(Scratch.get());
        Memo.Draw(&painter, 1, 1, 0, 0);
    }

    TqvxPreviewPages &Pages;
    TqvxReport &Report;
    TqvxCustomExportFilter &Filter;
    std::vector<int> PageList;
    std::unique_ptr<QImage> Scratch;
};

bool TqvxPreviewPages::Export(TqvxCustomExportFilter *Filter)
{
    CopyNo = 0;
    TqvxReport *report = Report();
    if (!Filter || !report)
        return false;
    // Set before OnBeforeExport, so its handler can already use the report and the time.
    Filter->CreationTime = Now();
    Filter->Report = report;
    if (Filter->OnBeforeExport)
        Filter->OnBeforeExport(Filter);
    if (Filter->ShowDialog && Filter->ShowModal() != mrOk)
        return false;
    // Comes after the handler and the dialog, so their changes to CurPage count, and before the
    // run, which parses PageNumbers.
    if (Filter->CurPage)
        Filter->PageNumbers = report->Preview() ? QString::number(CurPreviewPage) : QStringLiteral("1");

    bool result = true;
    // A flag left by an earlier cancelled job would end this one after its first object.
    report->SetTerminated(false);
    TqvxExportRun run(*this, *report, *Filter);
    auto fail = [&](const QString &Message) {
        result = false;
        report->AddError(Message);
        report->ShowErrorBySilentMode(qvxResourceText(QStringLiteral("clErrors")) + QStringLiteral("\r\n") +
                                      report->Errors().join(QStringLiteral("\r\n")));
    };
    try {
        run.Run();
    } catch (const EExportTerminated &) {
        // The user cancelled: what was exported stands.
    } catch (const Exception &E) {
        fail(E.Message());
    } catch (const std::exception &E) {
        fail(QString::fromLocal8Bit(E.what()));
    }
    // Also true after a cancelled run and when the filter's Start declined; false here means that
    // an error was reported.
    return result;
}
