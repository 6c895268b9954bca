// Vertical bands run as data bands of their own across each horizontal row: their totals in
// vertical footers, their groups, detail bands under a vertical master, the visibility their
// OnBeforePrint leaves, their line numbers, and the headers printed again where the columns
// continue on the next page. A horizontal control shows the same template features down the page.
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Rows products Pa, Pb, Pc (Base 1, 2, 3) in MasterData1; vertical bands across the 718 px page
// print the cells MasterData1 holds in their x-ranges.
struct TVerticalReport : TEngineReport
{
    // Prod and MasterData1 are in place before a case's Build runs, so Build only adds the other
    // bands it needs. The three products give three rows, hence three expected lines per page in
    // the vertical cases.
    TVerticalReport()
    {
        Prod = AddTable(QStringLiteral("Prod"), {QStringLiteral("Name"), QStringLiteral("Base")},
                        {{Variant(QStringLiteral("Pa")), Variant(1)},
                         {Variant(QStringLiteral("Pb")), Variant(2)},
                         {Variant(QStringLiteral("Pc")), Variant(3)}});
        Master = AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 20);
        Master->SetDataSet(Prod);
    }
    // A data set Name of Rows, each a value per field of Fields.
    TqvxUserDataSet *AddTable(const QString &Name, const QStringList &Fields, std::vector<std::vector<Variant>> Rows)
    {
        auto *ds = NewComponent<TqvxUserDataSet>(&Report);
        ds->SetName(Name);
        ds->SetUserName(Name);
        ds->SetRangeEnd(reCount);
        // The count has to be taken here: the handler below moves Rows into itself, which would
        // leave a size of zero. Together with reCount it ends the data set after the last row
        // given.
        ds->SetRangeEndCount(int(Rows.size()));
        for (const QString &f : Fields)
            ds->Fields()->Add(f);
        // The handler keeps its own field names and rows, so they outlive this call. RecNo is used
        // as an index from 0: field Base at record 1 of Prod reads rows[1][1], which is 2.
        ds->OnGetValue = [ds, Fields, rows = std::move(Rows)](const QString &Field, Variant &Value) {
            // Null stays as the answer for a field name not in Fields and for a record number past
            // the last row.
            Value = Variant::Null();
            for (qsizetype i = 0; i < Fields.size(); ++i)
                if (Fields[i].compare(Field, Qt::CaseInsensitive) == 0 && ds->RecNo() < int(rows.size()))
                    Value = rows[std::size_t(ds->RecNo())][std::size_t(i)];
        };
        Report.DataSets()->Add(ds);
        return ds;
    }
    // Months M = 1..Count.
    TqvxUserDataSet *Months(int Count)
    {
        // The values start at 1 rather than 0, so Months(4) sums to 10 and the group conditions
        // below subtract 1 first.
        std::vector<std::vector<Variant>> rows;
        for (int i = 1; i <= Count; ++i)
            rows.push_back({Variant(i)});
        return AddTable(QStringLiteral("Months"), {QStringLiteral("M")}, rows);
    }
    // A vertical band of class T from Left, Width wide, with a cell of MasterData1 for each
    // text, side by side across the band.
    template <typename T>
    T *VBand(const QString &Name, Extended Left, Extended Width, const QStringList &Cells = {})
    {
        auto *band = AddBand<T>(Name, 0, 1000);
        band->SetVertical(true);
        // The height of 1000 makes the band reach over MasterData1, which lies at 100, while Left
        // and Width set the x-range whose cells it prints.
        band->SetBounds(Left, 0, Width, 1000);
        // The width is shared equally; an empty list takes all of it, so nothing is divided by
        // zero. A band of 200 from 230 with two texts gets cells of 100 at 230 and 330.
        const Extended w = Cells.isEmpty() ? Width : Width / Cells.size();
        // The memos belong to Master, not to the vertical band, which takes them by position. A
        // cell moved outside the range from Left to Left + Width would no longer go with this
        // band.
        for (qsizetype i = 0; i < Cells.size(); ++i)
            AddMemo(Master, Name + QStringLiteral("Cell%1").arg(i + 1), Cells[i], Left + w * i, w);
        return band;
    }
    // The product's name in a vertical header at the left.
    TqvxHeader *NameHeader() { return VBand<TqvxHeader>(QStringLiteral("VHeader"), 0, 150, {QStringLiteral("[Prod.\"Name\"]")}); }
    // "Page Band: cell cell ..." for each band placed.
    QStringList Sequence() const
    {
        // Pages are numbered from 1 here although the store is indexed from 0. The bands of one
        // page come before those of the next, the order the expected lists follow.
        QStringList out;
        for (std::size_t p = 0; p < Store->Pages.size(); ++p)
            for (const TRecordedBand &b : Store->Pages[p]) {
                // The recorded band is const, so the empty texts are removed from a copy; left in,
                // they would put extra spaces into the joined line.
                QStringList texts = b.Texts;
                texts.removeAll(QString());
                out.append(QStringLiteral("%1 %2: %3").arg(p + 1).arg(b.Name, texts.join(QLatin1Char(' '))));
            }
        return out;
    }
    TqvxUserDataSet *Prod;
};

// Every case starts from a fresh TVerticalReport, lets Build add bands, prepares the report and
// compares its Sequence with Expected. A vertical band has no line of its own there: its cells
// appear within the MasterData1 line of each row.
TEST(VerticalBands, RunAsDataBandsAcrossEachRow)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TVerticalReport &)> Build;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"horizontal control: line numbers, a hiding OnBeforePrint and totals down the page",
         [](TVerticalReport &r) {
             r.AddMemo(r.Master, QStringLiteral("RowText"), QStringLiteral("[Prod.\"Name\"] L=[Line]"));
             // Pb has Base 2 and is hidden, so COUNT gives 2 and SUM gives 1 + 3 = 4. The line
             // number still moves on for the hidden row, which is why Pc shows L=3.
             r.Master->OnBeforePrint = QStringLiteral("MasterData1OnBeforePrint");
             // The handler assigns Visible for every row, true as well as false, so what it set
             // for Pb does not decide whether Pc is printed.
             r.Report.SetScriptText({QStringLiteral("procedure MasterData1OnBeforePrint(Sender: TqvxComponent);"),
                                     QStringLiteral("begin MasterData1.Visible := <Prod.\"Base\"> <> 2; end;"),
                                     QStringLiteral("begin end.")});
             auto *footer = r.AddBand<TqvxFooter>(QStringLiteral("Footer1"), 200, 20);
             r.AddMemo(footer, QStringLiteral("Totals"), QStringLiteral("N=[COUNT(MasterData1)] S=[SUM(<Prod.\"Base\">)]"));
         },
         {QStringLiteral("1 MasterData1: Pa L=1"), QStringLiteral("1 MasterData1: Pc L=3"), QStringLiteral("1 Footer1: N=2 S=4")}},
        {"totals in a vertical footer, reset after each row",
         [](TVerticalReport &r) {
             r.NameHeader();
             // Four columns of 80 and the footer of 200 after the header of 150 make 670 px, so
             // each row stays on one page.
             auto *months = r.Months(4);
             r.VBand<TqvxMasterData>(QStringLiteral("MasterDataV"), 150, 80, {QStringLiteral("m[Months.\"M\"]")})->SetDataSet(months);
             // The months sum to 10 in each row; had the totals run on, Pb would show N=8 and
             // S=20. The second cell is 2 * 10 = 20 for Pb, against 30 if Pa's 10 were carried
             // over.
             r.VBand<TqvxFooter>(QStringLiteral("VFooter"), 230, 200,
                                 {QStringLiteral("N=[COUNT(MasterDataV)] S=[SUM(<Months.\"M\">)]"),
                                  QStringLiteral("[SUM(<Prod.\"Base\"> * <Months.\"M\">,MasterDataV)]")});
         },
         {QStringLiteral("1 MasterData1: Pa m1 m2 m3 m4 N=4 S=10 10"), QStringLiteral("1 MasterData1: Pb m1 m2 m3 m4 N=4 S=10 20"),
          QStringLiteral("1 MasterData1: Pc m1 m2 m3 m4 N=4 S=10 30")}},
        {"vertical group headers and footers, the footer totalling its group",
         [](TVerticalReport &r) {
             r.NameHeader();
             auto *months = r.Months(6);
             // The condition is 0 for months 1 to 3 and 1 for 4 to 6, so a new group begins at
             // month 4; the cell adds 1 to print Q1 and Q2.
             r.VBand<TqvxGroupHeader>(QStringLiteral("VGroup"), 150, 40, {QStringLiteral("Q[(<Months.\"M\"> - 1) div 3 + 1]")})
                 ->SetCondition(QStringLiteral("(<Months.\"M\"> - 1) div 3"));
             r.VBand<TqvxMasterData>(QStringLiteral("MasterDataV"), 190, 40, {QStringLiteral("m[Months.\"M\"]")})->SetDataSet(months);
             // The sums are 1 + 2 + 3 = 6 and 4 + 5 + 6 = 15; a total carried across groups would
             // end at 21.
             r.VBand<TqvxGroupFooter>(QStringLiteral("VGroupFooter"), 230, 80,
                                      {QStringLiteral("QEND"), QStringLiteral("E[SUM(<Months.\"M\">)]")});
         },
         {QStringLiteral("1 MasterData1: Pa Q1 m1 m2 m3 QEND E6 Q2 m4 m5 m6 QEND E15"),
          QStringLiteral("1 MasterData1: Pb Q1 m1 m2 m3 QEND E6 Q2 m4 m5 m6 QEND E15"),
          QStringLiteral("1 MasterData1: Pc Q1 m1 m2 m3 QEND E6 Q2 m4 m5 m6 QEND E15")}},
        {"a vertical detail band under a vertical master",
         [](TVerticalReport &r) {
             r.NameHeader();
             auto *qtr = r.AddTable(QStringLiteral("Qtr"), {QStringLiteral("Q")}, {{Variant(QStringLiteral("Q1"))}, {Variant(QStringLiteral("Q2"))}});
             // Mon has no field that ties it to Qtr, so all three months run again under each
             // quarter.
             auto *mon = r.AddTable(QStringLiteral("Mon"), {QStringLiteral("M")}, {{Variant(1)}, {Variant(2)}, {Variant(3)}});
             r.VBand<TqvxMasterData>(QStringLiteral("MasterDataV"), 150, 40, {QStringLiteral("[Qtr.\"Q\"]")})->SetDataSet(qtr);
             r.VBand<TqvxDetailData>(QStringLiteral("DetailDataV"), 190, 40, {QStringLiteral("m[Mon.\"M\"]")})->SetDataSet(mon);
         },
         {QStringLiteral("1 MasterData1: Pa Q1 m1 m2 m3 Q2 m1 m2 m3"), QStringLiteral("1 MasterData1: Pb Q1 m1 m2 m3 Q2 m1 m2 m3"),
          QStringLiteral("1 MasterData1: Pc Q1 m1 m2 m3 Q2 m1 m2 m3")}},
        {"a vertical band hidden by its OnBeforePrint leaves its column out and is not counted",
         [](TVerticalReport &r) {
             r.NameHeader();
             auto *months = r.Months(4);
             auto *band = r.VBand<TqvxMasterData>(QStringLiteral("MVC"), 150, 80, {QStringLiteral("c[Months.\"M\"]")});
             band->SetDataSet(months);
             // The script hides only month 2, setting Visible anew for each column. The footer
             // counts the columns that were printed, so N is 3 in each row and not 4.
             band->OnBeforePrint = QStringLiteral("MVCOnBeforePrint");
             r.Report.SetScriptText({QStringLiteral("procedure MVCOnBeforePrint(Sender: TqvxComponent);"),
                                     QStringLiteral("begin MVC.Visible := <Months.\"M\"> <> 2; end;"), QStringLiteral("begin end.")});
             r.VBand<TqvxFooter>(QStringLiteral("VFooter"), 230, 100, {QStringLiteral("N=[COUNT(MVC)]")});
         },
         {QStringLiteral("1 MasterData1: Pa c1 c3 c4 N=3"), QStringLiteral("1 MasterData1: Pb c1 c3 c4 N=3"),
          QStringLiteral("1 MasterData1: Pc c1 c3 c4 N=3")}},
        {"line numbers count the vertical columns; the row's own text keeps the row's",
         [](TVerticalReport &r) {
             // At 600 this memo is clear of the header's 0 to 150 and the band's 150 to 230, so it
             // stays the row's own text. It comes first in the expected line despite its position:
             // the texts are not listed from left to right.
             r.AddMemo(r.Master, QStringLiteral("RowLine"), QStringLiteral("R[Line]"), 600, 100);
             r.NameHeader();
             r.VBand<TqvxMasterData>(QStringLiteral("MasterDataV"), 150, 80, {QStringLiteral("m[Months.\"M\"] L=[Line]")})
                 ->SetDataSet(r.Months(4));
         },
         {QStringLiteral("1 MasterData1: R1 Pa m1 L=1 m2 L=2 m3 L=3 m4 L=4"), QStringLiteral("1 MasterData1: R2 Pb m1 L=1 m2 L=2 m3 L=3 m4 L=4"),
          QStringLiteral("1 MasterData1: R3 Pc m1 L=1 m2 L=2 m3 L=3 m4 L=4")}},
        {"where the columns continue, only the headers that reprint on a new page come back",
         [](TVerticalReport &r) {
             r.NameHeader();
             auto *months = r.Months(6);
             auto *group = r.VBand<TqvxGroupHeader>(QStringLiteral("VGroup"), 150, 40, {QStringLiteral("Q[(<Months.\"M\"> - 1) div 3 + 1]")});
             group->SetCondition(QStringLiteral("(<Months.\"M\"> - 1) div 3"));
             // Only the group is told to print again. NameHeader does not set this, so the lines
             // of page 2 start with Q2 and carry no product name.
             group->SetReprintOnNewPage(true);
             // All three rows print their first part on page 1 before any of them continues on
             // page 2.
             r.VBand<TqvxMasterData>(QStringLiteral("MasterDataV"), 190, 100, {QStringLiteral("m[Months.\"M\"]")})->SetDataSet(months);
         },
         // 150 + 40 + 3 * 100 + 40 + 100 = 630 px fit the 718 px page; m5 would end at 730.
         {QStringLiteral("1 MasterData1: Pa Q1 m1 m2 m3 Q2 m4"), QStringLiteral("1 MasterData1: Pb Q1 m1 m2 m3 Q2 m4"),
          QStringLiteral("1 MasterData1: Pc Q1 m1 m2 m3 Q2 m4"), QStringLiteral("2 MasterData1: Q2 m5 m6"),
          QStringLiteral("2 MasterData1: Q2 m5 m6"), QStringLiteral("2 MasterData1: Q2 m5 m6")}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TVerticalReport r;
        c.Build(r);
        // Made before Prepare so that it covers the whole run; Tripped is read only afterwards.
        TPageWatchdog watchdog(r);
        // ASSERT returns from the test body, so a failed Prepare leaves the later cases unrun,
        // while the EXPECT checks below let the loop go on.
        ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(watchdog.Tripped);
        // Each side is joined into one string, so a mismatch shows the complete sequence and not
        // just the first differing band.
        EXPECT_EQ(r.Sequence().join(QLatin1Char('\n')).toStdString(), c.Expected.join(QLatin1Char('\n')).toStdString());
    }
}

} // namespace
