// Export of prepared pages through a filter that records every call made on it.
#include "test_qvxPrintSupport.h"

#include "Exceptions.h"
#include "ScriptedDialogs.h"
#include "UIService.h"
#include "qvxClass_options.h"
#include "qvxUtils.h"

#include <functional>

#include <gtest/gtest.h>

using qvxtest::TPrintReport;

namespace {

// Stands in for a real export format: each step the export takes becomes one entry in Log. Objects
// are logged by bare name and page calls with their index in parentheses, a difference the tests
// use to pick entries out. ModalResult, StartResult and OnObject let a test steer the run or break
// into it.
class TRecordingFilter : public TqvxCustomExportFilter
{
public:
    TRecordingFilter() : TqvxCustomExportFilter(NoRegister{})
    {
        ShowProgress = false;
        // Both handlers capture this, so the filter has to stay where it was built; a copy would
        // go on writing to the first one's Log.
        OnBeforeExport = [this](TObject *) { Log << QStringLiteral("OnBeforeExport"); };
        OnBeginExport = [this](TObject *) { Log << QStringLiteral("OnBeginExport"); };
    }

    int ShowModal() override
    {
        // No dialog opens: the answer is the one the test has set. The entry is written first, so
        // a cancelled export shows the call as well.
        Log << QStringLiteral("ShowModal");
        return ModalResult;
    }
    bool Start() override
    {
        Log << QStringLiteral("Start");
        return StartResult;
    }
    void StartPage(TqvxReportPage *, int Index) override { Log << QStringLiteral("StartPage(%1)").arg(Index); }
    void ExportObject(TqvxComponent *Obj) override
    {
        // The name is logged before the hook runs, so when OnObject throws or ends the report,
        // that object is still the last one in Log ahead of the closing calls.
        Log << Obj->Name();
        if (OnObject)
            OnObject(Obj);
    }
    void FinishPage(TqvxReportPage *, int Index) override { Log << QStringLiteral("FinishPage(%1)").arg(Index); }
    void Finish() override { Log << QStringLiteral("Finish"); }

    // The entries that are object names of the given one.
    int CountOf(const QString &Name) const { return int(Log.count(Name)); }

    QStringList Log;
    int ModalResult = mrOk;
    bool StartResult = true;
    // Empty unless a test sets it. It runs in the middle of the export, where a test can read an
    // object as the filter receives it, terminate the report or throw.
    std::function<void(TqvxComponent *)> OnObject;
};

// Pins the full protocol: the dialog comes between the two events, Start follows them, and Finish
// comes once after the last page. Within a page the background goes first and each band comes
// before the memo on it.
TEST(Export, CallsComeInTheirOrderForEveryPage)
{
    TPrintReport r;
    // Three pages with one data row each, so every page logs the same objects and only the index
    // differs.
    r.Build(3, 1);
    TRecordingFilter filter;
    EXPECT_TRUE(r.Store->Export(&filter));
    QStringList expected{QStringLiteral("OnBeforeExport"), QStringLiteral("ShowModal"), QStringLiteral("OnBeginExport"),
                         QStringLiteral("Start")};
    for (int p = 0; p < 3; ++p)
        expected << QStringLiteral("StartPage(%1)").arg(p) << QStringLiteral("_pagebackground")
                 << QStringLiteral("PageHeader1") << QStringLiteral("HeaderMemo") << QStringLiteral("MasterData1")
                 << QStringLiteral("RowMemo") << QStringLiteral("PageFooter1") << QStringLiteral("FooterMemo")
                 << QStringLiteral("FinishPage(%1)").arg(p);
    expected << QStringLiteral("Finish");
    EXPECT_EQ(filter.Log, expected);
    EXPECT_EQ(filter.Report, r.Report.get());
    EXPECT_GT(filter.CreationTime, 0);
}

// PageNumbers counts from 1 while StartPage logs from 0, so "2-3" starts pages 1 and 2. Page 9 of
// a three-page report is passed over without failing the export.
TEST(Export, PageChoiceDecidesTheExportedPages)
{
    struct Case
    {
        const char *Name;
        int Pages;
        const char *PageNumbers;
        bool CurPage;
        const char *Started;
    };
    const Case cases[] = {
        {"all", 3, "", false, "StartPage(0) StartPage(1) StartPage(2)"},
        {"range", 5, "2-3", false, "StartPage(1) StartPage(2)"},
        {"list with a page beyond", 3, "3,9", false, "StartPage(2)"},
        {"current page without a preview", 5, "4", true, "StartPage(0)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TPrintReport r;
        r.Build(c.Pages, 1);
        // Set to a page other than the first, so that StartPage(0) in the last case shows that,
        // without a preview, neither this value nor PageNumbers "4" is followed.
        r.Store->CurPreviewPage = 3;
        TRecordingFilter filter;
        // With the dialog off, ShowModal must not be called at all, which the last check of the
        // loop confirms.
        filter.ShowDialog = false;
        filter.PageNumbers = QString::fromLatin1(c.PageNumbers);
        filter.CurPage = c.CurPage;
        EXPECT_TRUE(r.Store->Export(&filter));
        QStringList started;
        // The longer prefix keeps the plain Start entry out of the list.
        for (const QString &entry : filter.Log)
            if (entry.startsWith(QStringLiteral("StartPage")))
                started << entry;
        EXPECT_EQ(started.join(QLatin1Char(' ')), QString::fromLatin1(c.Started));
        EXPECT_EQ(filter.Log.count(QStringLiteral("ShowModal")), 0);
    }
}

TEST(Export, HeadersAndFootersOnceWhenSuppressed)
{
    TPrintReport r;
    r.Build(3, 1);
    TRecordingFilter filter;
    // Applies to the bands and the memos on them alike, while the data rows of all three pages
    // still go out.
    filter.SuppressPageHeadersFooters = true;
    ASSERT_TRUE(r.Store->Export(&filter));
    EXPECT_EQ(filter.CountOf(QStringLiteral("PageHeader1")), 1);
    EXPECT_EQ(filter.CountOf(QStringLiteral("HeaderMemo")), 1);
    EXPECT_EQ(filter.CountOf(QStringLiteral("PageFooter1")), 1);
    EXPECT_EQ(filter.CountOf(QStringLiteral("FooterMemo")), 1);
    EXPECT_EQ(filter.CountOf(QStringLiteral("RowMemo")), 3);
    // The header on the first page, the footer on the last.
    EXPECT_LT(filter.Log.indexOf(QStringLiteral("PageHeader1")), filter.Log.indexOf(QStringLiteral("FinishPage(0)")));
    // The counts alone would not tell which page kept its band, so the positions in Log are
    // compared with the page calls.
    EXPECT_GT(filter.Log.indexOf(QStringLiteral("PageFooter1")), filter.Log.indexOf(QStringLiteral("StartPage(2)")));
}

TEST(Export, DataOnlyAndHiddenObjectsStillExamineTheChildren)
{
    {
        // Two pages of two rows give the four RowMemo entries expected below.
        TPrintReport r;
        r.Build(2, 2);
        TRecordingFilter filter;
        filter.DataOnly = true;
        ASSERT_TRUE(r.Store->Export(&filter));
        QStringList objects;
        // Drops page calls, events and the other steps, leaving object names. MasterData1 is not
        // among them though its RowMemo is: the band itself is left out, yet its children are
        // still visited.
        for (const QString &entry : filter.Log)
            if (!entry.contains(QLatin1Char('(')) && !entry.startsWith(QStringLiteral("On")) &&
                entry != QStringLiteral("ShowModal") && entry != QStringLiteral("Start") && entry != QStringLiteral("Finish"))
                objects << entry;
        EXPECT_EQ(objects.join(QLatin1Char(' ')), QStringLiteral("RowMemo RowMemo RowMemo RowMemo"));
    }
    {
        // A text object kept out of exports; its band still goes.
        TPrintReport r;
        // Set before Build so that the prepared pages carry it. Without vsExport in the set the
        // memo is skipped.
        r.FooterMemo->SetVisibility(TqvxVisibilityTypes{vsPreview, vsPrint});
        r.Build(1, 1);
        TRecordingFilter filter;
        ASSERT_TRUE(r.Store->Export(&filter));
        EXPECT_EQ(filter.CountOf(QStringLiteral("MasterData1")), 1);
        EXPECT_EQ(filter.CountOf(QStringLiteral("RowMemo")), 1);
        EXPECT_EQ(filter.CountOf(QStringLiteral("FooterMemo")), 0);
        EXPECT_EQ(filter.CountOf(QStringLiteral("PageFooter1")), 1);
    }
}

TEST(Export, TextObjectsGetTheTotalPagesAndThePagesTheirMargins)
{
    TPrintReport r;
    // Left and right differ so that mirroring can be seen. Margins are in millimetres: 10 *
    // 3.77953 gives 37.80 px, 20 gives 75.59 and 5 gives 18.90.
    r.Page->SetLeftMargin(10);
    r.Page->SetRightMargin(20);
    r.Page->SetTopMargin(5);
    r.Page->SetMirrorMargins(true);
    r.Build(3, 1);
    TRecordingFilter filter;
    QStringList footers;
    QStringList origins;
    // The text and position are read during the export, because the total page count and the shift
    // by the margins are looked for in what the filter receives.
    filter.OnObject = [&](TqvxComponent *Obj) {
        if (Obj->Name() == QStringLiteral("FooterMemo"))
            footers << dynamic_cast<TqvxMemoView *>(Obj)->Text();
        if (Obj->Name() == QStringLiteral("_pagebackground")) {
            // The background lies on the page's printable area.
            origins << QStringLiteral("%1,%2").arg(double(Obj->Left()), 0, 'f', 2).arg(double(Obj->Top()), 0, 'f', 2);
            // Both side margins are taken off, 10 + 20 = 30 mm, so the width is the same on
            // mirrored pages.
            EXPECT_NEAR(double(Obj->Width()), double(r.Page->Width() - 30 * 3.77953), 1e-6);
        }
    };
    ASSERT_TRUE(r.Store->Export(&filter));
    EXPECT_EQ(footers.join(QLatin1Char('|')), QStringLiteral("Page 1 of 3|Page 2 of 3|Page 3 of 3"));
    // Mirrored: the second page starts at the right margin.
    EXPECT_EQ(origins.join(QLatin1Char(' ')), QStringLiteral("37.80,18.90 75.59,18.90 37.80,18.90"));
}

// Termination is not a failure: Export still returns true and no error is added. The page footer
// of page 0 and all later pages are left out, but the open page and the export are closed.
TEST(Export, TerminatedEndsQuietlyWithTheClosingCalls)
{
    TPrintReport r;
    r.Build(3, 1);
    TRecordingFilter filter;
    filter.ShowDialog = false;
    filter.OnObject = [&](TqvxComponent *Obj) {
        // Takes effect at the first RowMemo, so the hook runs for no second one.
        if (Obj->Name() == QStringLiteral("RowMemo"))
            r.Report->SetTerminated(true);
    };
    EXPECT_TRUE(r.Store->Export(&filter));
    const QStringList tail = filter.Log.mid(filter.Log.size() - 3);
    EXPECT_EQ(tail.join(QLatin1Char(' ')), QStringLiteral("RowMemo FinishPage(0) Finish"));
    EXPECT_TRUE(r.Report->Errors().isEmpty());
}

TEST(Export, AFailingFilterGivesFalseAnErrorLineAndThePageBackAtItsOrigin)
{
    TPrintReport r;
    // Margins other than zero are needed here: with none the page would not be shifted, and the
    // checks for an origin of 0 at the end would prove nothing.
    r.Page->SetLeftMargin(10);
    r.Page->SetTopMargin(10);
    r.Build(2, 1);
    // A preview keeps the page in the cache, where the shifted origin would stay.
    TRecordingFilter filter;
    filter.ShowDialog = false;
    TqvxReportPage *failed = nullptr;
    filter.OnObject = [&](TqvxComponent *Obj) {
        if (Obj->Name() == QStringLiteral("RowMemo")) {
            // The memo's parent is its band and the band's parent is the page, which is kept for
            // the checks after the export.
            failed = dynamic_cast<TqvxReportPage *>(Obj->Parent()->Parent());
            throw Exception(QStringLiteral("disk full"));
        }
    };
    qvxtest::ScriptedDialogs dialogs;
    // The answer has to be queued before Export runs, since the failure is reported in a message
    // box during that call.
    dialogs.Message(mrOk);
    EXPECT_FALSE(r.Store->Export(&filter));
    EXPECT_TRUE(r.Report->Errors().contains(QStringLiteral("disk full")));
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_TRUE(dialogs.Calls()[0].Message.Text.startsWith(qvxResourceText(QStringLiteral("clErrors")) + QStringLiteral("\r\n")));
    EXPECT_TRUE(dialogs.Calls()[0].Message.Text.contains(QStringLiteral("disk full")));
    const QStringList tail = filter.Log.mid(filter.Log.size() - 3);
    EXPECT_EQ(tail.join(QLatin1Char(' ')), QStringLiteral("RowMemo FinishPage(0) Finish"));
    ASSERT_NE(failed, nullptr);
    // Being the same object as the store's page, it shows that the origin was put back on the page
    // that was exported and not on a fresh copy.
    EXPECT_EQ(failed, r.Store->GetPage(0));
    EXPECT_EQ(failed->Left(), 0);
    EXPECT_EQ(failed->Top(), 0);
}

// Cancelling gives false and stops before OnBeginExport. A Start that returns false ends the run
// with no page calls and no Finish, but Export still gives true.
TEST(Export, DialogAndStartDecideWhetherTheExportRuns)
{
    struct Case
    {
        int ModalResult;
        bool StartResult;
        bool Result;
        const char *Log;
    };
    const Case cases[] = {
        {mrCancel, true, false, "OnBeforeExport ShowModal"},
        {mrOk, false, true, "OnBeforeExport ShowModal OnBeginExport Start"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Log);
        TPrintReport r;
        r.Build(1, 1);
        TRecordingFilter filter;
        filter.ModalResult = c.ModalResult;
        filter.StartResult = c.StartResult;
        EXPECT_EQ(r.Store->Export(&filter), c.Result);
        EXPECT_EQ(filter.Log.join(QLatin1Char(' ')), QString::fromLatin1(c.Log));
    }
    TPrintReport r;
    // A null filter is answered with false rather than an exception.
    EXPECT_FALSE(r.Store->Export(nullptr));
}

} // namespace
