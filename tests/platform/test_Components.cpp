/*
 * Checks that components, collections and graphics objects keep their links and derived values
 * right while they are created, renamed, assigned and deleted. Components are made with plain new
 * and handed to an owner, which frees those still left at its end, so a test can delete some by
 * hand and then read the owner's list, indexes and names. TCompWatcher turns notifications into
 * short strings, so that their order can be compared. Collections own their items in the same way,
 * and fonts, pens and brushes are tested for computed sizes, change calls and Assign.
 */
#include "Components.h"
#include "Graphics.h"
#include "ReflectionTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace refltest {

namespace {

// Records the notifications it hears.
class TCompWatcher : public TComponent
{
public:
    explicit TCompWatcher(TComponent *AOwner)
        : TComponent(AOwner)
    {
    }
    void Notification(TComponent *AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        Heard.append(QStringLiteral("%1:%2").arg(Operation == opInsert ? "ins" : "rem").arg(AComponent == this ? "self" : "other"));
        // The pointer is cleared while the removal is being announced, so it can't outlive the
        // component it points to.
        if (Operation == opRemove && AComponent == Watched)
            Watched = nullptr;
    }
    QStringList Heard;
    TComponent *Watched = nullptr;
};

} // namespace

TEST(Components, OwnerFreesOwnedAndDeletingTellsTheOwnerTree)
{
    auto owner = std::make_unique<TCompWatcher>(nullptr);
    auto *a = new TCompWatcher(owner.get());
    auto *b = new TCompWatcher(owner.get());
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(b->ComponentIndex(), 1);
    // The owner hears of both arrivals, but a hears just of b: a component is not told of its own
    // insertion, and a was alone when it came.
    EXPECT_EQ(owner->Heard, (QStringList{"ins:other", "ins:other"}));
    EXPECT_EQ(a->Heard, (QStringList{"ins:other"})); // told of b's arrival

    delete a;
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->Heard.last(), QStringLiteral("rem:other"));
    EXPECT_EQ(b->Heard.last(), QStringLiteral("rem:other"));

    // A component watched from another owner tree: its end reaches the watcher.
    TCompWatcher stranger(nullptr);
    stranger.Watched = b;
    // The stranger has no owner in common with b and would hear nothing without this registration.
    b->FreeNotification(&stranger);
    EXPECT_TRUE(b->IsState(csFreeNotification));
    // The stranger must still be alive here, as freeing b calls its Notification.
    owner.reset(); // frees b
    EXPECT_EQ(stranger.Watched, nullptr);
}

// Components leave their owner in any order, one by one or in a bulk removal: the owner's list
// keeps the survivors in their order, each knows its place, and names are still found.
TEST(Components, LeavingInAnyOrderKeepsTheOwnersList)
{
    enum Order { Forward, Backward, EveryOtherThenRest, Middle };
    // Each order runs with and without the bulk bracket, and the same checks follow, so the
    // bracket may not change the outcome.
    for (const bool bulk : {false, true}) {
        for (const Order order : {Forward, Backward, EveryOtherThenRest, Middle}) {
            SCOPED_TRACE(std::to_string(int(order)) + (bulk ? " bulk" : ""));
            TComponent owner(nullptr);
            std::vector<TComponent *> made;
            for (int i = 0; i < 9; ++i) {
                made.push_back(new TComponent(&owner));
                made.back()->SetName(QStringLiteral("C%1").arg(i));
            }
            std::vector<int> freed;
            switch (order) {
            case Forward: freed = {0, 1, 2, 3}; break;
            case Backward: freed = {8, 7, 6, 5}; break;
            case EveryOtherThenRest: freed = {1, 3, 5, 7, 8}; break;
            // The gap starts at 4 and grows to both sides, which leaves 0, 1, 2, 6, 7 and 8.
            case Middle: freed = {4, 3, 5}; break;
            }
            if (bulk)
                owner.BeginBulkRemoval();
            for (const int i : freed) {
                delete made[std::size_t(i)];
                // The null marks a freed component, and the list of expected survivors below is
                // built from what is not null.
                made[std::size_t(i)] = nullptr;
                // Read while components are still leaving: the list closes up first.
                EXPECT_EQ(owner.FindComponent(QStringLiteral("C%1").arg(i)), nullptr);
            }
            if (bulk) {
                EXPECT_TRUE(owner.InBulkRemoval());
                // Closes the bracket opened before the deletions. The checks that follow read the
                // list in its normal state.
                owner.EndBulkRemoval();
            }
            std::vector<TComponent *> left;
            for (TComponent *c : made)
                if (c)
                    left.push_back(c);
            // The count is asserted because the loop uses it to index the vector of survivors.
            ASSERT_EQ(owner.ComponentCount(), int(left.size()));
            for (int i = 0; i < owner.ComponentCount(); ++i) {
                EXPECT_EQ(owner.Components(i), left[std::size_t(i)]);
                EXPECT_EQ(left[std::size_t(i)]->ComponentIndex(), i);
                EXPECT_EQ(owner.FindComponent(left[std::size_t(i)]->Name()), left[std::size_t(i)]);
            }
            // More come and go afterwards as usual.
            auto *late = new TComponent(&owner);
            EXPECT_EQ(late->ComponentIndex(), owner.ComponentCount() - 1);
            // Removing the first component moves the rest down by one. After the forward order
            // there are five survivors, so the late one goes from index 5 to 4.
            delete left.front();
            EXPECT_EQ(late->ComponentIndex(), owner.ComponentCount() - 1);
        }
    }
}

// Components that leave in the middle of a bulk removal are read by position meanwhile too.
TEST(Components, PositionsAreRightDuringABulkRemoval)
{
    TComponent owner(nullptr);
    std::vector<TComponent *> made;
    for (int i = 0; i < 5; ++i)
        made.push_back(new TComponent(&owner));
    owner.BeginBulkRemoval();
    delete made[1];
    // Without component 1 the list is 0, 2, 3, 4, so position 1 holds made[2] and made[4] has
    // index 3.
    EXPECT_EQ(owner.ComponentCount(), 4);
    EXPECT_EQ(owner.Components(1), made[2]);
    EXPECT_EQ(made[4]->ComponentIndex(), 3);
    // A second removal after the list was already read: it is now 0, 2, 4, and the positions must
    // be worked out again.
    delete made[3];
    EXPECT_EQ(owner.Components(2), made[4]);
    owner.EndBulkRemoval();
    EXPECT_EQ(owner.ComponentCount(), 3);
}

TEST(Components, NamesAreValidatedAndUniqueWithoutRegardToCase)
{
    TComponent owner(nullptr);
    auto *a = new TComponent(&owner);
    auto *b = new TComponent(&owner);
    a->SetName(QStringLiteral("Memo1"));
    struct Case
    {
        QString name;
        bool ok;
    };
    // The rows run in order on the same component. The refused names are a duplicate that differs
    // in case, a leading digit and a space, while an empty name is accepted.
    const Case cases[] = {
        {"memo1", false}, {"1Memo", false}, {"Memo 2", false}, {"Memo2", true}, {"_x9", true}, {"数据集1", true}, {"", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (c.ok) {
            b->SetName(c.name);
            EXPECT_EQ(b->Name(), c.name);
        } else {
            EXPECT_THROW(b->SetName(c.name), EComponentError);
        }
    }
    a->SetName(QStringLiteral("MEMO1")); // a change of case of its own name is allowed
    EXPECT_EQ(a->Name(), QStringLiteral("MEMO1"));
    EXPECT_EQ(owner.FindComponent(u"memo1"), a);
    // The last row left b without a name, and looking for an empty name must still not find it.
    EXPECT_EQ(owner.FindComponent(u""), nullptr);
}

TEST(Components, StateFlagsReachOwnedComponents)
{
    TComponent owner(nullptr);
    auto *child = new TComponent(&owner);
    // The flag has to reach the child that is already there, and below also one that arrives
    // later.
    owner.SetDesigning(true);
    EXPECT_TRUE(child->IsState(csDesigning));
    auto *late = new TComponent(&owner);
    EXPECT_TRUE(late->IsState(csDesigning)); // inserted into a designing owner
    owner.SetAncestor(true);
    EXPECT_TRUE(child->ComponentState().Contains(csAncestor));
    child->IncludeState(csLoading);
    // Loaded is what takes the loading flag away. It is called by hand here as no stream is being
    // read.
    child->Loaded();
    EXPECT_FALSE(child->IsState(csLoading));
}

TEST(Components, CollectionOwnsItemsAndAssignCopiesThem)
{
    TOwnedCollection source(nullptr, TTestItem::StaticClassInfo());
    for (int i = 0; i < 3; ++i) {
        auto *item = static_cast<TTestItem *>(source.Add());
        item->SetTitle(QStringLiteral("t%1").arg(i));
        item->SetWidth(i * 10);
    }
    EXPECT_EQ(source.Items(2)->Index(), 2);
    // Moving the last item to the front turns t0, t1, t2 into t2, t0, t1. The deletion below then
    // removes t0 and leaves t2, t1.
    source.Items(2)->SetIndex(0);
    EXPECT_EQ(static_cast<TTestItem *>(source.Items(0))->Title(), QStringLiteral("t2"));
    delete source.Items(1); // an item deleted on its own leaves its collection
    EXPECT_EQ(source.Count(), 2);

    TOwnedCollection copy(nullptr, TTestItem::StaticClassInfo());
    // This item has to disappear: Assign replaces the content, so the count afterwards is 2 and
    // not 3.
    copy.Add();
    copy.Assign(&source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(static_cast<TTestItem *>(copy.Items(1))->Title(), QStringLiteral("t1"));
    EXPECT_EQ(static_cast<TTestItem *>(copy.Items(1))->Width(), 10);
    EXPECT_THROW(copy.Items(5), EListError);

    TFont font;
    EXPECT_THROW(copy.Assign(&font), EConvertError);
    try {
        // The message names the source first and the target second, so it also shows which way the
        // call went.
        font.Assign(&copy);
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TOwnedCollection to a TFont"));
    }
}

TEST(Graphics, FontSizeAndHeightFollowPixelsPerInch)
{
    struct Case
    {
        int ppi;
        int size;
        int height;
    };
    // The height is the negative of size times pixels per inch over 72, rounded: 10 at 96 gives
    // 13.33 and so -13, 8 gives 10.67 and so -11. Reading the size back rounds too: 13 times 72
    // over 96 is 9.75, which gives 10 again.
    const Case cases[] = {{96, 10, -13}, {96, 8, -11}, {96, 9, -12}, {72, 10, -10}, {600, 10, -83}};
    for (const Case &c : cases) {
        TFont font;
        font.SetPixelsPerInch(c.ppi);
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << c.ppi << " " << c.size;
        EXPECT_EQ(font.Size(), c.size);
    }
    EXPECT_EQ(MulDiv(-13, 72, 96), -10); // -9.75 rounds away from zero
    // Exact halves round away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    // A zero divisor gives -1 and no division fault, as with the Windows function of this name.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(Graphics, ChangesNotifyTheOwnerAndAssignCopiesValues)
{
    TFont font;
    int changes = 0;
    font.OnChange = [&](TPersistent *sender) {
        EXPECT_EQ(sender, &font);
        ++changes;
    };
    font.SetName(QStringLiteral("Arial"));
    font.SetName(QStringLiteral("Arial")); // same value: no notification
    font.SetStyle(TFontStyles{fsBold, fsStrikeOut});
    font.SetColor(0xFF);
    font.SetCharset(GB2312_CHARSET);
    // Five setters were called, and the repeated name does not count.
    EXPECT_EQ(changes, 4);
    // A set is read as a bit mask: fsBold is bit 0 and fsStrikeOut bit 3, so 1 + 8 = 9.
    EXPECT_EQ(GetOrdProp(font, u"Style"), 9);

    TFont printerFont;
    printerFont.SetPixelsPerInch(600);
    printerFont.Assign(&font);
    EXPECT_EQ(printerFont.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(printerFont.Size(), font.Size());
    // Assign carries over the size and keeps the target's own 600 pixels per inch, so the height
    // is worked out anew: size 8 gives 8 times 600 over 72, or 66.67, and so -67.
    EXPECT_EQ(printerFont.Height(), -67);
    EXPECT_EQ(printerFont.Charset(), GB2312_CHARSET);

    TBrush brush;
    brush.SetStyle(bsClear);
    brush.SetColor(clBlack); // a colour makes a clear brush solid
    EXPECT_EQ(brush.Style(), bsSolid);
    TPen pen;
    // A negative width does not reach the pen, which reports 1.
    pen.SetWidth(-3);
    EXPECT_EQ(pen.Width(), 1);
    TPen other;
    other.SetStyle(psDot);
    pen.Assign(&other);
    EXPECT_EQ(pen.Style(), psDot);
    // Assign needs a source of a fitting class: that both are drawing objects is not enough.
    EXPECT_THROW(pen.Assign(&brush), EConvertError);

    TTestMid mid(nullptr);
    mid.SetName(QStringLiteral("Memo1"));
    // The path is put together from the owner's name and the property name, so the font has to
    // know the component it belongs to.
    EXPECT_EQ(mid.Font()->GetNamePath(), QStringLiteral("Memo1.Font"));
}

} // namespace refltest
