// Band layout on the design surface: stacking order, regions and gaps, attaching views to the
// band under them, nesting dialog controls, and growing a band around its objects.
#include "surface/test_qvxDesgnWorkspace_fixture.h"

#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "qvxClass_dialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr Extended mm = 3.77953L;

class BandLayoutTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        W->SetShowBandCaptions(true);
        W->SetGridType(gt1cm);   // caption 5 mm, region gap 1 cm, 1 mm grid
    }
    std::vector<TqvxComponent *> BandOrder()
    {
        std::vector<TqvxBand *> bands;
        for (TqvxComponent *c : W->Objects())
            if (TqvxBand *b = c->AsBand())
                bands.push_back(b);
        std::sort(bands.begin(), bands.end(), [](TqvxBand *a, TqvxBand *b) { return a->Top() < b->Top(); });
        return {bands.begin(), bands.end()};
    }
};

// Tops worked out by hand: caption 18.89765, each step taken to the nearest whole millimetre,
// plus 1 cm where the middle region starts and where the bottom region starts.
TEST_F(BandLayoutTest, StacksHeaderTitleDataFooterWithRegionGaps)
{
    Page->SetTitleBeforeHeader(false);
    auto *footer = Band<TqvxPageFooter>(QStringLiteral("PageFooter1"), 10, 20);
    auto *data = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 5, 50);
    auto *title = Band<TqvxReportTitle>(QStringLiteral("ReportTitle1"), 300, 40);
    auto *header = Band<TqvxPageHeader>(QStringLiteral("PageHeader1"), 500, 30);
    W->AdjustBands(true);
    EXPECT_NEAR(double(header->Top()), 18.89765, 1e-8);
    EXPECT_NEAR(double(title->Top()), 68.03154, 1e-8);
    EXPECT_NEAR(double(data->Top()), 166.29932, 1e-8);
    EXPECT_NEAR(double(footer->Top()), 272.12616, 1e-8);
    // Bands first in Objects, in their previous relative order.
    EXPECT_EQ(W->Objects()[0].Get(), footer);
}

TEST_F(BandLayoutTest, OrderTable)
{
    struct Case
    {
        const char *Name;
        bool TitleBeforeHeader;
        std::vector<int> Expected;   // indexes of the bands made below, top to bottom
    };
    // 0 page header, 1 report title, 2 data at Top 100, 3 data at Top 100 (later in Objects),
    // 4 summary, 5 column header, 6 column footer.
    const Case cases[] = {
        {"plain", false, {0, 1, 5, 3, 2, 6, 4}},
        {"title first", true, {1, 0, 5, 3, 2, 6, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Page->Clear();
        Page->SetTitleBeforeHeader(c.TitleBeforeHeader);
        std::vector<TqvxComponent *> made = {
            Band<TqvxPageHeader>(QStringLiteral("H"), 900, 10), Band<TqvxReportTitle>(QStringLiteral("T"), 800, 10),
            Band<TqvxMasterData>(QStringLiteral("D1"), 100, 10), Band<TqvxDetailData>(QStringLiteral("D2"), 100, 10),
            Band<TqvxReportSummary>(QStringLiteral("S"), 0, 10), Band<TqvxColumnHeader>(QStringLiteral("CH"), 700, 10),
            Band<TqvxColumnFooter>(QStringLiteral("CF"), 1, 10)};
        W->AdjustBands(true);
        const auto order = BandOrder();
        ASSERT_EQ(order.size(), c.Expected.size());
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i], made[size_t(c.Expected[i])]) << i;
    }
}

TEST_F(BandLayoutTest, ChildFollowsItsParentAndTakesItsRegion)
{
    auto *data = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 200, 30);
    auto *footer = Band<TqvxPageFooter>(QStringLiteral("PageFooter1"), 400, 30);
    auto *footerChild = Band<TqvxChild>(QStringLiteral("Child1"), 0, 20);
    auto *dataChild = Band<TqvxChild>(QStringLiteral("Child2"), 900, 20);
    auto *grandChild = Band<TqvxChild>(QStringLiteral("Child3"), 1, 20);
    footer->SetChild(footerChild);
    data->SetChild(dataChild);
    dataChild->SetChild(grandChild);
    W->AdjustBands(true);
    const auto order = BandOrder();
    const std::vector<TqvxComponent *> expected = {data, dataChild, grandChild, footer, footerChild};
    EXPECT_EQ(order, expected);
    // A child of the page footer is "bottom": no second region gap after the footer.
    const Extended plain = std::nearbyintl((footer->Top() + footer->Height() + W->BandHeader()) / mm) * mm;
    EXPECT_NEAR(double(footerChild->Top()), double(plain), 1e-7);
}

TEST_F(BandLayoutTest, BandWithBrokenTopKeepsTheOthersInOrder)
{
    const Extended broken[] = {std::numeric_limits<Extended>::quiet_NaN(), std::numeric_limits<Extended>::infinity(),
                               -std::numeric_limits<Extended>::infinity()};
    for (Extended top : broken) {
        SCOPED_TRACE(double(top));
        Page->Clear();
        auto *a = Band<TqvxMasterData>(QStringLiteral("A"), 100, 20);
        auto *nan = Band<TqvxDetailData>(QStringLiteral("Broken"), top, 20);
        auto *b = Band<TqvxMasterData>(QStringLiteral("B"), 300, 20);
        auto *footer = Band<TqvxPageFooter>(QStringLiteral("PageFooter1"), 50, 20);
        W->AdjustBands(true);
        const auto order = BandOrder();
        const std::vector<TqvxComponent *> expected = {a, b, nan, footer};
        EXPECT_EQ(order, expected);
        for (TqvxComponent *c : order)
            EXPECT_TRUE(std::isfinite(double(c->Top())));
    }
}

TEST_F(BandLayoutTest, FreePlacementKeepsTopsButStillAttaches)
{
    W->FreeBandsPlacement = true;
    auto *a = Band<TqvxMasterData>(QStringLiteral("A"), 100, 50);
    auto *b = Band<TqvxDetailData>(QStringLiteral("B"), 300, 50);
    auto *across = View(nullptr, QStringLiteral("Across"), 10, 140, 30, 200);   // top in A, reaches B
    auto *above = View(nullptr, QStringLiteral("Above"), 10, 20, 30, 10);
    auto *inB = View(nullptr, QStringLiteral("InB"), 10, 320, 30, 10);
    W->AdjustBands(true);
    EXPECT_DOUBLE_EQ(double(a->Top()), 100);
    EXPECT_DOUBLE_EQ(double(b->Top()), 300);
    EXPECT_EQ(across->Parent(), a);
    EXPECT_DOUBLE_EQ(double(across->Top()), 40);
    EXPECT_EQ(above->Parent(), Page);
    EXPECT_EQ(inB->Parent(), b);
    EXPECT_DOUBLE_EQ(double(inB->AbsTop()), 320);

    // Without attaching, views go back to the page at their places (a band dragged alone).
    W->AdjustBands(false);
    EXPECT_EQ(across->Parent(), Page);
    EXPECT_DOUBLE_EQ(double(across->Top()), 140);
}

TEST_F(BandLayoutTest, AttachingMovesProtectedViewsAndKeepsTheirRestrictions)
{
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 50);
    W->AdjustBands(true);
    auto *v = View(nullptr, QStringLiteral("Locked"), 10, band->Top() + 5, 30, 10);
    v->SetIsDesigning(true);
    v->SetRestrictions({rfDontMove});
    W->AdjustBands(true);
    EXPECT_EQ(v->Parent(), band);
    EXPECT_NEAR(double(v->Top()), 5, 1e-9);
    EXPECT_TRUE(v->Restrictions().Contains(rfDontMove));
}

TEST_F(BandLayoutTest, TwoEqualKeysPutTheLaterBandFirst)
{
    W->FreeBandsPlacement = false;
    auto *first = Band<TqvxMasterData>(QStringLiteral("First"), 100, 20);
    auto *second = Band<TqvxMasterData>(QStringLiteral("Second"), 100.001L, 20);   // same key at two decimals
    W->AdjustBands(true);
    EXPECT_LT(second->Top(), first->Top());
}

TEST_F(BandLayoutTest, ViewAboveItsBandPushesItDownAndGrowsIt)
{
    auto *band = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 50);
    auto *v = View(band, QStringLiteral("Memo1"), 10, -5, 30, 55);
    auto *bottom = View(band, QStringLiteral("Bottom"), 50, 45, 30, 200);
    bottom->SetAlign(baBottom);
    W->FitBandToObjects(band);
    EXPECT_DOUBLE_EQ(double(v->Top()), 0);
    EXPECT_DOUBLE_EQ(double(band->Height()), 55);
    EXPECT_DOUBLE_EQ(double(bottom->Top()), 50);   // moved with the others, but not measured
}

// Dialog controls on a page: a test control class around a platform panel or label.
template <class TPlatform>
class TTestControl : public TqvxDialogControl
{
public:
    explicit TTestControl(TComponent *AOwner) : TqvxDialogControl(AOwner) { BindControl(std::make_unique<TPlatform>(nullptr)); }
};

TEST_F(BandLayoutTest, LabelInsidePanelNestsAndReturnsWhenDraggedOut)
{
    auto *panel = NewComponent<TTestControl<TPanel>>(Page);
    panel->SetName(QStringLiteral("Panel1"));
    panel->SetBounds(100, 100, 200, 100);
    auto *label = NewComponent<TTestControl<TLabel>>(Page);
    label->SetName(QStringLiteral("Label1"));
    label->SetBounds(150, 120, 40, 15);
    auto *other = NewComponent<TTestControl<TLabel>>(Page);
    other->SetName(QStringLiteral("Label2"));
    other->SetBounds(300, 150, 40, 15);   // the panel's right edge is outside it
    Relist();
    W->AdjustBands(true);
    EXPECT_EQ(label->Parent(), panel);
    EXPECT_DOUBLE_EQ(double(label->Left()), 50);
    EXPECT_DOUBLE_EQ(double(label->Top()), 20);
    EXPECT_EQ(other->Parent(), Page);

    label->SetLeft(250);   // dragged out: absolute 350
    W->AdjustBands(true);
    EXPECT_EQ(label->Parent(), Page);
    EXPECT_DOUBLE_EQ(double(label->Left()), 350);
    EXPECT_DOUBLE_EQ(double(label->Top()), 120);
}

} // namespace
