#pragma once
// The aggregate functions SUM, AVG, MIN, MAX and COUNT of footer-like bands. Before a run each
// report page's footers, page footer, column footer and summary are scanned for aggregate calls;
// each call becomes an item bound to a data band, fed every time that band prints and reset
// after the band that shows it.
#include "PlatformTypes.h"
#include "Variant.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>
#include <vector>

class TqvxBand;
class TqvxCustomMemoView;
class TqvxReport;
class TqvxReportPage;

enum TqvxAggregateFunction { agSum, agAvg, agMin, agMax, agCount };

class TqvxAggregateItem
{
public:
    explicit TqvxAggregateItem(TqvxReport *AReport) : FReport(AReport) {}

    // Feeds the value of the current row.
    void Calc();
    // The result: AVG divides, COUNT counts; Null reads 0.
    Variant Value() const;
    void Reset();
    void StartKeep();
    void EndKeep();
    // Takes the last value back (a kept footer leaving its page).
    void DeleteValue();

    TqvxAggregateFunction FAggregateFunction = agSum;
    TqvxBand *FBand = nullptr;
    bool FCountInvisibleBands = false;
    bool FDontReset = false;
    QString FExpression;
    bool FIsPageFooter = false;
    int FItemsCount = 0;
    Variant FItemsValue = Variant::Null();
    bool FKeeping = false;
    int FLastCount = 0;
    Variant FLastValue = Variant::Null();
    QString FMemoName;
    QString FOriginalName;
    TqvxBand *FParentBand = nullptr;
    int FTempItemsCount = 0;
    Variant FTempItemsValue = Variant::Null();
    int FVColumn = 0;
    // Values and counts per vertical column (index = column); grows with the columns met, so a
    // cross-tab of any width keeps its totals.
    std::vector<Variant> FItemsArray;
    std::vector<int> FItemsCountArray;

private:
    void Accumulate(Variant &Target, int &Count, const Variant &V) const;

    TqvxReport *FReport;
};

class TqvxAggregateList
{
public:
    explicit TqvxAggregateList(TqvxReport *AReport) : FReport(AReport) {}

    int Count() const { return int(FItems.size()); }
    TqvxAggregateItem *Items(int Index) const { return FItems[std::size_t(Index)].get(); }
    void Clear();
    // Finds the aggregate calls of the page's footer-like bands.
    void AddItems(TqvxReportPage *Page);
    // With AcrossOnly, only the items shown in vertical bands: the totals of a vertical data
    // band's columns across one horizontal band.
    void AddValue(TqvxBand *Band, int VColumn, bool AcrossOnly = false);
    void DeleteValue(TqvxBand *Band);
    void Reset(TqvxBand *ParentBand);
    void StartKeep();
    void EndKeep();
    // Resets everything, running totals included (between the passes of a double pass).
    void ClearValues();
    // The totals of a memo that a run moved from a footer-like band into a vertical band belong
    // to Band, that footer: reset with it and read while it prints.
    void SetParentBand(const QString &MemoName, TqvxBand *Band);
    Variant GetValue(TqvxBand *ParentBand, int VColumn, const QString &Name, const QString &Expression,
                     TqvxBand *Band, int Flags);
    Variant GetValue(TqvxBand *ParentBand, const QString &ComplexName, int VColumn);

private:
    void ScanBand(TqvxBand *Band, TqvxBand *DefaultBand);
    void ScanMemo(TqvxCustomMemoView *Memo, TqvxBand *DefaultBand);
    void ScanExpression(const QString &Expr, TqvxCustomMemoView *Memo, TqvxBand *DefaultBand, bool WholeExpression);
    // A whole expression naming a report variable or a data field: true when done with it.
    bool ScanName(const QString &Name, TqvxCustomMemoView *Memo, TqvxBand *DefaultBand);
    void AddItem(const QString &Call, const QString &FuncName, const QStringList &Args, TqvxCustomMemoView *Memo,
                 TqvxBand *DefaultBand);
    void AddDataBand(TqvxBand *Band, TqvxReportPage *Page);

    TqvxReport *FReport;
    std::vector<std::unique_ptr<TqvxAggregateItem>> FItems;
    // The items fed by each data band and reset by each footer: a row touches only its own.
    std::unordered_map<const TqvxBand *, std::vector<TqvxAggregateItem *>> FByBand;
    std::unordered_map<const TqvxBand *, std::vector<TqvxAggregateItem *>> FByParent;
    // Report variables being expanded: one met again names itself.
    QStringList FExpanding;
};
