// The report the wizard's Finish builds. All lengths are pixels at 96 per inch; band tops only
// fix the bands' order, the designer arranges them when it reloads the report.
#include "wizards/qvxStdWizard.h"

#include "Exceptions.h"
#include "StringList.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDMPClass.h"
#include "qvxStyles.h"

#include <algorithm>
#include <memory>

namespace {

constexpr Extended mm = 3.77953L;
constexpr Extended cm = 37.7953L;

// The text objects of the page kind: character-printer objects on a dot-matrix page.
class TMemoMaker
{
public:
    TMemoMaker(TqvxReport *AReport, bool ADotMatrix) : FReport(AReport), FDotMatrix(ADotMatrix) {}

    TqvxCustomMemoView *Make(TComponent *Owner) const
    {
        if (FDotMatrix)
            return NewComponent<TqvxDMPMemoView>(Owner);
        return NewComponent<TqvxMemoView>(Owner);
    }

    TqvxCustomMemoView *Add(TqvxBand *Band, Extended Left, Extended Top, Extended Width, Extended Height,
                            const QString &Style) const
    {
        TqvxCustomMemoView *memo = Make(FReport);
        memo->SetParent(Band);
        memo->CreateUniqueName();
        memo->SetBounds(Left, Top, Width, Height);
        memo->SetStyle(Style);
        return memo;
    }

private:
    TqvxReport *FReport;
    bool FDotMatrix;
};

template <class T>
T *AddBand(TqvxReport *Report, TqvxReportPage *Page, Extended Top, Extended Width, Extended Height)
{
    auto *band = NewComponent<T>(Report);
    band->SetParent(Page);
    band->CreateUniqueName();
    band->SetBounds(0, Top, Width, Height);
    return band;
}

// The widths a field needs for its caption and its data, measured with the styles the objects
// will have.
struct TMeasured
{
    std::vector<Extended> Captions;
    std::vector<Extended> Data;
};

TMeasured Measure(const TqvxStdWizardChoice &Choice, const TMemoMaker &Memos)
{
    TMeasured result;
    std::unique_ptr<TqvxCustomMemoView> caption(Memos.Make(nullptr));
    std::unique_ptr<TqvxCustomMemoView> data(Memos.Make(nullptr));
    if (!Choice.DotMatrix && Choice.StyleSet) {
        caption->ApplyStyle(Choice.StyleSet->Find(QStringLiteral("Header")));
        data->ApplyStyle(Choice.StyleSet->Find(QStringLiteral("Data")));
    }
    for (const QString &field : Choice.Fields) {
        caption->SetText(field);
        result.Captions.push_back(caption->CalcWidth());
        const int digits = Choice.DataSet ? Choice.DataSet->GetDisplayWidth(field) : 10;
        // A width beyond any page is measured at that; the fit cuts it down anyway.
        data->SetText(QString(std::clamp(digits, 0, 1000), QLatin1Char('0')));
        result.Data.push_back(data->CalcWidth());
    }
    return result;
}

// Left to right from x = 0; a column that would end more than a pixel beyond the width starts
// a new row RowHeight lower. Place gets each column's position.
template <class F>
Extended PlaceInRows(const std::vector<Extended> &Widths, Extended Width, Extended RowHeight, F Place)
{
    Extended x = 0;
    Extended row = 0;
    for (size_t i = 0; i < Widths.size(); ++i) {
        if (x + Widths[i] > Width + 1) {
            x = 0;
            row += RowHeight;
        }
        Place(i, x, row);
        x += Widths[i];
    }
    return row;
}

QString Quoted(const QString &Field)
{
    return QLatin1Char('"') + Field + QLatin1Char('"');
}

} // namespace

TqvxWizardColumns qvxFitWizardColumns(const std::vector<Extended> &Captions, const std::vector<Extended> &Data,
                                      Extended Width, bool Fit)
{
    TqvxWizardColumns result;
    Extended total = 0;
    Extended captions = 0;
    Extended surplus = 0;
    for (size_t i = 0; i < Captions.size(); ++i) {
        const Extended c = Captions[i];
        const Extended d = Data[i];
        result.Widths.push_back(std::max(c, d));
        total += result.Widths.back();
        captions += c;
        if (d >= c)
            surplus += d - c;
        result.LabelWidth = std::max(result.LabelWidth, c);
    }
    // A page without room (margins wider than the paper) keeps the natural widths: scaling to
    // nothing would leave every column empty.
    if (!Fit || total <= Width || Width <= 0)
        return result;
    if (captions > Width) {
        for (size_t i = 0; i < Captions.size(); ++i)
            result.Widths[i] = Captions[i] * Width / captions;
        return result;
    }
    for (size_t i = 0; i < Captions.size(); ++i)
        if (Data[i] > Captions[i])
            result.Widths[i] -= (Data[i] - Captions[i]) / surplus * (total - Width);
    return result;
}

void qvxBuildWizardReport(TqvxReport *Report, const TqvxStdWizardChoice &Choice)
{
    Report->SetFileName(QString());
    Report->SetDotMatrixReport(Choice.DotMatrix);
    Report->DataSets()->Clear();
    if (Choice.DataSet)
        Report->DataSets()->Add(Choice.DataSet);

    auto *page = Report->PagesCount() > 1 ? dynamic_cast<TqvxReportPage *>(Report->Pages(1)) : nullptr;
    if (!page)
        throw Exception(QStringLiteral("The report has no page \"Page1\""));
    page->SetOrientation(Choice.Landscape ? poLandscape : poPortrait);
    // Margins wider than the paper leave no room, never a negative one.
    const Extended W =
        std::max<Extended>(0, (page->PaperWidth() - page->LeftMargin() - page->RightMargin()) * 96 / 25.4L);

    const TMemoMaker memos(Report, Choice.DotMatrix);
    const TMeasured measured = Measure(Choice, memos);
    const TqvxWizardColumns columns = qvxFitWizardColumns(measured.Captions, measured.Data, W, Choice.FitWidth);
    const QString userName = Choice.DataSet ? Choice.DataSet->UserName() : QString();
    auto bindTo = [&](TqvxCustomMemoView *Memo, const QString &Field) {
        Memo->SetDataSet(Choice.DataSet);
        Memo->SetDataField(Field);
    };

    auto *title = AddBand<TqvxReportTitle>(Report, page, 0, W, 7 * mm);
    TqvxCustomMemoView *titleMemo = memos.Add(title, 0, 0, W, 6 * mm, QStringLiteral("Title"));
    titleMemo->SetAlign(baWidth);
    titleMemo->SetHAlign(haCenter);
    titleMemo->SetVAlign(vaCenter);
    titleMemo->SetText(QStringLiteral("Report"));
    Extended y = 30;

    if (!Choice.Columnar) {
        auto *header = AddBand<TqvxPageHeader>(Report, page, y, W, 7 * mm);
        TqvxCustomMemoView *line = memos.Add(header, 0, 0, W, 6 * mm, QStringLiteral("Header line"));
        const Extended rows = PlaceInRows(columns.Widths, W, 6 * mm, [&](size_t i, Extended x, Extended row) {
            memos.Add(header, x, row, columns.Widths[i], 6 * mm, QStringLiteral("Header"))->SetText(Choice.Fields[int(i)]);
        });
        header->SetHeight(rows + 6 * mm);
        // The style draws the line at the object's bottom: it spans all the caption rows.
        line->SetHeight(header->Height());
        if (Choice.DotMatrix)
            delete line;
        y += header->Height();
    }

    for (const QString &group : Choice.Groups) {
        auto *band = AddBand<TqvxGroupHeader>(Report, page, y, W, 7 * mm);
        band->SetCondition(userName + QLatin1Char('.') + Quoted(group));
        y += 30;
        TqvxCustomMemoView *memo = memos.Add(band, 0, 0, W, 6 * mm, QStringLiteral("Group header"));
        memo->SetAlign(baWidth);
        memo->SetVAlign(vaCenter);
        bindTo(memo, group);
    }

    auto *master = AddBand<TqvxMasterData>(Report, page, y, W, 0);
    master->SetDataSet(Choice.DataSet);
    y += 30;
    Extended rows = 0;
    if (Choice.Columnar) {
        for (int i = 0; i < Choice.Fields.size(); ++i) {
            const Extended row = i * 5 * mm;
            memos.Add(master, 0, row, columns.LabelWidth, 5 * mm, QStringLiteral("Header"))->SetText(Choice.Fields[i]);
            bindTo(memos.Add(master, columns.LabelWidth + 5 * mm, row, measured.Data[size_t(i)], 5 * mm,
                             QStringLiteral("Data")),
                   Choice.Fields[i]);
            rows = row + 5 * mm;
        }
    } else {
        rows = PlaceInRows(columns.Widths, W, 5 * mm, [&](size_t i, Extended x, Extended row) {
                   bindTo(memos.Add(master, x, row, columns.Widths[i], 5 * mm, QStringLiteral("Data")),
                          Choice.Fields[int(i)]);
               }) +
               5 * mm;
    }
    master->SetHeight(rows);

    for (qsizetype i = Choice.Groups.size() - 1; i >= 0; --i)
        AddBand<TqvxGroupFooter>(Report, page, 1000 - 30 * (Choice.Groups.size() - 1 - i), W, 0);

    auto *footer = AddBand<TqvxPageFooter>(Report, page, 1000, W, 7 * mm);
    TqvxCustomMemoView *footerLine = memos.Add(footer, 0, 0, W, 6 * mm, QString());
    footerLine->SetAlign(baWidth);
    footerLine->Frame()->SetTyp(TqvxFrameTypes{ftTop});
    footerLine->Frame()->SetWidth(2);
    TqvxCustomMemoView *date = memos.Add(footer, 0, 1, 0, 6 * mm, QString());
    date->SetAutoWidth(true);
    date->SetText(QStringLiteral("[Date] [Time]"));
    date->SetWidth(date->CalcWidth());
    TqvxCustomMemoView *pageNo = memos.Add(footer, 100, 1, 2 * cm, 6 * mm, QString());
    pageNo->SetAlign(baRight);
    pageNo->SetHAlign(haRight);
    pageNo->SetText(QStringLiteral("Page [Page#]"));

    // The report's own copy of the set; the objects that name its styles take their looks.
    if (!Choice.DotMatrix && Choice.StyleSet)
        Report->SetStyles(Choice.StyleSet);
}
