// Printing the prepared pages: the print dialog, page ranges, copies and collation, odd or even
// pages, reverse order, duplex, and the four print modes (a page a sheet, a large page split
// over sheets, small pages joined on a sheet, a page scaled to a sheet).
#include "qvxPreviewPages.h"

#include "Exceptions.h"
#include "PlatformTypes.h"
#include "UIService.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPrintDialog.h"
#include "qvxPrinter.h"
#include "qvxUtils.h"

#include <QDialog>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr Extended MMPerInch = 25.4;
constexpr Extended PixelsPerMM = 3.77953;
// A remainder shorter than this does not start another piece.
constexpr Extended PieceRemainderMM = 11;

// How many lengths B it takes to cover A, a short remainder not counted. Never below 1, so a
// sheet or page smaller than its counterpart still moves the job on.
int PieceCount(Extended A, Extended B)
{
    const Extended q = A / B;
    int count;
    if (A - Trunc(q) * B < PieceRemainderMM)
        count = int(Round(q));
    else
        count = int(Trunc(q)) + 1;
    return std::max(count, 1);
}

struct TPieces
{
    int Across = 1;
    int Down = 1;
    bool Rotated = false;
};

// Counts across and down, then again with the sheet turned; the turned sheet wins only when it
// needs strictly fewer pieces.
TPieces CountPieces(Extended AcrossA, Extended AcrossB, Extended DownA, Extended DownB, bool PageInSheet)
{
    // PageInSheet: the page is the length that is covered (split); otherwise the sheet is (join).
    auto count = [PageInSheet](Extended Page, Extended Sheet) {
        return PageInSheet ? PieceCount(Page, Sheet) : PieceCount(Sheet, Page);
    };
    TPieces straight{count(AcrossA, AcrossB), count(DownA, DownB), false};
    TPieces turned{count(AcrossA, DownB), count(DownA, AcrossB), true};
    if (turned.Across * turned.Down < straight.Across * straight.Down)
        return turned;
    return straight;
}

[[noreturn]] void RaiseSizeError(const QString &What)
{
    throw EPrinter(QStringLiteral("Cannot print: %1 has no usable size").arg(What));
}

void SelectPrinter(TqvxReport &Report)
{
    TqvxPrinters &printers = GlobalPrinters();
    const int index = printers.IndexOf(Report.PrintOptions()->Printer());
    if (index != -1)
        printers.SetPrinterIndex(index);
}

} // namespace

// The state of one print job over the prepared pages.
class TqvxPrintJob
{
public:
    TqvxPrintJob(TqvxPreviewPages &APages, TqvxReport &AReport, TqvxCustomPrinter &APrinter, TqvxDuplexMode ADuplex)
        : Pages(APages), Report(AReport), Options(*AReport.PrintOptions()), Printer(APrinter), DuplexMode(ADuplex)
    {
    }

    void SetSheet(Extended Width, Extended Height, Extended Splicing)
    {
        SheetWidth = Width;
        SheetHeight = Height;
        SplicingWidth = Splicing;
    }

    void BuildPageList()
    {
        QStringList list;
        ParsePageNumbers(Options.PageNumbers(), list, Pages.Count());
        PageList.clear();
        for (const QString &number : list)
            PageList.push_back(number.toInt());
        N = PageList.empty() ? Pages.Count() : int(PageList.size());
    }

    // Refuses sizes that would divide by nothing or by a negative length before anything
    // reaches the printer.
    void CheckSizes()
    {
        const TqvxPrintMode mode = Options.PrintMode();
        if (mode == pmDefault)
            return;
        if (SheetWidth <= 0 || SheetHeight <= 0)
            RaiseSizeError(QStringLiteral("the sheet"));
        for (int i = 0; i < N; ++i) {
            const int p = MapIndex(i);
            if (p < 0)
                continue;
            const QPoint size = Pages.GetPageSize(p);
            if (size.x() <= 0 || size.y() <= 0)
                RaiseSizeError(QStringLiteral("page %1").arg(p + 1));
            if (mode == pmSplit)
                SplitPieces(size.x() / PixelsPerMM, size.y() / PixelsPerMM);
        }
    }

    void Run()
    {
        Report.SetTerminated(false);
        Report.InternalOnProgressStart(ptPrinting);
        Printer.SetTitle(Report.ReportOptions()->Name().isEmpty() ? Report.FileName() : Report.ReportOptions()->Name());
        Copies = std::max(Options.Copies(), 1);
        // Uncollated copies are the driver's; where the job cannot repeat them (a file), each
        // sheet is drawn Copies times in a row, as a driver would put them out.
        SheetRepeats = !Options.Collate() && Options.PrintMode() != pmJoin && !Printer.RepeatsCopies() ? Copies : 1;
        LastDuplex = dmNone;
        Side = false;
        if (Options.PrintMode() == pmJoin) {
            // The join routine places every page Copies times itself; collating again would
            // multiply the copies.
            JoinRoutine();
        } else if (Options.Collate()) {
            for (int copy = 1; copy <= Copies && !Report.Terminated(); ++copy) {
                CurrentCopy = copy;
                ModeLoop();
                if (Side && !Report.Terminated()) {
                    // An odd number of two-sided pages: the next copy starts on a new sheet.
                    Side = false;
                    Printer.BeginPage();
                    Printer.EndPage();
                }
            }
        } else {
            CurrentCopy = 1;
            ModeLoop();
        }
        if (Started)
            Printer.EndDoc();
        Report.InternalOnProgressStop(ptPrinting);
    }

    // A job that fails part way is not left open on the device.
    void AbortStarted()
    {
        if (Started)
            Printer.Abort();
        Started = false;
    }

private:
    // The page of loop index I, or -1 when it prints nothing.
    int MapIndex(int I) const
    {
        const int count = Pages.Count();
        const int p = PageList.empty() ? I : PageList[size_t(I)] - 1;
        return p >= 0 && p < count ? p : -1;
    }

    void ModeLoop()
    {
        const bool reverse = Options.Reverse();
        for (int k = 0; k < N; ++k) {
            const int p = MapIndex(reverse ? N - 1 - k : k);
            if (p < 0)
                continue;
            int copies = 1;
            TqvxReportPage *page = TakePage(p, copies);
            if (Stop)
                break;
            if (!page)
                continue;
            if (Options.PrintMode() == pmSplit)
                SplitRoutine(p, page, copies);
            else
                PageRoutine(p, page, copies);
        }
    }

    // Steps shared by the page and split routines (odd or even, termination, copies, the page
    // event): the page object, or nullptr to skip it. Sets Stop when the job was aborted.
    TqvxReportPage *TakePage(int P, int &PrinterCopies)
    {
        const TqvxPrintPages which = Options.PrintPages();
        if ((which == ppOdd && (P + 1) % 2 == 0) || (which == ppEven && (P + 1) % 2 == 1))
            return nullptr;
        if (Report.Terminated()) {
            Printer.Abort();
            Started = false;
            Stop = true;
            return nullptr;
        }
        TqvxReportPage *page = Pages.GetPage(P);
        if (!page)
            return nullptr;
        int copyNo;
        if (Options.Collate()) {
            PrinterCopies = 1;
            copyNo = CurrentCopy;
        } else {
            PrinterCopies = SheetRepeats > 1 ? 1 : Copies;
            copyNo = 1;
        }
        Pages.CopyNo = copyNo;
        if (Report.OnPrintPage)
            Report.OnPrintPage(page, copyNo);
        return page;
    }

    TqvxDuplexMode PageDuplex(const TqvxReportPage &Page) const
    {
        return DuplexMode != dmNone ? DuplexMode : Page.Duplex();
    }

    void FinishPage(int P)
    {
        Report.InternalOnProgress(ptPrinting, P + 1);
        Started = true;
        ++Printed;
        Pages.ClearPageCache();
    }

    void PageRoutine(int P, TqvxReportPage *page, int copies)
    {
        int bin;
        if (std::find(UsedBins.begin(), UsedBins.end(), page->Bin()) == UsedBins.end()) {
            bin = page->Bin();
            UsedBins.push_back(bin);
        } else {
            bin = page->BinOtherPages();
        }
        const TqvxDuplexMode duplex = PageDuplex(*page);
        if (duplex != LastDuplex)
            Side = false;
        if (duplex == dmVertical || duplex == dmHorizontal)
            Side = !Side;

        const bool scale = Options.PrintMode() == pmScale;
        const int width = int(Round(page->PaperWidth()));
        const int height = int(Round(page->PaperHeight()));
        bool changed = !HaveLast || bin != LastBin || page->Orientation() != LastOrientation || duplex != LastDuplex;
        if (!scale)
            changed = changed || page->PaperSize() != LastPaper || width != LastWidth || height != LastHeight;
        if (changed) {
            if (scale) {
                Printer.SetPrintParams(Options.PrintOnSheet(), SheetWidth, SheetHeight, page->Orientation(), bin,
                                       duplex, copies);
                SheetWidth = Printer.PaperWidth();
                SheetHeight = Printer.PaperHeight();
            } else {
                Printer.SetPrintParams(page->PaperSize(), page->PaperWidth(), page->PaperHeight(), page->Orientation(),
                                       bin, duplex, copies);
            }
        }
        if (!Started) {
            Printer.BeginDoc();
            Started = true;
        }
        Printer.BeginPage();

        Extended sx = 1;
        Extended sy = 1;
        if (scale) {
            sx = SheetWidth / page->PaperWidth();
            sy = SheetHeight / page->PaperHeight();
            Pages.PrintScale = std::min(sx, sy);
        }
        const QPoint dpi = Printer.DPI();
        for (int repeat = 0; repeat < SheetRepeats; ++repeat) {
            if (repeat > 0)
                Printer.BeginPage();
            Pages.DrawPage(P, Printer.Canvas().Painter(), sx * dpi.x() / 96, sy * dpi.y() / 96,
                           -Printer.LeftMargin() * dpi.x() / MMPerInch, -Printer.TopMargin() * dpi.y() / MMPerInch);
            Printer.EndPage();
        }

        HaveLast = true;
        LastPaper = page->PaperSize();
        LastWidth = width;
        LastHeight = height;
        LastBin = bin;
        LastOrientation = page->Orientation();
        LastDuplex = duplex;
        FinishPage(P);
    }

    // The pieces of a page of that size: a first estimate, then again on the sheet less
    // splicing and margins where pieces meet.
    TPieces SplitPieces(Extended PageWidth, Extended PageHeight) const
    {
        const TPieces first = CountPieces(PageWidth, SheetWidth, PageHeight, SheetHeight, true);
        Extended a = 0;
        Extended b = 0;
        if (first.Across > 1)
            a = SplicingWidth + Printer.TopMargin() + Printer.BottomMargin();
        if (first.Down > 1)
            b = SplicingWidth + Printer.LeftMargin() + Printer.RightMargin();
        if (first.Rotated)
            std::swap(a, b);
        if (SheetWidth - a <= 0 || SheetHeight - b <= 0)
            RaiseSizeError(QStringLiteral("the sheet less margins and splicing"));
        return CountPieces(PageWidth, SheetWidth - a, PageHeight, SheetHeight - b, true);
    }

    void SplitRoutine(int P, TqvxReportPage *page, int copies)
    {
        const int bin = P == 0 ? page->Bin() : page->BinOtherPages();
        const TqvxDuplexMode duplex = PageDuplex(*page);
        const Extended pageWidth = page->PaperWidth();
        const Extended pageHeight = page->PaperHeight();
        if (pageWidth <= 0 || pageHeight <= 0)
            RaiseSizeError(QStringLiteral("page %1").arg(P + 1));

        const TPieces pieces = SplitPieces(pageWidth, pageHeight);
        const TPrinterOrientation orientation = pieces.Rotated ? poLandscape : poPortrait;

        if (!HaveLast || orientation != LastOrientation)
            Printer.SetPrintParams(Options.PrintOnSheet(), SheetWidth, SheetHeight, orientation, bin, duplex, copies);
        if (!Started) {
            Printer.BeginDoc();
            Started = true;
        }

        const QPoint dpi = Printer.DPI();
        Extended W = SheetWidth * dpi.x() / MMPerInch;
        Extended H = SheetHeight * dpi.y() / MMPerInch;
        if (pieces.Rotated)
            std::swap(W, H);
        const Extended L = Printer.LeftMargin() * dpi.x() / MMPerInch;
        const Extended R = Printer.RightMargin() * dpi.x() / MMPerInch;
        const Extended T = Printer.TopMargin() * dpi.y() / MMPerInch;
        const Extended B = Printer.BottomMargin() * dpi.y() / MMPerInch;
        const Extended Sx = SplicingWidth * dpi.x() / MMPerInch;
        const Extended Sy = SplicingWidth * dpi.y() / MMPerInch;
        // The device's origin is the corner of the sheet's printable area, not of the paper:
        // the pieces and their clips are measured from there.
        const Extended printableWidth = W - L - R;
        const Extended printableHeight = H - T - B;
        const Extended pageRight = pageWidth * PixelsPerMM * dpi.x() / 96;
        const Extended pageBottom = pageHeight * PixelsPerMM * dpi.y() / 96;

        // The first piece lies on its sheet as a page printed whole does, its corner on the
        // paper's; each piece after it leaves a splicing strip blank at its leading edge and goes
        // on where the one before it ended, so every part of the page is on one sheet only.
        for (int r = 0; r < pieces.Down; ++r)
            for (int c = 0; c < pieces.Across; ++c) {
                const Extended offsetX = -(L + c * (printableWidth - Sx));
                const Extended offsetY = -(T + r * (printableHeight - Sy));
                const QPoint topLeft(int(Round(c > 0 ? Sx : 0)), int(Round(r > 0 ? Sy : 0)));
                const QPoint bottomRight(int(Round(std::min(printableWidth, pageRight + offsetX))) - 1,
                                         int(Round(std::min(printableHeight, pageBottom + offsetY))) - 1);
                for (int repeat = 0; repeat < SheetRepeats; ++repeat) {
                    Printer.BeginPage();
                    DrawPiece(P, QRect(topLeft, bottomRight), offsetX, offsetY);
                    Printer.EndPage();
                }
            }

        HaveLast = true;
        LastOrientation = orientation;
        FinishPage(P);
    }

    // One piece of a split page, clipped to its part of the sheet; the clip goes with the piece
    // whatever the drawing does.
    void DrawPiece(int P, const QRect &Clip, Extended OffsetX, Extended OffsetY)
    {
        QPainter *canvas = Printer.Canvas().Painter();
        const QPoint dpi = Printer.DPI();
        if (!canvas) {
            Pages.DrawPage(P, canvas, Extended(dpi.x()) / 96, Extended(dpi.y()) / 96, OffsetX, OffsetY);
            return;
        }
        canvas->save();
        try {
            canvas->setClipRect(Clip);
            Pages.DrawPage(P, canvas, Extended(dpi.x()) / 96, Extended(dpi.y()) / 96, OffsetX, OffsetY);
        } catch (...) {
            canvas->restore();
            throw;
        }
        canvas->restore();
    }

    void JoinRoutine()
    {
        // The pages of the job in order, each Copies times; a copy that does not fit on a sheet
        // goes on to the next.
        struct TPlacement
        {
            int Page;
            int CopyNo;
        };
        std::vector<TPlacement> placements;
        for (int i = 0; i < N; ++i) {
            const int p = MapIndex(i);
            if (p < 0)
                continue;
            for (int copy = 1; copy <= Copies; ++copy)
                placements.push_back({p, copy});
        }
        if (placements.empty())
            return;

        TqvxReportPage *firstPage = Pages.GetPage(placements.front().Page);
        if (!firstPage)
            return;
        const Extended pageWidth = firstPage->PaperWidth();
        const Extended pageHeight = firstPage->PaperHeight();
        if (pageWidth <= 0 || pageHeight <= 0)
            RaiseSizeError(QStringLiteral("page %1").arg(placements.front().Page + 1));
        const int firstBin = firstPage->Bin();
        const TqvxDuplexMode duplex = PageDuplex(*firstPage);
        const TPieces layout = CountPieces(pageWidth, SheetWidth, pageHeight, SheetHeight, false);

        Printer.SetPrintParams(Options.PrintOnSheet(), SheetWidth, SheetHeight,
                               layout.Rotated ? poLandscape : poPortrait, firstBin, duplex, 1);
        Printer.BeginDoc();
        Started = true;

        const QPoint dpi = Printer.DPI();
        const Extended left = -Printer.LeftMargin() * dpi.x() / MMPerInch;
        const Extended top = -Printer.TopMargin() * dpi.y() / MMPerInch;
        const Extended stepX = pageWidth * dpi.x() / MMPerInch;
        const Extended stepY = pageHeight * dpi.y() / MMPerInch;
        const size_t perSheet = size_t(layout.Across) * size_t(layout.Down);

        for (size_t next = 0; next < placements.size();) {
            Printer.BeginPage();
            const size_t end = std::min(placements.size(), next + perSheet);
            for (size_t k = next; k < end; ++k) {
                const size_t slot = k - next;
                const Extended offsetX = left + Extended(slot % size_t(layout.Across)) * stepX;
                const Extended offsetY = top + Extended(slot / size_t(layout.Across)) * stepY;
                Pages.CopyNo = placements[k].CopyNo;
                Pages.DrawPage(placements[k].Page, Printer.Canvas().Painter(), Extended(dpi.x()) / 96,
                               Extended(dpi.y()) / 96, offsetX, offsetY);
            }
            Printer.EndPage();
            next = end;
            Report.InternalOnProgress(ptPrinting, int(next));
            if (Report.Terminated()) {
                Printer.Abort();
                Started = false;
                return;
            }
            ++Printed;
            Pages.ClearPageCache();
        }
    }

    TqvxPreviewPages &Pages;
    TqvxReport &Report;
    TqvxPrintOptions &Options;
    TqvxCustomPrinter &Printer;
    TqvxDuplexMode DuplexMode;

    std::vector<int> PageList;
    int N = 0;
    std::vector<int> UsedBins;
    bool Started = false;
    bool Stop = false;
    int Printed = 0;
    int Copies = 1;
    // How often each sheet is drawn: Copies where the job cannot repeat uncollated copies itself.
    int SheetRepeats = 1;
    int CurrentCopy = 1;
    bool HaveLast = false;
    int LastPaper = 0;
    int LastWidth = 0;
    int LastHeight = 0;
    int LastBin = 0;
    TPrinterOrientation LastOrientation = poPortrait;
    TqvxDuplexMode LastDuplex = dmNone;
    bool Side = false;
    Extended SheetWidth = 0;
    Extended SheetHeight = 0;
    Extended SplicingWidth = 0;
};

bool TqvxPreviewPages::Print()
{
    TqvxReport *report = Report();
    if (!report)
        return false;
    TqvxPrinters &printers = GlobalPrinters();
    if (!printers.HasPhysicalPrinters()) {
        UIService().MessageDlg(qvxResourceText(QStringLiteral("clNoPrinters")), mtError, mbOKOnly);
        return false;
    }
    PrintScale = 1;

    // Choices of the dialog hold for this job only.
    TqvxPrintOptions *options = report->PrintOptions();
    TqvxPrintOptions kept;
    kept.Assign(options);
    const TqvxDuplexMode keptDuplex = options->Duplex();
    TqvxDuplexMode duplex = options->Duplex();
    SelectPrinter(*report);

    if (options->ShowDialog()) {
        TqvxPrintDialog dialog;
        dialog.AReport = report;
        dialog.ADuplexMode = duplex;
        dialog.FormShow();
        if (UIService().ExecuteForm(dialog) != QDialog::Accepted) {
            CopyNo = 0;
            options->Assign(&kept);
            options->SetDuplex(keptDuplex);
            return false;
        }
        duplex = dialog.ADuplexMode;
        options->SetDuplex(duplex);
    }

    struct TFinally
    {
        TqvxPreviewPages &Pages;
        TqvxReport &Report;
        TqvxPrintOptions &Options;
        const TqvxPrintOptions &Kept;
        TqvxDuplexMode KeptDuplex;
        TqvxCustomPrinter *OutputSetHere = nullptr;
        ~TFinally()
        {
            if (OutputSetHere)
                OutputSetHere->SetFileName(QString());
            if (Report.OnAfterPrintReport)
                Report.OnAfterPrintReport(&Report);
            Pages.CopyNo = 0;
            Options.Assign(&Kept);
            Options.SetDuplex(KeptDuplex);
        }
    } restore{*this, *report, *options, kept, keptDuplex};

    TqvxCustomPrinter *printer = printers.Printer();
    Q_ASSERT(printer); // a list with physical printers always has a current one
    // The output file chosen in the dialog wins over the one of the options.
    if (printer->FileName().isEmpty() && !options->PrnOutFileName().isEmpty()) {
        printer->SetFileName(options->PrnOutFileName());
        restore.OutputSetHere = printer;
    }
    TqvxPrintJob job(*this, *report, *printer, duplex);
    if (options->PrintMode() != pmDefault) {
        if (options->PrintOnSheet() == DMPAPER_USER)
            printer->SetViewParams(DMPAPER_USER, printer->PaperWidth(), printer->PaperHeight(), poPortrait);
        else
            printer->SetViewParams(options->PrintOnSheet(), 0, 0, poPortrait);
        job.SetSheet(printer->PaperWidth(), printer->PaperHeight(), options->SplicingLine());
    }

    if (report->OnPrintReport)
        report->OnPrintReport(report);
    report->DoNotifyEvent(report, report->OnReportPrint, !report->EngineOptions()->DestroyForms());
    if (TqvxCustomPreview *preview = report->Preview()) {
        preview->Lock();
        preview->repaint();
    }

    if (!printer->Initialized()) {
        UIService().MessageDlg(qvxResourceText(QStringLiteral("Printer selected is not valid")), mtError, mbOKOnly);
        return true;
    }
    job.BuildPageList();
    job.CheckSizes();
    ClearPageCache();
    try {
        job.Run();
    } catch (...) {
        job.AbortStarted();
        throw;
    }
    return true;
}
