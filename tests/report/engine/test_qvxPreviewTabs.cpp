// Report tabs of the preview: adding, switching back to where the user was, closing by the
// close mark, and closing tabs whose report or store other tabs, the report or its engine still
// use (run under AddressSanitizer: a store freed too early shows there).
#include "test_qvxPreview_support.h"
#include "StubEngine.h"

#include "qvxPreview.h"
#include "qvxRes.h"
#include "qvxPreviewWorkspace.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace qvxtest;

namespace {

// Builds six pages into whatever store it is linked to: the whole report or a detail page.
class TSixPageEngine : public TStubEngine
{
public:
    using TStubEngine::TStubEngine;
    bool Run(bool ARunDialogs, bool AClearLast, TqvxPage *APage) override
    {
        Calls.push_back({ARunDialogs, AClearLast, APage});
        auto *store = dynamic_cast<TqvxPreviewPages *>(PreviewPages());
        auto *page = dynamic_cast<TqvxReportPage *>(Report()->Pages(0));
        auto *band = dynamic_cast<TqvxBand *>(Report()->FindObject(QStringLiteral("MasterData1")));
        if (!store || !page || !band)
            return false;
        ++Runs;
        FinalPass = true;
        store->Clear();
        store->Initialize();
        store->AddSourcePage(page);
        store->BeginPass();
        for (int i = 0; i < 6; ++i) {
            store->AddPage(page);
            store->AddObject(band);
        }
        store->Finish();
        return true;
    }
    int Runs = 0;
    struct TCall
    {
        bool RunDialogs;
        bool ClearLast;
        TqvxPage *Page;
        bool operator==(const TCall &) const = default;
    };
    std::vector<TCall> Calls;
};

struct SixPageEngineClass
{
    SixPageEngineClass() : FOld(EngineClass())
    {
        EngineClass() = [](TqvxReport *AReport) { return std::make_unique<TSixPageEngine>(AReport); };
    }
    ~SixPageEngineClass() { EngineClass() = FOld; }
    TqvxEngineFactory FOld;
};

// A report of Count tall pages under a name, ready for a tab.
struct NamedReport : PreviewReport
{
    NamedReport(const QString &Name, int Count) : PreviewReport(100, 300)
    {
        Report.ReportOptions()->SetName(Name);
        Report.EngineOptions()->SetDestroyForms(false);
        Report.EngineOptions()->SetNewSilentMode(simSilent);
        for (int i = 0; i < Count; ++i) {
            NewPage();
            AddText(QStringLiteral("%1 %2").arg(Name).arg(i + 1), 0, 0);
        }
        Finish();
    }
};

struct TabbedPreview : SixPageEngineClass
{
    TabbedPreview()
    {
        Preview.resize(600, 400);
        Preview.show();
        First.Report.SetPreview(&Preview);
        Preview.Init(&First.Report, First.Store);
    }
    ~TabbedPreview()
    {
        for (PreviewReport *r : {&First, &Second, &Third})
            r->Report.SetPreview(nullptr);
    }

    // Opens a tab that builds the first report's page alone, as a detail link does.
    void OpenDetailTab(const QString &Name)
    {
        TqvxHyperlink link;
        link.SetKind(hkDetailPage);
        link.SetValue(Name);
        link.SetDetailPage(QStringLiteral("Page1"));
        Preview.QueueDetail(link);
        QCoreApplication::processEvents();
    }

    NamedReport First{QStringLiteral("First"), 3};
    NamedReport Second{QStringLiteral("Second"), 8};
    NamedReport Third{QStringLiteral("Third"), 2};
    TqvxPreview Preview;
};

} // namespace

TEST(PreviewTabs, AddSwitchAndCloseTheLast)
{
    TabbedPreview t;
    TqvxPreview &preview = t.Preview;
    EXPECT_FALSE(preview.TabStrip()->isVisible());
    preview.AddPreviewTab(&t.Second.Report, QStringLiteral("B"), QStringLiteral("Second report"), false, QString());
    EXPECT_TRUE(preview.TabStrip()->isVisible());
    EXPECT_EQ(preview.TabStrip()->tabText(1), QStringLiteral("Second report"));
    preview.AddPreviewTab(&t.Third.Report, QStringLiteral("C"), QString(), false, QString());
    ASSERT_EQ(preview.TabCount(), 3);
    EXPECT_EQ(preview.TabStrip()->tabText(2), QStringLiteral("C"));
    EXPECT_EQ(preview.CurrentTab(), 2);
    EXPECT_EQ(preview.PageCount(), 2);
    EXPECT_TRUE(preview.HasTab(&t.Second.Report));
    EXPECT_TRUE(preview.HasTab(QStringLiteral("B")));

    preview.SwitchToTab(QStringLiteral("B"));
    EXPECT_EQ(preview.CurrentTab(), 1);
    EXPECT_EQ(preview.TabStrip()->currentIndex(), 1);
    EXPECT_EQ(preview.Report(), &t.Second.Report);
    EXPECT_EQ(preview.PageCount(), 8);

    preview.SwitchToTab(QStringLiteral("C"));
    preview.RemoveTab(2);
    EXPECT_EQ(preview.TabCount(), 2);
    EXPECT_EQ(preview.CurrentTab(), 1);
    EXPECT_EQ(preview.TabStrip()->currentIndex(), 1);
    EXPECT_EQ(preview.Report(), &t.Second.Report);
    EXPECT_TRUE(preview.TabStrip()->isVisible());
    // The closed tab's report no longer points at this control.
    EXPECT_EQ(t.Third.Report.Preview(), nullptr);

    preview.RemoveTab(1);
    EXPECT_EQ(preview.TabCount(), 1);
    EXPECT_FALSE(preview.TabStrip()->isVisible());
    EXPECT_EQ(preview.Report(), &t.First.Report);
}

TEST(PreviewTabs, SwitchingBackRestoresPageAndScroll)
{
    TabbedPreview t;
    TqvxPreview &preview = t.Preview;
    preview.AddPreviewTab(&t.Second.Report, QStringLiteral("B"), QString(), false, QString());
    preview.SetPageNo(5);
    preview.Workspace()->SetVertPosition(preview.Workspace()->VertPosition() + 17);
    const int top = preview.Workspace()->VertPosition();
    ASSERT_GT(top, 0);

    // The strip's own selection switches too.
    preview.TabStrip()->setCurrentIndex(0);
    EXPECT_EQ(preview.CurrentTab(), 0);
    EXPECT_EQ(preview.PageCount(), 3);
    EXPECT_EQ(preview.TabPageNo(1), 5);
    EXPECT_EQ(preview.TabTop(1), top);

    preview.TabStrip()->setCurrentIndex(1);
    EXPECT_EQ(preview.PageNo(), 5);
    EXPECT_EQ(preview.Workspace()->VertPosition(), top);
}

TEST(PreviewTabs, TheCloseMarkClosesEveryTabButTheFirst)
{
    TabbedPreview t;
    TqvxPreview &preview = t.Preview;
    preview.AddPreviewTab(&t.Second.Report, QStringLiteral("B"), QString(), false, QString());
    QTabBar *strip = preview.TabStrip();

    // The first tab's mark does nothing.
    strip->setCurrentIndex(0);
    const int first = strip->tabRect(0).left();
    preview.TabStripMouseUp(Qt::LeftButton, first + 12, 10);
    EXPECT_EQ(preview.TabCount(), 2);

    strip->setCurrentIndex(1);
    const int left = strip->tabRect(1).left();
    struct Case
    {
        int X, Y;
        Qt::MouseButton Button;
    };
    // Outside the mark, or with the other button: only selected.
    for (const Case c : {Case{left + 7, 10, Qt::LeftButton}, Case{left + 19, 10, Qt::LeftButton},
                         Case{left + 12, 5, Qt::LeftButton}, Case{left + 12, 19, Qt::LeftButton},
                         Case{left + 12, 10, Qt::RightButton}}) {
        preview.TabStripMouseUp(c.Button, c.X, c.Y);
        EXPECT_EQ(preview.TabCount(), 2) << c.X << "," << c.Y;
    }
    preview.TabStripMouseUp(Qt::LeftButton, left + 8, 6);
    EXPECT_EQ(preview.TabCount(), 1);
    EXPECT_EQ(preview.CurrentTab(), 0);
}

// The close mark is drawn where a click closes the tab: every pixel of preview button image 17
// (its teal transparent), found in a picture of the strip, lies in the close area (the tab's left
// + 8 to + 18, 6 to 18 down), and a click in the middle of the drawn mark closes the tab, where
// one on its caption only selects it.
TEST(PreviewTabs, TabCloseMarkWhereDrawn)
{
    TqvxImageList &images = GlobalResources().PreviewButtonImages();
    ASSERT_GT(images.Count(), 17);
    QImage mark(16, 16, QImage::Format_ARGB32);
    mark.fill(QColor(0x80, 0x80, 0x00));
    {
        QPainter painter(&mark);
        painter.drawImage(0, 1, images.Image(17));
    }
    std::vector<QPoint> ink;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (mark.pixel(x, y) != qRgb(0x80, 0x80, 0x00))
                ink.emplace_back(x, y);
    ASSERT_FALSE(ink.empty());

    TabbedPreview t;
    TqvxPreview &preview = t.Preview;
    preview.AddPreviewTab(&t.Second.Report, QStringLiteral("Second report"), QString(), false, QString());
    preview.AddPreviewTab(&t.Third.Report, QStringLiteral("Third report"), QString(), false, QString());
    QTabBar *strip = preview.TabStrip();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strip));
    for (const int index : {1, 2}) {
        SCOPED_TRACE(index);
        strip->setCurrentIndex(index);
        const QImage shot = strip->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect tab = strip->tabRect(index);
        // Where the mark's pixels all stand, on the tab.
        std::vector<QPoint> found;
        for (int dy = -16; dy < tab.height(); ++dy)
            for (int dx = -16; dx < tab.width(); ++dx) {
                const QPoint at(tab.left() + dx, tab.top() + dy);
                const bool match = std::all_of(ink.begin(), ink.end(), [&](const QPoint &p) {
                    const QPoint q = at + p;
                    return shot.rect().contains(q) && shot.pixel(q) == mark.pixel(p);
                });
                if (match)
                    found.push_back(at);
            }
        ASSERT_EQ(found.size(), 1u) << "the close mark is not drawn once on the tab";
        QRect drawn;
        for (const QPoint &p : ink)
            drawn |= QRect(found.front() + p, QSize(1, 1));
        const QRect area(QPoint(tab.left() + 8, 6), QPoint(tab.left() + 18, 18));
        EXPECT_TRUE(area.contains(drawn)) << "drawn at x " << drawn.left() - tab.left() << " to "
                                          << drawn.right() - tab.left() << ", y " << drawn.top() << " to " << drawn.bottom();
    }
    // A click on the caption selects; one on the drawn mark closes.
    strip->setCurrentIndex(1);
    const QRect second = strip->tabRect(1);
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(second.right() - 8, second.center().y()));
    EXPECT_EQ(preview.TabCount(), 3);
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(second.left() + 13, 12));
    EXPECT_EQ(preview.TabCount(), 2);
    EXPECT_EQ(preview.TabName(1), QStringLiteral("Third report"));
}

TEST(PreviewTabs, ClosingADetailTabFreesOnlyItsPagesAndRefreshIsSafe)
{
    TabbedPreview t;
    TqvxPreview &preview = t.Preview;
    TqvxReport &report = t.First.Report;
    TqvxCustomPreviewPages *own = t.First.Store;
    t.OpenDetailTab(QStringLiteral("Detail"));
    ASSERT_EQ(preview.TabCount(), 2);
    EXPECT_EQ(preview.Report(), &report);
    TqvxCustomPreviewPages *detail = preview.TabPreviewPages(1);
    ASSERT_NE(detail, own);
    EXPECT_EQ(report.PreviewPages(), detail);
    EXPECT_EQ(preview.PageCount(), 6);
    // The tab that shares the report: a refresh rebuilds the detail page alone.
    preview.RefreshReport();
    EXPECT_EQ(preview.PageCount(), 6);

    preview.RemoveTab(1);
    ASSERT_EQ(preview.TabCount(), 1);
    // The report and its engine point at the surviving store, not the freed one.
    EXPECT_EQ(report.PreviewPages(), own);
    EXPECT_EQ(report.Engine()->PreviewPages(), own);
    EXPECT_EQ(preview.PreviewPages(), own);
    preview.RefreshReport();
    EXPECT_EQ(preview.PageCount(), 6);
    EXPECT_EQ(own->Count(), 6);
}

// A detail page is prepared alone, as the report's PreparePage prepares it: no dialogs, and the
// tab's own store is left as the preview gave it; so is its refresh.
TEST(PreviewTabs, ADetailTabPreparesItsPageAlone)
{
    TabbedPreview t;
    TqvxPreview &preview = t.Preview;
    auto *engine = dynamic_cast<TSixPageEngine *>(t.First.Report.Engine());
    ASSERT_NE(engine, nullptr);
    const TSixPageEngine::TCall alone{false, false, t.First.Page};
    t.OpenDetailTab(QStringLiteral("Detail"));
    ASSERT_EQ(preview.TabCount(), 2);
    EXPECT_EQ(engine->Calls, std::vector<TSixPageEngine::TCall>{alone});
    preview.RefreshReport();
    EXPECT_EQ(engine->Calls, (std::vector<TSixPageEngine::TCall>{alone, alone}));
}

TEST(PreviewTabs, ClosingTheDetailTabWhileAnotherIsCurrent)
{
    TabbedPreview t;
    TqvxPreview &preview = t.Preview;
    t.OpenDetailTab(QStringLiteral("Detail"));
    preview.AddPreviewTab(&t.Second.Report, QStringLiteral("B"), QString(), false, QString());
    ASSERT_EQ(preview.TabCount(), 3);
    // The detail tab goes while the report is still linked to its store.
    preview.RemoveTab(1);
    EXPECT_EQ(t.First.Report.PreviewPages(), t.First.Store);
    EXPECT_EQ(t.First.Report.Engine()->PreviewPages(), t.First.Store);
    preview.SwitchToTab(&t.First.Report);
    EXPECT_EQ(preview.CurrentTab(), 0);
    preview.RefreshReport();
    EXPECT_EQ(preview.PageCount(), 6);
}

TEST(PreviewTabs, ClearAllTabsGivesTheFirstReportItsPagesBack)
{
    TabbedPreview t;
    TqvxPreview &preview = t.Preview;
    t.OpenDetailTab(QStringLiteral("Detail"));
    preview.AddPreviewTab(&t.Second.Report, QStringLiteral("B"), QString(), false, QString());
    preview.ClearAllTabs();
    EXPECT_EQ(preview.TabCount(), 1);
    EXPECT_FALSE(preview.TabStrip()->isVisible());
    EXPECT_EQ(t.First.Report.PreviewPages(), t.First.Store);
    EXPECT_EQ(t.First.Report.Engine()->PreviewPages(), t.First.Store);
    EXPECT_EQ(t.First.Report.Preview(), nullptr);
    EXPECT_EQ(t.Second.Report.Preview(), nullptr);
}

TEST(PreviewTabs, AReportFreedTakesItsTabAndStripEntryWithIt)
{
    TabbedPreview t;
    TqvxPreview &preview = t.Preview;
    auto gone = std::make_unique<NamedReport>(QStringLiteral("Gone"), 2);
    preview.AddPreviewTab(&t.Second.Report, QStringLiteral("B"), QString(), false, QString());
    preview.AddPreviewTab(&gone->Report, QStringLiteral("G"), QString(), false, QString());
    ASSERT_EQ(preview.TabStrip()->count(), 3);
    gone.reset();
    EXPECT_EQ(preview.TabCount(), 2);
    EXPECT_EQ(preview.TabStrip()->count(), 2);
    EXPECT_EQ(preview.TabStrip()->tabText(1), QStringLiteral("B"));
    preview.SwitchToTab(QStringLiteral("B"));
    EXPECT_EQ(preview.PageCount(), 8);
}
