// The shared view editor: its context-menu items and what choosing them does to the selection.
// (The text-object editor's cases wait for the text object.)
#include "qvxClass_shapes.h"
#include "qvxCustomEditors.h"
#include "qvxDsgnIntf.h"
#include "qvxDsgnTestObjects.h"
#include "qvxRes.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Runs component editors obtained from the registry against a fake designer whose selection
// decides which objects a choice touches. Run() asks for the editor of A and passes it a menu tag
// with its new tick, then the tests read the properties back from the views. The selection mixes
// plain views, a view that may not be modified and an object that is no view, so both effect and
// restraint can be seen. The free tests at the end cover CopyNamedProperty and the filling of a
// menu, without a fake designer.
class ViewEditorTest : public ::testing::Test
{
protected:
    // The dialog hook outlives a single test, and the lambda installed below holds a reference to
    // a local counter, so it must be gone before the next test runs.
    void TearDown() override { HyperlinkEditorDialog() = nullptr; }
    // Keep the report first: the designer and the objects below are initialised from Report.get(),
    // and members are initialised in order of declaration.
    std::unique_ptr<TqvxReport> Report = DsgnTestReport();
    TDsgnFakeDesigner Designer{Report.get()};
    TqvxShapeView *A = DsgnMake<TqvxShapeView>(Report.get(), QStringLiteral("A"));
    TqvxShapeView *B = DsgnMake<TqvxShapeView>(Report.get(), QStringLiteral("B"));
    TqvxShapeView *Locked = DsgnMake<TqvxShapeView>(Report.get(), QStringLiteral("Locked"));
    TDsgnTestObject *NotAView = DsgnMake<TDsgnTestObject>(Report.get(), QStringLiteral("Plain"));

    // A missing editor also yields false, so a false result alone does not say whether the lookup
    // or the choice failed. No menu is passed, as Execute needs only the tag.
    bool Run(int Tag, bool Checked)
    {
        auto editor = ComponentEditorRegistry().GetComponentEditor(A, &Designer, nullptr);
        return editor && editor->Execute(Tag, Checked);
    }
};

TEST_F(ViewEditorTest, MenuItemsInOrderWithTagsAndTicks)
{
    // These two values make the ticks differ from item to item: mvShiftOver is ticked and mvShift
    // is not, mvVisible is ticked and mvPrintable is not.
    A->SetShiftMode(smWhenOverlapped);
    A->SetPrintable(false);
    QMenu menu;
    auto editor = ComponentEditorRegistry().GetComponentEditor(A, &Designer, &menu);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->HasEditor());
    editor->GetMenuItems();
    struct Item
    {
        const char *Key;
        int Tag;
        bool Checked;
    };
    const Item expected[] = {{"mvShift", 51, false}, {"mvShiftOver", 52, true}, {"mvVisible", 53, true}, {"mvPrintable", 54, false}};
    ASSERT_EQ(menu.actions().size(), 4);
    for (int i = 0; i < 4; ++i) {
        QAction *a = menu.actions().at(i);
        EXPECT_EQ(a->text(), GlobalResources().Get(QString::fromLatin1(expected[i].Key)));
        EXPECT_EQ(a->data().toInt(), expected[i].Tag);
        EXPECT_TRUE(a->isCheckable());
        EXPECT_EQ(a->isChecked(), expected[i].Checked) << expected[i].Key;
    }
    // The loop compares against the same resource lookup, so this literal pins the actual text of
    // the first item.
    EXPECT_EQ(menu.actions().at(0)->text(), QStringLiteral("切换"));
}

TEST_F(ViewEditorTest, ChoicesReachEverySelectedViewThatMayBeModified)
{
    Locked->SetRestrictions({rfDontModify});
    Designer.Select({A, B, Locked, NotAView});
    struct Case
    {
        int Tag;
        bool Checked;
        TqvxShiftMode Shift;
        bool Visible, Printable;
    };
    // The cases build on each other, so their order matters. After {52, false} the shift mode is
    // smDontShift and stays so in the rows that follow; {54, false} then clears Printable, which
    // is why the last row expects Visible back but Printable still false.
    const Case cases[] = {
        {51, false, smDontShift, true, true},      // "mvShift" unticked from smAlways
        {51, true, smAlways, true, true},
        {52, true, smWhenOverlapped, true, true},
        {52, false, smDontShift, true, true},
        {53, false, smDontShift, false, true},
        {54, false, smDontShift, false, false},
        {53, true, smDontShift, true, false},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(Run(c.Tag, c.Checked)) << c.Tag;
        for (TqvxShapeView *v : {A, B}) {
            EXPECT_EQ(v->ShiftMode(), c.Shift) << c.Tag;
            EXPECT_EQ(v->Visible(), c.Visible) << c.Tag;
            EXPECT_EQ(v->Printable(), c.Printable) << c.Tag;
        }
        EXPECT_EQ(Locked->ShiftMode(), smAlways);
        EXPECT_TRUE(Locked->Visible());
        EXPECT_TRUE(Locked->Printable());
    }
    EXPECT_FALSE(Run(7, true)); // not a view item
}

TEST_F(ViewEditorTest, OnlyLockedObjectsSelectedChangeNothing)
{
    Locked->SetRestrictions({rfDontModify});
    Designer.Select({Locked});
    // Run() would take the editor of A, so the editor of the locked view is fetched here directly.
    auto editor = ComponentEditorRegistry().GetComponentEditor(Locked, &Designer, nullptr);
    EXPECT_FALSE(editor->Execute(53, false));
    EXPECT_TRUE(Locked->Visible());
}

TEST_F(ViewEditorTest, HyperlinkDialogCancelledChangesNothingConfirmedIsCopied)
{
    Designer.Select({A, B});
    int shown = 0;
    HyperlinkEditorDialog() = [&shown](TqvxComponent *Object, TqvxCustomDesigner *) {
        ++shown;
        static_cast<TqvxView *>(Object)->Hyperlink()->SetValue(QStringLiteral("http://example.org"));
        return shown > 1;
    };
    B->Hyperlink()->SetValue(QStringLiteral("old"));
    EXPECT_FALSE(Run(50, false));
    EXPECT_EQ(B->Hyperlink()->Value(), QStringLiteral("old"));
    EXPECT_TRUE(Run(50, false));
    EXPECT_EQ(B->Hyperlink()->Value(), QStringLiteral("http://example.org"));
    // Without a dialog installed the choice does nothing and reports false.
    HyperlinkEditorDialog() = nullptr;
    EXPECT_FALSE(Run(50, false));
}

TEST(CopyNamedProperty, PublishedSubObjectsAndDefinedCollections)
{
    auto report = DsgnTestReport();
    auto *a = DsgnMake<TDsgnTestMemo>(report.get(), QStringLiteral("A"));
    auto *b = DsgnMake<TDsgnTestMemo>(report.get(), QStringLiteral("B"));
    for (const char *text : {"0.00", "#,##0"})
        static_cast<TDsgnTestNote *>(a->Formats->Add())->Text = QString::fromLatin1(text);
    static_cast<TDsgnTestNote *>(b->Formats->Add())->Text = QStringLiteral("old");
    // The name is given in lower case on purpose: the lookup ignores case.
    ASSERT_TRUE(CopyNamedProperty(*a, *b, QStringLiteral("formats")));
    // Two items, not three: the collection of b is replaced, so its "old" entry is gone.
    ASSERT_EQ(b->Formats->Count(), 2);
    EXPECT_EQ(static_cast<TDsgnTestNote *>(b->Formats->Items(1))->Text, QStringLiteral("#,##0"));
    EXPECT_EQ(a->Formats->Count(), 2);

    auto *plain = DsgnMake<TDsgnTestObject>(report.get(), QStringLiteral("Plain"));
    auto *other = DsgnMake<TDsgnTestObject>(report.get(), QStringLiteral("Other"));
    plain->Sub()->Size = 3;
    plain->Sub()->Caption = QStringLiteral("c");
    ASSERT_TRUE(CopyNamedProperty(*plain, *other, QStringLiteral("Sub")));
    EXPECT_EQ(other->Sub()->Size, 3);
    EXPECT_EQ(other->Sub()->Caption, QStringLiteral("c"));

    // A copy that cannot be made is reported by the return value, here for objects of different
    // classes and for an unknown name.
    EXPECT_FALSE(CopyNamedProperty(*a, *plain, QStringLiteral("Formats")));
    EXPECT_FALSE(CopyNamedProperty(*a, *b, QStringLiteral("Nothing")));
}

TEST(ComponentEditorMenu, SeparatorsAndPlainItems)
{
    class Editor : public TqvxComponentEditor
    {
    public:
        using TqvxComponentEditor::TqvxComponentEditor;
        void GetMenuItems() override
        {
            AddMenuItem(QStringLiteral("One"), 1, false);
            AddMenuItem(QStringLiteral("-"), -1, false);
            AddMenuItem(QStringLiteral("-"), 3, true);
        }
    };
    QMenu menu;
    // The editor is a temporary that is gone after this statement, so the actions checked below
    // must live in the menu without it.
    Editor(nullptr, nullptr, &menu).GetMenuItems();
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(menu.actions().at(1)->isSeparator());
    EXPECT_EQ(menu.actions().at(1)->data().toInt(), -1);
    EXPECT_FALSE(menu.actions().at(2)->isSeparator()); // "-" with another tag is an item
    EXPECT_TRUE(menu.actions().at(2)->isChecked());
    Editor(nullptr, nullptr, nullptr).GetMenuItems(); // no menu: nothing to fill
}

} // namespace
