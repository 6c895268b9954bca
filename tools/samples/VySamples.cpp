/*
 * Builds sample report templates in memory and writes them to a folder. Each sample pairs a JSON
 * text, which holds its tables and rows, with a function that lays out the bands and memos.
 * MakeTemplateFile loads the tables, attaches them to a new report, runs the build function, lets
 * the designer's layout place the bands and saves the report, followed by a section made from the
 * same JSON. The build functions pick data sets by position, so the order of the tables in the
 * JSON matters. The data sets must outlive the report that uses them.
 */
#include "VySamples.h"

#include "Components.h"
#include "DBJsonHelper.h"
#include "ReportHelper.h"
#include "qvxClass_bands.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDBSet.h"
#include "surface/qvxDesgnWorkspace.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

#include <memory>

namespace VySamples {
namespace {

// 2026-01-01 00:00, days since 1899-12-30.
constexpr double kSampleDate = 46023.0;
// 96 pixels per inch over 25.4 mm. The sizes in the build functions are in these pixels: 18.9 is 5
// mm, 22.68 is 6 mm, 37.8 is 10 mm.
constexpr double kPixelsPerMillimetre = 3.77953;

// The width is worked out from the page as it is at this moment, so margins and columns must be
// set before the first band is added. A printable width of 190 mm gives about 718.1 pixels.
template <class TBand>
TBand *AddBand(TqvxReportPage *Page, const char *Name, double Top, double Height)
{
    auto *band = NewComponent<TBand>(Page);
    band->SetName(QString::fromLatin1(Name));
    band->SetTop(Top);
    band->SetHeight(Height);
    // A band spans the page between its margins, or one column of a page in columns.
    const double millimetres = Page->Columns() > 1 ? double(Page->ColumnWidth())
                                                   : double(Page->PaperWidth() - Page->LeftMargin() - Page->RightMargin());
    band->SetWidth(millimetres * kPixelsPerMillimetre);
    return band;
}

// The memo is placed at the top of its parent; callers that need it lower call SetTop on the
// returned pointer. The font style is touched only for bold, so other memos keep the style they
// were created with.
TqvxMemoView *AddMemo(TqvxComponent *Parent, const QString &Name, const QString &Text, double Left, double Width,
                      double Height = 18.9, bool Bold = false)
{
    auto *memo = NewComponent<TqvxMemoView>(Parent);
    memo->SetName(Name);
    memo->SetLeft(Left);
    memo->SetTop(0);
    memo->SetWidth(Width);
    memo->SetHeight(Height);
    memo->SetText(Text);
    if (Bold)
        memo->Font()->SetStyle(TFontStyles{fsBold});
    return memo;
}

// The report gets a data page as well as the visible page, and the visible one is returned.
TqvxReportPage *AddPage(TqvxReport &Report)
{
    NewComponent<TqvxDataPage>(&Report)->SetName(QStringLiteral("Data"));
    auto *page = NewComponent<TqvxReportPage>(&Report);
    page->SetName(QStringLiteral("Page1"));
    page->SetDefaults();
    return page;
}

// Gives an expression in brackets for use inside a memo's text: Products and Name become
// [Products."Name"]. Both names are put in with a single arg() call, so a percent sign in the
// first is not taken for a place marker.
QString Field(const char *Table, const char *Name)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(Table), QLatin1String(Name));
}

// Gives null when there are not enough wrappers, and the caller passes that on to SetDataSet. A
// negative index is not caught.
TqvxDataSet *Wrapper(TCDSList &Tables, int Index)
{
    return Index < Tables.WrapperCount() ? Tables.Wrappers(Index) : nullptr;
}

// Products listed under a header per category, with a count and a sum per category.
void BuildGroupedList(TqvxReport &Report, TCDSList &Tables)
{
    // The group breaks when the category changes from one row to the next, so GroupedListJson has
    // to keep the rows of a category together. The footers then show 3 items and 35, 2 items and
    // 38.8, 1 item and 18.
    TqvxReportPage *page = AddPage(Report);
    auto *title = AddBand<TqvxReportTitle>(page, "ReportTitle1", 0, 37.8);
    AddMemo(title, QStringLiteral("Title"), QString::fromUtf8("商品目录（按类别）"), 0, 400, 30, true);
    auto *group = AddBand<TqvxGroupHeader>(page, "GroupHeader1", 60, 22.68);
    // A condition is an expression, not a text with bracketed parts.
    group->SetCondition(QStringLiteral("Products.\"Category\""));
    AddMemo(group, QStringLiteral("CategoryMemo"), QString::fromUtf8("类别：") + Field("Products", "Category"), 0, 300, 18.9,
            true);
    auto *data = AddBand<TqvxMasterData>(page, "MasterData1", 100, 18.9);
    data->SetDataSet(Wrapper(Tables, 0));
    AddMemo(data, QStringLiteral("NameMemo"), Field("Products", "Name"), 20, 300);
    AddMemo(data, QStringLiteral("PriceMemo"), Field("Products", "Price"), 340, 120);
    auto *footer = AddBand<TqvxGroupFooter>(page, "GroupFooter1", 140, 22.68);
    AddMemo(footer, QStringLiteral("CountMemo"), QString::fromUtf8("件数：[COUNT(MasterData1)]"), 20, 200);
    AddMemo(footer, QStringLiteral("SumMemo"), QStringLiteral("[SUM(<Products.\"Price\">,MasterData1)]"), 340, 120);
}

// An invoice: customer and number at the top, one row per line, the total at the end.
void BuildInvoice(TqvxReport &Report, TCDSList &Tables)
{
    TqvxReportPage *page = AddPage(Report);
    auto *title = AddBand<TqvxReportTitle>(page, "ReportTitle1", 0, 94.5);
    AddMemo(title, QStringLiteral("Title"), QString::fromUtf8("销售发票"), 0, 300, 30, true);
    AddMemo(title, QStringLiteral("NoMemo"), QString::fromUtf8("发票号：") + Field("Invoice", "No"), 0, 300)->SetTop(40);
    AddMemo(title, QStringLiteral("CustomerMemo"), QString::fromUtf8("客户：") + Field("Invoice", "Customer"), 0, 400)
        ->SetTop(62);
    auto *header = AddBand<TqvxHeader>(page, "Header1", 120, 22.68);
    const char *const captions[] = {"品名", "数量", "单价", "金额"};
    const double lefts[] = {0, 300, 400, 520};
    const double widths[] = {300, 100, 120, 150};
    // The count must match the arrays above, and fields below, which shares lefts and widths so
    // that each value stands under its caption.
    for (int i = 0; i < 4; ++i) {
        TqvxMemoView *memo = AddMemo(header, QStringLiteral("HeadMemo%1").arg(i + 1), QString::fromUtf8(captions[i]),
                                     lefts[i], widths[i], 22.68, true);
        memo->Frame()->SetTyp(TqvxFrameTypes{ftBottom});
    }
    auto *data = AddBand<TqvxMasterData>(page, "MasterData1", 160, 18.9);
    // Index 1 is Lines, the second table in InvoiceJson; index 0 is the Invoice table that the
    // title's memos read by name.
    data->SetDataSet(Wrapper(Tables, 1));
    const char *const fields[] = {"Item", "Qty", "Price", "Amount"};
    for (int i = 0; i < 4; ++i)
        AddMemo(data, QStringLiteral("LineMemo%1").arg(i + 1), Field("Lines", fields[i]), lefts[i], widths[i]);
    auto *summary = AddBand<TqvxReportSummary>(page, "ReportSummary1", 200, 30);
    AddMemo(summary, QStringLiteral("TotalCaption"), QString::fromUtf8("合计"), 400, 120, 22.68, true);
    // Left 520 and width 150 repeat the last column, so the total stands under the amounts: 1280 +
    // 384 + 320 = 1984.
    TqvxMemoView *total = AddMemo(summary, QStringLiteral("TotalMemo"), QStringLiteral("[SUM(<Lines.\"Amount\">,MasterData1)]"),
                                  520, 150, 22.68, true);
    total->Frame()->SetTyp(TqvxFrameTypes{ftTop});
}

// Address labels, three across the page.
void BuildLabels(TqvxReport &Report, TCDSList &Tables)
{
    TqvxReportPage *page = AddPage(Report);
    // Must come before AddBand, which takes the column width only when the page already has more
    // than one column.
    page->SetColumns(3);
    auto *data = AddBand<TqvxMasterData>(page, "MasterData1", 0, 94.5);
    data->SetDataSet(Wrapper(Tables, 0));
    AddMemo(data, QStringLiteral("NameMemo"), Field("Labels", "Name"), 8, 210, 22.68, true)->SetTop(8);
    AddMemo(data, QStringLiteral("AddressMemo"), Field("Labels", "Address"), 8, 210)->SetTop(34);
    AddMemo(data, QStringLiteral("CityMemo"), Field("Labels", "Zip") + QLatin1Char(' ') + Field("Labels", "City"), 8, 210)
        ->SetTop(56);
}

// The designer stacks a page's bands when it opens a template; a sample placed where the designer
// puts its bands saves back unchanged. The designer's defaults: 1 cm grid in 1 mm steps, caption
// strips above the bands, 4 units between bands.
void StackBandsAsTheDesignerDoes(TqvxReportPage *Page)
{
    TqvxDesignerWorkspace surface;
    surface.SetGridType(gt1cm);
    // 0.1 cm at 96 pixels per inch is about 3.78 pixels, the 1 mm step.
    surface.GridX = surface.GridY = 0.1L * 96 / 2.54L;
    surface.SetShowBandCaptions(true);
    surface.GapBetweenBands = 4;
    // The surface is handed the page's objects before AdjustBands runs, as it has not loaded them
    // from a template itself.
    for (TqvxComponent *c : Page->AllObjects())
        surface.Objects().emplace_back(c);
    surface.SetPage(Page);
    surface.AdjustBands(true);
}

QString GroupedListJson()
{
    return QString::fromUtf8(
        R"({"Tables":[{"Name":"Products","Cols":[{"FieldName":"Category","FieldType":"str","FieldSize":20},)"
        R"({"FieldName":"Name","FieldType":"str","FieldSize":40},{"FieldName":"Price","FieldType":"Float"}],)"
        R"("Data":[{"Category":"文具","Name":"钢笔","Price":25.5},{"Category":"文具","Name":"笔记本","Price":8},)"
        R"({"Category":"文具","Name":"橡皮","Price":1.5},{"Category":"纸张","Name":"A4 复印纸","Price":32},)"
        R"({"Category":"纸张","Name":"信封","Price":6.8},{"Category":"办公设备","Name":"订书机","Price":18}]}]})");
}

// Amount is stored, not calculated, so it has to be kept equal to Qty times Price by hand, as in 4
// * 96 = 384. The string pieces are joined without a separator, so each must carry its own commas.
QString InvoiceJson()
{
    return QString::fromUtf8(
        R"({"Tables":[{"Name":"Invoice","Cols":[{"FieldName":"No","FieldType":"str","FieldSize":20},)"
        R"({"FieldName":"Customer","FieldType":"str","FieldSize":60}],)"
        R"("Data":[{"No":"FP-2026-0001","Customer":"青梧贸易有限公司"}]},)"
        R"({"Name":"Lines","Cols":[{"FieldName":"Item","FieldType":"str","FieldSize":40},{"FieldName":"Qty","FieldType":"int"},)"
        R"({"FieldName":"Price","FieldType":"Float"},{"FieldName":"Amount","FieldType":"Float"}],)"
        R"("Data":[{"Item":"打印机","Qty":1,"Price":1280,"Amount":1280},{"Item":"墨盒","Qty":4,"Price":96,"Amount":384},)"
        R"({"Item":"打印纸","Qty":10,"Price":32,"Amount":320}]}]})");
}

// Zip is a text field, which keeps a code's leading zeros.
QString LabelsJson()
{
    return QString::fromUtf8(
        R"({"Tables":[{"Name":"Labels","Cols":[{"FieldName":"Name","FieldType":"str","FieldSize":40},)"
        R"({"FieldName":"Address","FieldType":"str","FieldSize":80},{"FieldName":"Zip","FieldType":"str","FieldSize":10},)"
        R"({"FieldName":"City","FieldType":"str","FieldSize":20}],"Data":[)"
        R"({"Name":"张伟","Address":"人民路 12 号","Zip":"200001","City":"上海"},)"
        R"({"Name":"李娜","Address":"中山大道 88 号","Zip":"430000","City":"武汉"},)"
        R"({"Name":"王强","Address":"解放街 5 号","Zip":"110000","City":"沈阳"},)"
        R"({"Name":"赵敏","Address":"西湖路 3 号","Zip":"310000","City":"杭州"},)"
        R"({"Name":"陈静","Address":"长安街 101 号","Zip":"100000","City":"北京"}]}]})");
}

} // namespace

// The list is built on the first call and kept until the program ends, so callers may hold on to
// the reference.
const QList<TSample> &Samples()
{
    static const QList<TSample> samples = {
        {QStringLiteral("grouped_list.qv3"), GroupedListJson(), BuildGroupedList},
        {QStringLiteral("invoice.qv3"), InvoiceJson(), BuildInvoice},
        {QStringLiteral("labels.qv3"), LabelsJson(), BuildLabels},
    };
    return samples;
}

QByteArray MakeTemplateFile(const QString &Json, const std::function<void(TqvxReport &, TCDSList &)> &Build)
{
    // The tables are declared before the report, so that if an exception leaves the function the
    // report is still destroyed first.
    std::unique_ptr<TCDSList> tables = TTableJSon::MultiCDSFromJson(Json, QString(), QString());
    std::unique_ptr<TqvxReport> report(RunAfterConstruction(new TqvxReport(nullptr)));
    // Comes before Build, which binds bands to the data sets.
    TReportHelper::SetDatasetForReport(*tables, report.get());
    Build(*report, *tables);
    // Pages of another type give null in the cast and are skipped. The layout runs after Build
    // because it needs the finished bands.
    for (int i = 0; i < report->PagesCount(); ++i)
        if (auto *page = dynamic_cast<TqvxReportPage *>(report->Pages(i)))
            StackBandsAsTheDesignerDoes(page);
    // Fixed values in place of the clock keep these two fields the same from run to run.
    report->ReportOptions()->SetCreateDate(kSampleDate);
    report->ReportOptions()->SetLastChange(kSampleDate);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    report->SaveToStream(&buffer, true, false, false);
    QByteArray bytes = buffer.data();
    // The section goes after the saved report, so the file carries its data along with the layout.
    bytes += TReportHelper::DataStructSection(Json).toUtf8();
    // The report lets go of the data sets before they are freed.
    report.reset();
    return bytes;
}

QByteArray SampleFile(const TSample &Sample)
{
    return MakeTemplateFile(Sample.Json, Sample.Build);
}

// Returns the paths written, or an empty list on the first failure; samples committed before it
// stay on disk. mkpath also succeeds when the folder already exists.
QStringList WriteSamples(const QString &Folder)
{
    QStringList written;
    if (!QDir().mkpath(Folder))
        return {};
    for (const TSample &sample : Samples()) {
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed write leaves an existing sample as it was.
        QSaveFile file(QDir(Folder).filePath(sample.FileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(SampleFile(sample)) < 0 || !file.commit())
            return {};
        written << file.fileName();
    }
    return written;
}

} // namespace VySamples
