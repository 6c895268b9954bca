// The engine over a list report of 10,000, 100,000 and 1,000,000 rows: an in-memory data set
// made before timing (SplitMix64, seed 42), A4 portrait with 10 mm margins, a 20 px page header
// of eight column titles, one master data band of eight 20 px texts, a summary with the SUM of
// the amounts and a 20 px page footer "Page [Page#]" (with DoublePass: "Page [Page#] of
// [TotalPages#]"). 50 rows a page. Run each size in its own process to read its peak memory:
//   bench_Engine --benchmark_filter='BM_EnginePrepare/100000/0/'
// BM_EngineLayout runs the same rows with the name text growing in every row (it wraps) and two
// group levels (id div 1000, id div 100) whose footers show the SUM of the amounts.
// BM_EngineCrossTab: 2,000 rows of a cross-tab of 40 vertical columns of 60 px after a 100 px row
// title, each cell a framed text with a glass fill, a number format and two highlights; the
// columns past the page's width continue on three more pages per page (80,000 cells copied).
#include "EngineBench.h"
#include "DBClient.h"
#include "SysUtils.h"
#include "qvxClass_bands.h"
#include "qvxClass_views.h"
#include "qvxClass_formats.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDBSet.h"


#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

namespace {

struct TSplitMix64
{
    std::uint64_t State;
    std::uint64_t Next()
    {
        std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

QString benchLetters(TSplitMix64 &Rng, int Count)
{
    QString s(Count, Qt::Uninitialized);
    for (int k = 0; k < Count; ++k)
        s[k] = QChar(char16_t(u'a' + Rng.Next() % 26));
    return s;
}

std::unique_ptr<TClientDataSet> benchData(int Rows)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("id"), ftInteger, 0);
    ds->FieldDefs().Add(QStringLiteral("amount"), ftFloat, 0);
    ds->FieldDefs().Add(QStringLiteral("name"), ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("date"), ftDate, 0);
    ds->FieldDefs().Add(QStringLiteral("qty"), ftInteger, 0);
    ds->FieldDefs().Add(QStringLiteral("code"), ftString, 10);
    ds->FieldDefs().Add(QStringLiteral("price"), ftFloat, 0);
    ds->FieldDefs().Add(QStringLiteral("city"), ftString, 20);
    ds->CreateDataSet();
    ds->ReserveRecords(Rows);
    TFields &f = ds->Fields();
    TSplitMix64 rng{42};
    const double base = EncodeDate(2000, 1, 1);
    ds->DisableControls();
    for (int i = 0; i < Rows; ++i) {
        ds->Append();
        f[0]->SetAsInteger(i + 1);
        f[1]->SetAsFloat(double(rng.Next() % 10000000) / 100);
        f[2]->SetAsString(benchLetters(rng, int(10 + rng.Next() % 21)));
        f[3]->SetAsDateTime(base + double(rng.Next() % 9132));
        f[4]->SetAsInteger(int(1 + rng.Next() % 1000));
        f[5]->SetAsString(QStringLiteral("C%1").arg(qulonglong(rng.Next() % 1000000), 6, 10, QLatin1Char('0')));
        f[6]->SetAsFloat(double(rng.Next() % 100000) / 100);
        f[7]->SetAsString(benchLetters(rng, int(5 + rng.Next() % 11)));
        ds->Post();
    }
    ds->EnableControls();
    return ds;
}

// The report's options, the data set "Data" over Source and an A4 portrait page with 10 mm
// margins, for each benchmark's bands.
TqvxReportPage *benchReportPage(TqvxReport &Report, TClientDataSet *Source, TqvxDBDataset *&Data)
{
    Report.EngineOptions()->SetNewSilentMode(simSilent);
    Report.EngineOptions()->SetDestroyForms(false);
    Report.SetShowProgress(false);
    Data = NewComponent<TqvxDBDataset>(&Report);
    Data->SetName(QStringLiteral("Data"));
    Data->SetUserName(QStringLiteral("Data"));
    Data->SetDataSet(Source);
    Report.DataSets()->Add(Data);
    auto *page = NewComponent<TqvxReportPage>(&Report);
    page->SetName(QStringLiteral("Page1"));
    page->SetSizeAndDimensions(9, 210, 297);
    page->SetOrientation(poPortrait);
    page->SetLeftMargin(10);
    page->SetRightMargin(10);
    page->SetTopMargin(10);
    page->SetBottomMargin(10);
    return page;
}

// The page header (titles 20 px), the master data band over Data (rows 20 px) and the page
// footer whose PageNo text is FooterText.
TqvxMasterData *benchListBands(TqvxReportPage *Page, TqvxDBDataset *Data, TqvxPageHeader *&Header,
                               const QString &FooterText)
{
    Header = NewComponent<TqvxPageHeader>(Page);
    Header->SetName(QStringLiteral("PageHeader1"));
    Header->SetBounds(0, 20, 718, 20);
    auto *master = NewComponent<TqvxMasterData>(Page);
    master->SetName(QStringLiteral("MasterData1"));
    master->SetBounds(0, 80, 718, 20);
    master->SetDataSet(Data);
    auto *footer = NewComponent<TqvxPageFooter>(Page);
    footer->SetName(QStringLiteral("PageFooter1"));
    footer->SetBounds(0, 200, 718, 20);
    auto *pageNo = NewComponent<TqvxMemoView>(footer);
    pageNo->SetName(QStringLiteral("PageNo"));
    pageNo->SetBounds(500, 0, 200, 20);
    pageNo->SetText(FooterText);
    return master;
}

struct TBenchReport
{
    TBenchReport(TClientDataSet *Source, bool DoublePass, bool Layout = false)
    {
        TqvxDBDataset *data = nullptr;
        TqvxReportPage *page = benchReportPage(Report, Source, data);
        Report.EngineOptions()->SetDoublePass(DoublePass);

        const char *fields[] = {"id", "amount", "name", "date", "qty", "code", "price", "city"};
        const Extended widths[] = {60, 100, 160, 80, 60, 80, 80, 98};
        TqvxPageHeader *header = nullptr;
        TqvxMasterData *master = benchListBands(page, data, header,
                                                DoublePass ? QStringLiteral("Page [Page#] of [TotalPages#]")
                                                           : QStringLiteral("Page [Page#]"));
        if (Layout) {
            master->SetStretched(true);
            const char *conditions[] = {"<Data.\"id\"> div 1000", "<Data.\"id\"> div 100"};
            for (int level = 0; level < 2; ++level) {
                auto *gh = NewComponent<TqvxGroupHeader>(page);
                gh->SetName(QStringLiteral("GroupHeader%1").arg(level + 1));
                gh->SetBounds(0, 40 + 15 * level, 718, 15);
                gh->SetCondition(QString::fromLatin1(conditions[level]));
                auto *gf = NewComponent<TqvxGroupFooter>(page);
                gf->SetName(QStringLiteral("GroupFooter%1").arg(level + 1));
                gf->SetBounds(0, 120 - 15 * level, 718, 15);
                auto *sum = NewComponent<TqvxMemoView>(gf);
                sum->SetName(QStringLiteral("GroupSum%1").arg(level + 1));
                sum->SetBounds(0, 0, 300, 15);
                sum->SetText(QStringLiteral("[SUM(<Data.\"amount\">)]"));
            }
        }
        Extended x = 0;
        for (int i = 0; i < 8; ++i) {
            const QString field = QString::fromLatin1(fields[i]);
            auto *title = NewComponent<TqvxMemoView>(header);
            title->SetName(QStringLiteral("Title%1").arg(i + 1));
            title->SetBounds(x, 0, widths[i], 20);
            title->SetText(field);
            auto *cell = NewComponent<TqvxMemoView>(master);
            cell->SetName(QStringLiteral("Cell%1").arg(i + 1));
            cell->SetBounds(x, 0, widths[i], 20);
            cell->SetDataSet(data);
            cell->SetDataField(field);
            if (Layout && field == QLatin1String("name")) {
                // Narrow enough that every name wraps: the text grows in every row.
                cell->SetWidth(50);
                cell->SetWordWrap(true);
                cell->SetStretchMode(smActualHeight);
            }
            if (field == QLatin1String("amount")) {
                cell->DisplayFormat()->SetKind(fkNumeric);
                cell->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
            } else if (field == QLatin1String("date")) {
                cell->DisplayFormat()->SetKind(fkDateTime);
                cell->DisplayFormat()->SetFormatStr(QStringLiteral("yyyy-mm-dd"));
            }
            x += widths[i];
        }
        auto *summary = NewComponent<TqvxReportSummary>(page);
        summary->SetName(QStringLiteral("ReportSummary1"));
        summary->SetBounds(0, 140, 718, 20);
        auto *total = NewComponent<TqvxMemoView>(summary);
        total->SetName(QStringLiteral("Total"));
        total->SetBounds(0, 0, 300, 20);
        total->SetText(QStringLiteral("[SUM(<Data.\"amount\">)]"));
    }

    TqvxReport Report{nullptr};
};

// The cross-tab: a page header, the master rows with the row title and the cell, a vertical
// band of Columns rows over the cell, a page footer with the page number.
struct TBenchCrossTab
{
    TBenchCrossTab(TClientDataSet *Source, int Columns)
    {
        TqvxDBDataset *data = nullptr;
        TqvxReportPage *page = benchReportPage(Report, Source, data);
        TqvxPageHeader *header = nullptr;
        TqvxMasterData *master = benchListBands(page, data, header, QStringLiteral("Page [Page#]"));
        auto *title = NewComponent<TqvxMemoView>(master);
        title->SetName(QStringLiteral("RowTitle"));
        title->SetBounds(0, 0, 100, 20);
        title->SetText(QStringLiteral("[Data.\"name\"]"));
        auto *cell = NewComponent<TqvxMemoView>(master);
        cell->SetName(QStringLiteral("Cell"));
        cell->SetBounds(100, 0, 60, 20);
        cell->SetText(QStringLiteral("[<Data.\"amount\"> * <Line>]"));
        cell->Frame()->SetTyp(TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
        cell->Frame()->SetWidth(1.5);
        cell->SetFillType(ftGlass);
        static_cast<TqvxGlassFill *>(cell->Fill())->SetColor(TColor(0xC0C0C0));
        cell->DisplayFormat()->SetKind(fkNumeric);
        cell->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
        cell->Highlight()->SetCondition(QStringLiteral("Value > 1000"));
        cell->Highlight()->SetColor(TColor(0x0000FF));
        TqvxHighlight *second = cell->Highlights()->Add();
        second->SetCondition(QStringLiteral("Value < 10"));
        second->SetColor(TColor(0xFF0000));
        auto *vdata = NewComponent<TqvxMasterData>(page);
        vdata->SetName(QStringLiteral("VData"));
        vdata->SetVertical(true);
        vdata->SetBounds(100, 0, 60, 400);
        vdata->SetRowCount(Columns);
    }

    TqvxReport Report{nullptr};
};

double benchPeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Prepares the report over Rows rows made before timing; time, pages and peak memory.
void benchPrepare(benchmark::State &state, int Rows, bool DoublePass, bool Layout)
{
    const std::unique_ptr<TClientDataSet> source = benchData(Rows);
    const double before = benchPeakResidentMB();
    int pages = 0;
    for (auto _ : state) {
        TBenchReport report(source.get(), DoublePass, Layout);
        if (!report.Report.PrepareReport())
            state.SkipWithError(report.Report.Errors().join(QLatin1Char('\n')).toStdString().c_str());
        pages = report.Report.PreviewPages()->Count();
    }
    state.counters["pages"] = pages;
    state.counters["peak_rss_MB"] = benchPeakResidentMB();
    state.counters["peak_rss_before_MB"] = before;
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_EnginePrepare(benchmark::State &state)
{
    benchPrepare(state, int(state.range(0)), state.range(1) != 0, false);
}

void BM_EngineLayout(benchmark::State &state)
{
    benchPrepare(state, int(state.range(0)), false, true);
}

void BM_EngineCrossTab(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const int columns = int(state.range(1));
    const std::unique_ptr<TClientDataSet> source = benchData(rows);
    int pages = 0;
    for (auto _ : state) {
        TBenchCrossTab report(source.get(), columns);
        if (!report.Report.PrepareReport())
            state.SkipWithError(report.Report.Errors().join(QLatin1Char('\n')).toStdString().c_str());
        pages = report.Report.PreviewPages()->Count();
    }
    state.counters["pages"] = pages;
    state.counters["peak_rss_MB"] = benchPeakResidentMB();
    state.SetItemsProcessed(state.iterations() * rows * columns);
}

} // namespace

BENCHMARK(BM_EngineCrossTab)->Args({2000, 40})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineLayout)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EnginePrepare)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    return RunEngineBenchmarks(argc, argv);
}
