#pragma once
// Prepared pages for the preview tests, filled by hand as the engine fills them: a page of
// 100 x 80 mm with margins 10, 20, 5 and 5 mm, and one data band whose text object is placed,
// written and changed per call, so each page holds exactly the texts a test asks for.
#include "Components.h"
#include "qvxClass_bands.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPreviewPages.h"

#include <QString>

#include <functional>

namespace qvxtest {

constexpr TColor previewRed = 0x0000FF;
constexpr TColor previewBlue = 0xFF0000;
constexpr TColor previewYellow = 0x00FFFF;

struct PreviewReport
{
    explicit PreviewReport(Extended PaperWidth = 100, Extended PaperHeight = 80)
    {
        Page = NewComponent<TqvxReportPage>(&Report);
        Page->SetName(QStringLiteral("Page1"));
        Page->SetPaperSize(256);
        Page->SetPaperWidth(PaperWidth);
        Page->SetPaperHeight(PaperHeight);
        Page->SetLeftMargin(10);
        Page->SetRightMargin(20);
        Page->SetTopMargin(5);
        Page->SetBottomMargin(5);
        Band = NewComponent<TqvxDataBand>(Page);
        Band->SetName(QStringLiteral("MasterData1"));
        Memo = NewComponent<TqvxMemoView>(Band);
        Memo->SetName(QStringLiteral("Memo1"));
        Store = dynamic_cast<TqvxPreviewPages *>(Report.PreviewPages());
    }

    // The source page is taken as it stands at the first page: set it up before.
    void NewPage()
    {
        if (!FBegun) {
            Store->Clear();
            Store->Initialize();
            Store->AddSourcePage(Page);
            Store->BeginPass();
            FBegun = true;
        }
        Store->AddPage(Page);
    }

    // A text at (Left, Top) of the printable area, Setup changing it further.
    void AddText(const QString &Text, Extended Left, Extended Top, Extended Width = 120, Extended Height = 20,
                 const std::function<void(TqvxMemoView *)> &Setup = {})
    {
        Band->SetTop(Top);
        Band->SetHeight(Height);
        Memo->SetBounds(Left, 0, Width, Height);
        Memo->SetText(Text);
        Memo->SetColor(clNone);
        Memo->SetVisibility(TqvxVisibilityTypes{vsPreview, vsExport, vsPrint});
        Memo->Hyperlink()->SetKind(hkURL);
        Memo->Hyperlink()->SetValue(QString());
        Memo->SetHint(QString());
        Memo->SetShowHint(false);
        if (Setup)
            Setup(Memo);
        Store->AddObject(Band);
    }

    void Finish() { Store->Finish(); }

    TqvxReport Report{nullptr};
    TqvxReportPage *Page;
    TqvxDataBand *Band;
    TqvxMemoView *Memo;
    TqvxPreviewPages *Store;

private:
    bool FBegun = false;
};

} // namespace qvxtest
