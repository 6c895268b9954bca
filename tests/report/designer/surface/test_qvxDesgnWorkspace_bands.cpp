// Band layout on the design surface: stacking order, regions and gaps, attaching views to the
// band under them, nesting dialog controls, and growing a band around its objects.
#include "surface/test_qvxDesgnWorkspace_fixture.h"

#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "qvxClass_dialog.h"
#include "qvxClass_dialogpage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

namespace {

// Page units in one millimetre: five of them give the 18.89765 caption used in the tests below.
// The L suffix keeps the literal from being rounded to double before it reaches Extended.
constexpr Extended mm = 3.77953L;

class BandLayoutTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        // The base SetUp creates W and gives it its page, so it has to run before W is touched
        // here.
        WorkspaceTest::SetUp();
        W->SetShowBandCaptions(true);
        W->SetGridType(gt1cm);   // caption 5 mm, region gap 1 cm, 1 mm grid
    }
    // Reads the layout back from the Tops, not from the order of Objects, which AdjustBands does
    // not sort by position. Call it after AdjustBands: a NaN Top would leave std::sort without a
    // valid ordering, and bands with equal Tops would come out in no particular order.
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
    // The starting Tops contradict the expected order on purpose (the footer at 10, the header at
    // 500), so the kind of band has to decide. The footer is also created first, which lets the
    // last check show that the layout leaves it first in Objects although it ends up lowest.
    Page->SetTitleBeforeHeader(false);
    auto *footer = Band<TqvxPageFooter>(QStringLiteral("PageFooter1"), 10, 20);
    auto *data = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 5, 50);
    auto *title = Band<TqvxReportTitle>(QStringLiteral("ReportTitle1"), 300, 40);
    auto *header = Band<TqvxPageHeader>(QStringLiteral("PageHeader1"), 500, 30);
    W->AdjustBands(true);
    // In millimetres the header starts at 5. The title follows at (18.89765 + 30 + 18.89765) /
    // 3.77953 = 17.94, taken to 18. The data band comes to 33.58, taken to 34, plus 10 for the
    // middle region, so 44. The footer comes to 62.23, taken to 62, plus 10 for the bottom region,
    // so 72. Rounding comes before the gap is added.
    EXPECT_NEAR(double(header->Top()), 18.89765, 1e-8);
    EXPECT_NEAR(double(title->Top()), 68.03154, 1e-8);
    EXPECT_NEAR(double(data->Top()), 166.29932, 1e-8);
    EXPECT_NEAR(double(footer->Top()), 272.12616, 1e-8);
    // Bands first in Objects, in their previous relative order.
    EXPECT_EQ(W->Objects()[0].Get(), footer);
}

// The Tops of the header, title, summary and column bands disagree with the expected order, so
// only the two data bands could be placed by Top. Those tie at 100, and the later one in Objects
// (3) goes above the earlier one (2). TitleBeforeHeader swaps just the first two entries.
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
        // Each case starts from an emptied page. The Band calls below then rebuild Objects from
        // that page, so nothing listed for the previous case remains when AdjustBands runs.
        Page->Clear();
        Page->SetTitleBeforeHeader(c.TitleBeforeHeader);
        // Elements of a braced list are evaluated left to right, so the bands are created in index
        // order. The indexes in Expected depend on this, and so does the tie between D1 and D2.
        std::vector<TqvxComponent *> made = {
            Band<TqvxPageHeader>(QStringLiteral("H"), 900, 10), Band<TqvxReportTitle>(QStringLiteral("T"), 800, 10),
            Band<TqvxMasterData>(QStringLiteral("D1"), 100, 10), Band<TqvxDetailData>(QStringLiteral("D2"), 100, 10),
            Band<TqvxReportSummary>(QStringLiteral("S"), 0, 10), Band<TqvxColumnHeader>(QStringLiteral("CH"), 700, 10),
            Band<TqvxColumnFooter>(QStringLiteral("CF"), 1, 10)};
        W->AdjustBands(true);
        const auto order = BandOrder();
        // This has to stop the test on a mismatch, because the loop below uses positions in order
        // to index Expected.
        ASSERT_EQ(order.size(), c.Expected.size());
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i], made[size_t(c.Expected[i])]) << i;
    }
}

// The children's own Tops (0, 900 and 1) must have no effect: each child comes directly after its
// parent, and a child of a child continues the chain before the next ordinary band. Hence Child3
// at Top 1 lands third, and Child1 at Top 0 lands last, under the footer.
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
    // The expected place is the footer's bottom plus one caption, taken to the nearest whole
    // millimetre. A second region gap would put the child 10 mm, about 37.8 units, lower and fail
    // the check.
    EXPECT_NEAR(double(footerChild->Top()), double(plain), 1e-7);
}

// A Top that is not finite cannot serve as a sort position. The band is expected after the data
// bands with usable Tops, even for minus infinity, yet still above the page footer because its
// region does not change. After the layout its Top must be finite as well.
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

// With free placement the bands stay where they are put, while views still get the band under
// their top edge as parent. A covers 100 to 150 and B covers 300 to 350.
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
    // Only the top edge picks the band. Across starts at 140, inside A, and belongs to A although
    // it runs down to 340 and overlaps B; its Top becomes 140 - 100 = 40. Above starts at 20, over
    // no band, and stays on the page.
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
    // The first layout settles the band, since without free placement it need not stay at 100. The
    // view is then placed from the settled Top, so the second layout finds it exactly 5 below the
    // band's top edge.
    W->AdjustBands(true);
    auto *v = View(nullptr, QStringLiteral("Locked"), 10, band->Top() + 5, 30, 10);
    v->SetIsDesigning(true);
    // rfDontMove is set while designing, yet the layout must still change the parent and turn the
    // page position into one inside the band. The flag has to be present afterwards, so it cannot
    // simply be dropped to get the view moved.
    v->SetRestrictions({rfDontMove});
    W->AdjustBands(true);
    EXPECT_EQ(v->Parent(), band);
    EXPECT_NEAR(double(v->Top()), 5, 1e-9);
    EXPECT_TRUE(v->Restrictions().Contains(rfDontMove));
}

// Tops 100 and 100.001 both give 100.00 at two decimals, so they count as a tie although the
// second is larger. A tie puts the band listed later on top, as for D1 and D2 in OrderTable;
// comparing the full values would give the opposite result.
TEST_F(BandLayoutTest, TwoEqualKeysPutTheLaterBandFirst)
{
    W->FreeBandsPlacement = false;
    auto *first = Band<TqvxMasterData>(QStringLiteral("First"), 100, 20);
    auto *second = Band<TqvxMasterData>(QStringLiteral("Second"), 100.001L, 20);   // same key at two decimals
    W->AdjustBands(true);
    EXPECT_LT(second->Top(), first->Top());
}

// Memo1 spans -5 to 50 in a band 50 high. Moving the contents down by 5 brings it to 0 to 55, so
// the band needs a height of 55. Bottom moves from 45 to 50 as well, and if it were measured its
// 200 units would stretch the band to 250.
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
    // The platform control is created without an owner and passed on in the unique_ptr, so
    // BindControl receives the sole ownership of it.
    explicit TTestControl(TComponent *AOwner) : TqvxDialogControl(AOwner) { BindControl(std::make_unique<TPlatform>(nullptr)); }
};

// The corner of a control decides, with the left and top edges of the panel inside and the right
// and bottom edges outside. The panel spans 100 to 300 across, so Label1 at 150 nests at 150 - 100
// = 50, while Label2 at exactly 300 stays on the page.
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
    // These controls are made with NewComponent directly, not through Band or View, so Objects has
    // to be refilled before the layout can see them.
    Relist();
    W->AdjustBands(true);
    EXPECT_EQ(label->Parent(), panel);
    EXPECT_DOUBLE_EQ(double(label->Left()), 50);
    EXPECT_DOUBLE_EQ(double(label->Top()), 20);
    EXPECT_EQ(other->Parent(), Page);

    // Left is now relative to the panel, so 250 means 100 + 250 = 350 on the page, past the
    // panel's right edge at 300. The vertical position returns to 100 + 20 = 120.
    label->SetLeft(250);   // dragged out: absolute 350
    W->AdjustBands(true);
    EXPECT_EQ(label->Parent(), Page);
    EXPECT_DOUBLE_EQ(double(label->Left()), 350);
    EXPECT_DOUBLE_EQ(double(label->Top()), 120);
}


// Nesting compared with the rule as first written, which searched every control before each
// one: arrangements of panels and labels with their first parents (the page, an earlier or a
// later control of Objects), laid out once by that search and once by the surface.
struct TPlaced
{
    bool Panel;
    int Parent;   // a row of the arrangement, or -1 for the page
    // Relative to the parent named above, not to the page, unless Parent is -1.
    Extended L, T, Wd, H;
};
using TArrangement = std::vector<TPlaced>;

// The reference for the surface's nesting. Controls are handled in the order of Objects, and each
// goes into the nearest earlier panel that contains its top left corner, or to the page if there
// is none. Parents change during the loop, so later controls are tested against panels that have
// already been nested.
void NestBySearchingBack(TqvxComponent *Page, const std::vector<TqvxDialogControl *> &Objects)
{
    // A control counts as its own descendant here, as the walk up the parents starts at the
    // control itself.
    const auto isDescendant = [](TqvxComponent *c, TqvxComponent *Ancestor) {
        for (TqvxComponent *p = c; p; p = p->Parent())
            if (p == Ancestor)
                return true;
        return false;
    };
    for (size_t k = 0; k < Objects.size(); ++k) {
        TqvxDialogControl *c = Objects[k];
        // Taken before the parent changes, because the absolute place is worked out through the
        // current parent and would no longer be the original one after SetParent.
        const Extended x = c->AbsLeft(), y = c->AbsTop();
        TqvxDialogControl *container = nullptr;
        // Searching backwards makes the latest of several overlapping panels win. The decrement
        // sits in the condition because p is unsigned: for k = 0 the body never runs, and p is not
        // compared after wrapping.
        for (size_t p = k; p-- > 0;) {
            TqvxDialogControl *candidate = Objects[p];
            // Labels cannot hold anything. A panel that currently hangs under c is skipped too,
            // since making it the parent of c would close a loop of parents and the upward walks
            // would not end.
            if (!dynamic_cast<TPanel *>(candidate->Control()) || isDescendant(candidate, c))
                continue;
            const Extended l = candidate->AbsLeft(), t = candidate->AbsTop();
            // The ranges are half open, so a width or height of zero or less contains no point. A
            // NaN on either side makes a comparison false, so such a panel holds nothing and such
            // a control finds no container.
            if (x >= l && x < l + candidate->Width() && y >= t && y < t + candidate->Height()) {
                container = candidate;
                break;
            }
        }
        if (container) {
            if (c->Parent() != container)
                c->SetParent(container);
            // Written even when the parent stays the same, so the subtraction's rounding is part
            // of the expected result. A control that is already on the page and finds no container
            // keeps its Left and Top untouched.
            c->SetLeft(x - container->AbsLeft());
            c->SetTop(y - container->AbsTop());
        } else if (c->Parent() != Page) {
            c->SetParent(Page);
            c->SetLeft(x);
            c->SetTop(y);
        }
    }
}

// Works in two passes because a row may name a parent further down, which must exist before it can
// be assigned. The controls are returned in row order, which is also the order used for nesting.
std::vector<TqvxDialogControl *> Build(TqvxComponent *Page, const TArrangement &A)
{
    std::vector<TqvxDialogControl *> controls;
    for (const TPlaced &p : A) {
        // The two branches are pointers to unrelated instantiations of TTestControl; the cast
        // gives the conditional expression a common type.
        TqvxDialogControl *c = p.Panel ? static_cast<TqvxDialogControl *>(NewComponent<TTestControl<TPanel>>(Page))
                                       : NewComponent<TTestControl<TLabel>>(Page);
        controls.push_back(c);
    }
    for (size_t i = 0; i < A.size(); ++i) {
        if (A[i].Parent >= 0)
            controls[i]->SetParent(controls[size_t(A[i].Parent)]);
        // Set after the parent, so that the numbers are read as a place inside it.
        controls[i]->SetBounds(A[i].L, A[i].T, A[i].Wd, A[i].H);
    }
    return controls;
}

// Each control's parent (its row, -1 for the page) and place, as text that shows the values.
std::vector<std::string> Outcome(TqvxComponent *Page, const std::vector<TqvxDialogControl *> &Controls)
{
    std::vector<std::string> rows;
    for (TqvxDialogControl *c : Controls) {
        const auto it = std::find(Controls.begin(), Controls.end(), c->Parent());
        std::ostringstream row;
        // With 21 significant digits, long double values with a 64 bit mantissa print differently
        // whenever they differ, so a change in the last bit shows up.
        row.precision(21);
        row << (c->Parent() == Page ? -1 : it != Controls.end() ? int(it - Controls.begin()) : -2) << " @ " << c->Left() << ", "
            << c->Top();
        rows.push_back(row.str());
    }
    return rows;
}

// The parameter picks the kind of page: true for a dialog page, false for a report page.
class NestingTest : public BandLayoutTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The arrangement laid out by the search and by the surface, on pages of the parameter's kind.
    void ExpectSameNesting(const TArrangement &A, const std::string &Name)
    {
        // The arrangement is built twice, once on each page, because nesting changes parents and
        // places. Both sides have to start from the same untouched state.
        TqvxPage *searched = NewPage(), *surfaced = NewPage();
        const std::vector<TqvxDialogControl *> first = Build(searched, A);
        NestBySearchingBack(searched, first);
        const std::vector<TqvxDialogControl *> second = Build(surfaced, A);
        W->SetPage(surfaced);
        // Filled by hand and not with Relist, which would list the fixture's own page. The row
        // order must be kept, since it decides which panels count as earlier.
        W->Objects().clear();
        for (TqvxDialogControl *c : second)
            W->Objects().emplace_back(c);
        W->AdjustBands(true);
        EXPECT_EQ(Outcome(searched, first), Outcome(surfaced, second)) << Name;
        // The surface lets go of the controls and returns to the fixture's page before the two
        // temporary pages are deleted, so it is not left pointing at them for the next
        // arrangement.
        W->Objects().clear();
        W->SetPage(Page);
        delete searched;
        delete surfaced;
    }

    TqvxPage *NewPage()
    {
        if (GetParam())
            return NewComponent<TqvxDialogPage>(Report.get());
        auto *page = NewComponent<TqvxReportPage>(Report.get());
        page->SetLeft(7);   // a report page's own place counts in its objects' absolute places
        return page;
    }
};

// Each row gives panel or label, first parent, left, top, width and height. In "inner panel listed
// first", the label at 20, 20 lies in both panels, and the search back meets the outer one first.
// In "a chain of later parents", the label starts 1 + 2 + 3 + 4 = 10 from the page's corner but
// has no earlier panel, so it moves to the page.
TEST_P(NestingTest, ArrangementsNestAsWhenEveryEarlierControlWasSearched)
{
    // Neither fraction is exact in binary, so sums and differences built from them depend on the
    // order of the operations. At the edges that can decide whether a corner is inside, and the
    // surface has to round the same way as the search.
    const Extended third = 1 / 3.0L, tenth = 1 / 10.0L;
    const struct
    {
        const char *Name;
        TArrangement A;
    } cases[] = {
        {"label inside a panel", {{true, -1, 10, 10, 100, 50}, {false, -1, 20, 20, 30, 10}}},
        {"label before the panel stays on the page", {{false, -1, 20, 20, 30, 10}, {true, -1, 10, 10, 100, 50}}},
        {"left and top edges are inside", {{true, -1, 10, 10, 100, 50}, {false, -1, 10, 10, 5, 5}, {false, -1, 10, 40, 5, 5}}},
        {"right and bottom edges are outside", {{true, -1, 10, 10, 100, 50}, {false, -1, 110, 20, 5, 5}, {false, -1, 20, 60, 5, 5}}},
        {"overlapping panels: the later one holds", {{true, -1, 0, 0, 50, 50}, {true, -1, 25, 25, 50, 50}, {false, -1, 30, 30, 5, 5}, {false, -1, 10, 10, 5, 5}}},
        {"identical panels: the later one holds", {{true, -1, 0, 0, 50, 50}, {true, -1, 0, 0, 50, 50}, {true, -1, 0, 0, 50, 50}, {false, -1, 0, 0, 5, 5}}},
        {"equal tops along an edge", {{true, -1, 0, 0, 40, 40}, {false, -1, 0, 0, 5, 5}, {false, -1, 20, 0, 5, 5}, {false, -1, 40, 0, 5, 5}, {false, -1, -1, 0, 5, 5}}},
        {"panel inside panel, label in the inner one", {{true, -1, 0, 0, 100, 100}, {true, -1, 10, 10, 50, 50}, {false, -1, 20, 20, 5, 5}}},
        {"inner panel listed first: the outer one holds", {{true, -1, 10, 10, 50, 50}, {true, -1, 0, 0, 100, 100}, {false, -1, 20, 20, 5, 5}}},
        {"a nested label dragged out returns", {{true, -1, 10, 10, 50, 50}, {false, 0, 70, 5, 5, 5}}},
        {"a nested label whose panel moved away", {{true, -1, 200, 200, 50, 50}, {false, 0, 5, 5, 5, 5}, {true, -1, 205, 205, 10, 10}}},
        {"first parent later in Objects", {{false, 2, 5, 5, 5, 5}, {true, -1, 0, 0, 300, 300}, {true, -1, 100, 100, 50, 50}}},
        {"a chain of later parents", {{false, 1, 1, 1, 5, 5}, {true, 2, 2, 2, 20, 20}, {true, 3, 3, 3, 40, 40}, {true, -1, 4, 4, 80, 80}}},
        {"a label as first parent", {{false, 1, 3, 3, 5, 5}, {false, -1, 20, 20, 30, 30}, {true, -1, 0, 0, 100, 100}}},
        {"empty and inverted panels hold nothing", {{true, -1, 10, 10, 0, 50}, {true, -1, 10, 10, -20, 50}, {true, -1, 10, 10, 50, 0}, {false, -1, 10, 10, 5, 5}}},
        {"a panel that holds itself a panel", {{true, -1, 0, 0, 100, 100}, {true, 0, 10, 10, 50, 50}, {true, 1, 5, 5, 20, 20}, {false, 2, 1, 1, 5, 5}, {false, -1, 16, 16, 5, 5}}},
        {"sums that round", {{true, -1, 2 * third, 2 * third, 5, 5}, {false, -1, 19 * tenth, 19 * tenth, 1, 1}, {true, -1, 4 * third, 4 * third, 5, 5}, {false, -1, 37 * tenth, 38 * tenth, 1, 1}, {false, 3, 0, 0, 1, 1}}},
        {"rounded corners on the edge of a later panel", {{true, -1, 2 * third, 0, 5, 5}, {true, 0, 19 * tenth - 2 * third, 0, 3, 3}, {true, -1, 19 * tenth, 0, 4, 4}, {false, -1, 19 * tenth, 1, 1, 1}, {false, -1, 19 * tenth + 3, 1, 1, 1}}},
        {"no number and no end", {{true, -1, std::numeric_limits<Extended>::quiet_NaN(), 0, 50, 50}, {true, -1, 0, 0, std::numeric_limits<Extended>::infinity(), 50}, {false, -1, 1e30L, 5, 5, 5}, {false, -1, std::numeric_limits<Extended>::quiet_NaN(), 5, 5, 5}, {false, -1, std::numeric_limits<Extended>::infinity(), 5, 5, 5}}},
    };
    for (const auto &c : cases)
        ExpectSameNesting(c.A, c.Name);
}

// Many small random arrangements on a coarse grid (so edges meet and tops tie), with a share of
// places in thirds and tenths whose sums round.
TEST_P(NestingTest, RandomArrangementsNestAsWhenEveryEarlierControlWasSearched)
{
    // The fixed seed repeats the same numbers on each run. What std::shuffle does with them is
    // left to the standard library, so the arrangements can differ between platforms.
    std::mt19937 random(20240611);
    // Gives 0 to n - 1; n must be above zero, because it is the divisor.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto place = [&]() -> Extended {
        const int kind = pick(4);
        // Whole places run from -5 to 35 in steps of 5. One kind in four adds thirds, one adds
        // tenths, and the other two leave the place whole.
        const Extended whole = pick(9) * 5 - 5;
        return kind == 0 ? whole + pick(3) / 3.0L : kind == 1 ? whole + pick(10) / 10.0L : whole;
    };
    for (int round = 0; round < 150; ++round) {
        // Between 2 and 12 controls.
        const int n = 2 + pick(11);
        // A random forest: each control may hang under one placed before it in a shuffled order.
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            order[size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), random);
        TArrangement a(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            TPlaced &p = a[size_t(order[size_t(i)])];
            p.Panel = pick(2) == 0;
            // A parent is taken only from the part of the shuffled order already passed, so no
            // loop can arise. It may still be a later row: with the order 2, 0, 1, row 0 can hang
            // under row 2. The test for i > 0 comes first and keeps pick from being called with
            // zero.
            p.Parent = i > 0 && pick(3) == 0 ? order[size_t(pick(i))] : -1;
            // Halved under a parent because the place is then relative to it; smaller offsets
            // leave more of these controls near or inside their first parent.
            p.L = p.Parent >= 0 ? place() / 2 : place();
            p.T = p.Parent >= 0 ? place() / 2 : place();
            // Sizes are 0 to 40 in steps of 8, so some panels are empty and must hold nothing.
            p.Wd = Extended(pick(6) * 8);
            p.H = Extended(pick(6) * 8);
        }
        ExpectSameNesting(a, "round " + std::to_string(round));
    }
}

// Runs both nesting tests once per kind of page, and the lambda turns the parameter into a
// readable suffix for the test name.
INSTANTIATE_TEST_SUITE_P(Pages, NestingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &Info) { return Info.param ? "DialogPage" : "ReportPage"; });

} // namespace
