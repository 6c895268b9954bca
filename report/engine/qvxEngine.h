#pragma once
// The engine: runs a report's template over its data into prepared pages. It arranges each
// report page's bands into a tree (headers, footers, groups, master and detail data bands),
// walks the data sets record by record, prepares every band (data, stretching, shifting),
// places it on the current page or breaks to the next column or page, and hands it to the
// prepared-pages store.
//
// The implementation is split by concern:
//   qvxEngine.cpp         the run as a whole, the band tree, the data-band loop, outline
//   qvxEngine_pages.cpp   pages and columns: starting, ending, reprinted headers, footers
//   qvxEngine_bands.cpp   one band: preparing, shifting, fitting, keeping, output
#include "qvxAggregate.h"
#include "qvxClass_services.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class TqvxBand;
class TqvxDataBand;
class TqvxDataSet;
class TqvxNullBand;
class TqvxView;
class TqvxSubreport;
class TqvxReportPage;
class TqvxReportComponent;
class TqvxXMLItem;
class TClassInfo;

struct TqvxHeaderListItem
{
    TqvxBand *Band = nullptr;
    Extended Left = 0;
    bool IsInKeepList = false;
};

// The bands printed again at the top of every new page and column, in the order entered.
class TqvxHeaderList
{
public:
    void AddItem(TqvxBand *ABand, Extended ALeft, bool AInKeepList) { FItems.push_back({ABand, ALeft, AInKeepList}); }
    // Frees the first entry of the band.
    void RemoveItem(TqvxBand *ABand);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    TqvxHeaderListItem &Items(int Index) { return FItems[std::size_t(Index)]; }

private:
    std::vector<TqvxHeaderListItem> FItems;
};

class TqvxEngine : public TqvxCustomEngine
{
public:
    explicit TqvxEngine(TqvxReport *AReport);
    ~TqvxEngine() override;

    Extended PageHeight() const override;
    void EndPage() override;
    void BreakAllKeep() override;
    void NewColumn() override;
    void NewPage() override;
    void ShowBand(TqvxBand *Band) override;
    void ShowBand(const TClassInfo *BandClass) override;
    Extended HeaderHeight() override;
    Extended FooterHeight() override;
    Extended FreeSpace() override;
    Variant GetAggregateValue(const QString &Name, const QString &Expression, TqvxBand *Band, int Flags) override;
    bool Run(bool ARunDialogs, bool AClearLast = false, TqvxPage *APage = nullptr) override;

    TqvxAggregateList *Aggregates() const { return FAggregates.get(); }
    TqvxReportPage *CurrentPage() const { return FPage; }

private:
    // ---- the run (qvxEngine.cpp) ----
    bool Initialize();
    void Finalize();
    void ForgetTemplate();
    // Builds the band tree of FPage for its horizontal or vertical bands; errors to Errors.
    void PrepareBands(QStringList &Errors, bool Vertical);
    bool RunDialogs();
    void RunReportPages(TqvxPage *APage);
    void RunPage(TqvxReportPage *Page);
    void BuildPage();
    void ShowPageObjects();
    bool HasDetailRecords(TqvxBand *Band, TqvxReportPage *Page, bool PrintIfDetailEmpty);
    void RunDataBands(const QList<TqvxBand *> &Bands);
    void NextBandColumn(TqvxDataBand *Band, int ColumnPosition, Extended RowStartY);
    void NotifyListeners(TqvxBand *Band);
    void AddBandOutline(TqvxBand *Band);
    void OutlineUp(TqvxBand *Band);
    void AddPageOutline();
    // Lets the platform process messages, at most every few milliseconds.
    void ProcessMessages();
    // Puts the cells moved into vertical bands back into their horizontal bands, and the
    // visibility drill-down changed back to the template's.
    void RestoreTemplate();
    void SetRunVisible(TqvxBand *Band, bool Value);

    // ---- groups and drill-down (qvxEngine_groups.cpp) ----
    void ClearLastValues(TqvxBand *Band);
    void InitGroups(TqvxDataBand *Band, TqvxBand *Group, bool First, int Index);
    void CheckGroups(TqvxDataBand *Band, TqvxBand *Group, Extended RowStartY, int ColumnPosition);
    void ShowGroupFooters(TqvxBand *Group, int Index, TqvxDataBand *Band);
    void ApplyDrillDown(TqvxDataBand *Band, TqvxBand *Group);
    // The data set a data band walks: its own, else the virtual one of its RowCount.
    static TqvxDataSet *BandDataSet(TqvxBand *Band);

    // ---- subreports (qvxEngine_subreports.cpp) ----
    void ShowSubreports(TqvxBand *Band);
    // False, with an Errors line, for a subreport without page or whose page already runs.
    bool CanRunSubreport(TqvxSubreport *Sub);
    void RunSubreportPage(TqvxSubreport *Sub);
    // Runs the band's print-on-parent subreports into a null band and makes what they printed
    // the band's own objects.
    void ShowPrintOnParent(TqvxBand *Band);

    // ---- vertical bands (qvxEngine_vbands.cpp) ----
    // A copy of Cell in Band (or in none), as Assign makes it, written to the prepared pages as
    // the cell itself.
    static TqvxReportComponent *CopyCell(TqvxComponent *Cell, TqvxBand *Band);
    // Runs the page's vertical bands across Band: their cells of Band, copied into it once per
    // vertical record, header, group, footer and detail band.
    void PrepareVerticalBands(TqvxBand *Band);
    // PrepareBand, then the cells of a band that has vertical ones.
    void PrepareBandAndCells(TqvxBand *Band);
    // The data-band loop of vertical bands.
    void RunVerticalDataBands(const QList<TqvxBand *> &Bands);
    // Copies the cells a vertical band has of the band being run (FVMasterBand) into it at the
    // next place across, the next horizontal page when they pass the page's width.
    void ShowVerticalBand(TqvxBand *Band);
    // Headers and group headers that reprint on a new page come back where the columns continue.
    void AddToVHeaderList(TqvxBand *Band);
    void RemoveFromVHeaderList(TqvxBand *Band);
    // Writes the band, its columns past the page's width on the next prepared pages.
    void OutputVBand(TqvxBand *Band);
    // Writes horizontal page Part of Band (whose objects are All) on the current page at the
    // band's place.
    void WriteVPart(TqvxBand *Band, const QList<TqvxComponent *> &All, int Part);
    // Makes prepared page Index the current one, written over.
    void GoToPage(int Index);
    // The pages continuing the current page's vertical columns: first and last (none when the
    // last is before the first).
    std::pair<int, int> ContinuedPages() const;
    // Runs Place on the current page and, for a band without vertical cells (those went to the
    // continued pages with the band itself), again on every page that continues this page's
    // vertical columns; back on the current page afterwards.
    template <typename TPlace>
    void OnPageAndContinued(TqvxBand *Band, TPlace &&Place);
    // The state of the band whose vertical cells are being shown, kept across a band with cells
    // of its own shown inside it (a header reprinted by the page break the band causes).
    class TVBandScope
    {
    public:
        explicit TVBandScope(TqvxEngine &Engine);
        ~TVBandScope();
        TVBandScope(const TVBandScope &) = delete;
        TVBandScope &operator=(const TVBandScope &) = delete;

    private:
        TqvxEngine &FEngine;
        TqvxBand *FMaster;
        std::unordered_map<const TqvxComponent *, int> FCellPage;
        int FPageCount;
    };

    // ---- pages and columns (qvxEngine_pages.cpp) ----
    // A header or group header with ReprintOnNewPage.
    static bool ReprintsOnNewPage(const TqvxBand *Band);
    void AddToHeaderList(TqvxBand *Band);
    void RemoveFromHeaderList(TqvxBand *Band);
    void BeginPageInstance();
    void OpenPage();
    void ShowFooterBand(TqvxBand *Band);
    void StartColumn();
    void ShowColumnBand(TqvxBand *Band);
    void ShowColumnFooter();
    // Prepares Band with its vertical cells and, when it is visible and not LeftOff (when given),
    // writes it at (Left, CurY) (with Once not on a page that holds it already) and moves CurY
    // below it; DoneBand whatever happens.
    void ShowAtPlace(TqvxBand *Band, Extended Left, bool Once, const std::function<bool()> &LeftOff);
    TqvxBand *FindPageBand(const TClassInfo &Class) const;
    // The x of column Index (1-based) in pixels from the left margin; a missing position
    // continues the equal columns.
    Extended ColumnX(int Index) const;

    // ---- one band (qvxEngine_bands.cpp) ----
    void ShowBandBody(TqvxBand *Band);
    // ShowBandBody from the preparation on: prepare, fit (moving or splitting), write, done.
    void PlaceBandBody(TqvxBand *Band);
    void PrepareBand(TqvxBand *Band);
    void DoneBand(TqvxBand *Band);
    void BuildShiftTree(TqvxBand *Band);
    void ShiftObjects(TqvxBand *Band);
    void ReprepareSuppressed(TqvxBand *Band);
    void OpenKeepBlock(TqvxBand *Band, int Position = 0);
    void CloseKeepBlock(TqvxBand *Band);
    void OutputBand(TqvxBand *Band);
    // Places a band that does not fit part by part, breaking columns or pages between parts.
    void SplitBand(TqvxBand *Band);

    std::unique_ptr<TqvxAggregateList> FAggregates;
    bool FCallFromAddPage = false;
    bool FCallFromEndPage = false;
    TqvxBand *FCurBand = nullptr;
    TqvxBand *FLastBandOnPage = nullptr;
    bool FDontShowHeaders = false;
    std::unique_ptr<TqvxHeaderList> FHeaderList;
    bool FFirstReportPage = false;
    Extended FFirstColumnY = 0;
    bool FIsFirstBand = false;
    bool FIsFirstPage = false;
    bool FIsLastPage = false;
    bool FTitlePrinted = false;
    // Path of the data rows being printed: band name and LineThrough per nesting level.
    std::vector<std::pair<QString, int>> FHBandNamesTree;
    TqvxBand *FKeepBand = nullptr;
    bool FKeepFooter = false;
    bool FKeeping = false;
    bool FKeepHeader = false;
    Extended FKeepCurY = 0;
    Extended FPrevFooterHeight = 0;
    TqvxXMLItem *FKeepOutline = nullptr;
    int FKeepPosition = 0;
    int FKeepAnchor = 0;
    bool FCallFromPHeader = false;
    TqvxNullBand *FOutputTo = nullptr;
    TqvxReportPage *FPage = nullptr;
    Extended FPageCurX = 0;
    TqvxBand *FStartNewPageBand = nullptr;
    TqvxBand *FVMasterBand = nullptr;
    // Bands reprinted while the page's own headers are added do not break the page again.
    QElapsedTimer FPumpClock;
    // Cells moved into vertical bands for this run: object, its horizontal band, its Left.
    struct TMovedCell
    {
        TqvxComponent *Cell;
        TqvxComponent *From;
        Extended Left;
        qsizetype Index;
    };
    std::vector<TMovedCell> FMovedCells;
    // The vertical headers and group headers shown again where the band's columns continue.
    std::vector<TqvxBand *> FVHeaderList;
    // The horizontal page (0 the band's own) of each cell copied into the band being shown, and
    // how many pages its cells take.
    std::unordered_map<const TqvxComponent *, int> FVCellPage;
    int FVPageCount = 0;
    // While the vertical bands run: where the next one goes across the band, from the band's
    // left on its first horizontal page and from 0 on the others (FVStarted false before the
    // first), and whether this horizontal page holds a column besides reprinted headers.
    Extended FVCurX = 0;
    bool FVStarted = false;
    bool FVPageHasColumn = false;
    // The last prepared page that continued a band's vertical columns: a new page goes after it.
    int FVLastPage = -1;
    // The page whose vertical columns continue on the pages after it up to FVBaseLast; ending it
    // ends those as well.
    int FVBasePage = -1;
    int FVBaseLast = -1;
    // While a page that continues vertical columns opens: the part its own headers show.
    int FVOnlyPart = -1;
    // Per band: its objects in top order and, for each, the positions of its shift parents in
    // that order (-1 for the band's top edge); Pass is scratch for ShiftObjects.
    struct TShiftPlan
    {
        std::vector<TqvxView *> Order;
        std::vector<std::vector<int>> Parents;
        std::vector<Extended> Pass;
    };
    std::unordered_map<const TqvxBand *, TShiftPlan> FShiftPlans;
    // Subreport pages running, outermost first.
    std::vector<TqvxReportPage *> FSubreportPages;
    // The page's own bands by class, for FPageBandsOf.
    mutable std::vector<std::pair<const TClassInfo *, TqvxBand *>> FPageBands;
    mutable const TqvxReportPage *FPageBandsOf = nullptr;
    // Bands drill-down showed or hid, with the visibility the template gave them.
    std::vector<std::pair<TqvxBand *, bool>> FDrillVisibility;
    // The report's drill state, upper-cased, looked up once per group and row.
    QSet<QString> FDrillState;
    // Bands whose shift tree was built in this run (an empty tree is not rebuilt every row).
    std::unordered_set<const TqvxComponent *> FShiftTreeBuilt;
};
