/*
 * Runs a report: links the template's bands into a tree, then walks the tree over the data and
 * places bands on preview pages. Run drives the rest, from Initialize, where PrepareBands builds
 * the tree, through RunReportPages, RunPage and BuildPage to RunDataBands, which calls itself for
 * detail bands. They share FPage, CurY and the keep flags, so the order of calls matters. With a
 * double pass the pages run twice, the first time to learn the page total. At the end Finalize
 * closes the run, and RestoreTemplate then puts moved cells back.
 */
#include "qvxEngine.h"

#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxPreviewPages.h"
#include "StringList.h"
#include "SysUtils.h"
#include "UIService.h"
#include "qvxUtils.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The platform's message processing runs by the clock: often enough for a Cancel button to
// answer, rarely enough to cost nothing per row.
constexpr qint64 PumpIntervalMs = 30;

bool IsDataBandNumber(int Number)
{
    return Number >= 6 && Number <= 11;
}

} // namespace

// Null means the band has nothing to iterate, and callers leave such a band out. A real dataset
// wins over a row count; with a RowCount of 5 and no dataset the band runs over its virtual
// dataset.
TqvxDataSet *TqvxEngine::BandDataSet(TqvxBand *Band)
{
    auto *data = dynamic_cast<TqvxDataBand *>(Band);
    if (!data)
        return nullptr;
    if (data->DataSet())
        return data->DataSet();
    if (data->RowCount() > 0)
        return static_cast<TqvxDataSet *>(data->VirtualDataSet());
    return nullptr;
}

namespace {

// Padding at the left to nine characters makes the text order follow the numeric order for
// positions from 0 to 999999.99: 20 sorts before 100 because its fourth character is a blank where
// 100 has a 1. Positions that agree to two decimals get the same key.
QString BandKey(Extended Value)
{
    return QString::asprintf("%9.2f", double(Value));
}

// Bands whose totals a cell taken into a vertical band keeps: their own, one per vertical column.
bool TotalsForOwnBand(const TqvxBand *Band)
{
    return dynamic_cast<const TqvxReportSummary *>(Band) || dynamic_cast<const TqvxPageFooter *>(Band)
           || dynamic_cast<const TqvxFooter *>(Band) || dynamic_cast<const TqvxGroupFooter *>(Band);
}

// Runs a clean-up on every way out of a scope.
template <typename Fn>
class TFinally
{
public:
    explicit TFinally(Fn &&F) : FFn(std::move(F)) {}
    // The clean-up runs in a destructor, so it must not throw: an exception leaving it would end
    // the program.
    ~TFinally() { FFn(); }
    TFinally(const TFinally &) = delete;
    TFinally &operator=(const TFinally &) = delete;

private:
    Fn FFn;
};

} // namespace

void TqvxHeaderList::RemoveItem(TqvxBand *ABand)
{
    const auto it = std::find_if(FItems.begin(), FItems.end(), [ABand](const TqvxHeaderListItem &I) { return I.Band == ABand; });
    if (it != FItems.end())
        FItems.erase(it);
}

TqvxEngine::TqvxEngine(TqvxReport *AReport)
    : TqvxCustomEngine(AReport),
      FAggregates(std::make_unique<TqvxAggregateList>(AReport)),
      FHeaderList(std::make_unique<TqvxHeaderList>())
{
}

TqvxEngine::~TqvxEngine() = default;

// Answers for the band and the vertical column being printed now, so the same call can give
// different totals in different bands.
Variant TqvxEngine::GetAggregateValue(const QString &Name, const QString &Expression, TqvxBand *Band, int Flags)
{
    return FAggregates->GetValue(FCurBand, CurVColumn, Name, Expression, Band, Flags);
}

// ---- the run ---------------------------------------------------------------------------------

bool TqvxEngine::Run(bool ARunDialogs, bool AClearLast, TqvxPage *APage)
{
    Q_UNUSED(ARunDialogs);
    Q_UNUSED(AClearLast);
    TqvxReport *report = Report();
    bool result = false;
    // The cells moved into vertical bands go back whatever happens: a preview that keeps the
    // report would otherwise leave a rearranged template to be saved.
    const TFinally restore([this] { RestoreTemplate(); });
    bool initialized = false;
    try {
        initialized = Initialize();
    } catch (...) {
        // Needed even after a failed start, because Initialize sets Running and prepares the
        // preview pages before its later steps can fail.
        Finalize();
        throw;
    }
    if (!initialized) {
        Finalize();
        return false;
    }
    auto *reportPage = APage ? dynamic_cast<TqvxReportPage *>(APage) : nullptr;
    try {
        report->DataSets()->Initialize();
        report->DoNotifyEvent(report, report->OnStartReport);
        // A cancelled dialog skips the pages but still leads to OnStopReport and Finalize, with
        // false as the result.
        if (RunDialogs()) {
            result = true;
            for (int i = 0; i < report->PagesCount(); ++i) {
                auto *page = dynamic_cast<TqvxReportPage *>(report->Pages(i));
                if (!page || (reportPage && page != reportPage))
                    continue;
                FPage = page;
                PreviewPages()->AddSourcePage(page);
                // The scan has to follow Initialize: it walks the links set by PrepareBands and
                // finds the memos that were moved into vertical bands.
                FAggregates->AddItems(page);
                // A cell totals for the horizontal band it prints in, one value per vertical
                // column, except in a vertical footer, which totals the columns across the
                // row: there only a cell taken from a footer-like band keeps that band's.
                for (const TMovedCell &moved : FMovedCells) {
                    TqvxBand *from = moved.From->AsBand();
                    const TqvxBand *in = moved.Cell->Parent() ? moved.Cell->Parent()->AsBand() : nullptr;
                    const bool acrossTotal = dynamic_cast<const TqvxFooter *>(in) || dynamic_cast<const TqvxGroupFooter *>(in);
                    if (from && (!acrossTotal || TotalsForOwnBand(from)))
                        FAggregates->SetParentBand(moved.Cell->Name(), from);
                }
            }
            FinalPass = !DoublePass();
            TotalPages = 0;
            PreviewPages()->BeginPass();
            auto *store = dynamic_cast<TqvxPreviewPages *>(PreviewPages());
            int lastColumn = 0;
            Extended lastColumnPos = 0;
            // When the store already holds pages, the last column and its position are noted
            // before a double pass, so that they can be put back once the pages of the first pass
            // are gone.
            if (store && PreviewPages()->Count() > 0 && DoublePass())
                store->GetLastColumnPos(lastColumn, lastColumnPos);
            RunReportPages(reportPage);
            if (DoublePass()) {
                // The count has to be taken before ClearFirstPassPages removes the pages it
                // counts.
                TotalPages = PreviewPages()->Count();
                PreviewPages()->CurPage = PreviewPages()->Count() - 1;
                PreviewPages()->ClearFirstPassPages();
                if (store && PreviewPages()->CurPage >= 0)
                    store->UpdatePageLastColumn(lastColumn, lastColumnPos, true);
                // Running totals would otherwise carry the sums of the first pass into the second:
                // a total of 425.50 would end at 851.00.
                FAggregates->ClearValues();
                FinalPass = true;
                RunReportPages(reportPage);
            }
        }
    } catch (...) {
        // An error from the stop event is swallowed here so that the last throw passes on the one
        // that ended the run.
        try {
            report->DoNotifyEvent(report, report->OnStopReport);
        } catch (...) {
        }
        Finalize();
        throw;
    }
    // This stands outside the block above, so an error in the event cannot fire it a second time.
    try {
        report->DoNotifyEvent(report, report->OnStopReport);
    } catch (...) {
        Finalize();
        throw;
    }
    Finalize();
    return result;
}

bool TqvxEngine::Initialize()
{
    TqvxReport *report = Report();
    FPrevFooterHeight = 0;
    // Running before the store starts the progress: whatever runs while messages are processed
    // must already find the report busy.
    Running = true;
    PreviewPages()->Initialize();
    PreviewPages()->AddPageAction = apAdd;
    StartDate = Date();
    StartTime = Time();
    FKeeping = false;
    FKeepBand = nullptr;
    CurVColumn = 0;
    FVLastPage = -1;
    FOutputTo = nullptr;
    FAggregates->Clear();
    FShiftTreeBuilt.clear();
    FShiftPlans.clear();
    FDrillState.clear();
    if (TStringList *drill = report->DrillState())
        for (int i = 0; i < drill->Count(); ++i)
            FDrillState.insert(drill->Get(i).toUpper());
    // The first entry of the data-band loop processes messages at once.
    FPumpClock.invalidate();
    for (int i = 0; i < report->PagesCount(); ++i) {
        auto *page = dynamic_cast<TqvxReportPage *>(report->Pages(i));
        if (!page)
            continue;
        FPage = page;
        // Margins that leave no room would open page after page without placing anything.
        if (!page->EndlessHeight() && page->PaperHeight() - page->TopMargin() - page->BottomMargin() <= 0) {
            // For instance, a paper height of 297 with margins of 150 and 150 leaves -3. The
            // page's bands stay unlinked, and the recorded error keeps the run from starting.
            report->AddError(QStringLiteral("%1: the margins leave no room to print").arg(page->Name()));
            continue;
        }
        QStringList errors;
        // Horizontal bands go first: their pass moves cells into the vertical bands, and the
        // second pass must find those cells there when it builds the shift trees.
        PrepareBands(errors, false);
        PrepareBands(errors, true);
        for (const QString &e : errors)
            report->AddError(e);
    }
    for (int i = 0; i < report->PagesCount(); ++i) {
        auto *page = dynamic_cast<TqvxReportPage *>(report->Pages(i));
        if (!page)
            continue;
        // Two nested loops cannot share a dataset: the inner one rewinds it and runs it to the
        // end, and the outer one then finds no further record. The same reason holds for the two
        // checks on bands below.
        if (report->DataSet() && report->DataSet() == page->DataSet()) {
            report->AddError(QStringLiteral("Cannot use the same dataset for Report.DataSet and Page.DataSet"));
            break;
        }
        for (TqvxBand *band : page->SubBands()) {
            TqvxDataSet *ds = BandDataSet(band);
            if (!ds)
                continue;
            if (ds == report->DataSet()) {
                report->AddError(QStringLiteral("Cannot use the same dataset for Report.DataSet and Band.DataSet"));
                break;
            }
            if (ds == page->DataSet()) {
                report->AddError(QStringLiteral("Cannot use the same dataset for Page.DataSet and Band.DataSet"));
                break;
            }
        }
    }
    return report->Errors().isEmpty();
}

void TqvxEngine::Finalize()
{
    try {
        Report()->DataSets()->Finalize();
    } catch (...) {
        // The closing steps are repeated here, so a dataset that fails to close cannot leave the
        // report marked as running.
        PreviewPages()->Finish();
        Running = false;
        ForgetTemplate();
        throw;
    }
    PreviewPages()->Finish();
    Running = false;
    ForgetTemplate();
}

// FMovedCells and FDrillVisibility are not cleared here: RestoreTemplate still needs them, and it
// runs after Finalize, when Run is left.
void TqvxEngine::ForgetTemplate()
{
    // The report may reload its template once the run is over: nothing of it is kept.
    FPage = nullptr;
    FCurBand = nullptr;
    FLastBandOnPage = nullptr;
    FKeepBand = nullptr;
    FStartNewPageBand = nullptr;
    FVMasterBand = nullptr;
    FOutputTo = nullptr;
    FHeaderList->Clear();
    FShiftTreeBuilt.clear();
    FShiftPlans.clear();
    FSubreportPages.clear();
    FPageBands.clear();
    FPageBandsOf = nullptr;
}

void TqvxEngine::RestoreTemplate()
{
    // In the order taken out, so each goes back to the index it had.
    for (auto it = FMovedCells.begin(); it != FMovedCells.end(); ++it) {
        // With objects A, B, C, D of which B and D were taken out, the band holds A, C. B comes
        // back and is moved to index 1, giving A, B, C, and D then takes index 3.
        it->Cell->SetParent(it->From);
        // Back in its place among its band's objects: the order is the drawing order and the
        // order a save writes.
        TqvxComponentList &objects = it->From->Objects();
        const qsizetype at = objects.indexOf(it->Cell);
        if (at >= 0 && it->Index < objects.size())
            objects.move(at, it->Index);
        it->Cell->SetLeft(it->Left);
        it->Cell->FOriginalBand = nullptr;
    }
    FMovedCells.clear();
    for (const auto &[band, visible] : FDrillVisibility)
        band->SetVisible(visible);
    FDrillVisibility.clear();
}

// Links the page's bands of one direction into the tree that RunDataBands walks. It works on a
// list sorted by position and takes bands out as they are linked: groups with their footers, then
// headers and footers, then data levels. Each step relies on the earlier ones having removed their
// bands, since it looks at neighbours in the list. What is left at the end is reported as
// misplaced.
void TqvxEngine::PrepareBands(QStringList &Errors, bool Vertical)
{
    TqvxReportPage *page = FPage;
    page->AlignChildren();
    QList<TqvxBand *> &top = Vertical ? page->VSubBands() : page->SubBands();
    top.clear();

    std::vector<TqvxBand *> bands;
    std::vector<TqvxBand *> vbands;
    for (TqvxComponent *obj : page->Objects())
        if (TqvxBand *band = obj->AsBand()) {
            if (band->Vertical())
                vbands.push_back(band);
            if (band->Vertical() == Vertical)
                bands.push_back(band);
        }

    for (TqvxBand *band : bands) {
        BuildShiftTree(band);
        band->SubBands().clear();
        band->FHeader = nullptr;
        band->FFooter = nullptr;
        band->FGroup = nullptr;
        band->FHasVBands = false;
        if (auto *data = dynamic_cast<TqvxDataBand *>(band); data && !data->DataSet() && data->RowCount() > 0)
            static_cast<TqvxDataSet *>(data->VirtualDataSet())->Initialize();
        if (Vertical || vbands.empty() || dynamic_cast<TqvxOverlay *>(band))
            continue;
        // A copy is walked because SetParent changes the band's own list. The index in the copy is
        // also the original place that RestoreTemplate needs.
        const TqvxComponentList objects = band->Objects();
        for (qsizetype index = 0; index < objects.size(); ++index) {
            TqvxComponent *obj = objects[index];
            for (TqvxBand *vband : vbands) {
                // The cell has to lie between the vertical band's edges, with 0.0001 allowed for
                // rounding. A cell from 200 to 260 goes into a band from 150 to 300 and gets Left
                // 50 there. The first band that fits takes it.
                if (obj->Left() >= vband->Left() - 1e-4L
                    && vband->Left() + vband->Width() + 1e-4L >= obj->Left() + obj->Width()) {
                    FMovedCells.push_back({obj, band, obj->Left(), index});
                    obj->SetParent(vband);
                    obj->FOriginalBand = band;
                    obj->SetLeft(obj->Left() - vband->Left());
                    band->FHasVBands = true;
                    break;
                }
            }
        }
    }

    // The tree is ordered by position; keys compare character by character, and a band at a
    // position already taken stays out of the tree.
    std::vector<std::pair<QString, TqvxBand *>> keyed;
    for (TqvxBand *band : bands) {
        const int n = band->BandNumber();
        // Here 4 and 5 are header and footer, 6 to 11 the data levels, 12 and 13 group header and
        // group footer. Bands with other numbers take no part in the linking.
        if (n < 4 || n > 13)
            continue;
        keyed.emplace_back(BandKey(Vertical ? band->Left() : band->Top()), band);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &A, const auto &B) { return A.first < B.first; });
    keyed.erase(std::unique(keyed.begin(), keyed.end(), [](const auto &A, const auto &B) { return A.first == B.first; }),
                keyed.end());
    std::vector<TqvxBand *> list;
    list.reserve(keyed.size());
    for (const auto &k : keyed)
        list.push_back(k.second);

    const auto number = [](TqvxBand *B) { return B->BandNumber(); };
    const auto error = [&Errors](const char *Key, TqvxBand *B) {
        Errors.append(qvxResourceText(QString::fromLatin1(Key)) + QLatin1Char(' ') + B->Name());
    };

    // Groups: a run of group headers nests outermost first and belongs to the next data band.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (number(list[i]) != 12 || (i > 0 && number(list[i - 1]) == 12))
            continue;
        TqvxBand *first = list[i];
        std::size_t j = i;
        while (j < list.size() && number(list[j]) == 12) {
            // The first header of the run also enters its own SubBands, so walking that list
            // visits the whole run, outermost first.
            first->SubBands().append(list[j]);
            ++j;
        }
        while (j < list.size() && !IsDataBandNumber(number(list[j])))
            ++j;
        if (j < list.size())
            list[j]->FGroup = first;
        else
            error("enUnconnGroup", first);
    }
    std::vector<TqvxBand *> linkedHeaders;
    for (std::size_t i = 0; i < list.size();) {
        if (number(list[i]) != 13) {
            ++i;
            continue;
        }
        // A group footer goes to the nearest header above it that has none yet, as brackets close.
        // In G1, G2, Data, F2, F1 the footer F2 finds G2; both leave the list, and F1 then finds
        // G1.
        std::size_t h = i;
        bool found = false;
        while (h > 0) {
            --h;
            if (number(list[h]) == 12 && !list[h]->FFooter) {
                found = true;
                break;
            }
        }
        if (!found) {
            ++i;
            continue;
        }
        list[h]->FFooter = list[i];
        list.erase(list.begin() + std::ptrdiff_t(i));
        list.erase(list.begin() + std::ptrdiff_t(h));
        i = h;
    }
    // A group header without a footer is allowed and just leaves the list; a footer still here
    // found no header. Both kinds must be gone now, or a header band above a group header would
    // not be next to its data band in the step below.
    for (std::size_t i = 0; i < list.size();) {
        if (number(list[i]) == 12) {
            list.erase(list.begin() + std::ptrdiff_t(i));
        } else if (number(list[i]) == 13) {
            error("enUnconnGFooter", list[i]);
            list.erase(list.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }

    // Headers directly above, footers directly below their data band.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!IsDataBandNumber(number(list[i])))
            continue;
        TqvxBand *band = list[i];
        // The footer is taken first because removing the entry at i + 1 moves nothing before it.
        // Removing the header shifts the data band down to i - 1, hence the decrement.
        if (i + 1 < list.size() && number(list[i + 1]) == 5) {
            band->FFooter = list[i + 1];
            list.erase(list.begin() + std::ptrdiff_t(i + 1));
        }
        if (i > 0 && number(list[i - 1]) == 4) {
            band->FHeader = list[i - 1];
            list.erase(list.begin() + std::ptrdiff_t(i - 1));
            --i;
        }
    }
    for (std::size_t i = 0; i < list.size();) {
        if (number(list[i]) == 4 || number(list[i]) == 5) {
            error("enUnconnHeader", list[i]);
            list.erase(list.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }

    // Masters at the top level, each level's bands below the level above.
    std::function<void(TqvxBand *, std::size_t)> collect = [&](TqvxBand *Owner, std::size_t From) {
        // Takes the bands one level deeper than Owner until a data band of the same or a higher
        // rank ends its range. With 6, 7, 8, 7, 6 the first 6 gets both 7s, the 8 goes under the
        // first 7, and the last 6 starts anew. Levels cannot be skipped: an 8 right below a 6
        // stays in the list and is reported.
        const int level = number(Owner);
        std::size_t i = From;
        while (i < list.size()) {
            TqvxBand *b = list[i];
            const int n = number(b);
            if (IsDataBandNumber(n) && n <= level)
                return;
            if (n == level + 1) {
                list.erase(list.begin() + std::ptrdiff_t(i));
                // A band without data leaves the list but does not enter the tree, so RunDataBands
                // reaches neither it nor the bands below it, and no error is raised.
                if (BandDataSet(b))
                    Owner->SubBands().append(b);
                collect(b, i);
            } else {
                ++i;
            }
        }
    };
    for (std::size_t i = 0; i < list.size();) {
        TqvxBand *b = list[i];
        if (number(b) != 6) {
            ++i;
            continue;
        }
        list.erase(list.begin() + std::ptrdiff_t(i));
        if (BandDataSet(b))
            top.append(b);
        collect(b, i);
    }
    for (TqvxBand *b : list)
        error("enBandPos", b);
}

bool TqvxEngine::RunDialogs()
{
    TqvxReport *report = Report();
    if (!report->OnRunDialogs.trimmed().isEmpty()) {
        // The handler gets a one-element array that starts as true, and it stops the run by
        // setting that element to false. With a handler present the dialog pages are not shown
        // from here.
        Variant params = Variant::CreateArray({{0, 0}});
        params.PutElement({0}, Variant(true));
        report->DoParamEvent(report->OnRunDialogs, params);
        return params.GetElement({0}).AsBoolean();
    }
    for (int i = 0; i < report->PagesCount(); ++i) {
        auto *page = dynamic_cast<TqvxDialogPage *>(report->Pages(i));
        if (!page || !page->Visible())
            continue;
        // A page without controls asks nothing.
        const TqvxComponentList objects = page->Objects();
        if (std::none_of(objects.begin(), objects.end(),
                         [](TqvxComponent *c) { return dynamic_cast<TqvxDialogControl *>(c) != nullptr; }))
            continue;
        if (OnRunDialog)
            OnRunDialog(page);
        else
            page->ShowModal();
        if (page->ModalResult() == mrCancel)
            return false;
    }
    return true;
}

void TqvxEngine::RunReportPages(TqvxPage *APage)
{
    TqvxReport *report = Report();
    FFirstReportPage = true;
    // Each pass writes its pages afresh: no page continues another's vertical columns yet.
    FVLastPage = -1;
    FVBasePage = -1;
    FVBaseLast = -1;
    FVOnlyPart = -1;
    const auto runOnce = [&] {
        // A page passed in runs even when it is hidden or a subreport; the loop below leaves those
        // two kinds out.
        if (APage) {
            FPage = static_cast<TqvxReportPage *>(APage);
            RunPage(FPage);
            FFirstReportPage = false;
            return;
        }
        for (int i = 0; i < report->PagesCount(); ++i) {
            auto *page = dynamic_cast<TqvxReportPage *>(report->Pages(i));
            if (!page)
                continue;
            FPage = page;
            if (!page->IsSubReport() && page->Visible())
                RunPage(page);
            FFirstReportPage = false;
            if (report->Terminated())
                break;
        }
    };
    // With a report dataset the whole set of pages is repeated for each of its records.
    if (TqvxDataSet *ds = report->DataSet()) {
        ds->First();
        while (!ds->Eof() && !report->Terminated()) {
            runOnce();
            ds->Next();
        }
    } else {
        runOnce();
    }
}

void TqvxEngine::RunPage(TqvxReportPage *Page)
{
    TqvxReport *report = Report();
    // A subreport only runs its data bands: no page is begun for it and the page events are not
    // fired.
    if (Page->IsSubReport()) {
        RunDataBands(Page->SubBands());
        return;
    }
    FIsFirstBand = true;
    report->DoNotifyEvent(Page, Page->OnBeforePrint);
    if (TqvxDataSet *ds = Page->DataSet()) {
        ds->First();
        while (!ds->Eof() && !report->Terminated()) {
            BuildPage();
            ds->Next();
        }
    } else {
        for (int i = 0; i < Page->PageCount() && !report->Terminated(); ++i)
            BuildPage();
    }
    report->DoNotifyEvent(Page, Page->OnAfterPrint);
}

void TqvxEngine::BuildPage()
{
    TqvxReport *report = Report();
    TqvxReportPage *page = FPage;
    // The check moves the dataset cursors, which RunDataBands rewinds again before printing. An
    // empty page is printed only if both the page and the engine options allow it.
    if (!HasDetailRecords(nullptr, page, page->PrintIfEmpty() && report->EngineOptions()->PrintIfEmpty()))
        return;
    BeginPageInstance();
    ShowPageObjects();
    if (report->OnManualBuild)
        report->OnManualBuild(page);
    else if (!page->OnManualBuild.trimmed().isEmpty())
        report->DoNotifyEvent(page, page->OnManualBuild);
    else
        RunDataBands(page->SubBands());
    FIsLastPage = true;
    if (page->EndlessHeight() || page->EndlessWidth()) {
        const Extended width = page->EndlessWidth()
                                   ? page->LeftMargin() * qvx1mm + PageWidth + page->RightMargin() * qvx1mm
                                   : page->PaperWidth() * qvx1mm;
        // An endless page ends where its content ended: the height used so far plus room for the
        // footer and both margins. Multiplying by qvx1mm brings the margins to the unit of CurY.
        const Extended height = page->EndlessHeight()
                                    ? FooterHeight() + CurY + page->TopMargin() * qvx1mm + page->BottomMargin() * qvx1mm
                                    : page->PaperHeight() * qvx1mm;
        if (auto *store = dynamic_cast<TqvxPreviewPages *>(PreviewPages()))
            store->UpdatePageDimensions(page, width, height);
    }
    EndPage();
    FIsLastPage = false;
}

void TqvxEngine::ShowPageObjects()
{
    TqvxReportPage *page = FPage;
    std::vector<TqvxComponent *> loose;
    for (TqvxComponent *obj : page->Objects())
        if (!obj->AsBand())
            loose.push_back(obj);
    if (loose.empty())
        return;
    auto band = std::unique_ptr<TqvxNullBand>(NewComponent<TqvxNullBand>(nullptr));
    band->SetBounds(0, 0, PageWidth, FPageHeight);
    for (TqvxComponent *obj : loose)
        band->Objects().append(obj);
    const Extended y = CurY;
    // Declared after band, so it runs before band is destroyed. The list is emptied because its
    // objects are only lent by the page, and the cache entries go so that a later band at the same
    // address cannot pick them up. CurY goes back, so these objects take no room from the bands.
    const TFinally cleanup([&] {
        CurY = y;
        band->Objects().clear();
        FShiftTreeBuilt.erase(band.get());
        FShiftPlans.erase(band.get());
    });
    band->AlignChildren();
    ShowBand(band.get());
}

bool TqvxEngine::HasDetailRecords(TqvxBand *Band, TqvxReportPage *Page, bool PrintIfDetailEmpty)
{
    if (PrintIfDetailEmpty)
        return true;
    const QList<TqvxBand *> &candidates = Band ? Band->SubBands() : Page->SubBands();
    // A band without sub-bands counts as having records, which ends the recursion at the lowest
    // level; a page without bands does not.
    if (candidates.isEmpty())
        return Band != nullptr;
    bool result = false;
    // The loop goes on after a hit, so each candidate's dataset is left at its first qualifying
    // record, or at its end if it has none.
    for (TqvxBand *candidate : candidates) {
        TqvxDataSet *ds = BandDataSet(candidate);
        if (!ds)
            continue;
        // The handler runs before First, so it can still change the detail data for the current
        // master record.
        Report()->DoNotifyEvent(candidate, static_cast<TqvxDataBand *>(candidate)->OnMasterDetail);
        ds->First();
        while (!ds->Eof()) {
            if (HasDetailRecords(candidate, nullptr, static_cast<TqvxDataBand *>(candidate)->PrintIfDetailEmpty())) {
                result = true;
                break;
            }
            ds->Next();
        }
    }
    return result;
}

void TqvxEngine::ProcessMessages()
{
    if (Report()->EngineOptions()->EnableThreadSafe())
        return;
    if (FPumpClock.isValid() && FPumpClock.elapsed() < PumpIntervalMs)
        return;
    // Restarted before the messages are handled, so a nested call made meanwhile returns at once
    // until 30 ms have passed. With rows of 5 ms about every sixth call gets this far.
    FPumpClock.start();
    if (Report()->MessagePump)
        Report()->MessagePump();
    else
        QCoreApplication::processEvents();
}

// Prints a band for each qualifying row, with its header before the first one, and calls itself
// for the detail bands of that row. Header and footer print only if at least one row qualifies.
void TqvxEngine::RunDataBands(const QList<TqvxBand *> &Bands)
{
    TqvxReport *report = Report();
    ProcessMessages();
    if (report->Terminated())
        return;
    Extended rowStartY = CurY;
    int columnPosition = 0;
    int footerPosition = 0;
    // The list can be the page's or a band's: copied, as a script may rebuild neither mid-run,
    // but a copy costs nothing next to a band.
    const QList<TqvxBand *> bands = Bands;
    for (TqvxBand *b : bands) {
        auto *band = static_cast<TqvxDataBand *>(b);
        TqvxDataSet *ds = BandDataSet(band);
        if (!ds)
            continue;
        TqvxBand *header = band->FHeader;
        TqvxBand *footer = band->FFooter;
        ds->First();
        band->FLineN = 1;
        band->FLineThrough = 1;
        band->SetCurColumn(1);
        ClearLastValues(band);
        TqvxBand *group = band->FGroup;
        bool firstRow = true;
        bool headerKept = false;
        bool printed = false;
        const bool hasFilter = !band->Filter().trimmed().isEmpty();
        while (!ds->Eof()) {
            // Reached with an open block when KeepFooter left it open after the first row. Another
            // record follows, so the header no longer has to wait for the footer.
            if (headerKept && band->KeepHeader() && header) {
                CloseKeepBlock(band);
                headerKept = false;
            }
            bool qualifies = true;
            if (hasFilter) {
                report->SetCurObject(band->Name());
                const Variant v = report->Calc(band->Filter());
                qualifies = v.IsBoolean() && v.AsBoolean();
            }
            if (qualifies && !band->SubBands().isEmpty())
                qualifies = HasDetailRecords(band, nullptr, band->PrintIfDetailEmpty());
            if (qualifies) {
                printed = true;
                if (firstRow) {
                    if (band->KeepHeader() && header) {
                        if (FIsFirstBand)
                            FIsFirstBand = !FTitlePrinted;
                        FKeepHeader = !FIsFirstBand;
                        OpenKeepBlock(band);
                        headerKept = true;
                    }
                    AddToHeaderList(header);
                    ShowBand(header);
                    if (band->KeepTogether() && !headerKept)
                        OpenKeepBlock(band);
                } else if (!group && band->KeepTogether() && !headerKept) {
                    OpenKeepBlock(band);
                }
                if (group) {
                    if (firstRow)
                        InitGroups(band, group, true, 0);
                    else
                        CheckGroups(band, group, rowStartY, columnPosition);
                }
                // Taken before each row, so after the last one it marks where that row began. A
                // keep block opened from there holds the row and the footer together.
                if (band->KeepFooter())
                    footerPosition = PreviewPages()->GetCurPosition();
                if (band->Columns() > 1 && band->CurColumn() == 1)
                    columnPosition = PreviewPages()->GetCurPosition();
                rowStartY = CurY;
                CurLine = band->FLineN;
                CurLineThrough = band->FLineThrough;
                ShowBand(band);
                FKeepHeader = false;
                NotifyListeners(band);
                // With a footer to keep as well, the block stays open. If this is the only row,
                // the code after the loop finds headerKept still set and opens no second block, so
                // header, row and footer stay together.
                if (firstRow && !(band->KeepFooter() && footer) && band->KeepHeader() && header) {
                    CloseKeepBlock(band);
                    headerKept = false;
                }
                firstRow = false;
                FHBandNamesTree.emplace_back(band->Name(), band->FLineThrough);
                ++band->FLineN;
                ++band->FLineThrough;
                NextBandColumn(band, columnPosition, rowStartY);
                AddBandOutline(band);
                if (!band->SubBands().isEmpty())
                    RunDataBands(band->SubBands());
                FHBandNamesTree.pop_back();
                OutlineUp(band);
                FIsFirstBand = false;
                if (band->FooterAfterEach()) {
                    if (!band->KeepFooter()) {
                        ShowBand(footer);
                    } else {
                        OpenKeepBlock(band, footerPosition);
                        FKeepFooter = true;
                        ShowBand(footer);
                        CloseKeepBlock(band);
                        FKeepFooter = false;
                    }
                }
            }
            if (!group && band->KeepTogether() && !headerKept)
                CloseKeepBlock(band);
            ds->Next();
            // RowCount 0 means no limit. FLineN grows with qualifying rows only and is already one
            // ahead: with a limit of 5 it is 6 after the fifth row, and the loop ends.
            if ((band->RowCount() != 0 && band->RowCount() < band->FLineN) || report->Terminated())
                break;
            ProcessMessages();
        }
        // The band's last row of columns is complete (the page's column stays where it is).
        if (band->Columns() > 1) {
            // The last row may have filled only some of its columns, which leaves CurY at the top
            // of that row. Setting the last column makes NextBandColumn go on below the tallest of
            // them.
            band->SetCurColumn(band->Columns());
            NextBandColumn(band, columnPosition, rowStartY);
        }
        if (printed) {
            if (group)
                ShowGroupFooters(group, 0, band);
            if (FKeeping)
                RemoveFromHeaderList(header);
            if (!band->FooterAfterEach()) {
                if (band->KeepFooter() && !headerKept)
                    OpenKeepBlock(band, footerPosition);
                FKeepFooter = true;
                ShowBand(footer);
                if (band->KeepFooter())
                    CloseKeepBlock(band);
                FKeepFooter = false;
            }
            RemoveFromHeaderList(header);
            if (group && band->KeepTogether())
                CloseKeepBlock(band);
        }
        if (report->Terminated())
            break;
        FIsFirstBand = false;
    }
}

void TqvxEngine::NextBandColumn(TqvxDataBand *Band, int ColumnPosition, Extended RowStartY)
{
    if (!Band->Visible() || Band->Columns() <= 1)
        return;
    Band->FMaxY = std::max(Band->FMaxY, CurY);
    if (Band->CurColumn() < Band->Columns()) {
        CurY = RowStartY;
    } else if (Band->FMaxY < PageHeight() - FooterHeight() - 1e-4L || FPage->EndlessHeight()) {
        CurY = Band->FMaxY;
    } else if (FKeeping) {
        NewColumn();
    } else {
        // The row reaches into the footer's room, so what was placed since ColumnPosition is cut
        // and pasted in the new column. CurY then moves on by the row's height: a row from 900 to
        // 960 pasted at 20 ends at 80.
        PreviewPages()->CutObjects(ColumnPosition);
        NewColumn();
        PreviewPages()->PasteObjects(CurX, CurY);
        CurY = CurY + Band->FMaxY - RowStartY;
    }
    Band->SetCurColumn(Band->CurColumn() + 1);
}

void TqvxEngine::NotifyListeners(TqvxBand *Band)
{
    for (const TTracked<TqvxComponent> &obj : NotifyList())
        if (obj)
            obj->OnNotify(Band);
}

void TqvxEngine::AddBandOutline(TqvxBand *Band)
{
    if (Band->OutlineText().isEmpty())
        return;
    Report()->SetCurObject(Band->Name());
    if (!Band->Visible())
        return;
    // CurY already lies below the band, so the entry points at CurY - h: in a single-column band,
    // 120 with a height of 20 gives 100. A stretched band has to use the height it really took,
    // not the one in the template.
    const Extended h = Band->Stretched() ? Band->FStretchedHeight : Band->Height();
    const Variant text = Report()->Calc(Band->OutlineText());
    PreviewPages()->Outline()->AddItem(text.IsEmptyOrNull() ? QString() : text.AsString(),
                                       int(std::nearbyint(double(CurY - h))));
}

void TqvxEngine::OutlineUp(TqvxBand *Band)
{
    if (!Band->OutlineText().isEmpty())
        PreviewPages()->Outline()->LevelUp();
}

void TqvxEngine::AddPageOutline()
{
    if (FPage->OutlineText().isEmpty())
        return;
    // Going back to the root first makes the page's entry a top-level one, whatever level the
    // bands before it had reached.
    PreviewPages()->Outline()->LevelRoot();
    Report()->SetCurObject(FPage->Name());
    const Variant text = Report()->Calc(FPage->OutlineText());
    PreviewPages()->Outline()->AddItem(text.IsEmptyOrNull() ? QString() : text.AsString(), 0);
}
