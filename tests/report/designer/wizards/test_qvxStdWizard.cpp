// The report the wizard's Finish builds: column widths fitted to the page, the wrap of captions
// and cells, group conditions the engine resolves, the columnar layout, the dot-matrix variant,
// and the style sheet the wizard offers.
#include "wizards/test_qvxStdWizard_fixture.h"

#include "qvxClass_report.h"
#include "qvxDMPClass.h"
#include "qvxPreviewPages.h"
#include "qvxStyles.h"
#include "qvxUtils.h"
#include "wizards/qvxStdWizard.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

// Pixels per millimetre at 96 dpi: 96 / 25.4 = 3.7795275..., rounded to five decimals. Row heights
// and gaps are checked against this constant, page widths against the unrounded 96 / 25.4L. The
// two must not be mixed: 180 * mm gives 680.3154 where the page has 680.31496, which is far
// outside the 1e-6 tolerance of the width checks.
constexpr Extended mm = 3.77953L;

// The width a text object with the style Style of Set needs for Text.
Extended Needs(const TqvxStyles *Set, const char *Style, const QString &Text)
{
    // The memo has no owner, so the unique_ptr is what deletes it.
    std::unique_ptr<TqvxMemoView> memo(NewComponent<TqvxMemoView>(nullptr));
    // The style goes on before the measurement because its font decides the width. Without a set
    // the memo keeps its default look and Style has no effect, which matches a report built from a
    // choice without a StyleSet.
    if (Set)
        memo->ApplyStyle(Set->Find(QLatin1String(Style)));
    memo->SetText(Text);
    return memo->CalcWidth();
}

// Parses the style sheet the program carries in itself. Callers put a pointer obtained from Find
// into their choice, so they must keep the returned sheet alive until the report is built.
std::unique_ptr<TqvxStyleSheet> BuiltInSheet()
{
    auto sheet = std::make_unique<TqvxStyleSheet>();
    QByteArray xml = qvxWizardBuiltInStyleSheet();
    // QBuffer reads the byte array in place, so xml has to live as long as the stream.
    QBuffer stream(&xml);
    stream.open(QIODevice::ReadOnly);
    sheet->LoadFromStream(&stream);
    return sheet;
}

// The texts of the prepared pages, object by object.
QStringList PreparedTexts(TqvxReport &Report)
{
    // Collects page after page in the order AllObjects gives, and leaves out whatever is not a
    // text object. Tests use the positions in this list to tell what was printed before what.
    QStringList texts;
    TqvxCustomPreviewPages *pages = Report.PreviewPages();
    for (int i = 0; i < pages->Count(); ++i)
        for (TqvxComponent *c : pages->GetPage(i)->AllObjects())
            if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(c))
                texts << memo->Text();
    return texts;
}

// The paper is 210 mm wide; margins of 15 mm leave the 180 mm (680.31 pixels) of the examples.
void SetPageWidth180(TqvxReportPage *Page)
{
    Page->SetLeftMargin(15);
    Page->SetRightMargin(15);
}

} // namespace

// Calls the width calculation by itself, with no report and no fixture, so a failure here points
// at the arithmetic and not at the measuring of texts.
TEST(WizardColumns, FitAsWorkedOutByHand)
{
    const Extended W = 180 * 96 / 25.4L; // 680.31496
    struct Case
    {
        const char *Name;
        std::vector<Extended> Captions, Data;
        Extended Width;
        bool Fit;
        std::vector<Extended> Expected;
        // The expected LabelWidth, which is the widest caption: 60 for captions of 40 and 60,
        // whatever the data need.
        Extended Label;
    };
    // In these cases T is the sum of max(caption, data) over the columns, H the sum of the
    // captions and S the sum of what the data need beyond their captions. If T exceeds the page,
    // the excess is shared in proportion to the surplus. In the first case it is 900 - 680.315 =
    // 219.685, a third of it is 73.228, and each column ends at 300 - 73.228 = 226.772.
    const Case cases[] = {
        // T = 900, H = 300, S = 600: each gives up 200/600 of 219.685.
        {"data columns give up their surplus", {100, 100, 100}, {300, 300, 300}, W, true,
         {226.77165L, 226.77165L, 226.77165L}, 100},
        // H = 900 > 600: the captions alone, scaled by 600/900, whatever the data need.
        {"captions wider than the page are scaled", {300, 300, 300}, {50, 400, 100}, 600, true, {200, 200, 200}, 300},
        // Only the first column has surplus (150); it gives up all of the excess 100.
        {"columns without surplus keep their width", {50, 100}, {200, 80}, 200, true, {100, 100}, 100},
        {"fitting off keeps what each column needs", {100, 100, 100}, {300, 300, 300}, W, false, {300, 300, 300}, 100},
        {"a page wide enough changes nothing", {40, 60}, {80, 20}, W, true, {80, 60}, 60},
        {"a page without room changes nothing", {40, 60}, {80, 20}, 0, true, {80, 60}, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const TqvxWizardColumns columns = qvxFitWizardColumns(c.Captions, c.Data, c.Width, c.Fit);
        // A wrong number of widths has to stop the test, because the loop indexes both lists.
        ASSERT_EQ(columns.Widths.size(), c.Expected.size());
        // The expected widths are written with five decimals, so the comparison allows 1e-4.
        for (size_t i = 0; i < c.Expected.size(); ++i)
            EXPECT_NEAR(double(columns.Widths[i]), double(c.Expected[i]), 1e-4) << i;
        // The label width is one of the captions taken over unchanged, so it can be compared
        // exactly.
        EXPECT_EQ(columns.LabelWidth, c.Label);
    }
}

// Measures captions and data with Needs, works out the fitted widths by the proportional rule and
// compares the built bands with them, so the wizard's measuring and its fitting are both checked.
TEST_F(WizardTest, TabularReportFitsItsColumnsToThePageAndNamesItsStyles)
{
    SetPageWidth180(Page);
    // The number beside a field is the count of zeros its data width is measured with further
    // down. The two lists have to stay in step.
    TqvxDBDataset *orders = AddTable(QStringLiteral("Orders"), {{"Customer", 60}, {"City", 40}, {"Amount", 12}, {"Region", 8}});
    std::unique_ptr<TqvxStyleSheet> sheet = BuiltInSheet();
    TqvxStdWizardChoice choice;
    choice.DataSet = orders;
    choice.Fields = {"Customer", "City", "Amount"};
    // Region is a group and not one of the fields, so it appears in the group header and takes no
    // column.
    choice.Groups = {"Region"};
    choice.StyleSet = sheet->Find(QStringLiteral("Standard"));
    qvxBuildWizardReport(Report.get(), choice);

    EXPECT_EQ(BandClasses(), (QStringList{"TqvxReportTitle", "TqvxPageHeader", "TqvxGroupHeader", "TqvxMasterData",
                                          "TqvxGroupFooter", "TqvxPageFooter"}));
    const Extended W = 180 * 96 / 25.4L;
    // The widths the captions and the data need, measured apart from the wizard.
    std::vector<Extended> captions, data;
    // Captions and data are measured with different styles, since a bold caption needs more room
    // than plain data of the same length.
    for (const auto &[field, digits] : {std::pair{"Customer", 60}, std::pair{"City", 40}, std::pair{"Amount", 12}}) {
        captions.push_back(Needs(choice.StyleSet, "Header", QLatin1String(field)));
        data.push_back(Needs(choice.StyleSet, "Data", QString(digits, QLatin1Char('0'))));
    }
    Extended T = 0, H = 0, S = 0;
    for (size_t i = 0; i < 3; ++i) {
        T += std::max(captions[i], data[i]);
        H += captions[i];
        S += std::max<Extended>(0, data[i] - captions[i]);
    }
    // These two conditions select the branch under test. With T at or below W nothing would
    // shrink, and with H above W the captions would be scaled instead of the surplus being shared.
    ASSERT_GT(T, W) << "the data must need more than the page";
    ASSERT_LT(H, W);

    auto *header = Band<TqvxPageHeader>();
    const auto headerMemos = Memos(header);
    // Four objects for three fields: the first is the line under the captions, so the caption of
    // column i stands at index i + 1.
    ASSERT_EQ(headerMemos.size(), 4u);
    EXPECT_EQ(headerMemos[0]->Style(), QStringLiteral("Header line"));
    EXPECT_NEAR(double(headerMemos[0]->Width()), double(W), 1e-6);
    auto *master = Band<TqvxMasterData>();
    const auto cells = Memos(master);
    ASSERT_EQ(cells.size(), 3u);
    // Left edge of the current column. Each column starts where the one before it ended, so a
    // wrong width also shows in the positions of all the columns after it.
    Extended x = 0;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(choice.Fields[int(i)].toStdString());
        // The column gives up its share of the excess T - W, weighted by its own surplus. Since
        // max(c, d) = c + max(0, d - c), T equals H + S, and with H < W < T the divisor S is
        // larger than T - W and cannot be zero.
        const Extended expected = std::max(captions[i], data[i]) - std::max<Extended>(0, data[i] - captions[i]) / S * (T - W);
        TqvxCustomMemoView *caption = headerMemos[i + 1];
        EXPECT_NEAR(double(caption->Width()), double(expected), 1e-6);
        EXPECT_NEAR(double(caption->Left()), double(x), 1e-6);
        EXPECT_EQ(caption->Text(), choice.Fields[int(i)]);
        EXPECT_EQ(caption->Style(), QStringLiteral("Header"));
        EXPECT_NEAR(double(cells[i]->Left()), double(x), 1e-6);
        EXPECT_NEAR(double(cells[i]->Width()), double(expected), 1e-6);
        EXPECT_EQ(cells[i]->DataField(), choice.Fields[int(i)]);
        EXPECT_EQ(cells[i]->DataSet(), orders);
        EXPECT_EQ(cells[i]->Style(), QStringLiteral("Data"));
        x += expected;
    }
    // One row of captions and cells: the columns fill the page to the pixel.
    EXPECT_NEAR(double(x), double(W), 1e-6);
    EXPECT_NEAR(double(header->Height()), double(6 * mm), 1e-9);
    EXPECT_NEAR(double(master->Height()), double(5 * mm), 1e-9);
    EXPECT_EQ(master->DataSet(), orders);
    // A group condition is the data set's name, a dot and the field name in double quotes.
    EXPECT_EQ(Band<TqvxGroupHeader>()->Condition(), QStringLiteral("Orders.\"Region\""));
    EXPECT_EQ(Memos(Band<TqvxGroupHeader>())[0]->DataField(), QStringLiteral("Region"));
    // The title, and the footer with date, time and page number.
    EXPECT_EQ(Memos(Band<TqvxReportTitle>())[0]->Text(), QStringLiteral("Report"));
    EXPECT_EQ(Memos(Band<TqvxReportTitle>())[0]->Style(), QStringLiteral("Title"));
    // Three objects make the footer: a rule drawn as a top frame, the date and time, and the page
    // number aligned to the right.
    const auto footer = Memos(Band<TqvxPageFooter>());
    ASSERT_EQ(footer.size(), 3u);
    EXPECT_EQ(footer[0]->Frame()->Typ(), TqvxFrameTypes{ftTop});
    EXPECT_EQ(footer[1]->Text(), QStringLiteral("[Date] [Time]"));
    EXPECT_EQ(footer[2]->Text(), QStringLiteral("Page [Page#]"));
    EXPECT_EQ(footer[2]->Align(), baRight);
    // The report's style set is the chosen one, and the objects look like it.
    EXPECT_EQ(Report->Styles()->Name(), QStringLiteral("Standard"));
    // A style name alone would not prove that the style was applied, so frame and font are checked
    // as well.
    EXPECT_EQ(headerMemos[0]->Frame()->Typ(), TqvxFrameTypes{ftBottom});
    EXPECT_TRUE(headerMemos[1]->Font()->Style().Contains(fsBold));
    ASSERT_EQ(Report->DataSets()->Count(), 1);
    EXPECT_EQ(Report->DataSets()->GetItem(0)->DataSet(), orders);
    EXPECT_TRUE(Report->FileName().isEmpty());
}

// With fitting off each column keeps the width it needs, and a column that would pass the right
// edge starts a new row. Captions and cells have to wrap alike, or they would no longer stand
// above each other.
TEST_F(WizardTest, WithoutFittingCaptionsAndCellsWrapToNewRows)
{
    SetPageWidth180(Page);
    // Six columns of 300 pixels: two fit on a row of 680, the third would end beyond it.
    TqvxDBDataset *wide = AddTable(QStringLiteral("Wide"), {{"A", 40}, {"B", 40}, {"C", 40}, {"D", 40}, {"E", 40}, {"F", 40}});
    TqvxStdWizardChoice choice;
    choice.DataSet = wide;
    choice.Fields = {"A", "B", "C", "D", "E", "F"};
    // Fitting is on unless it is switched off; the test before this one relies on that.
    choice.FitWidth = false;
    qvxBuildWizardReport(Report.get(), choice);

    const Extended W = 180 * 96 / 25.4L;
    auto *header = Band<TqvxPageHeader>();
    auto *master = Band<TqvxMasterData>();
    // The captions are single letters, so the 40 zeros decide the column width. The choice names
    // no style set, hence the measurement without one.
    const Extended column = Needs(nullptr, "Data", QString(40, QLatin1Char('0')));
    // Makes sure, with a pixel of slack, that the font in use really gives two columns to a row.
    // Otherwise the positions expected below would mean nothing.
    ASSERT_GT(3 * column, W + 1);
    ASSERT_LE(2 * column, W + 1);
    struct Row
    {
        TqvxBand *Band;
        Extended RowHeight;
        std::vector<TqvxCustomMemoView *> Memos;
    };
    auto captions = Memos(header);
    captions.erase(captions.begin()); // the line object
    // Caption rows are 6 mm high and data rows 5 mm, so the same checks run with a different row
    // height for each band.
    for (const Row &row : {Row{header, 6 * mm, captions}, Row{master, 5 * mm, Memos(master)}}) {
        SCOPED_TRACE(row.Band->Name().toStdString());
        ASSERT_EQ(row.Memos.size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            // The remainder of i / 2 is the place in the row and the quotient is the row: i = 5 is
            // the second column of the third row, at left = column and top = 2 * RowHeight.
            EXPECT_NEAR(double(row.Memos[i]->Left()), double((i % 2) * column), 1e-6) << i;
            EXPECT_NEAR(double(row.Memos[i]->Top()), double((i / 2) * row.RowHeight), 1e-6) << i;
            EXPECT_NEAR(double(row.Memos[i]->Width()), double(column), 1e-6) << i;
        }
        EXPECT_NEAR(double(row.Band->Height()), double(3 * row.RowHeight), 1e-6);
    }
    // The line under the captions spans all their rows.
    EXPECT_NEAR(double(Memos(header)[0]->Height()), double(header->Height()), 1e-9);
}

// The conditions are checked in three steps: their text, their value on the first row, and the
// grouping they cause in a prepared report.
TEST_F(WizardTest, GroupConditionsResolveWhateverTheFieldNames)
{
    // Names with a quote, a dot and Chinese, in a data set whose name has a dot of its own.
    TqvxDBDataset *sales = AddTable(QStringLiteral("My.Sales"), {{"Say \"hi\"", 0}, {"a.b", 0}, {"地区", 0}, {"Item", 0}},
                                    {{"x", "p", "东", "pen"}, {"x", "p", "东", "ink"}, {"y", "q", "西", "cup"}});
    TqvxStdWizardChoice choice;
    choice.DataSet = sales;
    choice.Fields = {"Item"};
    choice.Groups = {"Say \"hi\"", "a.b", "地区"};
    qvxBuildWizardReport(Report.get(), choice);

    // Quotes inside a field name stand in the condition as they are, neither doubled nor escaped,
    // and the dot in the data set's name gets no quotes either.
    const QStringList expected = {"My.Sales.\"Say \"hi\"\"", "My.Sales.\"a.b\"", "My.Sales.\"地区\""};
    const QStringList firstRow = {"x", "p", "东"};
    // Calc reads the current row, so the data set has to be opened and put on its first row before
    // the conditions are evaluated.
    sales->Initialize();
    sales->First();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(choice.Groups[i].toStdString());
        auto *group = Band<TqvxGroupHeader>(i);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->Condition(), expected[i]);
        EXPECT_EQ(Report->Calc(group->Condition()).AsString(), firstRow[i]);
    }
    // Closes what Initialize opened before the report run goes through the data by itself.
    sales->Finalize();

    // Run: a group header whenever its value changes, the rows under it.
    ASSERT_TRUE(Report->PrepareReport()) << Report->Errors().join(QLatin1Char('\n')).toStdString();
    const QStringList texts = PreparedTexts(*Report);
    const qsizetype pen = texts.indexOf(QStringLiteral("pen"));
    const qsizetype cup = texts.indexOf(QStringLiteral("cup"));
    // indexOf gives -1 for a missing text, which would pass as "before" in the comparisons below,
    // so both positions are secured first.
    ASSERT_GE(pen, 0);
    ASSERT_GT(cup, pen);
    // Two rows share "x" and still it is printed once: a header appears when the value changes,
    // not with each row. The one change falls between "ink" and "cup".
    EXPECT_EQ(texts.count(QStringLiteral("x")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("y")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("东")), 1);
    EXPECT_LT(texts.indexOf(QStringLiteral("y")), cup);
    EXPECT_GT(texts.indexOf(QStringLiteral("y")), texts.indexOf(QStringLiteral("ink")));
    // Group footers: one per group, the last group's first.
    EXPECT_EQ(BandClasses().count(QStringLiteral("TqvxGroupFooter")), 3);
}

// In the columnar layout a record is a block of rows, one for each field, with the caption on the
// left and the value on the right. The captions sit in the data band, so there is no page header.
TEST_F(WizardTest, ColumnarLayoutPutsEachValueRightOfTheWidestCaption)
{
    TqvxDBDataset *people = AddTable(QStringLiteral("People"), {{"Id", 6}, {"Surname", 25}, {"Age", 3}});
    TqvxStdWizardChoice choice;
    choice.DataSet = people;
    choice.Fields = {"Id", "Surname", "Age"};
    choice.Columnar = true;
    qvxBuildWizardReport(Report.get(), choice);

    EXPECT_EQ(BandClasses(), (QStringList{"TqvxReportTitle", "TqvxMasterData", "TqvxPageFooter"}));
    // All values start at the same left edge, so the widest of the three captions sets the width
    // of every caption.
    const Extended L = std::max({Needs(nullptr, "Header", QStringLiteral("Id")), Needs(nullptr, "Header", QStringLiteral("Surname")),
                                 Needs(nullptr, "Header", QStringLiteral("Age"))});
    // The same field sizes as in the table above, in the same order.
    const int digits[] = {6, 25, 3};
    auto *master = Band<TqvxMasterData>();
    const auto memos = Memos(master);
    ASSERT_EQ(memos.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Captions and values alternate in the band: 0 and 1 belong to the first field, 2 and 3 to
        // the second.
        TqvxCustomMemoView *caption = memos[size_t(2 * i)];
        TqvxCustomMemoView *value = memos[size_t(2 * i + 1)];
        EXPECT_EQ(caption->Text(), choice.Fields[i]);
        EXPECT_EQ(caption->Left(), 0);
        EXPECT_EQ(caption->Width(), L);
        EXPECT_NEAR(double(caption->Top()), double(i * 5 * mm), 1e-9);
        // A gap of 5 mm, about 18.9 pixels, separates the captions from the values.
        EXPECT_NEAR(double(value->Left()), double(L + 5 * mm), 1e-9);
        EXPECT_NEAR(double(value->Top()), double(i * 5 * mm), 1e-9);
        // A value is as wide as its own field needs, unlike the captions, which share one width.
        EXPECT_EQ(value->Width(), Needs(nullptr, "Data", QString(digits[i], QLatin1Char('0'))));
        EXPECT_EQ(value->DataField(), choice.Fields[i]);
    }
    EXPECT_NEAR(double(master->Height()), double(15 * mm), 1e-9);
}

TEST_F(WizardTest, DotMatrixReportHasCharacterObjectsNoLineAndNoStyles)
{
    // The wizard's dialog puts a dot-matrix page in place before Finish.
    Report->Clear();
    Report->SetDotMatrixReport(true);
    // A report needs its data page ahead of the printed page. From here on the test works with
    // this page and not with the fixture's.
    auto *data = NewComponent<TqvxDataPage>(Report.get());
    data->SetParent(Report.get());
    auto *page = NewComponent<TqvxDMPPage>(Report.get());
    page->SetParent(Report.get());
    page->SetName(QStringLiteral("Page1"));
    page->SetDefaults();
    TqvxDBDataset *orders = AddTable(QStringLiteral("Orders"), {{"No", 8}, {"Customer", 20}});
    std::unique_ptr<TqvxStyleSheet> sheet = BuiltInSheet();
    TqvxStdWizardChoice choice;
    choice.DataSet = orders;
    choice.Fields = {"No", "Customer"};
    choice.DotMatrix = true;
    qvxBuildWizardReport(Report.get(), choice);

    EXPECT_TRUE(Report->DotMatrixReport());
    const auto captions = Memos(Band<TqvxPageHeader>());
    // Two fields give exactly two objects, since there is no line object in front. The first
    // caption is therefore at index 0 here and not at 1 as in a standard report.
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0]->Text(), QStringLiteral("No"));
    // Goes through all objects of the page, so a standard text object left in any band would be
    // found.
    for (TqvxComponent *c : page->AllObjects()) {
        if (dynamic_cast<TqvxCustomMemoView *>(c)) {
            EXPECT_TRUE(dynamic_cast<TqvxDMPMemoView *>(c)) << c->Name().toStdString();
        }
    }
    EXPECT_EQ(Report->Styles()->Count(), 0);
}

// 150 + 100 mm of margins on 210 mm of paper leave -40 mm. The line under the captions and the
// fitting both start from the page width, so both could turn negative.
TEST_F(WizardTest, MarginsWiderThanThePaperMakeNoNegativeWidths)
{
    Page->SetLeftMargin(150);
    Page->SetRightMargin(100);
    TqvxDBDataset *orders = AddTable(QStringLiteral("Orders"), {{"No", 8}, {"Customer", 20}});
    TqvxStdWizardChoice choice;
    choice.DataSet = orders;
    choice.Fields = {"No", "Customer"};
    qvxBuildWizardReport(Report.get(), choice);
    for (TqvxComponent *c : BuiltPage()->AllObjects())
        EXPECT_GE(c->Width(), 0) << c->Name().toStdString();
    // Each column on a row of its own, as wide as it needs.
    const auto cells = Memos(Band<TqvxMasterData>());
    ASSERT_EQ(cells.size(), 2u);
    // With no room at all a row still takes one column, and the next one goes below it instead of
    // being dropped.
    EXPECT_GT(cells[1]->Top(), cells[0]->Top());
    EXPECT_GT(cells[0]->Width(), 0);
}

// A choice left at its defaults has no data set, no fields and no groups. The bands are built all
// the same, and the one object in the page header is the line.
TEST_F(WizardTest, WithoutADataSetOnlyTheFrameOfAReportIsBuilt)
{
    TqvxStdWizardChoice choice;
    qvxBuildWizardReport(Report.get(), choice);
    EXPECT_EQ(BandClasses(), (QStringList{"TqvxReportTitle", "TqvxPageHeader", "TqvxMasterData", "TqvxPageFooter"}));
    EXPECT_EQ(Memos(Band<TqvxPageHeader>()).size(), 1u);
    EXPECT_TRUE(Memos(Band<TqvxMasterData>()).empty());
    EXPECT_EQ(Report->DataSets()->Count(), 0);
}

TEST(WizardStyleSheet, BuiltInSetsAndAFileBesideTheProgram)
{
    // The wizard's own file is beside the program; other test programs there may read it.
    EXPECT_EQ(qvxWizardStyleSheetFile(), ModuleFolder() + QStringLiteral("wizstyle.xml"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("wizstyle.xml"));
    const QStringList builtIn = {"Quorvi", "Standard", "Soft gray", "Corporate"};
    struct Case
    {
        const char *Name;
        const char *Content; // nullptr: no file
        QStringList Sets;
        // Whether a problem text is expected. A missing file is an ordinary state and stays
        // silent; a file that is there but cannot be used falls back to the built-in sets and says
        // so.
        bool Problem;
    };
    const Case cases[] = {
        {"no file: the built-in sets", nullptr, builtIn, false},
        {"a sheet of its own", "<?xml version=\"1.0\"?><stylesheet><style Name=\"Mine\"><item Name=\"Title\"/></style></stylesheet>",
         {"Mine"}, false},
        {"broken XML", "<?xml version=\"1.0\"?><stylesheet><style Name=\"Mine\"><item", builtIn, true},
        {"not a style sheet", "<?xml version=\"1.0\"?><variables/>", builtIn, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts without the file, so none of them can read what the case before it
        // wrote.
        QFile::remove(file);
        if (c.Content) {
            // The file is closed at the end of this block, which puts its content on disk before
            // the sheet is loaded.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.Content);
        }
        TqvxStyleSheet sheet;
        QString problem;
        qvxLoadWizardStyleSheet(sheet, file, problem);
        QStringList sets;
        for (int i = 0; i < sheet.Count(); ++i)
            sets << sheet.GetItems(i)->Name();
        // The whole list is compared, so a set read from a broken file before the error must not
        // remain beside the built-in ones.
        EXPECT_EQ(sets, c.Sets);
        EXPECT_EQ(!problem.isEmpty(), c.Problem) << problem.toStdString();
    }

    // The built-in "Quorvi" set as its table gives it.
    std::unique_ptr<TqvxStyleSheet> sheet = BuiltInSheet();
    const TqvxStyleItem *title = sheet->Find(QStringLiteral("Quorvi"))->Find(QStringLiteral("Title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Color(), TColor(8421504));
    EXPECT_EQ(title->Font()->Color(), TColor(16777215));
    EXPECT_EQ(title->Font()->Height(), -16);
    EXPECT_TRUE(title->Font()->Style().Contains(fsBold));
    const TqvxStyleItem *line = sheet->Find(QStringLiteral("Quorvi"))->Find(QStringLiteral("Header line"));
    EXPECT_EQ(line->Frame()->Typ(), TqvxFrameTypes{ftBottom});
    EXPECT_EQ(line->Frame()->Width(), 2);
    EXPECT_EQ(sheet->Find(QStringLiteral("Corporate"))->Find(QStringLiteral("Group header"))->Color(), TColor(52479));
}
