// The commands that rearrange the selection: stacking order, the alignment palette and selecting
// objects of one class.
#include "surface/test_qvxDesgnWorkspace_fixture.h"

#include "window/qvxDesgn_arrange.h"

#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it has to sit in QString's own global
// namespace. With it, failed comparisons print readable text, also for the names inside a
// QStringList, instead of a list of single characters.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Holds a component's position and size as plain doubles, so that one EXPECT_EQ covers all four
// values and a failure prints the whole box.
struct Box
{
    double Left, Top, Width, Height;
    // Compares exactly, without tolerance. That works here because the alignment table yields
    // whole numbers; a row with a fractional result might need a near comparison.
    bool operator==(const Box &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Box &b)
{
    return os << '(' << b.Left << ", " << b.Top << ", " << b.Width << ", " << b.Height << ')';
}

// Left and Top count from the parent, not from the page. The boxes compared here belong to objects
// lying directly on the page.
Box BoxOf(TqvxComponent *c) { return {double(c->Left()), double(c->Top()), double(c->Width()), double(c->Height())}; }

class ArrangeTest : public WorkspaceTest
{
};

// Three objects on the page, the second protected against moving and sizing; the first is the
// reference. Each row: the button and the boxes afterwards.
TEST_F(ArrangeTest, AlignmentPaletteFollowsTheReferenceAndSparesProtectedObjects)
{
    // Worked from the free object's start of (300, 200, 60, 20): right edges meet at 20 + 100 =
    // 120, so Left is 120 - 60 = 60; centres meet at 20 + 50 = 70, so Left is 70 - 30 = 40;
    // bottoms meet at 10 + 40 = 50, so Top is 50 - 20 = 30. Each command changes one value and
    // leaves the other three.
    const struct
    {
        TqvxAlignCommand Command;
        Box Ref, Fixed, Free;
    } cases[] = {
        {acAlignLefts, {20, 10, 100, 40}, {200, 100, 50, 30}, {20, 200, 60, 20}},
        {acAlignRights, {20, 10, 100, 40}, {200, 100, 50, 30}, {60, 200, 60, 20}},
        {acAlignHorzCenters, {20, 10, 100, 40}, {200, 100, 50, 30}, {40, 200, 60, 20}},
        {acAlignTops, {20, 10, 100, 40}, {200, 100, 50, 30}, {300, 10, 60, 20}},
        {acAlignBottoms, {20, 10, 100, 40}, {200, 100, 50, 30}, {300, 30, 60, 20}},
        {acAlignVertCenters, {20, 10, 100, 40}, {200, 100, 50, 30}, {300, 20, 60, 20}},
        {acSameWidth, {20, 10, 100, 40}, {200, 100, 50, 30}, {300, 200, 100, 20}},
        {acSameHeight, {20, 10, 100, 40}, {200, 100, 50, 30}, {300, 200, 60, 40}},
    };
    for (const auto &c : cases) {
        // The objects are built anew for each row, because the expected boxes assume the starting
        // positions and not the result of the previous command.
        auto *ref = View(nullptr, QStringLiteral("Ref"), 20, 10, 100, 40);
        auto *fixed = View(nullptr, QStringLiteral("Fixed"), 200, 100, 50, 30);
        auto *free = View(nullptr, QStringLiteral("Free"), 300, 200, 60, 20);
        // Both flags are set so that the same object stays put in the rows that move and in the
        // two rows that size.
        fixed->SetRestrictions({rfDontMove, rfDontSize});
        Select({ref, fixed, free});
        EXPECT_TRUE(qvxAlignSelection(W.get(), c.Command)) << int(c.Command);
        EXPECT_EQ(BoxOf(ref), c.Ref) << int(c.Command);
        EXPECT_EQ(BoxOf(fixed), c.Fixed) << int(c.Command);
        EXPECT_EQ(BoxOf(free), c.Free) << int(c.Command);
        // The loop walks a copy of the list, so deleting objects cannot disturb the iteration.
        for (TqvxComponent *o : TqvxComponentList(Page->Objects()))
            delete o;
        Relist();
    }
}

// The objects have different parents, so equal Top values would not line them up. The reference
// lies at 100 + 20 = 120 on the page; the memo in the lower band therefore needs a Top of 120 -
// 200 = -80, while the one on the page gets 120 itself.
TEST_F(ArrangeTest, AlignTopsMakesAbsoluteTopsEqualAcrossBands)
{
    auto *upper = Band<TqvxDataBand>(QStringLiteral("MasterData1"), 100, 60);
    auto *lower = Band<TqvxDataBand>(QStringLiteral("MasterData2"), 200, 60);
    auto *ref = View(upper, QStringLiteral("Memo1"), 10, 20, 40, 20);
    auto *inLower = View(lower, QStringLiteral("Memo2"), 60, 5, 40, 30);
    auto *onPage = View(nullptr, QStringLiteral("Memo3"), 110, 400, 40, 10);
    Select({ref, inLower, onPage});
    ASSERT_TRUE(qvxAlignSelection(W.get(), acAlignTops));
    EXPECT_DOUBLE_EQ(double(inLower->AbsTop()), 120);
    EXPECT_DOUBLE_EQ(double(onPage->AbsTop()), 120);
    // Continues from the aligned tops. The reference's bottom is 120 + 20 = 140, so the memo of
    // height 30 ends up at 110 and the one of height 10 at 130.
    ASSERT_TRUE(qvxAlignSelection(W.get(), acAlignBottoms));
    EXPECT_DOUBLE_EQ(double(inLower->AbsTop() + inLower->Height()), 140);
    EXPECT_DOUBLE_EQ(double(onPage->AbsTop() + onPage->Height()), 140);
}

TEST_F(ArrangeTest, TooFewObjectsLeaveEveryButtonIdle)
{
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 20, 10, 100, 40);
    auto *other = View(nullptr, QStringLiteral("Memo2"), 200, 10, 100, 40);
    Select({memo});
    // One sample each of aligning, sizing and spacing: a single object has no reference to follow.
    for (TqvxAlignCommand c : {acAlignLefts, acSameWidth, acSpaceHorz})
        EXPECT_FALSE(qvxAlignSelection(W.get(), c));
    Select({memo, other});
    // Spacing needs an object between two outer ones, so two objects are still too few.
    EXPECT_FALSE(qvxAlignSelection(W.get(), acSpaceVert));
    Select({Page});
    EXPECT_FALSE(qvxAlignSelection(W.get(), acCenterHorz));
    // A refused command must also leave the object where it was, not just return false.
    EXPECT_DOUBLE_EQ(double(memo->Left()), 20);
}

TEST_F(ArrangeTest, CentringUsesTheBandOrTheSurface)
{
    auto *band = Band<TqvxDataBand>(QStringLiteral("MasterData1"), 100, 60);
    // The expected Left depends on this width: (400 - 100) / 2 = 150. Vertically the band's height
    // of 60 gives (60 - 20) / 2 = 20.
    band->SetWidth(400);
    auto *inBand = View(band, QStringLiteral("Memo1"), 0, 0, 100, 20);
    auto *onPage = View(nullptr, QStringLiteral("Memo2"), 0, 300, 100, 20);
    Select({inBand, onPage});
    ASSERT_TRUE(qvxAlignSelection(W.get(), acCenterHorz));
    EXPECT_DOUBLE_EQ(double(inBand->Left()), 150);
    // Without a band the area is the workspace widget. Its width is in pixels, so it is divided by
    // the scale to get report units before the object's width is taken off.
    EXPECT_DOUBLE_EQ(double(onPage->Left()), (W->width() / double(W->Scale()) - 100) / 2);
    ASSERT_TRUE(qvxAlignSelection(W.get(), acCenterVert));
    EXPECT_DOUBLE_EQ(double(inBand->Top()), 20);
    EXPECT_DOUBLE_EQ(double(onPage->Top()), (W->height() / double(W->Scale()) - 20) / 2);
}

// Positions in selection order and the positions spacing gives them, in the same order.
TEST_F(ArrangeTest, SpacingSortsPositionsAsNumbersAndKeepsTiesInSelectionOrder)
{
    // The smallest and largest positions stay, and those between get equal steps. In the third row
    // the numeric order is -50, 9, 200, 10000 with a step of 10050 / 3 = 3350, so 9 goes to 3300
    // and 200 to 6650. In the last row 20.4 and 19.6 both round to 20, so 20.4, selected first,
    // takes 30 and 19.6 takes 60.
    const struct
    {
        std::vector<double> Before, After;
    } cases[] = {
        {{5, 20, 100}, {5, 52.5, 100}},
        {{100, 20, 5}, {100, 52.5, 5}},
        // As text of four digits "-050" sorts after "0009" and "10000" before "0200".
        {{10000, -50, 200, 9}, {10000, -50, 6650, 3300}},
        {{0, 12000, 9999, 3}, {0, 12000, 8000, 4000}},
        // Ties by the rounded value keep the selection order: 20.4 stays before 19.6.
        {{0, 20.4, 19.6, 90}, {0, 30, 60, 90}},
    };
    for (bool vertical : {false, true}) {
        for (const auto &c : cases) {
            std::vector<TqvxComponent *> objects;
            for (double p : c.Before)
                objects.push_back(vertical ? View(nullptr, QString(), 0, p, 10, 10) : View(nullptr, QString(), p, 0, 10, 10));
            // The selection is filled in the order of Before, since that order decides ties.
            W->SelectedObjects().clear();
            for (TqvxComponent *o : objects)
                W->SelectedObjects().emplace_back(o);
            ASSERT_TRUE(qvxAlignSelection(W.get(), vertical ? acSpaceVert : acSpaceHorz));
            // Results are read back in selection order, not sorted, so a swap of two objects shows
            // up as a failure.
            for (std::size_t i = 0; i < objects.size(); ++i)
                EXPECT_DOUBLE_EQ(double(vertical ? objects[i]->Top() : objects[i]->Left()), c.After[i])
                    << "object " << i << (vertical ? " vertical" : " horizontal");
            for (TqvxComponent *o : objects)
                delete o;
            Relist();
        }
    }
}

// The order of a parent's Objects() is the stacking order: true moves the selected objects to the
// end of their own parent's list, false to its start. Objects under different parents are never
// mixed.
TEST_F(ArrangeTest, StackingOrderSkipsObjectsThatMayNotMove)
{
    auto *band = Band<TqvxDataBand>(QStringLiteral("MasterData1"), 100, 60);
    auto *a = View(band, QStringLiteral("A"), 0, 0, 10, 10);
    auto *b = View(band, QStringLiteral("B"), 0, 0, 10, 10);
    auto *c = View(band, QStringLiteral("C"), 0, 0, 10, 10);
    auto *d = View(nullptr, QStringLiteral("D"), 0, 300, 10, 10);
    View(nullptr, QStringLiteral("E"), 0, 300, 10, 10);
    a->SetRestrictions({rfDontMove});
    auto names = [](TqvxComponent *Parent) {
        QStringList n;
        for (TqvxComponent *o : Parent->Objects())
            n << o->Name();
        return n;
    };
    Select({a, b, d});
    ASSERT_TRUE(qvxArrangeZOrder(W.get(), true));
    EXPECT_EQ(names(band), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(names(Page), (QStringList{"MasterData1", "E", "D"}));
    // Starts from A, C, B. C goes to the start; A is selected too but protected, and only slips
    // back one place because C passes it.
    Select({c, a});
    ASSERT_TRUE(qvxArrangeZOrder(W.get(), false));
    EXPECT_EQ(names(band), (QStringList{"C", "A", "B"}));
    Select({Page});
    EXPECT_FALSE(qvxArrangeZOrder(W.get(), false));
}

TEST_F(ArrangeTest, SelectSameTypeTakesExactlyTheClassUnderTheParentOrThePage)
{
    auto *band = Band<TqvxDataBand>(QStringLiteral("MasterData1"), 100, 60);
    auto *m1 = View<TDsgnTestObject>(band, QStringLiteral("Memo1"), 0, 0, 10, 10);
    View<TDsgnTestChild>(band, QStringLiteral("Derived1"), 20, 0, 10, 10);
    View<TDsgnTestObject>(band, QStringLiteral("Memo2"), 40, 0, 10, 10);
    View<TDsgnTestObject>(nullptr, QStringLiteral("Memo3"), 0, 300, 10, 10);
    View(nullptr, QStringLiteral("Text1"), 0, 400, 10, 10);
    auto selected = [this] {
        QStringList n;
        for (TqvxComponent *o : W->SelectedObjects())
            n << o->Name();
        return n;
    };
    Select({m1});
    ASSERT_TRUE(qvxSelectSameType(W.get(), false));
    EXPECT_EQ(selected(), (QStringList{"Memo1", "Memo2"}));
    // The command before left two objects selected, and it accepts only one, so the selection is
    // reset.
    Select({m1});
    ASSERT_TRUE(qvxSelectSameType(W.get(), true));
    EXPECT_EQ(selected(), (QStringList{"Memo1", "Memo2", "Memo3"}));
    // Only with exactly one object.
    Select({m1, band});
    EXPECT_FALSE(qvxSelectSameType(W.get(), true));
    // A refused call keeps the selection as it was.
    EXPECT_EQ(selected(), (QStringList{"Memo1", "MasterData1"}));
}

} // namespace
