// The shared view and text-object editors: their context-menu items and what choosing them does
// to the selection.
#include "TypInfo_Builder.h"
#include "qvxClass_memo.h"
#include "qvxClass_shapes.h"
#include "editors/qvxCustomEditors.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxDsgnTestObjects.h"
#include "qvxRes.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Report comes first because the designer and the test objects are built from it, and members are
// constructed in the order they are declared. The two ordinary views, the one to be locked and the
// plain object give each test a mixed selection.
class ViewEditorTest : public ::testing::Test
{
protected:
    // The dialog hook is global and may refer to a test's locals. Clearing it here also covers a
    // test that ends early on a failed assertion.
    void TearDown() override { HyperlinkEditorDialog() = nullptr; }
    std::unique_ptr<TqvxReport> Report = DsgnTestReport();
    TDsgnFakeDesigner Designer{Report.get()};
    TqvxShapeView *A = DsgnMake<TqvxShapeView>(Report.get(), QStringLiteral("A"));
    TqvxShapeView *B = DsgnMake<TqvxShapeView>(Report.get(), QStringLiteral("B"));
    TqvxShapeView *Locked = DsgnMake<TqvxShapeView>(Report.get(), QStringLiteral("Locked"));
    TDsgnTestObject *NotAView = DsgnMake<TDsgnTestObject>(Report.get(), QStringLiteral("Plain"));

    // Takes a new editor for A each time, but the choice applies to what is selected in Designer,
    // so a test must call Select first. The result is also false when no editor is registered.
    bool Run(int Tag, bool Checked)
    {
        auto editor = ComponentEditorRegistry().GetComponentEditor(A, &Designer, nullptr);
        return editor && editor->Execute(Tag, Checked);
    }
};

// Sets the view so that ticked and unticked items both occur, then compares caption, tag and tick
// one by one.
TEST_F(ViewEditorTest, MenuItemsInOrderWithTagsAndTicks)
{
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
    // Both shift items read the same property: with smWhenOverlapped the second is ticked and the
    // first is not.
    const Item expected[] = {{"mvShift", 51, false}, {"mvShiftOver", 52, true}, {"mvVisible", 53, true}, {"mvPrintable", 54, false}};
    // Asserted, so that the loop cannot index past the end of a shorter menu.
    ASSERT_EQ(menu.actions().size(), 4);
    for (int i = 0; i < 4; ++i) {
        QAction *a = menu.actions().at(i);
        EXPECT_EQ(a->text(), GlobalResources().Get(QString::fromLatin1(expected[i].Key)));
        EXPECT_EQ(a->data().toInt(), expected[i].Tag);
        EXPECT_TRUE(a->isCheckable());
        EXPECT_EQ(a->isChecked(), expected[i].Checked) << expected[i].Key;
    }
    // The comparison in the loop reads the same resource as the menu does. This fixed text also
    // proves that the key resolves to a real caption.
    EXPECT_EQ(menu.actions().at(0)->text(), QStringLiteral("切换"));
}

// The selection mixes two free views, a locked one and an object that is no view. The choice must
// change the first two and pass over the others without failing.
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
    // The rows build on each other, since nothing is reset between them. After 53 and 54 are
    // unticked, ticking 53 brings back Visible while Printable stays false.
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
        // The locked view must keep its starting values in every row, not only at the end.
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
    auto editor = ComponentEditorRegistry().GetComponentEditor(Locked, &Designer, nullptr);
    // Execute answers whether anything was changed, so a selection with nothing but locked objects
    // gives false.
    EXPECT_FALSE(editor->Execute(53, false));
    EXPECT_TRUE(Locked->Visible());
}

// Covers three outcomes of the dialog item in turn: cancelled, confirmed, and no dialog installed.
TEST_F(ViewEditorTest, HyperlinkDialogCancelledChangesNothingConfirmedIsCopied)
{
    Designer.Select({A, B});
    int shown = 0;
    // Writes the new link in both runs and only the answer differs: shown is 1 the first time,
    // giving Cancel, and 2 the second time, giving OK.
    HyperlinkEditorDialog() = [&shown](TqvxComponent *Object, TqvxCustomDesigner *) {
        ++shown;
        static_cast<TqvxView *>(Object)->Hyperlink()->SetValue(QStringLiteral("http://example.org"));
        return shown > 1;
    };
    B->Hyperlink()->SetValue(QStringLiteral("old"));
    EXPECT_FALSE(Run(50, false));
    // A already carries the new link from the dialog, but after a cancel it must not be copied to
    // the other selected view.
    EXPECT_EQ(B->Hyperlink()->Value(), QStringLiteral("old"));
    EXPECT_TRUE(Run(50, false));
    EXPECT_EQ(B->Hyperlink()->Value(), QStringLiteral("http://example.org"));
    HyperlinkEditorDialog() = nullptr;
    EXPECT_FALSE(Run(50, false));
}

// Named like the character-printer text object, which has no "mvHTML" item.
class TDsgnTestDMPText : public TqvxMemoView
{
public:
    explicit TDsgnTestDMPText(TComponent *AOwner) : TqvxMemoView(AOwner) {}
    QVX_CLASS_INFO;
};

// The function's static is built on the first call and lives on, so the returned reference stays
// valid.
const TClassInfo &TDsgnTestDMPText::StaticClassInfo()
{
    // The class name given here differs from the C++ name. Apart from it the class adds nothing to
    // TqvxMemoView, so the name is what the missing menu item depends on.
    static const TClassInfo Info(TClassBuilder<TDsgnTestDMPText, TqvxMemoView>(QStringLiteral("TqvxDMPMemoView")).Take());
    return Info;
}

struct MenuEntry
{
    const char *Key; // resource key, "-" for a separator
    int Tag;
    bool Checked;
};

// The menu as (caption, tag, tick) rows, separators as "-".
void expectMenu(const QMenu &Menu, const std::vector<MenuEntry> &Expected)
{
    // In a helper, ASSERT_EQ leaves only the helper. That is enough to protect the indexing below,
    // and the calling test carries on.
    ASSERT_EQ(Menu.actions().size(), qsizetype(Expected.size()));
    for (std::size_t i = 0; i < Expected.size(); ++i) {
        const QAction *a = Menu.actions().at(qsizetype(i));
        const MenuEntry &e = Expected[i];
        // Checked before the separator branch, because a separator carries a tag too, namely -1.
        EXPECT_EQ(a->data().toInt(), e.Tag) << i;
        if (QLatin1String(e.Key) == QLatin1String("-")) {
            EXPECT_TRUE(a->isSeparator()) << i;
            // A separator has no caption or tick to compare.
            continue;
        }
        EXPECT_EQ(a->text(), GlobalResources().Get(QString::fromLatin1(e.Key))) << e.Key;
        EXPECT_EQ(a->isChecked(), e.Checked) << e.Key;
    }
}

// Like the view fixture, but with text objects. C is of another text class, to show that a choice
// works on the common base, and Shape is a view without text, for the choices that must pass it
// by.
class MemoEditorTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Both hooks are global and can hold references to a test's locals, so neither may survive
        // the test.
        FormatEditorDialog() = nullptr;
        HyperlinkEditorDialog() = nullptr;
    }
    std::unique_ptr<TqvxReport> Report = DsgnTestReport();
    TDsgnFakeDesigner Designer{Report.get()};
    TqvxMemoView *A = DsgnMake<TqvxMemoView>(Report.get(), QStringLiteral("A"));
    TqvxMemoView *B = DsgnMake<TqvxMemoView>(Report.get(), QStringLiteral("B"));
    TqvxSysMemoView *C = DsgnMake<TqvxSysMemoView>(Report.get(), QStringLiteral("C"));
    TqvxMemoView *Locked = DsgnMake<TqvxMemoView>(Report.get(), QStringLiteral("Locked"));
    TqvxShapeView *Shape = DsgnMake<TqvxShapeView>(Report.get(), QStringLiteral("Shape"));

    bool Run(int Tag, bool Checked)
    {
        // Builds the text editor directly on A without going through the registry. It has no menu,
        // since only Execute is wanted; the objects changed are those selected in Designer.
        return TqvxCustomMemoEditor(A, &Designer, nullptr).Execute(Tag, Checked);
    }
    // The format strings in their stored order, which lets a whole collection be compared at once.
    // No formats give an empty list.
    static QStringList FormatTexts(const TqvxCustomMemoView *Memo)
    {
        QStringList result;
        for (int i = 0; i < Memo->Formats()->Count(); ++i)
            result << Memo->Formats()->Items(i)->FormatStr();
        return result;
    }
    // Replaces the whole collection: what was there is cleared first, and every new entry is
    // numeric, whatever its text looks like.
    static void SetFormats(TqvxCustomMemoView *Memo, const QStringList &Texts)
    {
        Memo->Formats()->Clear();
        for (const QString &t : Texts) {
            TqvxFormat *f = Memo->Formats()->Add();
            f->SetKind(fkNumeric);
            f->SetFormatStr(t);
        }
    }
};

// Checks the complete menu of a text object, then that of the character-printer kind in the same
// state, so that a single entry makes the difference.
TEST_F(MemoEditorTest, MenuItemsInOrderWithTagsAndTicks)
{
    A->SetWordWrap(false);
    A->SetHideZeros(true);
    A->SetAllowHTMLTags(true);
    A->SetStretchMode(smMaxHeight);
    A->SetShiftMode(smAlways);
    A->SetVisible(false);
    QMenu menu;
    TqvxCustomMemoEditor editor(A, &Designer, &menu);
    EXPECT_FALSE(editor.HasEditor());
    editor.GetMenuItems();
    // The ticks follow the settings above; for instance smMaxHeight ticks mvStretchToMax and
    // leaves mvStretch empty. The ticks on mvExpr and mvPrintable come from starting values, as
    // the test does not set them.
    std::vector<MenuEntry> expected{
        {"mvFormat", 1, false},      {"mvHyperlink", 50, false},    {"mvClear", 2, false},   {"-", -1, false},
        {"mvAutoWidth", 3, false},   {"mvWWrap", 4, false},         {"mvSuppress", 5, false}, {"mvHideZ", 6, true},
        {"mvExpr", 7, true},         {"mvHTML", 8, true},           {"-", -1, false},        {"mvStretch", 40, false},
        {"mvStretchToMax", 41, true}, {"mvShift", 51, true},        {"mvShiftOver", 52, false},
        {"mvVisible", 53, false},    {"mvPrintable", 54, true},
    };
    expectMenu(menu, expected);
    EXPECT_EQ(menu.actions().at(0)->text(), QStringLiteral("显示格式..."));

    // The character-printer text object: the same menu without "mvHTML".
    auto *dmp = DsgnMake<TDsgnTestDMPText>(Report.get(), QStringLiteral("Dmp"));
    dmp->SetWordWrap(false);
    dmp->SetHideZeros(true);
    dmp->SetStretchMode(smMaxHeight);
    dmp->SetShiftMode(smAlways);
    dmp->SetVisible(false);
    QMenu dmpMenu;
    TqvxCustomMemoEditor(dmp, &Designer, &dmpMenu).GetMenuItems();
    // Index 9 is mvHTML, counting the separator at index 3. If an entry is added before it in the
    // list above, this number has to move as well.
    expected.erase(expected.begin() + 9);
    expectMenu(dmpMenu, expected);

    // Not a text object: only the view items.
    QMenu shapeMenu;
    TqvxCustomMemoEditor(Shape, &Designer, &shapeMenu).GetMenuItems();
    EXPECT_TRUE(shapeMenu.actions().isEmpty());
}

// Works through the on and off items, the stretch items, one item inherited from the views, and
// the clearing of the text, all on the same selection. State carries over from one block to the
// next.
TEST_F(MemoEditorTest, ChoicesReachEverySelectedTextObjectThatMayBeModified)
{
    Locked->SetRestrictions({rfDontModify});
    Designer.Select({A, B, C, Locked, Shape});
    using Flag = bool (TqvxCustomMemoView::*)() const;
    // Pairs each tag with a pointer to the getter of the property it should change, so one loop
    // can test six properties.
    const struct
    {
        int Tag;
        Flag Get;
    } flags[] = {
        {3, &TqvxCustomMemoView::AutoWidth},        {4, &TqvxCustomMemoView::WordWrap},
        {5, &TqvxCustomMemoView::SuppressRepeated}, {6, &TqvxCustomMemoView::HideZeros},
        {7, &TqvxCustomMemoView::AllowExpressions}, {8, &TqvxCustomMemoView::AllowHTMLTags},
    };
    // On, off and on again makes each property switch in both directions, whichever value it
    // started with.
    for (const bool checked : {true, false, true}) {
        for (const auto &f : flags) {
            // Read for each property in turn, because the starting values are not the same for all
            // of them.
            const bool lockedBefore = (Locked->*f.Get)();
            EXPECT_TRUE(Run(f.Tag, checked)) << f.Tag;
            // The casts give the list one element type; A and C are pointers to different classes.
            for (TqvxCustomMemoView *m : {static_cast<TqvxCustomMemoView *>(A), static_cast<TqvxCustomMemoView *>(B),
                                          static_cast<TqvxCustomMemoView *>(C)})
                EXPECT_EQ((m->*f.Get)(), checked) << f.Tag << " " << m->Name().toStdString();
            EXPECT_EQ((Locked->*f.Get)(), lockedBefore) << f.Tag;
        }
    }

    // Tags 40 and 41 set one shared mode, so ticking either replaces the other. The last row
    // unticks 40 while the mode is smMaxHeight and still ends at smDontStretch.
    const struct
    {
        int Tag;
        bool Checked;
        TqvxStretchMode Mode;
    } stretch[] = {
        {40, true, smActualHeight}, {41, true, smMaxHeight}, {41, false, smDontStretch},
        {41, true, smMaxHeight},    {40, false, smDontStretch},
    };
    for (const auto &c : stretch) {
        EXPECT_TRUE(Run(c.Tag, c.Checked)) << c.Tag;
        EXPECT_EQ(A->StretchMode(), c.Mode) << c.Tag;
        EXPECT_EQ(C->StretchMode(), c.Mode) << c.Tag;
        // The starting mode, which the locked object must keep through all rows.
        EXPECT_EQ(Locked->StretchMode(), smDontStretch) << c.Tag;
    }

    // The view items still reach the shape as well.
    EXPECT_TRUE(Run(53, false));
    EXPECT_FALSE(Shape->Visible());
    EXPECT_FALSE(B->Visible());
    // The lock holds for the inherited items as well as for the text items.
    EXPECT_TRUE(Locked->Visible());

    // Two lines of text, so that the count of 0 below shows that all lines were removed and not
    // just one.
    A->SetText(QStringLiteral("one\r\ntwo"));
    B->SetText(QStringLiteral("[x]"));
    Locked->SetText(QStringLiteral("kept"));
    EXPECT_TRUE(Run(2, false));
    EXPECT_EQ(A->Memo()->GetCount(), 0);
    EXPECT_EQ(B->Text(), QString());
    EXPECT_EQ(Locked->Text(), QStringLiteral("kept"));

    EXPECT_FALSE(Run(99, true)); // no item of either editor
}

// Shape may be modified but has no word wrap, and Locked has it but may not be modified, so
// nothing is left to change and the answer is false.
TEST_F(MemoEditorTest, OnlyLockedOrNoTextObjectsSelectedChangeNothing)
{
    Locked->SetRestrictions({rfDontModify});
    Designer.Select({Locked, Shape});
    EXPECT_FALSE(TqvxCustomMemoEditor(Locked, &Designer, nullptr).Execute(4, false));
    EXPECT_TRUE(Locked->WordWrap());
}

// B has a format of its own beforehand, so an unwanted copy from A would show.
TEST_F(MemoEditorTest, CancelledFormatDialogChangesAndRecordsNothing)
{
    Designer.Select({A, B});
    SetFormats(A, {QStringLiteral("0.00")});
    SetFormats(B, {QStringLiteral("#,##0")});
    int shown = 0;
    FormatEditorDialog() = [&shown](TqvxComponent *Object, TqvxCustomDesigner *) {
        ++shown;
        // What the user did in the dialog before Cancel is the dialog's to undo, not ours to copy.
        static_cast<TqvxCustomMemoView *>(Object)->Formats()->Add()->SetFormatStr(QStringLiteral("typed"));
        return false;
    };
    EXPECT_FALSE(Run(1, false));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(FormatTexts(B), QStringList{QStringLiteral("#,##0")});

    // Nor does a cancelled hyperlink dialog come back as a change of the text objects.
    HyperlinkEditorDialog() = [](TqvxComponent *, TqvxCustomDesigner *) { return false; };
    EXPECT_FALSE(Run(50, false));

    // Without a dialog unit the item does nothing.
    FormatEditorDialog() = nullptr;
    EXPECT_FALSE(Run(1, false));
}

// Confirms the dialog four times with collections of different length, and checks after each run
// that the other selected text objects match the editor's object exactly.
TEST_F(MemoEditorTest, ConfirmedFormatsAreCopiedToEveryOtherSelectedTextObject)
{
    Locked->SetRestrictions({rfDontModify});
    Designer.Select({A, B, C, Locked, Shape});
    // Longer than any confirmed result, so the first copy has to shorten the list. Over the rows B
    // goes from 3 formats to 2, 1, 0 and back to 2, which covers shrinking, emptying and growing.
    SetFormats(B, {QStringLiteral("old"), QStringLiteral("older"), QStringLiteral("oldest")});
    SetFormats(Locked, {QStringLiteral("kept")});
    const struct
    {
        const char *Name;
        QStringList Result; // the dialog leaves the editor's object with these
    } cases[] = {
        {"two formats", {QStringLiteral("0.00"), QStringLiteral("#,##0")}},
        {"one format", {QStringLiteral("dd.mm.yyyy")}},
        {"no format", {}},
        {"again two", {QStringLiteral("0.0"), QStringLiteral("0.000")}},
    };
    for (const auto &c : cases) {
        // Plays the user: it gives the editor's own object the row's formats and answers OK.
        // Passing them on to the rest of the selection is the editor's work.
        FormatEditorDialog() = [&c](TqvxComponent *Object, TqvxCustomDesigner *Dsg) {
            EXPECT_NE(Dsg, nullptr);
            SetFormats(static_cast<TqvxCustomMemoView *>(Object), c.Result);
            return true;
        };
        EXPECT_TRUE(Run(1, false)) << c.Name;
        for (const TqvxCustomMemoView *m : {static_cast<TqvxCustomMemoView *>(A), static_cast<TqvxCustomMemoView *>(B),
                                            static_cast<TqvxCustomMemoView *>(C)})
            EXPECT_EQ(FormatTexts(m), c.Result) << c.Name << " " << m->Name().toStdString();
        // Locked is in the selection as well, but must keep its single format in every run.
        EXPECT_EQ(FormatTexts(Locked), QStringList{QStringLiteral("kept")}) << c.Name;
    }
    // Copies, not shared items: changing one object's format leaves the others'.
    A->Formats()->Items(0)->SetFormatStr(QStringLiteral("changed"));
    EXPECT_EQ(B->Formats()->Items(0)->FormatStr(), QStringLiteral("0.0"));
    // The kind has to be copied along with the format string.
    EXPECT_EQ(B->Formats()->Items(0)->Kind(), fkNumeric);
}

// Tests how the base class turns caption and tag into menu entries, using a small editor that adds
// one plain item and two with a dash as caption.
TEST(ComponentEditorMenu, SeparatorsAndPlainItems)
{
    // Supplies only GetMenuItems, which uses neither an object nor a designer, so both can be null
    // below.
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
    Editor(nullptr, nullptr, &menu).GetMenuItems();
    ASSERT_EQ(menu.actions().size(), 3);
    // A dash makes a separator only together with the tag -1, and that tag is kept in its data.
    EXPECT_TRUE(menu.actions().at(1)->isSeparator());
    EXPECT_EQ(menu.actions().at(1)->data().toInt(), -1);
    EXPECT_FALSE(menu.actions().at(2)->isSeparator()); // "-" with another tag is an item
    EXPECT_TRUE(menu.actions().at(2)->isChecked());
    Editor(nullptr, nullptr, nullptr).GetMenuItems(); // no menu: nothing to fill
}

} // namespace
