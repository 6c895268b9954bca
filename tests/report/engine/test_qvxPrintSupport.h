#pragma once
// Prepared reports built by hand through the store, on a store whose DrawPage draws each object
// of the built page at the given scale and offset and logs the call, so printing can be checked
// against the page indexes, scales and offsets it asked for.
#include "qvxPreviewPages.h"

#include "FakePrinterBackend.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPrinter.h"

#include <QPainter>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qvxtest {

class TDrawnPreviewPages : public TqvxPreviewPages
{
public:
    using TqvxPreviewPages::TqvxPreviewPages;

    struct TDraw
    {
        int Index;
        Extended ScaleX, ScaleY, OffsetX, OffsetY;
        int CopyNo;
        Extended PrintScale;
    };
    std::vector<TDraw> Draws;
    // Runs before each drawing (a test may raise from it).
    std::function<void(int Index)> BeforeDraw;

    void DrawPage(int Index, QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX,
                  Extended OffsetY) override
    {
        Draws.push_back({Index, ScaleX, ScaleY, OffsetX, OffsetY, CopyNo, PrintScale});
        if (BeforeDraw)
            BeforeDraw(Index);
        TqvxReportPage *page = GetPage(Index);
        if (!page || !Canvas)
            return;
        const bool printing = IsPrinterCanvas(*Canvas);
        for (TqvxComponent *band : page->Objects())
            for (TqvxComponent *child : band->Objects()) {
                auto *view = dynamic_cast<TqvxView *>(child);
                if (!view || (printing && !view->Printable()))
                    continue;
                if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(view)) {
                    memo->FTotalPages = Count();
                    memo->FCopyNo = CopyNo;
                    memo->FPrintScale = PrintScale;
                }
                view->Draw(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
            }
    }

    QList<int> DrawnIndexes() const
    {
        QList<int> result;
        for (const TDraw &d : Draws)
            result << d.Index;
        return result;
    }
};

// A report on the drawing store with one template page (paper, orientation) holding a page
// header, a data band with a text per row and a page footer.
class TPrintReport
{
public:
    TPrintReport()
    {
        TqvxPreviewPagesFactory previous = PreviewPagesClass();
        PreviewPagesClass() = [](TqvxReport *AReport) -> std::unique_ptr<TqvxCustomPreviewPages> {
            return std::make_unique<TDrawnPreviewPages>(AReport);
        };
        Report = std::make_unique<TqvxReport>(nullptr);
        PreviewPagesClass() = previous;
        Store = dynamic_cast<TDrawnPreviewPages *>(Report->PreviewPages());
        Report->PrintOptions()->SetShowDialog(false);
        Report->MessagePump = [] {};
        Report->SetShowProgress(false);

        Page = NewComponent<TqvxReportPage>(Report.get());
        Page->SetName(QStringLiteral("Page1"));
        Header = NewComponent<TqvxPageHeader>(Page);
        Header->SetName(QStringLiteral("PageHeader1"));
        Header->SetHeight(40);
        HeaderMemo = NewComponent<TqvxMemoView>(Header);
        HeaderMemo->SetName(QStringLiteral("HeaderMemo"));
        HeaderMemo->SetBounds(0, 0, 400, 20);
        Data = NewComponent<TqvxDataBand>(Page);
        Data->SetName(QStringLiteral("MasterData1"));
        Data->SetHeight(20);
        RowMemo = NewComponent<TqvxMemoView>(Data);
        RowMemo->SetName(QStringLiteral("RowMemo"));
        RowMemo->SetBounds(0, 0, 300, 20);
        Footer = NewComponent<TqvxPageFooter>(Page);
        Footer->SetName(QStringLiteral("PageFooter1"));
        Footer->SetHeight(20);
        FooterMemo = NewComponent<TqvxMemoView>(Footer);
        FooterMemo->SetName(QStringLiteral("FooterMemo"));
        FooterMemo->SetBounds(0, 0, 300, 20);
    }

    // Pages of Rows rows each, as the engine would write them; page n's header reads
    // "Header n" and its footer "Page n of [TOTALPAGES#]", rows "Row n.r".
    // Finish off leaves the run open, as the engine has it until its end.
    void Build(int Pages, int Rows = 2, bool Finish = true)
    {
        Store->Clear();
        Store->Initialize();
        Store->AddSourcePage(Page);
        Store->BeginPass();
        for (int n = 1; n <= Pages; ++n) {
            Store->AddPage(Page);
            Header->SetTop(0);
            HeaderMemo->SetText(QStringLiteral("Header %1").arg(n));
            Store->AddObject(Header);
            Extended y = Header->Height();
            for (int r = 1; r <= Rows; ++r) {
                Data->SetTop(y);
                RowMemo->SetText(QStringLiteral("Row %1.%2").arg(n).arg(r));
                Store->AddObject(Data);
                y += Data->Height();
            }
            Footer->SetTop(y + 20);
            FooterMemo->SetText(QStringLiteral("Page %1 of [TOTALPAGES#]").arg(n));
            Store->AddObject(Footer);
        }
        if (Finish)
            Store->Finish();
    }

    std::unique_ptr<TqvxReport> Report;
    TDrawnPreviewPages *Store;
    TqvxReportPage *Page;
    TqvxPageHeader *Header;
    TqvxMemoView *HeaderMemo;
    TqvxDataBand *Data;
    TqvxMemoView *RowMemo;
    TqvxPageFooter *Footer;
    TqvxMemoView *FooterMemo;
};

// The process-wide printer list on a fake backend with one printer, for the life of a test.
class TFakePrinters
{
public:
    // Configure sets up each printer before the list reads it.
    explicit TFakePrinters(int PrinterCount = 1, const std::function<void(TFakePrinter &, int)> &Configure = {})
    {
        auto backend = std::make_unique<TFakePrinterBackend>();
        for (int i = 0; i < PrinterCount; ++i) {
            Printers.push_back(backend->AddPrinter(QStringLiteral("Printer %1").arg(i + 1),
                                                   QStringLiteral("Port%1").arg(i + 1)));
            if (Configure)
                Configure(*Printers.back(), i);
        }
        if (PrinterCount > 0)
            backend->DefaultName = Printers[0]->Name;
        Backend = backend.get();
        ResetGlobalPrinters(std::move(backend));
        GlobalPrinters();
    }
    ~TFakePrinters() { ResetGlobalPrinters(nullptr); }
    TFakePrinters(const TFakePrinters &) = delete;
    TFakePrinters &operator=(const TFakePrinters &) = delete;

    TFakePrinter &First() { return *Printers[0]; }

    std::vector<std::shared_ptr<TFakePrinter>> Printers;
    TFakePrinterBackend *Backend;
};

} // namespace qvxtest
