// The designer's registries: lookups decided by registration order, and what the designer's
// start-up registers.
#include "editors/qvxCustomEditors.h"
#include "window/qvxDesgn.h"
#include "inspector/qvxDsgnIntf.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "inspector/qvxDsgnIntf_stdprops.h"
#include "qvxDsgnTestObjects.h"

#include <gtest/gtest.h>

namespace {

// The tests pin down which editor the designer's registries pick when several entries fit, and
// what the registries hold after start-up. The lookup rules are tried on local registries that
// start empty, so the positions of their entries are known. The start-up checks read the global
// registries, which are shared by the whole run; the test that changes one of them must put its
// entries back in the same order, because the last test compares the complete contents as text.
// Numbered editor classes made from one template show which registration won.
template <int N>
class TaggedEditor : public TqvxComponentEditor
{
public:
    // The name is the same for each N, so a registered class cannot be told apart by it. The tests
    // go by the C++ type instead.
    static constexpr const char *EditorName = "TaggedEditor";
    using TqvxComponentEditor::TqvxComponentEditor;
    int Tag() const { return N; }
};

// The cast succeeds just for the editor made from the same N, so the result is that N or 0. An
// empty pointer gives 0 as well.
template <int N>
int editorTag(const std::unique_ptr<TqvxComponentEditor> &Editor)
{
    return dynamic_cast<TaggedEditor<N> *>(Editor.get()) ? N : 0;
}

// Which tagged editor a registry gives; 0 for none.
int editorOf(const TqvxComponentEditorCollection &Registry, TqvxComponent *Object)
{
    // No designer or further argument is supplied: these tests look at which editor is chosen and
    // do not run it.
    const auto editor = Registry.GetComponentEditor(Object, nullptr, nullptr);
    if (!editor)
        return 0;
    // An editor has one of these types at most, so at most one term is not 0 and the sum is its
    // tag: for tag 3 it is 0 + 0 + 3 + 0. A further tag needs its own term here, or its editor
    // would count as none.
    return editorTag<1>(editor) + editorTag<2>(editor) + editorTag<3>(editor) + editorTag<4>(editor);
}

TEST(ComponentEditorRegistry, ExactClassElseTheLastRegisteredAncestor)
{
    auto report = DsgnTestReport();
    auto *child = DsgnMake<TDsgnTestChild>(report.get(), QStringLiteral("Child1"));
    auto *parent = DsgnMake<TDsgnTestObject>(report.get(), QStringLiteral("Parent1"));
    auto *other = DsgnMake<TDsgnTestOther>(report.get(), QStringLiteral("Other1"));

    // A step is one registration together with the tags expected right after it. The registry is
    // never cleared between steps, so the expectations build on each other.
    struct Step
    {
        const TClassInfo *Class;
        TqvxComponentEditorClass Editor;
        int Child, Parent, Other; // the editor each object gets after this registration
    };
    // After step two, Child has no entry of its own and takes tag 2 from its ancestor, while Other
    // still has 1. Step three registers a base of all three: Child and Other move to 3 because it
    // came last, but Parent keeps the 2 of its exact class. Step four gives Child an exact entry,
    // which beats the rest.
    const Step steps[] = {
        {&TqvxReportComponent::StaticClassInfo(), ComponentEditorClassOf<TaggedEditor<1>>(), 1, 1, 1},
        {&TDsgnTestObject::StaticClassInfo(), ComponentEditorClassOf<TaggedEditor<2>>(), 2, 2, 1},
        // A later ancestor entry wins over an earlier, nearer one; an exact match over both.
        {&TqvxComponent::StaticClassInfo(), ComponentEditorClassOf<TaggedEditor<3>>(), 3, 2, 3},
        {&TDsgnTestChild::StaticClassInfo(), ComponentEditorClassOf<TaggedEditor<4>>(), 4, 2, 3},
    };
    TqvxComponentEditorCollection registry;
    // With nothing registered, the lookup must give no editor at all.
    EXPECT_EQ(editorOf(registry, child), 0);
    for (const Step &s : steps) {
        registry.Register(s.Class, s.Editor);
        EXPECT_EQ(editorOf(registry, child), s.Child) << s.Editor->ClassName.toStdString();
        EXPECT_EQ(editorOf(registry, parent), s.Parent);
        EXPECT_EQ(editorOf(registry, other), s.Other);
    }
    // Entries are removed by their editor class. Tags 1, 2 and 4 remain, so Other falls back from
    // 3 to 1, and Parent does not change, as its exact entry is still there.
    registry.UnRegister(ComponentEditorClassOf<TaggedEditor<3>>());
    EXPECT_EQ(registry.Count(), 3);
    EXPECT_EQ(editorOf(registry, parent), 2);
    EXPECT_EQ(editorOf(registry, other), 1);
}

TEST(ComponentEditorRegistry, ViewsGetTheViewEditorAfterStartUp)
{
    auto report = DsgnTestReport();
    auto *memo = DsgnMake<TDsgnTestMemo>(report.get(), QStringLiteral("Memo1"));
    auto *plain = DsgnMake<TDsgnTestObject>(report.get(), QStringLiteral("Plain1"));
    // The test classes themselves are not among the start-up entries, so the memo gets its editor
    // through an ancestor. The cast also accepts editors derived from TqvxViewEditor. The plain
    // object has no registered ancestor and gets null.
    EXPECT_TRUE(dynamic_cast<TqvxViewEditor *>(ComponentEditorRegistry().GetComponentEditor(memo, nullptr, nullptr).get()));
    EXPECT_EQ(ComponentEditorRegistry().GetComponentEditor(plain, nullptr, nullptr), nullptr);
}

// Each test gets a new, empty registry, so the numbers it expects count from its own first
// registration. Object and Other are of different classes and share some property names, which
// shows whether an entry for one class leaks to the other. The report stands before them in the
// member order because both are made inside it.
class PropertyLookup : public ::testing::Test
{
protected:
    template <class E>
    static TqvxPropertyEditorClass Of()
    {
        return PropertyEditorClassOf<E>();
    }
    TqvxPropertyEditorCollection R;
    std::unique_ptr<TqvxReport> Report = DsgnTestReport();
    TDsgnTestObject *Object = DsgnMake<TDsgnTestObject>(Report.get(), QStringLiteral("Object1"));
    TDsgnTestOther *Other = DsgnMake<TDsgnTestOther>(Report.get(), QStringLiteral("Other1"));
};

TEST_F(PropertyLookup, NameEntriesWinNewestFirstTypeOnlyEntriesOldestFirst)
{
    // The trailing numbers are the positions that GetPropertyEditor returns, and the cases below
    // refer to them. Adding or moving a registration shifts the expected results.
    R.Register(&TypeInfoBoolean(), nullptr, QString(), Of<TqvxEnumProperty>());          // 0
    R.Register(nullptr, &TqvxComponent::StaticClassInfo(), QString(), nullptr);           // 1: names no property
    R.Register(nullptr, &TqvxComponent::StaticClassInfo(), QStringLiteral("Left"), Of<TqvxFloatProperty>()); // 2
    R.Register(&TypeInfoInteger(), nullptr, QString(), Of<TqvxIntegerProperty>());        // 3
    // The same type as the entry before it and also without a name. If type-only entries were
    // searched newest first, Tag would get 4 instead of 3.
    R.Register(&TypeInfoInteger(), nullptr, QString(), Of<TqvxCharProperty>());           // 4: later, type only
    // This entry and the next spell the property in different letter cases, while the lookup asks
    // for Count, so both can be found only if case is ignored.
    R.Register(&TypeInfoInteger(), nullptr, QStringLiteral("count"), Of<TqvxCursorProperty>()); // 5
    R.Register(nullptr, &TDsgnTestObject::StaticClassInfo(), QStringLiteral("COUNT"), Of<TqvxColorProperty>()); // 6
    // The event editor takes a normal position in the list, here 7, and the registry remembers
    // that position separately.
    R.RegisterEventEditor(Of<TqvxStringProperty>());                                       // 7

    struct Case
    {
        const TTypeInfo *Type;
        TPersistent *Object;
        const char *Name;
        int Expected;
    };
    // For an Integer named Left, entry 3 fits by type and entry 2 by class and name; the expected
    // 2 shows that a name outranks a type. For Count on Object, entries 5 and 6 both carry the
    // name and the later one wins. Entry 6 is bound to Object's class, so Other and a lookup
    // without an object get 5. With no fitting entry the result is -1.
    const Case cases[] = {
        {&TypeInfoBoolean(), Object, "Visible", 0},
        {&TypeInfoExtended(), Object, "Left", 2},          // class and name, the type not compared
        {&TypeInfoInteger(), Object, "Left", 2},
        {&TypeInfoInteger(), Object, "Tag", 3},            // earliest of the type-only entries
        {&TypeInfoInteger(), Object, "Count", 6},          // the newest name entry
        {&TypeInfoInteger(), Other, "Count", 5},           // the class entry is not Other's
        {&TypeInfoInteger(), nullptr, "Count", 5},
        {&TypeInfoString(), Object, "Caption", -1},
        {&TypeInfoTqvxNotifyEvent(), Object, "OnThing", 7},
        {&TypeInfoTqvxMouseEnterViewEvent(), Object, "Left", 7}, // events first, whatever names it
    };
    for (const Case &c : cases)
        EXPECT_EQ(R.GetPropertyEditor(c.Type, c.Object, QString::fromLatin1(c.Name)), c.Expected)
            << c.Type->Name.toStdString() << " " << c.Name;
}

TEST_F(PropertyLookup, EventTypeNames)
{
    // The cases fit a rule that the name starts with Tqvx and that its first Event is also its
    // end, in any letter case. TqvxEvent just meets it, TNotifyEvent lacks the prefix, and
    // TqvxEventEvent fails because an earlier Event comes before the last one.
    const std::pair<const char *, bool> names[] = {
        {"TqvxNotifyEvent", true}, {"tqvxmouseevent", true},  {"TqvxEventEvent", false},
        {"TNotifyEvent", false},   {"TqvxEventHandler", false}, {"TqvxEvent", true},
        {"TqvxNotify", false},     {"Tqvx", false},
    };
    for (const auto &[name, expected] : names)
        EXPECT_EQ(IsEventTypeName(QString::fromLatin1(name)), expected) << name;
}

TEST_F(PropertyLookup, WithoutEventEditorEventsFindNothing)
{
    // An ordinary entry for the very type of the event does not help. Event types are served by
    // the event editor alone, so without one the lookup must return -1.
    R.Register(&TypeInfoTqvxNotifyEvent(), nullptr, QString(), Of<TqvxStringProperty>());
    EXPECT_EQ(R.GetPropertyEditor(&TypeInfoTqvxNotifyEvent(), Object, QStringLiteral("OnThing")), -1);
}

TEST_F(PropertyLookup, UnRegisterKeepsTheEventEditorOnItsOwnEntry)
{
    // Two entries stand before the event editor and one after it, so the removals below can be
    // tried on either side of its remembered position.
    R.Register(&TypeInfoInteger(), nullptr, QString(), Of<TqvxCharProperty>());
    R.Register(&TypeInfoBoolean(), nullptr, QString(), Of<TqvxEnumProperty>());
    R.RegisterEventEditor(Of<TqvxStringProperty>());
    R.Register(&TypeInfoTColor(), nullptr, QString(), Of<TqvxColorProperty>());
    ASSERT_EQ(R.EventEditorItem(), 2);

    // Removing the entry at position 0 moves the later ones up, and the remembered position must
    // follow from 2 to 1. Left at 2, it would point at the colour editor.
    R.UnRegister(Of<TqvxCharProperty>());
    ASSERT_EQ(R.EventEditorItem(), 1);
    const int i = R.GetPropertyEditor(&TypeInfoTqvxNotifyEvent(), Object, QStringLiteral("OnThing"));
    // The position is checked before it is used, and the entry's class is then compared, because a
    // valid number alone would not prove that it still leads to the event editor.
    ASSERT_GE(i, 0);
    EXPECT_EQ(R.GetPropertyEditorItem(i)->EditorClass, Of<TqvxStringProperty>());

    // This entry stands behind the event editor, so its removal must not move the remembered
    // position.
    R.UnRegister(Of<TqvxColorProperty>());
    EXPECT_EQ(R.EventEditorItem(), 1);
    // When the event editor itself goes, the position must become -1 and not pass to a neighbour.
    // Of the four entries the one for Boolean is left, hence the count of 1.
    R.UnRegister(Of<TqvxStringProperty>());
    EXPECT_EQ(R.EventEditorItem(), -1);
    EXPECT_EQ(R.GetPropertyEditor(&TypeInfoTqvxNotifyEvent(), Object, QStringLiteral("OnThing")), -1);
    EXPECT_EQ(R.Count(), 1);
}

QStringList rowNames(const TqvxPropertyList &List)
{
    QStringList names;
    // The names come from the row editors in list order, so a hidden property is simply absent
    // from the result.
    for (int i = 0; i < List.Count(); ++i)
        names << List.GetPropertyItem(i)->Editor->GetName();
    return names;
}

TEST_F(PropertyLookup, HidePropertiesHidesForTheClassAndItsDescendantsOnly)
{
    // The designer's own hidden properties go for the test and come back after it.
    PropertyEditorRegistry().UnRegister(nullptr);
    for (int i = 0; i < PropertyEditorRegistry().Count(); ++i)
        ASSERT_NE(PropertyEditorRegistry().GetPropertyEditorItem(i)->EditorClass, nullptr);
    // The names are separated by semicolons. The doubled and the trailing one produce empty
    // pieces, which must not hide anything: Count is still expected in the rows further down.
    HideProperties(&TDsgnTestObject::StaticClassInfo(), QStringLiteral("Caption;;Shapes;"));
    auto *child = DsgnMake<TDsgnTestChild>(Report.get(), QStringLiteral("Child1"));
    TqvxPropertyList objectRows(nullptr), childRows(nullptr), otherRows(nullptr);
    // The rows are gathered while the test's own hiding is in force. The three SetComponent calls
    // therefore have to come before the registry is restored.
    objectRows.SetComponent(Object);
    childRows.SetComponent(child);
    otherRows.SetComponent(Other);
    // The test's entries are taken out the same way, and the designer's own are then registered
    // again. They land at the end of the registry, which is also where start-up puts them, so the
    // comparison of the whole registry at the end of this file still holds.
    PropertyEditorRegistry().UnRegister(nullptr);
    qvxDesgnHideProperties();

    // Hiding was asked for the parent class alone, so the child's rows show that descendants are
    // covered. Finding Count proves that the lists were filled, since an empty list would pass the
    // two checks before it.
    for (const TqvxPropertyList *rows : {&objectRows, &childRows}) {
        EXPECT_FALSE(rowNames(*rows).contains(QStringLiteral("Caption")));
        EXPECT_FALSE(rowNames(*rows).contains(QStringLiteral("Shapes")));
        EXPECT_TRUE(rowNames(*rows).contains(QStringLiteral("Count")));
    }
    // Other has properties of the same names but is no descendant of the named class, so its rows
    // must keep them.
    EXPECT_TRUE(rowNames(otherRows).contains(QStringLiteral("Caption")));
    EXPECT_TRUE(rowNames(otherRows).contains(QStringLiteral("Shapes")));
}

TqvxWizardClass wizardClass(const char *Name)
{
    // A wizard class is handled as a pointer, so the object behind it has to outlive the
    // registries that store it. The static vector keeps it for the whole run, and holding pointers
    // keeps the addresses stable while the vector grows. Each call makes a new identity, even for
    // a name used before.
    static std::vector<std::unique_ptr<TqvxWizardClassRef>> refs;
    refs.push_back(std::make_unique<TqvxWizardClassRef>(TqvxWizardClassRef{QString::fromLatin1(Name), {}, {}}));
    return refs.back().get();
}

TEST(WizardRegistry, EachClassOnce)
{
    const TqvxWizardClass a = wizardClass("TWizA");
    const TqvxWizardClass b = wizardClass("TWizB");
    TqvxWizardCollection r;
    QImage small(16, 16, QImage::Format_ARGB32);
    // The first registration of a class wins. The two later calls for the same class come through
    // both register methods and carry other values, an image index of 5 and an empty picture
    // without the toolbar flag; none of these may replace what is stored here.
    r.Register(a, small, true);
    r.Register1(a, 5);
    r.Register(a, QImage(), false);
    // A second class shows that refusing repeats does not block others. It becomes item 1, so the
    // count is 2 after four calls.
    r.Register1(b, 7);
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r.GetWizardItem(0)->ClassRef, a);
    EXPECT_TRUE(r.GetWizardItem(0)->IsToolbarWizard);
    // An entry registered with a picture has no image index, so both indexes stay at -1. An entry
    // registered by index, like the second one, keeps its 7 and gets 0 for the toolbar.
    EXPECT_EQ(r.GetWizardItem(0)->ButtonImageIndex, -1);
    EXPECT_EQ(r.GetWizardItem(0)->ToolBarButtonImageIndex, -1);
    EXPECT_FALSE(r.GetWizardItem(0)->ButtonBmp.isNull());
    EXPECT_EQ(r.GetWizardItem(1)->ButtonImageIndex, 7);
    EXPECT_EQ(r.GetWizardItem(1)->ToolBarButtonImageIndex, 0);
    EXPECT_FALSE(r.GetWizardItem(1)->IsToolbarWizard);
    // Removing the first entry moves the second to position 0. Position 1 is then past the end and
    // must give null, not an error.
    r.Unregister(a);
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.GetWizardItem(0)->ClassRef, b);
    EXPECT_EQ(r.GetWizardItem(1), nullptr);
}

// Every registry as text, one line per item in registration order.
QStringList registrySnapshot()
{
    // The text covers objects, component editors, property editors and wizards in that order, with
    // the event editor's position as the last line. The expected list has to follow the same order
    // and wording.
    QStringList lines;
    for (int i = 0; i < ObjectRegistry().Count(); ++i) {
        // A category entry has no class of its own and is written with a dash in that place; the
        // objects below it refer to it by its category text.
        const TqvxObjectItem *o = ObjectRegistry().GetObjectItem(i);
        lines << QStringLiteral("object %1 flags=%2 image=%3 hint=%4 category=%5 kinds=%6")
                     .arg(o->ClassRef ? o->ClassRef->ClassName() : QStringLiteral("-"))
                     .arg(o->Flags)
                     .arg(o->ButtonImageIndex)
                     .arg(o->ButtonHint, o->CategoryName)
                     .arg(o->Category.ToInt());
    }
    for (int i = 0; i < ComponentEditorRegistry().Count(); ++i) {
        // Both classes are used without a null check, so a component entry must have its component
        // class and its editor class.
        const TqvxComponentEditorItem *c = ComponentEditorRegistry().GetComponentEditorItem(i);
        lines << QStringLiteral("component %1 %2").arg(c->ComponentClass->ClassName(), c->ComponentEditor->ClassName);
    }
    for (int i = 0; i < PropertyEditorRegistry().Count(); ++i) {
        // Type, class, name and editor may each be missing from a property entry. A dash stands
        // for the first three, and a missing editor is what marks the property as hidden.
        const TqvxPropertyEditorItem *p = PropertyEditorRegistry().GetPropertyEditorItem(i);
        lines << QStringLiteral("property %1 %2 %3 %4")
                     .arg(p->PropertyType ? p->PropertyType->Name : QStringLiteral("-"),
                          p->ComponentClass ? p->ComponentClass->ClassName() : QStringLiteral("-"),
                          p->PropertyName.isEmpty() ? QStringLiteral("-") : p->PropertyName,
                          p->EditorClass ? p->EditorClass->ClassName : QStringLiteral("(hidden)"));
    }
    for (int i = 0; i < WizardRegistry().Count(); ++i)
        lines << QStringLiteral("wizard %1").arg(WizardRegistry().GetWizardItem(i)->ClassRef->ClassName);
    // This is a position among the property lines, so inserting or removing a property entry ahead
    // of the event editor changes this line too.
    lines << QStringLiteral("event editor %1").arg(PropertyEditorRegistry().EventEditorItem());
    return lines;
}

TEST(DesignerStartUp, RegistriesHoldTheBuiltInEntriesInOrder)
{
    // The order is part of the expectation, because the lookups above depend on it: among
    // type-only entries the oldest wins, and among named ones the newest. A new registration
    // belongs here at the place where start-up makes it. The event editor's number follows from
    // the list: eleven standard property editors take 0 to 10, the lengths and the paper size take
    // 11 to 21, and the event editor comes next at 22.
    const QStringList expected{
        // The character-printer unit of the model, on dot-matrix pages only.
        QStringLiteral("object TqvxDMPMemoView flags=0 image=2 hint= category= kinds=8"),
        QStringLiteral("object TqvxDMPLineView flags=0 image=5 hint= category= kinds=8"),
        QStringLiteral("object TqvxDMPCommand flags=0 image=21 hint= category= kinds=8"),
        // The designer's palette: built-in objects, the two categories, lines and shapes by flags.
        QStringLiteral("object TqvxMemoView flags=0 image=2 hint= category= kinds=3"),
        QStringLiteral("object TqvxPictureView flags=0 image=3 hint= category= kinds=2"),
        QStringLiteral("object TqvxSubreport flags=0 image=4 hint= category= kinds=10"),
        QStringLiteral("object TqvxSysMemoView flags=0 image=32 hint= category= kinds=2"),
        QStringLiteral("object - flags=0 image=6 hint=obCatDraw category=Draw kinds=0"),
        QStringLiteral("object - flags=0 image=66 hint=obCatOther category=Other kinds=0"),
        QStringLiteral("object TqvxLineView flags=0 image=5 hint= category=Draw kinds=3"),
        QStringLiteral("object TqvxLineView flags=1 image=7 hint=obDiagLine category=Draw kinds=2"),
        QStringLiteral("object TqvxLineView flags=2 image=63 hint=obDiagLine category=Draw kinds=2"),
        QStringLiteral("object TqvxLineView flags=3 image=64 hint=obDiagLine category=Draw kinds=2"),
        QStringLiteral("object TqvxLineView flags=4 image=65 hint=obDiagLine category=Draw kinds=2"),
        QStringLiteral("object TqvxShapeView flags=0 image=8 hint=obRect category=Draw kinds=2"),
        QStringLiteral("object TqvxShapeView flags=1 image=9 hint=obRoundRect category=Draw kinds=2"),
        QStringLiteral("object TqvxShapeView flags=2 image=10 hint=obEllipse category=Draw kinds=2"),
        QStringLiteral("object TqvxShapeView flags=3 image=11 hint=obTrian category=Draw kinds=2"),
        QStringLiteral("object TqvxShapeView flags=4 image=31 hint=obDiamond category=Draw kinds=2"),
        QStringLiteral("component TqvxView TqvxViewEditor"),
        // The editors of the built-in objects.
        QStringLiteral("component TqvxReportPage TqvxPageEditor"),
        QStringLiteral("component TqvxMemoView TqvxMemoEditor"),
        QStringLiteral("component TqvxSysMemoView TqvxSysMemoEditor"),
        QStringLiteral("component TqvxDMPMemoView TqvxMemoEditor"),
        QStringLiteral("component TqvxLineView TqvxLineEditor"),
        QStringLiteral("component TqvxDMPLineView TqvxLineEditor"),
        QStringLiteral("component TqvxPictureView TqvxPictureEditor"),
        QStringLiteral("component TqvxBand TqvxBandEditor"),
        QStringLiteral("component TqvxDataBand TqvxDataBandEditor"),
        QStringLiteral("component TqvxHeader TqvxHeaderEditor"),
        QStringLiteral("component TqvxPageHeader TqvxPageHeaderEditor"),
        QStringLiteral("component TqvxPageFooter TqvxPageFooterEditor"),
        QStringLiteral("component TqvxGroupHeader TqvxGroupHeaderEditor"),
        QStringLiteral("component TqvxColumnHeader TqvxColumnHeaderEditor"),
        QStringLiteral("component TqvxColumnFooter TqvxColumnFooterEditor"),
        QStringLiteral("component TqvxOverlay TqvxOverlayEditor"),
        QStringLiteral("component TqvxDialogControl TqvxDialogControlEditor"),
        QStringLiteral("component TqvxSubreport TqvxSubreportEditor"),
        QStringLiteral("property TComponentName - Name TqvxNameProperty"),
        QStringLiteral("property TColor - - TqvxColorProperty"),
        QStringLiteral("property TFont - - TqvxFontProperty"),
        QStringLiteral("property TFontName TFont Name TqvxFontNameProperty"),
        QStringLiteral("property TFontCharset TFont Charset TqvxFontCharsetProperty"),
        QStringLiteral("property TModalResult - - TqvxModalResultProperty"),
        QStringLiteral("property TShortCut - - TqvxShortCutProperty"),
        QStringLiteral("property TCursor - - TqvxCursorProperty"),
        QStringLiteral("property TDateTime - - TqvxDateTimeProperty"),
        QStringLiteral("property TDate - - TqvxDateProperty"),
        QStringLiteral("property TTime - - TqvxTimeProperty"),
        // The editors of the built-in report objects, after the standard ones.
        QStringLiteral("property Extended TqvxComponent Left TqvxLocSizeXProperty"),
        QStringLiteral("property Extended TqvxComponent Top TqvxLocSizeYProperty"),
        QStringLiteral("property Extended TqvxComponent Width TqvxLocSizeXProperty"),
        QStringLiteral("property Extended TqvxComponent Height TqvxLocSizeYProperty"),
        QStringLiteral("property Extended TqvxReportPage PaperWidth TqvxPaperXProperty"),
        QStringLiteral("property Extended TqvxReportPage PaperHeight TqvxPaperYProperty"),
        QStringLiteral("property Extended TqvxReportPage LeftMargin TqvxPaperXProperty"),
        QStringLiteral("property Extended TqvxReportPage RightMargin TqvxPaperXProperty"),
        QStringLiteral("property Extended TqvxReportPage TopMargin TqvxPaperYProperty"),
        QStringLiteral("property Extended TqvxReportPage BottomMargin TqvxPaperYProperty"),
        QStringLiteral("property Integer TqvxReportPage PaperSize TqvxPaperProperty"),
        QStringLiteral("property - - - TqvxEventProperty"),
        QStringLiteral("property Boolean - - TqvxBooleanProperty"),
        QStringLiteral("property TqvxFrame - - TqvxFrameProperty"),
        QStringLiteral("property TqvxCustomFill - - TqvxFillProperty"),
        QStringLiteral("property TPicture - - TqvxPictureProperty"),
        QStringLiteral("property TBitmap - - TqvxBitmapProperty"),
        QStringLiteral("property TqvxDataSet - - TqvxDataSetProperty"),
        QStringLiteral("property string TqvxView DataField TqvxDataFieldProperty"),
        QStringLiteral("property TStrings - - TqvxStringsProperty"),
        QStringLiteral("property TWideStrings TqvxCustomMemoView Memo TqvxMemoProperty"),
        QStringLiteral("property TBrushStyle - - TqvxBrushProperty"),
        QStringLiteral("property TqvxFrameStyle - - TqvxFrameStyleProperty"),
        QStringLiteral("property string TqvxMemoView DisplayFormat TqvxDisplayFormatProperty"),
        QStringLiteral("property string TqvxDMPMemoView DisplayFormat TqvxDisplayFormatProperty"),
        QStringLiteral("property string TqvxMemoView Style TqvxStyleProperty"),
        QStringLiteral("property Extended TqvxDataBand ColumnWidth TqvxLocSizeXProperty"),
        QStringLiteral("property Extended TqvxDataBand ColumnGap TqvxLocSizeXProperty"),
        QStringLiteral("property string TqvxPrintOptions Printer TqvxPrinterProperty"),
        QStringLiteral("property Integer TqvxPrintOptions PrintOnSheet TqvxPaperProperty"),
        QStringLiteral("property Extended - NextCrossGap TqvxLocSizeXProperty"),
        QStringLiteral("property Extended - AddWidth TqvxLocSizeXProperty"),
        QStringLiteral("property Extended - AddHeight TqvxLocSizeYProperty"),
        // The designer's hidden properties.
        QStringLiteral("property - TqvxReport DefaultLanguage (hidden)"),
        QStringLiteral("property - TqvxReport IniFile (hidden)"),
        QStringLiteral("property - TqvxReport Name (hidden)"),
        QStringLiteral("property - TqvxReport Preview (hidden)"),
        QStringLiteral("property - TqvxReport ScriptLanguage (hidden)"),
        QStringLiteral("property - TqvxReport ScriptText (hidden)"),
        QStringLiteral("property - TqvxReport Tag (hidden)"),
        QStringLiteral("property - TqvxReport Variables (hidden)"),
        QStringLiteral("property - TqvxReport DataSetName (hidden)"),
        QStringLiteral("property - TqvxReport DotMatrixReport (hidden)"),
        QStringLiteral("property - TqvxReport OldStyleProgress (hidden)"),
        QStringLiteral("property - TqvxReport ShowProgress (hidden)"),
        QStringLiteral("property - TqvxReport StoreInDFM (hidden)"),
        QStringLiteral("property - TqvxReport ParentReport (hidden)"),
        QStringLiteral("property - TqvxEngineOptions NewSilentMode (hidden)"),
        QStringLiteral("property - TqvxEngineOptions MaxMemSize (hidden)"),
        QStringLiteral("property - TqvxEngineOptions PrintIfEmpty (hidden)"),
        QStringLiteral("property - TqvxEngineOptions SilentMode (hidden)"),
        QStringLiteral("property - TqvxEngineOptions TempDir (hidden)"),
        QStringLiteral("property - TqvxEngineOptions UseFileCache (hidden)"),
        QStringLiteral("property - TqvxPreviewOptions AllowEdit (hidden)"),
        QStringLiteral("property - TqvxPreviewOptions Buttons (hidden)"),
        QStringLiteral("property - TqvxPreviewOptions DoubleBuffered (hidden)"),
        QStringLiteral("property - TqvxPreviewOptions Maximized (hidden)"),
        QStringLiteral("property - TqvxPreviewOptions MDIChild (hidden)"),
        QStringLiteral("property - TqvxPreviewOptions Modal (hidden)"),
        QStringLiteral("property - TqvxPreviewOptions ShowCaptions (hidden)"),
        QStringLiteral("property - TqvxPreviewOptions Zoom (hidden)"),
        QStringLiteral("property - TqvxPreviewOptions ZoomMode (hidden)"),
        QStringLiteral("property - TqvxReportOptions CreateDate (hidden)"),
        QStringLiteral("property - TqvxReportOptions LastChange (hidden)"),
        QStringLiteral("property - TqvxReportOptions Compressed (hidden)"),
        QStringLiteral("property - TqvxReportOptions Password (hidden)"),
        QStringLiteral("property - TqvxReportPage Bin (hidden)"),
        QStringLiteral("property - TqvxReportPage BinOtherPages (hidden)"),
        QStringLiteral("property - TqvxReportPage ColumnWidth (hidden)"),
        QStringLiteral("property - TqvxReportPage ColumnPositions (hidden)"),
        QStringLiteral("property - TqvxReportPage DataSetName (hidden)"),
        QStringLiteral("property - TqvxReportPage HGuides (hidden)"),
        QStringLiteral("property - TqvxReportPage VGuides (hidden)"),
        QStringLiteral("property - TqvxDMPPage BackPicture (hidden)"),
        QStringLiteral("property - TqvxDMPPage Color (hidden)"),
        QStringLiteral("property - TqvxDMPPage Font (hidden)"),
        QStringLiteral("property - TqvxDMPPage Frame (hidden)"),
        QStringLiteral("property - TqvxReportComponent GroupIndex (hidden)"),
        QStringLiteral("property - TqvxView DataSetName (hidden)"),
        QStringLiteral("property - TqvxView BrushStyle (hidden)"),
        QStringLiteral("property - TqvxView URL (hidden)"),
        QStringLiteral("property - TqvxBand Vertical (hidden)"),
        QStringLiteral("property - TqvxDataBand DataSetName (hidden)"),
        QStringLiteral("property - TqvxGroupHeader DrillName (hidden)"),
        QStringLiteral("property - TFont Height (hidden)"),
        QStringLiteral("property - TFont Pitch (hidden)"),
        QStringLiteral("property - TqvxHighlight Active (hidden)"),
        QStringLiteral("property - TqvxPictureView ImageIndex (hidden)"),
        QStringLiteral("property - TqvxSubreport Page (hidden)"),
        QStringLiteral("property - TqvxDataPage Left (hidden)"),
        QStringLiteral("property - TqvxDataPage Tag (hidden)"),
        QStringLiteral("property - TqvxDataPage Top (hidden)"),
        QStringLiteral("property - TqvxDataPage Visible (hidden)"),
        QStringLiteral("property - TqvxCustomMemoView FirstParaBreak (hidden)"),
        QStringLiteral("property - TqvxCustomMemoView LastParaBreak (hidden)"),
        QStringLiteral("wizard TqvxStdWizard"),
        QStringLiteral("wizard TqvxStdEmptyWizard"),
        QStringLiteral("wizard TqvxDotMatrixWizard"),
        QStringLiteral("wizard TqvxDMPEmptyWizard"),
        QStringLiteral("event editor 22"),
    };
    // Both lists are joined into one text, so a single comparison covers missing, additional and
    // moved entries. As standard strings with line breaks, they let GoogleTest print the lines
    // that differ.
    EXPECT_EQ(registrySnapshot().join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

} // namespace
