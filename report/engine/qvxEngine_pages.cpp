// Pages and columns: how an instance of a report page starts, how prepared pages and page
// columns end and open, the bands printed at the top and bottom of each, and how an open keep
// block is carried over a break.
#include "qvxEngine.h"

#include "qvxClass_bands.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPreviewPages.h"
#include "qvxUtils.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// Breaks run as a fixed sequence: NewColumn moves right until the last column and then hands over
// to NewPage, which closes the prepared page with EndPage and starts the next with OpenPage.
// BeginPageInstance fills FHeaderList, and OpenPage and StartColumn print from it, so a band
// reprints for as long as it stays listed. An open keep block is cut before the footers are placed
// and pasted back once the headers stand. CurX, CurY and CurColumn are the shared print position;
// footers and column headers are placed there through ShowAtPlace, without a fit test.
constexpr Extended EndlessFreeSpace = 1000000;

} // namespace

TqvxBand *TqvxEngine::FindPageBand(const TClassInfo &Class) const
{
    if (!FPage)
        return nullptr;
    // Asked for at every fit test (the footer's height): the page's answer is kept per run
    // and page, as a run does not add bands.
    if (FPageBandsOf != FPage) {
        FPageBands.clear();
        FPageBandsOf = FPage;
    }
    // A null band is a valid stored answer: a page without, say, a column footer is searched for
    // it once and not at every fit test.
    for (const auto &[cls, band] : FPageBands)
        if (cls == &Class)
            return band;
    TqvxBand *band = FPage->FindBand(Class);
    FPageBands.emplace_back(&Class, band);
    return band;
}

Extended TqvxEngine::PageHeight() const
{
    // An endless page is as high as what is printed plus its footers, so its height grows with
    // CurY.
    if (FPage && FPage->EndlessHeight())
        return const_cast<TqvxEngine *>(this)->FooterHeight() + CurY;
    return FPageHeight;
}

Extended TqvxEngine::FooterHeight()
{
    Extended h = 0;
    if (TqvxBand *b = FindPageBand(TqvxColumnFooter::StaticClassInfo()))
        h += b->Height();
    if (TqvxBand *b = FindPageBand(TqvxPageFooter::StaticClassInfo()))
        h += b->Height();
    return h;
}

Extended TqvxEngine::HeaderHeight()
{
    Extended h = 0;
    // Unlike FooterHeight, this follows each header's chain of child bands and adds their heights.
    for (const TClassInfo *cls : {&TqvxColumnHeader::StaticClassInfo(), &TqvxPageHeader::StaticClassInfo()})
        for (TqvxBand *b = FindPageBand(*cls); b; b = b->Child())
            h += b->Height();
    return h;
}

Extended TqvxEngine::FreeSpace()
{
    // On an endless page the subtraction below would come to zero, since PageHeight is itself
    // FooterHeight plus CurY. A large constant is returned instead.
    if (FPage && FPage->EndlessHeight())
        return EndlessFreeSpace;
    // Not zero when the last page ended with its page footer printed. A page instance that
    // continues on that page does not pass through OpenPage, which clears the value, so it must
    // stay above the footer already there.
    if (FPrevFooterHeight != 0)
        return PageHeight() - FPrevFooterHeight - CurY;
    return PageHeight() - FooterHeight() - CurY;
}

// Index counts from 1 and positions are in millimetres. With no positions listed and columns 60 mm
// wide, column 3 starts at (3 - 1) * 60 = 120 mm, converted by qvx1mm.
Extended TqvxEngine::ColumnX(int Index) const
{
    TStrings *positions = FPage->ColumnPositions();
    // A template may list fewer positions than columns: the missing ones continue the equal
    // columns instead of reading past the list.
    if (Index >= 1 && Index <= positions->Count())
        return ParseFloatText(positions->Get(Index - 1)) * qvx1mm;
    return (Index - 1) * FPage->ColumnWidth() * qvx1mm;
}

bool TqvxEngine::ReprintsOnNewPage(const TqvxBand *Band)
{
    if (const auto *header = dynamic_cast<const TqvxHeader *>(Band))
        return header->ReprintOnNewPage();
    if (const auto *group = dynamic_cast<const TqvxGroupHeader *>(Band))
        return group->ReprintOnNewPage();
    return false;
}

void TqvxEngine::AddToHeaderList(TqvxBand *Band)
{
    // The current FPageCurX is stored so that a header inside a subreport reprints at the
    // subreport's offset. The last argument marks a group header listed while a keep block is
    // open, which OpenPage and StartColumn treat differently.
    if (ReprintsOnNewPage(Band))
        FHeaderList->AddItem(Band, FPageCurX, FKeeping && dynamic_cast<TqvxGroupHeader *>(Band));
}

void TqvxEngine::RemoveFromHeaderList(TqvxBand *Band)
{
    if (Band)
        FHeaderList->RemoveItem(Band);
}

void TqvxEngine::BeginPageInstance()
{
    TqvxReportPage *page = FPage;
    auto *store = static_cast<TqvxPreviewPages *>(PreviewPages());
    FHeaderList->Clear();
    TqvxBand *title = FindPageBand(TqvxReportTitle::StaticClassInfo());
    TqvxBand *pageHeader = FindPageBand(TqvxPageHeader::StaticClassInfo());
    // OpenPage prints the list from front to back, so the order of adding decides which of the two
    // stands on top.
    if (page->TitleBeforeHeader()) {
        FHeaderList->AddItem(title, 0, false);
        FHeaderList->AddItem(pageHeader, 0, false);
    } else {
        FHeaderList->AddItem(pageHeader, 0, false);
        FHeaderList->AddItem(title, 0, false);
    }

    FPageHeight = (page->PaperHeight() - page->TopMargin() - page->BottomMargin()) * qvx1mm;
    PageWidth = (page->PaperWidth() - page->LeftMargin() - page->RightMargin()) * qvx1mm;
    CurX = 0;
    CurY = 0;
    CurColumn = 1;
    FPageCurX = 0;
    FVMasterBand = nullptr;
    FIsFirstPage = true;
    FIsLastPage = false;
    FTitlePrinted = false;
    PreviewPages()->Outline()->LevelRoot();
    if (page->ResetPageNumbers())
        PreviewPages()->ResetLogicalPageNumber();

    if (PreviewPages()->Count() > 0 && page->PrintOnPreviousPage()) {
        PreviewPages()->CurPage = PreviewPages()->Count() - 1;
        int column = 0;
        Extended x = 0;
        store->GetLastColumnPos(column, x);
        CurX = x;
        // With a single column, or with a title to show, printing restarts at the left edge below
        // what is there. Otherwise it goes on in the column where the prepared page stopped.
        const bool afresh = page->Columns() < 2 || (title && page->ShowTitleOnPreviousPage());
        if (afresh) {
            CurX = 0;
            column = 0;
        }
        CurY = PreviewPages()->GetLastY(CurX);
        if (column != 0)
            CurColumn = std::clamp(column, 1, std::max(1, page->Columns()));
        else
            FFirstColumnY = CurY;
        FHeaderList->RemoveItem(title);
        if (afresh) {
            // While the title prints, the page counts as being in its last column, so a NewColumn
            // call goes to NewPage: with 3 columns, CurColumn is 3 and the test 3 >= 3 holds.
            // Printing then starts in column 1.
            CurColumn = std::max(1, page->Columns());
            if (title && page->ShowTitleOnPreviousPage())
                ShowBand(title);
            CurColumn = 1;
            FFirstColumnY = CurY;
        }
    } else {
        OpenPage();
        // OpenPage leaves only the page header's height here. On this first page the columns must
        // also start below the title, so the position reached is taken instead.
        FFirstColumnY = CurY;
    }
    if (FFirstReportPage)
        PreviewPages()->FirstPage = PreviewPages()->CurPage;
    TqvxBand *columnHeader = FindPageBand(TqvxColumnHeader::StaticClassInfo());
    ShowBand(columnHeader);
    // Listed only after it has been shown, or OpenPage would already have printed it on this page.
    // From now on it opens each new page and column.
    if (columnHeader)
        FHeaderList->AddItem(columnHeader, 0, false);
    FHeaderList->RemoveItem(title);
    AddPageOutline();
}

void TqvxEngine::OpenPage()
{
    TqvxReportPage *page = FPage;
    FPrevFooterHeight = 0;
    // Pages that continue vertical columns stand after the current one: the next page follows them.
    if (PreviewPages()->CurPage < FVLastPage)
        PreviewPages()->AddPageAction = apAdd;
    PreviewPages()->AddPage(page);
    CurY = 0;
    // An overlay that is not on top is printed before everything else, and CurY goes back to 0 so
    // that it takes up no room.
    if (auto *overlay = static_cast<TqvxOverlay *>(FindPageBand(TqvxOverlay::StaticClassInfo())); overlay && !overlay->PrintOnTop()) {
        ShowBand(overlay);
        CurY = 0;
    }
    const Extended savedX = CurX;
    FFirstColumnY = 0;
    // The list may lose the title's band while it is walked; it never changes its length here.
    for (int i = 0; i < FHeaderList->Count(); ++i) {
        // A reference, not a copy: clearing entry.Band below must change the list itself.
        TqvxHeaderListItem &entry = FHeaderList->Items(i);
        CurX = entry.Left;
        TqvxBand *band = entry.Band;
        if (!band || band == FStartNewPageBand)
            continue;
        if (FIsFirstPage) {
            // When the page header is left out on the first page, its child band takes its place
            // if PrintChildIfInvisible is set; otherwise nothing is printed for this entry.
            if (auto *ph = dynamic_cast<TqvxPageHeader *>(band); ph && !ph->PrintOnFirstPage()) {
                if (!ph->PrintChildIfInvisible())
                    continue;
                band = ph->Child();
                if (!band)
                    continue;
            }
        }
        const bool isHeader = dynamic_cast<TqvxHeader *>(band) != nullptr;
        const bool isGroupHeader = dynamic_cast<TqvxGroupHeader *>(band) != nullptr;
        // An entry marked as kept belongs to a block that NewPage pastes back itself, so printing
        // it here as well would double it. FKeepFooter lifts this.
        if (((isHeader && FKeepHeader) || entry.IsInKeepList) && !FKeepFooter)
            continue;
        // FDontShowHeaders is set while OutputVBand opens a continuing page. A header that is
        // itself FLastBandOnPage was the current band at the break, so it is not reprinted ahead
        // of itself.
        if (((isHeader || isGroupHeader) && FDontShowHeaders) || (isHeader && band == FLastBandOnPage))
            continue;
        const bool isPageHeader = dynamic_cast<TqvxPageHeader *>(band) != nullptr;
        const bool isTitle = dynamic_cast<TqvxReportTitle *>(band) != nullptr;
        band->SetOverflow(true);
        const int savedLine = CurLine;
        const int savedLineThrough = CurLineThrough;
        const bool savedFromAddPage = FCallFromAddPage;
        const bool savedFromPHeader = FCallFromPHeader;
        CurLine = band->FLineN;
        CurLineThrough = band->FLineThrough;
        FCallFromAddPage = true;
        FCallFromPHeader = isPageHeader;
        // Cleared before the title is shown, so that a page break while it prints does not print
        // it again.
        if (isTitle)
            entry.Band = nullptr;
        try {
            ShowBand(band);
        } catch (...) {
            FCallFromAddPage = savedFromAddPage;
            FCallFromPHeader = savedFromPHeader;
            band->SetOverflow(false);
            CurLine = savedLine;
            CurLineThrough = savedLineThrough;
            throw;
        }
        // Later columns start below the page header at the height it actually grew to.
        if (isPageHeader)
            FFirstColumnY = band->FStretchedHeight;
        if (isTitle && FIsFirstBand)
            FTitlePrinted = true;
        FCallFromAddPage = savedFromAddPage;
        FCallFromPHeader = savedFromPHeader;
        band->SetOverflow(false);
        CurLine = savedLine;
        CurLineThrough = savedLineThrough;
    }
    CurX = savedX;
}

void TqvxEngine::EndPage()
{
    TqvxReportPage *page = FPage;
    // FCallFromEndPage is set while the summary prints. If the summary breaks the page, NewPage
    // enters EndPage again, and the flag then prevents a second column footer and a second
    // summary.
    if (!FCallFromEndPage)
        ShowColumnFooter();
    if (!FIsLastPage) {
        CurX = FPageCurX;
        CurColumn = 1;
    }
    if (page->Columns() > 1)
        static_cast<TqvxPreviewPages *>(PreviewPages())->UpdatePageLastColumn(CurColumn, CurX, false);
    if (FIsLastPage && !FCallFromEndPage) {
        FCallFromEndPage = true;
        try {
            TqvxBand *summary = FindPageBand(TqvxReportSummary::StaticClassInfo());
            ShowBand(summary);
            // Sized after the summary, because PageHeight follows CurY and so takes in the
            // summary's height.
            if (summary && page->EndlessHeight())
                static_cast<TqvxPreviewPages *>(PreviewPages())
                    ->UpdatePageDimensions(page, page->LeftMargin() * qvx1mm + PageWidth + page->RightMargin() * qvx1mm,
                                           PageHeight() + page->TopMargin() * qvx1mm + page->BottomMargin() * qvx1mm);
        } catch (...) {
            FCallFromEndPage = false;
            throw;
        }
        FCallFromEndPage = false;
    }
    if (auto *footer = static_cast<TqvxPageFooter *>(FindPageBand(TqvxPageFooter::StaticClassInfo()))) {
        // The footer sits at the bottom edge whatever was printed: with a page height of 1000 and
        // a footer of 80, it starts at 920.
        CurY = PageHeight() - footer->Height();
        FPrevFooterHeight = FIsLastPage && footer->PrintOnLastPage() && !FCallFromEndPage ? footer->Height() : 0;
        ShowFooterBand(footer);
    }
    if (auto *overlay = static_cast<TqvxOverlay *>(FindPageBand(TqvxOverlay::StaticClassInfo())); overlay && overlay->PrintOnTop()) {
        CurY = 0;
        ShowFooterBand(overlay);
    }
    // Cleared last, because ShowFooterBand still needs it to decide whether the footer prints on a
    // first page.
    FIsFirstPage = false;
}

template <typename TPlace>
void TqvxEngine::OnPageAndContinued(TqvxBand *Band, TPlace &&Place)
{
    const int base = PreviewPages()->CurPage;
    Place();
    // A band with vertical bands writes its own parts to the continuing pages in OutputVBand;
    // repeating it here would print them twice.
    if (Band->FHasVBands)
        return;
    const auto [first, last] = ContinuedPages();
    if (last < first)
        return;
    const auto back = qScopeGuard([&] { GoToPage(base); });
    for (int page = first; page <= last; ++page) {
        GoToPage(page);
        Place();
    }
}

// PrepareBandAndCells is matched by DoneBand on every path, exceptions included. LeftOff is asked
// only for a visible band, after it has been prepared.
void TqvxEngine::ShowAtPlace(TqvxBand *Band, Extended Left, bool Once, const std::function<bool()> &LeftOff)
{
    std::optional<TVBandScope> scope;
    // Such a band can be shown while another one's vertical cells are still being written, so that
    // state is put aside until this call ends.
    if (Band->FHasVBands)
        scope.emplace(*this);
    try {
        PrepareBandAndCells(Band);
        if (Band->Visible() && !(LeftOff && LeftOff())) {
            Band->SetLeft(Left);
            Band->SetTop(CurY);
            if (Once && PreviewPages()->BandExists(Band)) {
                // Already on this page (a page that continues on it).
            } else if (Band == FVMasterBand) {
                OutputVBand(Band);
            } else {
                Band->CreateFillMemo();
                PreviewPages()->AddObject(Band);
                CurY += Band->Height();
            }
        }
    } catch (...) {
        DoneBand(Band);
        throw;
    }
    DoneBand(Band);
}

void TqvxEngine::ShowFooterBand(TqvxBand *Band)
{
    if (!Band)
        return;
    auto *footer = dynamic_cast<TqvxPageFooter *>(Band);
    bool reset = true;
    // Left off: its totals run on into the next page footer that is printed.
    const auto leftOff = [&] {
        // A page ended by the summary running over is not treated as the last, so its footer
        // prints even with PrintOnLastPage off.
        const bool off = footer
                         && ((FIsFirstPage && !footer->PrintOnFirstPage())
                             || (FIsLastPage && !footer->PrintOnLastPage() && !FCallFromEndPage));
        reset = reset && !off;
        return off;
    };
    // The pages continuing this page's vertical columns end as this page does, with the same
    // totals: they are reset once, after the last.
    const Extended y = CurY;
    Extended endY = y;
    bool first = true;
    OnPageAndContinued(Band, [&] {
        CurY = y;
        ShowAtPlace(Band, 0, true, leftOff);
        if (first)
            endY = CurY;
        first = false;
    });
    CurY = endY;
    if (reset)
        FAggregates->Reset(Band);
}

void TqvxEngine::NewPage()
{
    TqvxReportPage *page = FPage;
    // A block too high for an empty page would not fit after the break either, so keeping is given
    // up. With 950 free of footers, a block from 100 to 900 plus a band of 200 needs 1000 and is
    // split.
    if (FKeepBand && FKeeping && CurY - FKeepCurY + FKeepBand->Height() > PageHeight() - FooterHeight()) {
        FKeeping = false;
        FAggregates->EndKeep();
    }
    bool headerOut = false;
    TqvxBand *keptHeader = nullptr;
    if (FKeeping) {
        // The kept band's values leave the totals before the footers print, since its row moves to
        // the next page; they are added again after the paste.
        if (FKeepFooter)
            FAggregates->DeleteValue(FKeepBand);
        PreviewPages()->CutObjects(FKeepPosition);
        // CurY still marks the end of the block, so a different last Y shows that objects were
        // cut. The header kept with the data is then among them and leaves the list until after
        // the paste, or OpenPage would print it too.
        if (std::fabs(double(PreviewPages()->GetLastY(0) - CurY)) >= 1e-4)
            if (auto *data = dynamic_cast<TqvxDataBand *>(FCurBand); data && data->KeepHeader() && data->FHeader) {
                keptHeader = data->FHeader;
                RemoveFromHeaderList(keptHeader);
                headerOut = true;
            }
    }
    FLastBandOnPage = FCurBand;
    const int ended = PreviewPages()->CurPage;
    EndPage();
    // Must come before OpenPage, which sets CurY back to 0 and with it loses the height reached.
    if (page->EndlessHeight()) {
        // The page ended, and the pages continuing its vertical columns, which are as high
        // (its footers may have added some).
        const int last = std::max(ended, ContinuedPages().second);
        for (int index = ended; index <= last; ++index)
            if (TqvxReportPage *prepared = PreviewPages()->GetPage(index)) {
                prepared->SetPaperWidth(PageWidth / qvx1mm + page->LeftMargin() + page->RightMargin());
                prepared->SetPaperHeight((FooterHeight() + CurY) / qvx1mm + page->TopMargin() + page->BottomMargin());
                prepared->SetPaperSize(256);
                PreviewPages()->ModifyPage(index, prepared);
            }
    }
    OpenPage();
    FLastBandOnPage = nullptr;
    if (FKeeping) {
        FAggregates->EndKeep();
        // Pasted below the headers just printed; outline items and anchors made since the block
        // began are shifted to match, and CurY moves to the block's end.
        PreviewPages()->PasteObjects(0, CurY);
        const int y = int(std::nearbyint(double(CurY)));
        PreviewPages()->Outline()->ShiftItems(FKeepOutline, y);
        PreviewPages()->ShiftAnchors(FKeepAnchor, y);
        CurY = PreviewPages()->GetLastY(0);
        if (FKeepFooter)
            FAggregates->AddValue(FKeepBand, 0);
        if (headerOut)
            AddToHeaderList(keptHeader);
    }
    FKeeping = false;
    FKeepHeader = false;
    FKeepCurY = 0;
    AddPageOutline();
}

void TqvxEngine::NewColumn()
{
    if (CurColumn >= FPage->Columns()) {
        NewPage();
        return;
    }
    if (FKeeping) {
        if (FKeepFooter)
            FAggregates->DeleteValue(FKeepBand);
        PreviewPages()->CutObjects(FKeepPosition);
        // Back to the end of what stays in this column, so that the column footer follows it
        // directly.
        CurY = PreviewPages()->GetLastY(0);
    }
    FLastBandOnPage = FCurBand;
    ShowColumnFooter();
    StartColumn();
    FLastBandOnPage = nullptr;
    if (FKeeping) {
        FAggregates->EndKeep();
        PreviewPages()->PasteObjects(CurX, CurY);
        const int y = int(std::nearbyint(double(CurY)));
        PreviewPages()->Outline()->ShiftItems(FKeepOutline, y);
        PreviewPages()->ShiftAnchors(FKeepAnchor, y);
        CurY = PreviewPages()->GetLastY(CurX);
        if (FKeepFooter)
            FAggregates->AddValue(FKeepBand, 0);
    }
    FKeeping = false;
    FKeepHeader = false;
}

void TqvxEngine::StartColumn()
{
    // A continued page may stand in a column beyond the page's own count: stay in the last.
    CurColumn = std::clamp(CurColumn + 1, 1, std::max(1, FPage->Columns()));
    const Extended x = ColumnX(CurColumn);
    CurY = FFirstColumnY;
    for (int i = 0; i < FHeaderList->Count(); ++i) {
        const TqvxHeaderListItem entry = FHeaderList->Items(i);
        // A header's own offset is added to the column's: listed at 20, in a column starting at
        // 120, it prints at 140.
        CurX = entry.Left + x;
        TqvxBand *band = entry.Band;
        // The page header stands once above all columns, so it is not repeated here.
        if (!band || dynamic_cast<TqvxPageHeader *>(band) || band == FLastBandOnPage || entry.IsInKeepList || FKeepHeader)
            continue;
        // ShowAtPlace prints a single band, so the children are followed by hand, stopping at a
        // hidden band that does not let its child print.
        for (TqvxBand *b = band; b;) {
            ShowColumnBand(b);
            if (!(b->Visible() || b->PrintChildIfInvisible()))
                break;
            b = b->Child();
        }
    }
    CurX = FPageCurX + x;
}

void TqvxEngine::ShowColumnBand(TqvxBand *Band)
{
    Band->SetOverflow(true);
    const auto overflow = qScopeGuard([Band] { Band->SetOverflow(false); });
    ShowAtPlace(Band, CurX, false, nullptr);
}

void TqvxEngine::ShowColumnFooter()
{
    TqvxBand *footer = FindPageBand(TqvxColumnFooter::StaticClassInfo());
    if (!footer)
        return;
    const Extended y = CurY;
    Extended endY = y;
    bool first = true;
    OnPageAndContinued(footer, [&] {
        CurY = y;
        // Once is false, because a page with several columns holds this footer once per column.
        ShowAtPlace(footer, CurX - FPageCurX, false, nullptr);
        if (first)
            endY = CurY;
        first = false;
    });
    CurY = endY;
    // Reset after the last continuing page, so that each of them shows the same totals.
    FAggregates->Reset(footer);
}
