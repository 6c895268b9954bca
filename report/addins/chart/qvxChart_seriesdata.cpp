// The series items of the chart object: their binding, their collected texts and how those
// become the points of a series.
#include "qvxChart.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "TypInfo_Builder.h"
#include "qvxChartHelpers.h"
#include "qvxChartSeries.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "qvxUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Counts of the indices still in play, for order statistics over a shrinking sequence.
class TFenwick
{
public:
    explicit TFenwick(int Size)
        : FTree(std::size_t(Size) + 1, 0)
    {
        for (int i = 1; i <= Size; ++i) {
            FTree[std::size_t(i)] += 1;
            const int up = i + (i & -i);
            if (up <= Size)
                FTree[std::size_t(up)] += FTree[std::size_t(i)];
        }
    }
    // How many of the indices 0 .. Index - 1 are still in play.
    int Before(int Index) const
    {
        int sum = 0;
        for (int i = Index; i > 0; i -= i & -i)
            sum += FTree[std::size_t(i)];
        return sum;
    }
    void Remove(int Index)
    {
        for (int i = Index + 1; i < int(FTree.size()); i += i & -i)
            FTree[std::size_t(i)] -= 1;
    }
    // The index of the K-th (from 0) index still in play.
    int Find(int K) const
    {
        int pos = 0;
        int step = 1;
        while (step * 2 < int(FTree.size()))
            step *= 2;
        for (; step > 0; step /= 2) {
            const int next = pos + step;
            if (next < int(FTree.size()) && FTree[std::size_t(next)] <= K) {
                pos = next;
                K -= FTree[std::size_t(next)];
            }
        }
        return pos;
    }

private:
    std::vector<int> FTree;
};

} // namespace

// What the last fill made of the item's texts, and the error that cut it short, if one did.
// It stands for a new fill while the item's generation and the series' class are those it was
// made with. Date texts are read by locale settings that may change between drawings: a fill
// that reads dates is never kept.
struct TqvxSeriesItem::TFilled
{
    std::uint64_t Generation = 0;
    const TClassInfo *SeriesClass = nullptr;
    TChartSeries::TPoints Points;
    bool Failed = false;
    QString Error;
};

TqvxSeriesItem::TqvxSeriesItem(TCollection *ACollection)
    : TqvxCollectionItem(ACollection)
{
}

TqvxSeriesItem::~TqvxSeriesItem() = default;

namespace {

// The six source and value slots of a series as properties of their own.
template <int Slot, bool Values>
QString SlotText(const TqvxSeriesItem &Item)
{
    return Values ? Item.Values(Slot) : Item.Source(Slot);
}

template <int Slot, bool Values>
void SetSlotText(TqvxSeriesItem &Item, const QString &Value)
{
    if (Values)
        Item.SetValues(Slot, Value);
    else
        Item.SetSource(Slot, Value);
}

} // namespace

const TClassInfo &TqvxSeriesItem::StaticClassInfo()
{
    using V = TqvxSeriesItem;
    // Built once: the description is asked for far more often than it is made.
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxCollectionItem> b(QStringLiteral("TqvxSeriesItem"));
        b.Prop(QStringLiteral("DataType"), &V::DataType, &V::SetDataType)
            .NoDefault()
            .Prop(QStringLiteral("DataBand"), &V::DataBand, &V::SetDataBand)
            .Prop(QStringLiteral("DataSet"), &V::DataSet, &V::SetDataSet)
            .Prop(QStringLiteral("DataSetName"), &V::DataSetName, &V::SetDataSetName)
            .Prop(QStringLiteral("SortOrder"), &V::SortOrder, &V::SetSortOrder)
            .NoDefault()
            .Prop(QStringLiteral("TopN"), &V::TopN, &V::SetTopN)
            .NoDefault()
            .Prop(QStringLiteral("TopNCaption"), &V::TopNCaption, &V::SetTopNCaption)
            .Prop(QStringLiteral("XType"), &V::XType, &V::SetXType)
            .NoDefault();
        [&b]<int... Slot>(std::integer_sequence<int, Slot...>) {
            (b.Prop(QStringLiteral("Source%1").arg(Slot), &SlotText<Slot, false>, &SetSlotText<Slot, false>), ...);
            (b.Prop(QStringLiteral("Values%1").arg(Slot), &SlotText<Slot, true>, &SetSlotText<Slot, true>), ...);
        }(std::integer_sequence<int, 1, 2, 3, 4, 5, 6>{});
        // Second names of the first two slots, written as well.
        b.Prop(QStringLiteral("XSource"), &SlotText<1, false>, &SetSlotText<1, false>)
            .Prop(QStringLiteral("YSource"), &SlotText<2, false>, &SetSlotText<2, false>)
            .Prop(QStringLiteral("XValues"), &SlotText<1, true>, &SetSlotText<1, true>)
            .Prop(QStringLiteral("YValues"), &SlotText<2, true>, &SetSlotText<2, true>);
        return b.Take();
    }());
    return Info;
}

void TqvxSeriesItem::Assign(const TPersistent *Source)
{
    const auto *item = dynamic_cast<const TqvxSeriesItem *>(Source);
    if (!item) {
        TqvxCollectionItem::Assign(Source);
        return;
    }
    FInheritedName = item->FInheritedName;
    FDataType = item->FDataType;
    FDataBand = item->FDataBand;
    FDataSet = item->FDataSet;
    FDataBandRef = item->FDataBandRef;
    FDataSetRef = item->FDataSetRef;
    FDataSetName = item->FDataSetName;
    FSortOrder = item->FSortOrder;
    FTopN = item->FTopN;
    FTopNCaption = item->FTopNCaption;
    FXType = item->FXType;
    FSources = item->FSources;
    FValues = item->FValues;
    Changed();
}

TqvxReport *TqvxSeriesItem::Report() const
{
    const auto *data = dynamic_cast<const TqvxSeriesData *>(Collection());
    return data ? data->Report() : nullptr;
}

void TqvxSeriesItem::SetDataBand(TqvxDataBand *Value)
{
    FDataBand = Value;
    FDataBandRef = Value;
}

void TqvxSeriesItem::SetDataSet(TqvxDataSet *Value)
{
    FDataSet = Value;
    FDataSetRef = Value;
    FDataSetName = Value ? Value->UserName() : QString();
}

QString TqvxSeriesItem::DataSetName() const
{
    if (TqvxDataSet *ds = FDataSet)
        return ds->UserName();
    return FDataSetName;
}

void TqvxSeriesItem::SetDataSetName(const QString &Value)
{
    FDataSetName = Value;
    if (Value.isEmpty()) {
        FDataSet = nullptr;
        FDataSetRef = nullptr;
        return;
    }
    if (TqvxReport *report = Report()) {
        FDataSet = report->FindDataSet(FDataSet, Value);
        FDataSetRef = FDataSet.Get();
    }
}

void TqvxSeriesItem::AppendValue(int Slot, const QString &Text)
{
    QString &values = FValues[std::size_t(Slot - 1)];
    values.append(QLatin1Char(';'));
    values.append(Text);
    Changed();
}

void TqvxSeriesItem::ClearValues()
{
    for (QString &values : FValues)
        values.clear();
    Changed();
}

void TqvxSeriesItem::FillSeries(TChartSeries &Series)
{
    const std::vector<TChartValueList *> &lists = Series.ValueLists();
    const bool dates = FXType == xtDate || std::any_of(lists.begin(), lists.end(), [](const TChartValueList *l) { return l->DateTime; });
    if (!dates && FFilled && FFilled->Generation == FGeneration && FFilled->SeriesClass == &Series.ClassInfo()) {
        Series.SetPoints(FFilled->Points);
        if (FFilled->Failed)
            throw EConvertError(FFilled->Error);
        return;
    }
    FFilled.reset();
    const auto keep = [&](bool Failed, const QString &Error) {
        if (!dates)
            FFilled = std::make_unique<TFilled>(TFilled{FGeneration, &Series.ClassInfo(), Series.Points(), Failed, Error});
    };
    try {
        FillFromTexts(Series);
    } catch (const EConvertError &e) {
        keep(true, e.Message());
        throw;
    }
    keep(false, QString());
}

void TqvxSeriesItem::FillFromTexts(TChartSeries &Series)
{
    for (QStringList &list : FLists)
        list.clear();
    Series.Clear();
    for (std::size_t k = 0; k < FLists.size(); ++k) {
        const QString &text = FValues[k];
        if (text.startsWith(QLatin1Char(';')))
            SplitToStrings(text.mid(1), FLists[k], QLatin1Char(';'));
        else
            SplitToStrings(text, FLists[k], QLatin1Char(';'));
    }
    const std::unique_ptr<TqvxSeriesHelper> helper = CreateSeriesHelper(Series);
    const qsizetype count = FLists[1].size();
    if (count == 0)
        return;
    if (FTopN > 0 && FTopN < count)
        ReduceToTopN();
    else if (FSortOrder != soNone)
        SortLists();
    const QString empty;
    const auto entry = [&](std::size_t k, qsizetype i) -> const QString & { return i < FLists[k].size() ? FLists[k][i] : empty; };
    for (qsizetype i = 0; i < FLists[1].size(); ++i)
        helper->AddValues(Series, entry(0, i), entry(1, i), entry(2, i), entry(3, i), entry(4, i), entry(5, i), FXType);
}

void TqvxSeriesItem::SortLists()
{
    const int n = int(FLists[1].size());
    if (int(FLists[0].size()) != n)
        return;
    const bool ascending = FSortOrder == soAscending;
    // A selection sort that picks the smallest (largest) value from the remaining entries, the
    // first one on a tie, starting from the largest double as its bound, and moves it to the
    // front of them. A value at or beyond the bound (or not a number) is never picked: such
    // entries keep their order behind the others. That is a stable sort on clamped keys; the
    // moves it makes are replayed below for lists of another length.
    std::vector<double> key(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double v = NumberOrZero(FLists[1][i]);
        if (ascending)
            key[std::size_t(i)] = std::isnan(v) || v >= DBL_MAX ? DBL_MAX : v;
        else
            key[std::size_t(i)] = std::isnan(v) || v <= -DBL_MAX ? -DBL_MAX : v;
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ascending ? key[std::size_t(a)] < key[std::size_t(b)] : key[std::size_t(a)] > key[std::size_t(b)];
    });
    // Where each step found its entry in the list as it stood then.
    std::vector<int> found(static_cast<std::size_t>(n));
    TFenwick remaining(n);
    for (int p = 0; p < n; ++p) {
        const int picked = order[std::size_t(p)];
        found[std::size_t(p)] = p + remaining.Before(picked);
        remaining.Remove(picked);
    }
    for (QStringList &list : FLists) {
        const int length = int(list.size());
        if (length == 0)
            continue;
        QStringList sorted = list;
        if (length == n) {
            for (int p = 0; p < n; ++p)
                sorted[p] = list[order[std::size_t(p)]];
        } else {
            // A shorter (or longer) list moves the entry at the found index only where it has one.
            TFenwick left(length);
            for (int p = 0; p < std::min(length, n); ++p) {
                const int f = found[std::size_t(p)];
                const int pick = left.Find(f < length ? f - p : 0);
                sorted[p] = list[pick];
                left.Remove(pick);
            }
        }
        list = std::move(sorted);
    }
}

void TqvxSeriesItem::ReduceToTopN()
{
    const int n = int(FLists[1].size());
    if (int(FLists[0].size()) != n)
        return;
    FSortOrder = soDescending;
    SortLists();
    const int keep = FTopN - 1;
    // Summed before anything is cut, so a text that is not a number leaves the lists whole.
    Extended sum = 0;
    for (int i = keep; i < n; ++i)
        sum += ParseFloatText(FLists[1][i]);
    for (QStringList &list : FLists)
        if (list.size() > keep)
            list.erase(list.begin() + keep, list.end());
    FLists[0].append(FTopNCaption);
    FLists[1].append(FloatToStr(sum));
}

// ---- TqvxSeriesData ---------------------------------------------------------------------------

TqvxSeriesData::TqvxSeriesData(TqvxReport *AReport)
    : TqvxCollection(TqvxSeriesItem::StaticClassInfo())
    , FReport(AReport)
{
}

void TqvxSeriesData::SetReport(TqvxReport *Value)
{
    FReport = Value;
}

const TClassInfo &TqvxSeriesData::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxSeriesData, TqvxCollection>(QStringLiteral("TqvxSeriesData")).Take());
    return Info;
}
