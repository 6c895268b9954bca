// The outline as the engine and scripts drive it: items land in the document, in order, and
// bad indexes from scripts leave it usable.
#include "qvxPreviewPages_outline.h"
#include "qvxXML.h"

#include <gtest/gtest.h>

namespace {

// Fixture giving each test its own document and outline. The outline asks for the page number
// through a callback, so a test simulates page breaks by assigning Page between calls.
class OutlineTest : public ::testing::Test
{
protected:
    OutlineTest()
    {
        Doc.Root()->SetName(QStringLiteral("preparedreport"));
        // Captures this rather than a value, so Page is read at the moment the outline asks for
        // it; set Page before the AddItem or ShiftItems call it should affect.
        Outline.CurPageSource = [this] { return Page; };
        // Makes the outline's root the current item, so a test's first AddItem lands at the top
        // level.
        Outline.LevelRoot();
    }

    // The outline subtree as "text@page:top(children)" for compact comparison.
    static QString Dump(const TqvxXMLItem *Item)
    {
        QString result;
        for (int i = 0; i < Item->Count(); ++i) {
            const TqvxXMLItem *child = Item->Items(i);
            result += QStringLiteral("%1@%2:%3").arg(child->Prop(QStringLiteral("text")), child->Prop(QStringLiteral("page")),
                                                    child->Prop(QStringLiteral("top")));
            // Leaves get no parentheses, so the nesting shows in the string: a child b1 under b
            // gives "b@0:700(b1@0:720)".
            if (child->Count() > 0)
                result += QLatin1Char('(') + Dump(child) + QLatin1Char(')');
            result += QLatin1Char(' ');
        }
        // Every item appends a separating blank; trimming at each level drops the last one, also
        // just before a closing parenthesis.
        return result.trimmed();
    }

    TqvxXMLDocument Doc;
    // Must stay declared after Doc, whose address it takes: members are built in this order and
    // destroyed in reverse, so the document outlives the outline.
    TqvxOutline Outline{nullptr, &Doc};
    int Page = 0;
};

TEST_F(OutlineTest, AddItemWritesAllThreeAttributesInOrderAndBecomesCurrent)
{
    Page = 3;
    Outline.AddItem(QStringLiteral("A & <B>"), 0);
    TqvxXMLItem *item = Outline.Root()->Items(0);
    // Text() is the raw attribute string, so the markup characters appear as numeric references. A
    // top of 0 is still written out.
    EXPECT_EQ(item->Text(), QStringLiteral("text=\"A &#38; &#60;B&#62;\" page=\"3\" top=\"0\""));
    EXPECT_EQ(Outline.CurItem, item);
    // Count is that of the current item's children, and the item just added has none.
    EXPECT_EQ(Outline.Count(), 0);
}

TEST_F(OutlineTest, LevelUpAfterAddMakesSiblingsAndStaysAtRoot)
{
    Outline.AddItem(QStringLiteral("one"), 10);
    Outline.LevelUp();
    Page = 1;
    Outline.AddItem(QStringLiteral("two"), 20);
    Outline.AddItem(QStringLiteral("two.a"), 30);
    // The current item goes from two.a to two, then to the root, where the remaining calls leave
    // it.
    Outline.LevelUp();
    Outline.LevelUp();
    Outline.LevelUp(); // at the root already
    Outline.LevelUp();
    EXPECT_EQ(Outline.CurItem, Outline.Root());
    EXPECT_EQ(Dump(Outline.Root()), QStringLiteral("one@0:10 two@1:20(two.a@1:30)"));
    // Only direct children of the root count: one and two, not two.a.
    EXPECT_EQ(Outline.Count(), 2);
}

TEST_F(OutlineTest, GetItemAndLevelDownIgnoreIndexesOutOfRange)
{
    Outline.AddItem(QStringLiteral("one"), 5);
    Outline.LevelRoot();
    // Each pass adds one more child, so the root never holds more than four and 100 and 1000 stay
    // out of range.
    for (int bad : {-1, 100, 1000}) {
        SCOPED_TRACE(bad);
        QString text = QStringLiteral("unchanged");
        int page = -7, top = -8;
        Outline.GetItem(bad, text, page, top);
        EXPECT_EQ(text, QStringLiteral("unchanged"));
        EXPECT_EQ(page, -7);
        Outline.LevelDown(bad);
        EXPECT_EQ(Outline.CurItem, Outline.Root());
        // The next item still has somewhere to go.
        Outline.AddItem(QStringLiteral("after"), 1);
        // AddItem made "after" current; without this the next pass would test indexes against that
        // item instead of the root.
        Outline.LevelRoot();
    }
    QString text;
    int page = -1, top = -1;
    Outline.GetItem(0, text, page, top);
    EXPECT_EQ(text, QStringLiteral("one"));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(top, 5);
    Outline.LevelDown(0);
    EXPECT_EQ(Outline.CurItem, Outline.Root()->Items(0));
}

TEST_F(OutlineTest, GetItemKeepsPageAndTopWhenAbsent)
{
    // Added straight to the tree, bypassing AddItem, to get an item without page and top
    // attributes.
    Outline.Root()->Add(QStringLiteral("item"))->SetText(QStringLiteral("text=\"bare\""));
    QString text;
    int page = 4, top = 9;
    Outline.GetItem(0, text, page, top);
    EXPECT_EQ(text, QStringLiteral("bare"));
    EXPECT_EQ(page, 4);
    EXPECT_EQ(top, 9);
}

TEST_F(OutlineTest, AddItemAfterDocumentWasEmptiedStartsAtRoot)
{
    // With no current item, Count must give 0 and AddItem must fall back to the root.
    Outline.CurItem = nullptr;
    EXPECT_EQ(Outline.Count(), 0);
    Outline.AddItem(QStringLiteral("x"), 1);
    EXPECT_EQ(Dump(Outline.Root()), QStringLiteral("x@0:1"));
}

TEST_F(OutlineTest, GetCurPositionIsLastChildOrNil)
{
    EXPECT_EQ(Outline.GetCurPosition(), nullptr);
    Outline.AddItem(QStringLiteral("a"), 1);
    EXPECT_EQ(Outline.GetCurPosition(), nullptr); // the new item has no children
    Outline.LevelUp();
    EXPECT_EQ(Outline.GetCurPosition(), Outline.Root()->Items(0));
}

TEST_F(OutlineTest, ShiftItemsMovesOnlyTheNextSiblingWithItsSubtree)
{
    Outline.AddItem(QStringLiteral("a"), 100);
    Outline.LevelUp();
    // Taken while a is still the last child, so it marks the place after which the moved items
    // will follow.
    TqvxXMLItem *from = Outline.GetCurPosition();
    Outline.AddItem(QStringLiteral("b"), 700);
    Outline.AddItem(QStringLiteral("b1"), 720);
    // Two steps up, from b1 through b to the root, make c a sibling of b.
    Outline.LevelUp();
    Outline.LevelUp();
    Outline.AddItem(QStringLiteral("c"), 750);
    Outline.LevelUp();

    Outline.ShiftItems(nullptr, 40);
    EXPECT_EQ(Dump(Outline.Root()), QStringLiteral("a@0:100 b@0:700(b1@0:720) c@0:750"));
    Outline.ShiftItems(Outline.Root()->Items(2), 40); // the last child: nothing follows
    EXPECT_EQ(Dump(Outline.Root()), QStringLiteral("a@0:100 b@0:700(b1@0:720) c@0:750"));

    // The engine shifts once the kept block's new page is open: the items go onto it.
    Page = 1;
    // The sibling after a is b, whose top goes from 700 to 40. Its child moves by the same -660,
    // from 720 to 60, keeping its distance; c follows b but is not touched.
    Outline.ShiftItems(from, 40);
    EXPECT_EQ(Dump(Outline.Root()), QStringLiteral("a@0:100 b@1:40(b1@1:60) c@0:750"));
}

// A kept block that only moves to the next column stays on its page.
TEST_F(OutlineTest, ShiftItemsToTheNextColumnKeepsThePage)
{
    Outline.AddItem(QStringLiteral("a"), 100);
    Outline.LevelUp();
    TqvxXMLItem *from = Outline.GetCurPosition();
    Outline.AddItem(QStringLiteral("b"), 700);
    Outline.LevelUp();
    // Page is still 0 here, so only the top changes.
    Outline.ShiftItems(from, 40);
    EXPECT_EQ(Dump(Outline.Root()), QStringLiteral("a@0:100 b@0:40"));
}

} // namespace
