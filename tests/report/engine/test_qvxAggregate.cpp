// Aggregates worked out by hand: SUM, AVG, MIN, MAX and COUNT over rows with Nulls, the flags
// that count invisible rows and keep running totals, page-footer totals per page, and the
// second pass of a double pass starting from zero.
#include "EngineFixture.h"

#include "qvxAggregate.h"
#include "qvxEngine.h"
#include "qvxVariables.h"

#include <gtest/gtest.h>

namespace {

// The text a band's memo showed, per printing of that band.
QStringList TextsOf(const TRecordingPages &Store, const QString &Band, int MemoIndex = 0)
{
    QStringList texts;
    for (const auto &page : Store.Pages)
        for (const TRecordedBand &b : page)
            if (b.Name == Band && MemoIndex < b.Texts.size())
                texts.append(b.Texts[MemoIndex]);
    return texts;
}

// One master row per value, then a report summary that holds the expressions under test. Call Show
// once per expression, then Prepare, then Shown, whose texts come back in the order of the Show
// calls.
struct TAggregateReport : TEngineReport
{
    explicit TAggregateReport(std::vector<Variant> Values)
    {
        TqvxUserDataSet *ds = AddData(QStringLiteral("Data"), std::move(Values));
        Master = AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 20);
        Master->SetDataSet(ds);
        AddMemo(Master, QStringLiteral("RowMemo"), QStringLiteral("[Data.\"v\"]"));
        Summary = AddBand<TqvxReportSummary>(QStringLiteral("ReportSummary1"), 300, 20);
    }
    // The count is read before the new memo joins the band, so the first is Memo1 at left 0 and
    // the second Memo2 at 200. With a width of 180 they do not overlap.
    void Show(const QString &Text)
    {
        AddMemo(Summary, QStringLiteral("Memo%1").arg(Summary->Objects().size() + 1), Text, 200 * Extended(Summary->Objects().size()), 180);
    }
    // Takes the first summary printed and gives an empty list when there was none, so comparing
    // sizes or whole lists also catches a summary that did not print.
    QStringList Shown() const
    {
        for (const auto &page : Store->Pages)
            for (const TRecordedBand &b : page)
                if (b.Name == QStringLiteral("ReportSummary1"))
                    return b.Texts;
        return {};
    }
    TqvxReportSummary *Summary;
};

TEST(Aggregate, FunctionsOverRowsWithNulls)
{
    // Seven of the ten rows have a value, and these add up to 42. AVG 6 is therefore 42 / 7;
    // counting Nulls as zeros would give 4.2, and MIN would be 0 instead of 1. COUNT takes a band
    // rather than a value, so it gives all 10 rows.
    const std::vector<Variant> values{Variant(1), Variant::Null(), Variant(3), Variant::Null(), Variant(5),
                                      Variant(6), Variant::Null(), Variant(8), Variant(9), Variant(10)};
    struct TCase
    {
        const char *Text;
        const char *Expected;
    };
    // The comparison case sums Booleans: 6, 8, 9 and 10 are above 5 and add one each, giving 4.
    // The last case nests two aggregates inside another function: 42 + 10 = 52.
    const TCase cases[] = {
        {"[SUM(<Data.\"v\">)]", "42"},
        {"[AVG(<Data.\"v\">)]", "6"},
        {"[MIN(<Data.\"v\">)]", "1"},
        {"[MAX(<Data.\"v\">)]", "10"},
        {"[COUNT(MasterData1)]", "10"},
        {"[SUM(<Data.\"v\"> > 5)]", "4"},
        {"[SUM(<Data.\"v\">, MasterData1)]", "42"},
        {"[IIF(1 = 1, SUM(<Data.\"v\">) + MAX(<Data.\"v\">), 0)]", "52"},
    };
    TAggregateReport r(values);
    // Nulls reach the aggregates as Nulls, not as zeros.
    r.Report.EngineOptions()->SetConvertNulls(false);
    for (const TCase &c : cases)
        r.Show(QString::fromUtf8(c.Text));
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    const QStringList shown = r.Shown();
    // Stops here on a wrong count, because the loop below indexes shown by case number.
    ASSERT_EQ(shown.size(), int(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(shown[int(i)], QString::fromUtf8(cases[i].Expected)) << cases[i].Text;
}

// With no value to work on, the three functions print 0 rather than an empty text, and AVG has to
// cope with a count of zero.
TEST(Aggregate, AllNullRowsShowZero)
{
    TAggregateReport r({Variant::Null(), Variant::Null()});
    r.Report.EngineOptions()->SetConvertNulls(false);
    r.Show(QStringLiteral("[SUM(<Data.\"v\">)]"));
    r.Show(QStringLiteral("[MIN(<Data.\"v\">)]"));
    r.Show(QStringLiteral("[AVG(<Data.\"v\">)]"));
    ASSERT_TRUE(r.Prepare());
    EXPECT_EQ(r.Shown(), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
}

TEST(Aggregate, CountInvisibleRowsOnlyWithFlagOne)
{
    std::vector<Variant> values;
    for (int i = 1; i <= 10; ++i)
        values.push_back(Variant(i));
    TAggregateReport r(values);
    r.Show(QStringLiteral("[COUNT(MasterData1)]"));
    r.Show(QStringLiteral("[COUNT(MasterData1, 1)]"));
    r.Show(QStringLiteral("[SUM(<Data.\"v\">, MasterData1, 1)]"));
    // Hides rows 1 to 3. Visible is set again for each row, so row 4 switches the band back on.
    // COUNT without the flag sees the 7 rows left; with flag 1 it sees all 10, and SUM gives 55
    // instead of 49.
    int row = 0;
    r.Report.OnBeforePrint = [&](TqvxReportComponent *c) {
        if (c == r.Master)
            r.Master->SetVisible(++row > 3);
    };
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.Shown(), (QStringList{QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("55")}));
}

// Page-footer totals count the rows of their page; flag 2 keeps a running total across pages.
TEST(Aggregate, PageFooterTotalsAndRunningTotal)
{
    // Both modes must give the same texts. Totals kept from the first pass would double the
    // summary to 10100. The store drops its first-pass pages, so only the final printing is
    // compared.
    for (const bool doublePass : {false, true}) {
        SCOPED_TRACE(doublePass ? "double pass" : "single pass");
        TEngineReport r;
        r.List(100);
        r.AddMemo(r.PageFooter, QStringLiteral("PageSum"), QStringLiteral("[SUM(<Data.\"v\">)]"));
        r.AddMemo(r.PageFooter, QStringLiteral("Running"), QStringLiteral("[SUM(<Data.\"v\">, MasterData1, 2)]"), 300);
        auto *summary = r.AddBand<TqvxReportSummary>(QStringLiteral("ReportSummary1"), 300, 20);
        r.AddMemo(summary, QStringLiteral("Total"), QStringLiteral("[SUM(<Data.\"v\">)]"));
        r.Report.EngineOptions()->SetDoublePass(doublePass);
        ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r.PageCount(), 3);
        // The A4 page is about 1047 units high inside its margins; less header 40 and footer 30,
        // that leaves room for 48 rows of 20. The pages hold rows 1 to 48, 49 to 96 and 97 to 100,
        // which add up to 1176, 3480 and 394.
        EXPECT_EQ(TextsOf(*r.Store, QStringLiteral("PageFooter1"), 0),
                  (QStringList{QStringLiteral("1176"), QStringLiteral("3480"), QStringLiteral("394")}));
        EXPECT_EQ(TextsOf(*r.Store, QStringLiteral("PageFooter1"), 1),
                  (QStringList{QStringLiteral("1176"), QStringLiteral("4656"), QStringLiteral("5050")}));
        EXPECT_EQ(TextsOf(*r.Store, QStringLiteral("ReportSummary1")), QStringList{QStringLiteral("5050")});
    }
}

// A footer left off the first page does not reset: the next footer's totals include page 1.
TEST(Aggregate, FooterLeftOffCarriesItsTotals)
{
    TEngineReport r;
    r.List(100);
    r.PageFooter->SetPrintOnFirstPage(false);
    r.AddMemo(r.PageFooter, QStringLiteral("PageSum"), QStringLiteral("[SUM(<Data.\"v\">)]"));
    ASSERT_TRUE(r.Prepare());
    // 4656 is the sum of rows 1 to 96, that is 1176 + 3480, so page 1 still holds 48 rows although
    // its footer is not printed. The last page starts from zero again after the footer of page 2.
    EXPECT_EQ(TextsOf(*r.Store, QStringLiteral("PageFooter1")), (QStringList{QStringLiteral("4656"), QStringLiteral("394")}));
}

// The two detail rows repeat under each of the three master rows, and the footer prints after each
// group. Each printing must show 2 + 5 = 7 over 2 rows; without a reset the second would show "14
// 4".
TEST(Aggregate, DataBandFooterTotalsAndResetAfterIt)
{
    TEngineReport r;
    r.List(3, false);
    TqvxUserDataSet *items = r.AddData(QStringLiteral("Items"), {Variant(2), Variant(5)});
    auto *detail = r.AddBand<TqvxDetailData>(QStringLiteral("DetailData1"), 230, 10);
    detail->SetDataSet(items);
    auto *footer = r.AddBand<TqvxFooter>(QStringLiteral("Footer2"), 250, 10);
    r.AddMemo(footer, QStringLiteral("DetailSum"), QStringLiteral("[SUM(<Items.\"v\">)] [COUNT(DetailData1)]"));
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(TextsOf(*r.Store, QStringLiteral("Footer2")),
              (QStringList{QStringLiteral("7 2"), QStringLiteral("7 2"), QStringLiteral("7 2")}));
}

TEST(Aggregate, ItemsFoundInFooterLikeBandsOnly)
{
    TEngineReport r;
    r.List(3);
    r.Report.Variables()->SetVariable(QStringLiteral("Total"), Variant(QStringLiteral("SUM(<Data.\"v\">)")));
    // Variables naming themselves or each other do not expand for ever.
    r.Report.Variables()->SetVariable(QStringLiteral("Loop"), Variant(QStringLiteral("Loop")));
    r.Report.Variables()->SetVariable(QStringLiteral("A"), Variant(QStringLiteral("B")));
    r.Report.Variables()->SetVariable(QStringLiteral("B"), Variant(QStringLiteral("A")));
    r.AddMemo(r.PageFooter, QStringLiteral("ViaVariable"), QStringLiteral("[Total]"));
    r.AddMemo(r.PageFooter, QStringLiteral("Loops"), QStringLiteral("[Loop] [A]"), 300);
    r.AddMemo(r.PageHeader, QStringLiteral("Outside"), QStringLiteral("[MAX(<Data.\"v\">)]"));
    auto *engine = static_cast<TqvxEngine *>(r.Report.Engine());
    r.Report.OnEndDoc = [&](TObject *) {};
    // The names are copied at the first band event that finds the list filled, while the run is
    // still going on; later events leave them alone.
    std::vector<QString> names;
    r.Report.OnBeforePrint = [&](TqvxReportComponent *) {
        if (names.empty())
            for (int i = 0; i < engine->Aggregates()->Count(); ++i)
                names.push_back(engine->Aggregates()->Items(i)->FOriginalName);
    };
    r.Prepare();
    // Just one item is expected: the SUM reached through the variable Total in the page footer.
    // The MAX in the page header is not collected, and the looping variables add nothing.
    EXPECT_EQ(names, std::vector<QString>{QStringLiteral("SUM(<Data.\"v\">)")});
}

} // namespace
