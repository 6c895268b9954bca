#pragma once
// A small report for the engine tests: an A4 page with 10 mm margins, optional title, headers,
// footers and summary, one master data band with a text object per row, a user data set over a
// vector of values, and a store that records every band placed, page by page.
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPreviewPages.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

struct TRecordedBand
{
    QString Name;
    Extended Left;
    Extended Top;
    Extended Height;
    QStringList Texts;
    // Top and height of each object of the band, in order.
    std::vector<std::pair<Extended, Extended>> Objects;
};

// The store the engine writes to, remembering what each page received in order.
class TRecordingPages : public TqvxPreviewPages
{
public:
    using TqvxPreviewPages::TqvxPreviewPages;

    void Clear() override
    {
        TqvxPreviewPages::Clear();
        Pages.clear();
    }
    void AddPage(TqvxReportPage *Page) override
    {
        TqvxPreviewPages::AddPage(Page);
        if (int(Pages.size()) <= CurPage)
            Pages.resize(std::size_t(CurPage + 1));
    }
    void ClearFirstPassPages() override
    {
        TqvxPreviewPages::ClearFirstPassPages();
        Pages.clear();
    }
    void AddObject(TqvxComponent *Obj) override
    {
        TRecordedBand r{Obj->Name(), Obj->Left(), Obj->Top(), Obj->Height(), {}, {}};
        for (TqvxComponent *c : Obj->Objects()) {
            if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(c))
                r.Texts.append(memo->Text().trimmed());
            r.Objects.emplace_back(c->Top(), c->Height());
        }
        if (int(Pages.size()) <= CurPage)
            Pages.resize(std::size_t(CurPage + 1));
        Pages[std::size_t(CurPage)].push_back(r);
        TqvxPreviewPages::AddObject(Obj);
    }

    // A kept block leaves its page and is pasted on the next page or column, as the store does.
    void CutObjects(int APosition) override
    {
        TqvxPreviewPages::CutObjects(APosition);
        auto &page = Pages[std::size_t(CurPage)];
        Cut.assign(page.begin() + std::min<std::ptrdiff_t>(APosition, std::ptrdiff_t(page.size())), page.end());
        page.resize(std::min<std::size_t>(std::size_t(APosition), page.size()));
    }
    void PasteObjects(Extended X, Extended Y) override
    {
        TqvxPreviewPages::PasteObjects(X, Y);
        if (Cut.empty())
            return;
        const Extended dx = X - Cut.front().Left;
        const Extended dy = Y - Cut.front().Top;
        for (TRecordedBand b : Cut) {
            b.Left += dx;
            b.Top += dy;
            Pages[std::size_t(CurPage)].push_back(b);
        }
        Cut.clear();
    }

    // Bands of the page whose names start with Prefix.
    int CountOn(int Page, const QString &Prefix) const
    {
        int n = 0;
        for (const TRecordedBand &b : Pages[std::size_t(Page)])
            n += b.Name.startsWith(Prefix) ? 1 : 0;
        return n;
    }
    QStringList NamesOn(int Page) const
    {
        QStringList names;
        for (const TRecordedBand &b : Pages[std::size_t(Page)])
            names.append(b.Name);
        return names;
    }

    std::vector<std::vector<TRecordedBand>> Pages;
    std::vector<TRecordedBand> Cut;
};

struct TEngineReport
{
    TEngineReport()
    {
        Report.EngineOptions()->SetNewSilentMode(simSilent);
        // As the application runs it: the template objects stay what they are after a run.
        Report.EngineOptions()->SetDestroyForms(false);
        Store = std::make_unique<TRecordingPages>(&Report);
        Report.SetPreviewPages(Store.get());
        Page = AddPage(QStringLiteral("Page1"));
    }
    // An A4 report page with 10 mm margins.
    TqvxReportPage *AddPage(const QString &Name)
    {
        auto *page = NewComponent<TqvxReportPage>(&Report);
        page->SetName(Name);
        page->SetSizeAndDimensions(9, 210, 297);
        page->SetLeftMargin(10);
        page->SetRightMargin(10);
        page->SetTopMargin(10);
        page->SetBottomMargin(10);
        return page;
    }
    // Page header 40, page footer 30 and one row whose text of Lines lines may split.
    TqvxMemoView *LongText(const QStringList &Lines)
    {
        PageHeader = AddBand<TqvxPageHeader>(QStringLiteral("PageHeader1"), 10, 40);
        PageFooter = AddBand<TqvxPageFooter>(QStringLiteral("PageFooter1"), 400, 30);
        Master = AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 20);
        Master->SetRowCount(1);
        Master->SetAllowSplit(true);
        Master->SetStretched(true);
        TqvxMemoView *memo = AddMemo(Master, QStringLiteral("Long"), Lines.join(QLatin1Char('\n')), 0, 400);
        memo->SetStretchMode(smActualHeight);
        return memo;
    }
    ~TEngineReport() { Report.SetPreviewPages(nullptr); }

    template <typename T>
    T *AddBand(const QString &Name, Extended Top, Extended Height)
    {
        auto *band = NewComponent<T>(Page);
        band->SetName(Name);
        band->SetBounds(0, Top, 718, Height);
        return band;
    }
    TqvxMemoView *AddMemo(TqvxBand *Band, const QString &Name, const QString &Text, Extended Left = 0, Extended Width = 200)
    {
        auto *memo = NewComponent<TqvxMemoView>(Band);
        memo->SetName(Name);
        memo->SetBounds(Left, 0, Width, Band->Height());
        memo->SetText(Text);
        return memo;
    }
    // A user data set named Name over Values (field "v").
    TqvxUserDataSet *AddData(const QString &Name, std::vector<Variant> Values)
    {
        auto *ds = NewComponent<TqvxUserDataSet>(&Report);
        ds->SetName(Name);
        ds->SetUserName(Name);
        ds->SetRangeEnd(reCount);
        ds->SetRangeEndCount(int(Values.size()));
        ds->Fields()->Add(QStringLiteral("v"));
        ds->OnGetValue = [ds, values = std::move(Values)](const QString &, Variant &Value) {
            Value = ds->RecNo() < int(values.size()) ? values[std::size_t(ds->RecNo())] : Variant::Null();
        };
        Report.DataSets()->Add(ds);
        return ds;
    }
    // The usual list: page header 40, master data 20 over Rows numbered rows, page footer 30.
    TqvxMasterData *List(int Rows, bool WithHeaderFooter = true)
    {
        std::vector<Variant> values;
        for (int i = 1; i <= Rows; ++i)
            values.push_back(Variant(i));
        TqvxUserDataSet *ds = AddData(QStringLiteral("Data"), values);
        if (WithHeaderFooter) {
            PageHeader = AddBand<TqvxPageHeader>(QStringLiteral("PageHeader1"), 100, 40);
            PageFooter = AddBand<TqvxPageFooter>(QStringLiteral("PageFooter1"), 400, 30);
        }
        Master = AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 200, 20);
        Master->SetDataSet(ds);
        AddMemo(Master, QStringLiteral("RowMemo"), QStringLiteral("[Data.\"v\"]"));
        return Master;
    }
    bool Prepare() { return Report.PrepareReport(); }
    int PageCount() const { return int(Store->Pages.size()); }

    TqvxReport Report{nullptr};
    std::unique_ptr<TRecordingPages> Store;
    TqvxReportPage *Page;
    TqvxPageHeader *PageHeader = nullptr;
    TqvxPageFooter *PageFooter = nullptr;
    TqvxMasterData *Master = nullptr;
};

// Fails a run that makes more than 500 pages or lasts more than 120 s, and stops it: a template
// that could never end must not hang the tests. The clock is only the last resort: the wide
// cross-tab takes over 10 s under the sanitizers on a loaded machine.
struct TPageWatchdog
{
    explicit TPageWatchdog(TEngineReport &R) : Report(R)
    {
        Clock.start();
        R.Report.OnProgress = nullptr;
        R.Report.MessagePump = [this] { Check(); };
        R.Report.OnBeforePrint = [this](TqvxReportComponent *) { Check(); };
    }
    void Check()
    {
        if (Report.Report.PreviewPages()->Count() > 500 || Clock.elapsed() > 120000) {
            Tripped = true;
            Report.Report.Engine()->StopReport();
        }
    }
    TEngineReport &Report;
    QElapsedTimer Clock;
    bool Tripped = false;
};
