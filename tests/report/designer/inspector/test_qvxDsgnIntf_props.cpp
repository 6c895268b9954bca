// The property lists behind the object inspector: rows of one object, the rows a selection
// shares, and what the standard editors show and accept.
#include "ColorIdents.h"
#include "Exceptions.h"
#include "ScriptedUIService.h"
#include "qvxClass_picture.h"
#include "qvxClass_shapes.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "inspector/qvxDsgnIntf_stdprops.h"
#include "qvxDsgnTestObjects.h"
#include "qvxRes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds property lists over small test objects, types text into their rows and compares the
// objects, the rows and the designer's log with what is expected. A test passes its selection to
// ListOf, picks an editor with Row and calls SetValue, GetValue, GetValues or Edit on it. The
// report, the designer and the objects A, B and Other are shared state within one test, and
// GoogleTest constructs the fixture afresh for the next one. Rows read the objects live, so a test
// may change a field directly and look again without rebuilding the list.
class PropertyListTest : public ::testing::Test
{
protected:
    // Must stay the first member: members are initialised in declaration order, and the designer
    // and the objects below take Report.get() in their initialisers.
    std::unique_ptr<TqvxReport> Report = DsgnTestReport();
    TDsgnFakeDesigner Designer{Report.get()};
    TDsgnTestObject *A = DsgnMake<TDsgnTestObject>(Report.get(), QStringLiteral("A"));
    TDsgnTestObject *B = DsgnMake<TDsgnTestObject>(Report.get(), QStringLiteral("B"));
    TDsgnTestOther *Other = DsgnMake<TDsgnTestOther>(Report.get(), QStringLiteral("Other1"));

    // An empty selection yields a null pointer instead of an empty list, so a result that might be
    // null has to be checked before it is dereferenced.
    std::unique_ptr<TqvxPropertyList> ListOf(std::vector<TPersistent *> Objects)
    {
        return BuildSelectionPropertyList(Objects, &Designer);
    }
    // Throws when the row is missing, so a misspelt or dropped property fails the test with its
    // name instead of dereferencing null. The result is a reference into the list, which is why
    // the tests hold the list in a local while they use the row.
    static TqvxPropertyEditor &Row(const TqvxPropertyList &List, const char *Name)
    {
        TqvxPropertyItem *item = List.Find(QString::fromLatin1(Name));
        if (!item)
            throw std::runtime_error(std::string("no row ") + Name);
        return *item->Editor;
    }
    // Looks the message up by its resource key, so tests using it check which message is raised
    // and not its wording.
    static QString InvalidText() { return GlobalResources().Get(QStringLiteral("prInvProp")); }
};

// Keeps the list's own order, which lets callers check sorting as well as presence.
QStringList names(const TqvxPropertyList &List)
{
    QStringList result;
    for (int i = 0; i < List.Count(); ++i)
        result << List.GetPropertyItem(i)->Editor->GetName();
    return result;
}

TEST_F(PropertyListTest, OneObjectListsItsPublishedPropertiesByNameWithTheirEditors)
{
    const auto list = ListOf({A});
    ASSERT_TRUE(list);
    const QStringList rows = names(*list);
    QStringList sorted = rows;
    // Case must be ignored here: an ordinal sort would put capitals ahead of lower-case letters
    // and disagree with the list's order.
    std::sort(sorted.begin(), sorted.end(), [](const QString &x, const QString &y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(rows, sorted);

    struct Expect
    {
        const char *Row;
        const char *Editor;
        // The editor class alone does not decide this: Sub, Empty and NilSub share
        // TqvxClassProperty, but only Sub is expected to have nested rows.
        bool HasSubList;
    };
    const Expect expected[] = {
        {"Name", "TqvxNameProperty", false},       {"Count", "TqvxIntegerProperty", false},
        {"Letter", "TqvxCharProperty", false},     {"Ratio", "TqvxFloatProperty", false},
        {"Caption", "TqvxStringProperty", false},  {"Shape", "TqvxEnumProperty", false},
        {"Shapes", "TqvxSetProperty", true},       {"Color", "TqvxColorProperty", false},
        {"Modal", "TqvxModalResultProperty", false}, {"Key", "TqvxShortCutProperty", false},
        {"Cur", "TqvxCursorProperty", false},      {"When", "TqvxDateTimeProperty", false},
        {"Day", "TqvxDateProperty", false},        {"Clock", "TqvxTimeProperty", false},
        {"Link", "TqvxComponentProperty", false},  {"Other", "TqvxComponentProperty", false},
        {"Sub", "TqvxClassProperty", true},        {"Empty", "TqvxClassProperty", false},
        {"NilSub", "TqvxClassProperty", false},    {"Font", "TqvxFontProperty", true},
        {"Visible", "TqvxBooleanProperty", false},    {"Restrictions", "TqvxSetProperty", true},
    };
    const auto editorName = [](const TqvxPropertyEditor &e) -> QString {
// The typeid comparison demands the exact class. With dynamic_cast alone, an editor derived from a
// listed one would be reported under its base's name, whichever came first.
#define QVX_NAME_OF(T) if (dynamic_cast<const T *>(&e) && typeid(e) == typeid(T)) return QStringLiteral(#T);
        QVX_NAME_OF(TqvxNameProperty) QVX_NAME_OF(TqvxIntegerProperty) QVX_NAME_OF(TqvxCharProperty)
        QVX_NAME_OF(TqvxFloatProperty) QVX_NAME_OF(TqvxStringProperty) QVX_NAME_OF(TqvxEnumProperty)
        QVX_NAME_OF(TqvxSetProperty) QVX_NAME_OF(TqvxColorProperty) QVX_NAME_OF(TqvxModalResultProperty)
        QVX_NAME_OF(TqvxShortCutProperty) QVX_NAME_OF(TqvxCursorProperty) QVX_NAME_OF(TqvxDateTimeProperty)
        QVX_NAME_OF(TqvxDateProperty) QVX_NAME_OF(TqvxTimeProperty) QVX_NAME_OF(TqvxComponentProperty)
        QVX_NAME_OF(TqvxClassProperty) QVX_NAME_OF(TqvxFontProperty) QVX_NAME_OF(TqvxBooleanProperty)
#undef QVX_NAME_OF
        return QStringLiteral("?");
    };
    for (const Expect &e : expected) {
        TqvxPropertyItem *item = list->Find(QString::fromLatin1(e.Row));
        // An ASSERT, because the next lines dereference the item; a missing row ends the test
        // here.
        ASSERT_TRUE(item) << e.Row;
        EXPECT_EQ(editorName(*item->Editor), QString::fromLatin1(e.Editor)) << e.Row;
        EXPECT_EQ(item->SubProperty != nullptr, e.HasSubList) << e.Row;
    }
    // The font's own rows, with their registered editors.
    const TqvxPropertyList &font = *list->Find(QStringLiteral("Font"))->SubProperty;
    // A nested list points back to the list that contains it.
    EXPECT_EQ(font.Parent(), list.get());
    EXPECT_TRUE(dynamic_cast<TqvxFontNameProperty *>(&Row(font, "Name")));
    EXPECT_TRUE(dynamic_cast<TqvxFontCharsetProperty *>(&Row(font, "Charset")));
    EXPECT_TRUE(dynamic_cast<TqvxColorProperty *>(&Row(font, "Color")));
    TqvxPropertyEditor &charset = Row(font, "Charset");
    // The identifier is matched without regard to case, stored as the number 134, and read back in
    // its registered spelling.
    charset.SetValue(QStringLiteral("gb2312_charset"));
    EXPECT_EQ(A->Font()->Charset(), 134);
    EXPECT_EQ(charset.GetValue(), QStringLiteral("GB2312_CHARSET"));
    // A number with no identifier is accepted too and is shown as plain digits.
    charset.SetValue(QStringLiteral("7"));
    EXPECT_EQ(charset.GetValue(), QStringLiteral("7"));
    charset.GetValues();
    EXPECT_EQ(charset.Values().Count(), 19);
    // The sub-object's rows read and write the sub-object.
    const TqvxPropertyList &sub = *list->Find(QStringLiteral("Sub"))->SubProperty;
    EXPECT_EQ(names(sub), QStringList({QStringLiteral("Caption"), QStringLiteral("Size")}));
    // The write goes through the nested row straight into the object A owns as Sub; the outer row
    // shows only the class name in brackets.
    Row(sub, "Size").SetValue(QStringLiteral("12"));
    EXPECT_EQ(A->Sub()->Size, 12);
    EXPECT_EQ(Row(*list, "Sub").GetValue(), QStringLiteral("(TDsgnTestSub)"));
}

TEST_F(PropertyListTest, SetsShowTheirMembersAndOneRowPerMember)
{
    A->Shapes = {tsBox, tsStar};
    const auto list = ListOf({A});
    EXPECT_EQ(Row(*list, "Shapes").GetValue(), QStringLiteral("[tsBox,tsStar]"));
    const TqvxPropertyList &members = *list->Find(QStringLiteral("Shapes"))->SubProperty;
    // Member rows follow the enumeration's order, not the alphabet: sorted, tsBox would come
    // before tsNone. The indexes used with GetPropertyItem here and in later tests rely on this.
    ASSERT_EQ(names(members), QStringList({QStringLiteral("tsNone"), QStringLiteral("tsBox"),
                                           QStringLiteral("tsRound"), QStringLiteral("tsStar")}));
    EXPECT_EQ(members.GetPropertyItem(0)->Editor->GetValue(), QStringLiteral("False"));
    EXPECT_EQ(members.GetPropertyItem(1)->Editor->GetValue(), QStringLiteral("True"));
    // Changed behind the list's back to show that the existing row reads the current set.
    A->Shapes = {};
    EXPECT_EQ(Row(*list, "Shapes").GetValue(), QStringLiteral("[]"));
}

// A member row takes the first object's set, adds or removes its one member, and writes the whole
// result to the selection. With A = [tsBox,tsRound] and B = [tsStar], clearing tsBox gives both
// [tsRound], so B loses tsStar. Code that edits members over a mixed selection has to expect this.
TEST_F(PropertyListTest, SetMemberWritesTheFirstObjectsSetToEveryObject)
{
    A->Shapes = {tsBox, tsRound};
    B->Shapes = {tsStar};
    const auto list = ListOf({A, B});
    TqvxPropertyEditor &box = *list->Find(QStringLiteral("Shapes"))->SubProperty->GetPropertyItem(1)->Editor;
    box.SetValue(QStringLiteral("false"));
    EXPECT_EQ(A->Shapes, TDsgnShapes({tsRound}));
    EXPECT_EQ(B->Shapes, TDsgnShapes({tsRound}));
    // True and False are accepted in any case; other words such as "yes" raise the invalid-value
    // message.
    box.SetValue(QStringLiteral("TRUE"));
    EXPECT_EQ(B->Shapes, TDsgnShapes({tsBox, tsRound}));
    try {
        box.SetValue(QStringLiteral("yes"));
        FAIL();
    } catch (const EPropertyError &e) {
        EXPECT_EQ(e.Message(), InvalidText());
    }
}

TEST_F(PropertyListTest, ASelectionKeepsTheSharedRowsAndWritesEveryObject)
{
    // The restriction sits on A's own property and does not block the inspector: the write to
    // Count below still reaches A.
    A->SetRestrictions({rfDontModify});
    const auto list = ListOf({A, B, Other});
    const QStringList rows = names(*list);
    // Name serves one object only; Caption differs in type; Ratio is not Other's.
    EXPECT_FALSE(rows.contains(QStringLiteral("Name")));
    EXPECT_FALSE(rows.contains(QStringLiteral("Caption")));
    EXPECT_FALSE(rows.contains(QStringLiteral("Ratio")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Count")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Shapes")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Restrictions")));
    // A merged row carries its objects in selection order. The order matters because set members
    // are computed from the first one.
    EXPECT_EQ(Row(*list, "Count").CompList(), (std::vector<TPersistent *>{A, B, Other}));

    Row(*list, "Count").SetValue(QStringLiteral("5"));
    EXPECT_EQ(A->Count, 5);
    EXPECT_EQ(B->Count, 5);
    EXPECT_EQ(Other->Count, 5);
    // Members of a shared set reach every object too.
    list->Find(QStringLiteral("Shapes"))->SubProperty->GetPropertyItem(3)->Editor->SetValue(QStringLiteral("True"));
    EXPECT_EQ(Other->Shapes, TDsgnShapes({tsStar}));
    EXPECT_EQ(B->Shapes, TDsgnShapes({tsStar}));

    // Name returns once a single object is selected, so its absence above comes from the
    // selection's size.
    const auto single = ListOf({A});
    EXPECT_TRUE(names(*single).contains(QStringLiteral("Name")));
    EXPECT_EQ(ListOf({}), nullptr);
}

// Merging works on properties, not on a common class of the selection: two shapes and a picture
// keep the rows all three have and lose those of one kind.
TEST_F(PropertyListTest, ViewsOfTwoKindsShareTheirGeometryRows)
{
    auto *shape1 = DsgnMake<TqvxShapeView>(Report.get(), QStringLiteral("Shape1"));
    auto *shape2 = DsgnMake<TqvxShapeView>(Report.get(), QStringLiteral("Shape2"));
    auto *picture = DsgnMake<TqvxPictureView>(Report.get(), QStringLiteral("Picture1"));
    const auto list = ListOf({shape1, shape2, picture});
    const QStringList rows = names(*list);
    EXPECT_FALSE(rows.contains(QStringLiteral("Name")));
    EXPECT_FALSE(rows.contains(QStringLiteral("Shape")));   // shapes only
    EXPECT_FALSE(rows.contains(QStringLiteral("Stretched"))); // pictures only
    EXPECT_TRUE(rows.contains(QStringLiteral("Frame")));
    // The comma is taken as a decimal separator. 12.5 has an exact binary form, so the equality
    // checks below need no tolerance.
    Row(*list, "Left").SetValue(QStringLiteral("12,5"));
    // The element type is spelled out because a braced list of differing pointer types cannot be
    // deduced.
    for (TqvxView *v : std::initializer_list<TqvxView *>{shape1, shape2, picture})
        EXPECT_EQ(v->Left(), 12.5L);
    // Sub-objects of one class merge too: the frame's width reaches all three.
    Row(*list->Find(QStringLiteral("Frame"))->SubProperty, "Width").SetValue(QStringLiteral("2"));
    EXPECT_EQ(picture->Frame()->Width(), 2);
    EXPECT_EQ(shape1->Frame()->Width(), 2);
}

// Writing to a read-only row is silently ignored: SetValue neither raises nor changes the value.
TEST_F(PropertyListTest, ReadOnlyPropertiesAreSkippedWhenWriting)
{
    const auto list = ListOf({A, B});
    TqvxPropertyEditor &ro = Row(*list, "ReadOnlyCount");
    EXPECT_EQ(ro.GetValue(), QStringLiteral("7"));
    ro.SetValue(QStringLiteral("9"));
    EXPECT_EQ(A->ReadOnlyCount, 7);
}

TEST_F(PropertyListTest, InspectorUpdatesResumeBeforeTheLastWriteAndAfterAFailure)
{
    // A third object makes the selection long enough to have writes before the last one.
    auto *c = DsgnMake<TDsgnTestObject>(Report.get(), QStringLiteral("C"));
    const auto list = ListOf({A, B, c});
    Row(*list, "Fragile").SetValue(QStringLiteral("3"));
    EXPECT_EQ(Designer.Log, QStringList({QStringLiteral("disable"), QStringLiteral("enable")}));
    EXPECT_EQ(c->Fragile, 3);

    // Cleared so that the second comparison sees only the entries of the failing write.
    Designer.Log.clear();
    // The property itself rejects -1. The exception must still reach the caller, but only after
    // updates are switched on again, exactly once; otherwise the inspector would stay frozen after
    // a bad entry.
    EXPECT_THROW(Row(*list, "Fragile").SetValue(QStringLiteral("-1")), EPropertyError);
    EXPECT_TRUE(Designer.InspectorEnabled);
    EXPECT_EQ(Designer.Log, QStringList({QStringLiteral("disable"), QStringLiteral("enable")}));
    // The refused value leaves the earlier 3 in place.
    EXPECT_EQ(A->Fragile, 3);
}

TEST_F(PropertyListTest, ComponentReferencesTakeOnlyObjectsOfTheirClass)
{
    auto *other2 = DsgnMake<TDsgnTestOther>(Report.get(), QStringLiteral("Other2"));
    const auto list = ListOf({A});
    TqvxPropertyEditor &other = Row(*list, "Other");
    TqvxPropertyEditor &link = Row(*list, "Link");

    // Objects are found by name without regard to case, and the row then shows the object's own
    // spelling.
    other.SetValue(QStringLiteral("other2"));
    EXPECT_EQ(A->Other.Get(), other2);
    EXPECT_EQ(other.GetValue(), QStringLiteral("Other2"));
    // B is a report object, but not of the reference's class.
    try {
        other.SetValue(QStringLiteral("B"));
        FAIL();
    } catch (const EPropertyError &e) {
        EXPECT_EQ(e.Message(), InvalidText());
    }
    // A rejected name must leave the previous reference untouched.
    EXPECT_EQ(A->Other.Get(), other2);
    EXPECT_THROW(other.SetValue(QStringLiteral("Nobody")), EPropertyError);
    // The same name succeeds here, so the refusal above was about B's class and not about finding
    // it.
    link.SetValue(QStringLiteral("B"));
    EXPECT_EQ(A->Link.Get(), B);
    // Empty text clears the reference; it is not looked up as a name.
    other.SetValue(QString());
    EXPECT_EQ(A->Other.Get(), nullptr);
    EXPECT_EQ(other.GetValue(), QString());
}

// One text typed into a row: the value stored (read back through the row) or the error.
struct TypedCase
{
    const char *Row;
    const char *Typed;
    const char *Shown; // nullptr: the typing raises
    // Checks the object's field directly, so a row that merely echoes the typed text cannot pass.
    // Null in the cases that raise, where it is not called.
    std::function<bool(const TDsgnTestObject &)> Stored;
};

TEST_F(PropertyListTest, StandardEditorsConvertTypedText)
{
    // Letter takes one character or # with a decimal code: "#65" stores A, a lone "#" is the
    // character itself, and a blank is shown as "#32" to be visible. Ratio trims outer blanks but
    // refuses inner ones. Key adds modifier bits to a key code: Ctrl 0x4000 + S 0x53 = 0x4053, and
    // Shift 0x2000 + Ctrl 0x4000 + F1 0x70 = 0x6070. Colours keep red in the low byte, so clRed is
    // 0x0000FF.
    const TypedCase cases[] = {
        {"Count", "42", "42", [](const TDsgnTestObject &o) { return o.Count == 42; }},
        {"Count", "x", nullptr, nullptr},
        {"Letter", "#65", "A", [](const TDsgnTestObject &o) { return o.Letter == QLatin1Char('A'); }},
        {"Letter", " ", "#32", [](const TDsgnTestObject &o) { return o.Letter == QLatin1Char(' '); }},
        {"Letter", "", "#0", [](const TDsgnTestObject &o) { return o.Letter.unicode() == 0; }},
        {"Letter", "AB", nullptr, nullptr},
        {"Letter", "#", "#", [](const TDsgnTestObject &o) { return o.Letter == QLatin1Char('#'); }},
        {"Letter", "#x1", nullptr, nullptr},
        {"Ratio", " 1,5 ", "1.5", [](const TDsgnTestObject &o) { return o.Ratio == 1.5L; }},
        {"Ratio", "2.25", "2.25", [](const TDsgnTestObject &o) { return o.Ratio == 2.25L; }},
        {"Ratio", "1 000", nullptr, nullptr},
        {"Caption", "Hello", "Hello", [](const TDsgnTestObject &o) { return o.Caption == QLatin1String("Hello"); }},
        {"Shape", "TSROUND", "tsRound", [](const TDsgnTestObject &o) { return o.Shape == tsRound; }},
        {"Shape", "tsSquare", nullptr, nullptr},
        {"Color", "clRed", "clRed", [](const TDsgnTestObject &o) { return o.Color == 0x0000FF; }},
        {"Color", "$123456", "$00123456", [](const TDsgnTestObject &o) { return o.Color == 0x123456; }},
        {"Color", "clBtnFace", "clBtnFace", [](const TDsgnTestObject &o) { return o.Color == clBtnFace; }},
        {"Color", "reddish", nullptr, nullptr},
        {"Modal", "MRYES", "mrYes", [](const TDsgnTestObject &o) { return o.Modal == 6; }},
        {"Modal", "20", "20", [](const TDsgnTestObject &o) { return o.Modal == 20; }},
        {"Modal", "", "mrNone", [](const TDsgnTestObject &o) { return o.Modal == 0; }},
        {"Modal", "mrMaybe", nullptr, nullptr},
        {"Key", "Ctrl+S", "Ctrl+S", [](const TDsgnTestObject &o) { return o.Key == 0x4053; }},
        {"Key", "shift+ctrl+f1", "Shift+Ctrl+F1", [](const TDsgnTestObject &o) { return o.Key == 0x6070; }},
        {"Key", "(none)", "(None)", [](const TDsgnTestObject &o) { return o.Key == 0; }},
        {"Key", "", "(None)", [](const TDsgnTestObject &o) { return o.Key == 0; }},
        {"Cur", "crHandPoint", "crHandPoint", [](const TDsgnTestObject &o) { return o.Cur == -21; }},
        {"Cur", "-40", "-40", [](const TDsgnTestObject &o) { return o.Cur == -40; }},
        // Charset identifiers belong to fonts; another integer of that type is a plain number.
        {"Charset", "7", "7", [](const TDsgnTestObject &o) { return o.Charset == 7; }},
        {"Charset", "GB2312_CHARSET", nullptr, nullptr},
        {"When", "", "", [](const TDsgnTestObject &o) { return o.When == 0; }},
        {"Day", "", "", [](const TDsgnTestObject &o) { return o.Day == 0; }},
        {"Clock", "", "", [](const TDsgnTestObject &o) { return o.Clock == 0; }},
    };
    for (const TypedCase &c : cases) {
        // A new object for each case, so no value left by an earlier case can satisfy a later
        // check.
        auto *o = DsgnMake<TDsgnTestObject>(Report.get(), QString());
        o->CreateUniqueName();
        // Starts non-zero so that the empty When case proves that zero was really written.
        o->When = 1;
        const auto list = ListOf({o});
        TqvxPropertyEditor &row = Row(*list, c.Row);
        const QString typed = QString::fromLatin1(c.Typed);
        if (!c.Shown) {
            // Accepts any class derived from Exception, since only the refusal matters here; the
            // next test pins the message for two of the editors.
            EXPECT_THROW(row.SetValue(typed), Exception) << c.Row << " " << c.Typed;
            continue;
        }
        row.SetValue(typed);
        EXPECT_TRUE(c.Stored(*o)) << c.Row << " " << c.Typed;
        EXPECT_EQ(row.GetValue(), QString::fromLatin1(c.Shown)) << c.Row << " " << c.Typed;
    }
}

// "AB" is invalid for both rows for different reasons: too long for a character, and not a member
// of the enumeration.
TEST_F(PropertyListTest, InvalidCharacterAndEnumerationTextsRaiseTheInspectorsMessage)
{
    const auto list = ListOf({A});
    for (const char *row : {"Letter", "Shape"}) {
        try {
            Row(*list, row).SetValue(QStringLiteral("AB"));
            FAIL() << row;
        } catch (const EPropertyError &e) {
            // Compared with the literal text, so this also fails if the resource string itself
            // changes.
            EXPECT_EQ(e.Message(), QStringLiteral("无效属性值"));
        }
    }
}

// Zero stands for "no date": it is shown as empty text, and typing empty text stores zero again.
// The date form has no leading zeros in month and day and must survive the round trip unchanged.
TEST_F(PropertyListTest, DatesShowEmptyForZeroAndTheLocaleFormOtherwise)
{
    A->When = 0;
    const auto list = ListOf({A});
    EXPECT_EQ(Row(*list, "When").GetValue(), QString());
    Row(*list, "When").SetValue(QStringLiteral("2024/3/5 10:30:00"));
    EXPECT_NE(A->When, 0);
    EXPECT_EQ(Row(*list, "When").GetValue(), QStringLiteral("2024/3/5 10:30:00"));
    Row(*list, "When").SetValue(QString());
    EXPECT_EQ(A->When, 0);
}

TEST_F(PropertyListTest, ValueListsAndDoubleClickCycling)
{
    const auto list = ListOf({A});
    struct Case
    {
        const char *Row;
        int Count;
        const char *First;
    };
    const Case cases[] = {
        {"Shape", 4, "tsBox"},     // sorted
        {"Modal", 15, "mrNone"},   // in index order
        {"Key", 109, "(None)"},
        {"Cur", 22, "crAppStart"}, // sorted
        {"Color", 52, "clBlack"},
        {"Visible", 2, "False"},
    };
    for (const Case &c : cases) {
        TqvxPropertyEditor &row = Row(*list, c.Row);
        // Values is filled by GetValues, so this call has to come before the count and the first
        // entry are read.
        row.GetValues();
        EXPECT_EQ(row.Values().Count(), c.Count) << c.Row;
        EXPECT_EQ(row.Values().Strings(0), QString::fromLatin1(c.First)) << c.Row;
    }
    TqvxPropertyEditor &shape = Row(*list, "Shape");
    A->Shape = tsNone;
    // Edit steps to the next entry of the sorted list tsBox, tsNone, tsRound, tsStar. From tsNone
    // that is tsRound; in enumeration order it would have been tsBox.
    EXPECT_TRUE(shape.Edit());
    EXPECT_EQ(A->Shape, tsRound);
    A->Shape = tsStar;
    EXPECT_TRUE(shape.Edit());
    EXPECT_EQ(A->Shape, tsBox); // wraps to the first
    // False is also what a cancelled dialog returns: Edit reports that nothing was changed.
    EXPECT_FALSE(Row(*list, "Count").Edit());
}

TEST_F(PropertyListTest, ColourDialogIsPresetAndOnlyAConfirmedChoiceIsWritten)
{
    // The reference cast throws std::bad_cast unless the scripted service is the one installed, so
    // the test cannot open a real dialog.
    auto &ui = dynamic_cast<TScriptedUIService &>(UIService());
    A->Color = 0x0000FF;
    const auto list = ListOf({A});
    TUIAnswer cancel;
    cancel.Kind = TUICallKind::ColorDialog;
    cancel.Accepted = false;
    // The answer must be queued before Edit, which asks the service for it during the call.
    ui.Queue(cancel);
    EXPECT_FALSE(Row(*list, "Color").Edit());
    EXPECT_EQ(A->Color, 0x0000FF);
    TUIAnswer ok;
    // Accepted keeps its default here, which has to mean confirmed for the write below to happen.
    ok.Kind = TUICallKind::ColorDialog;
    ok.Color = 0x00FF00;
    ui.Queue(ok);
    EXPECT_TRUE(Row(*list, "Color").Edit());
    EXPECT_EQ(A->Color, 0x00FF00);
}

TEST_F(PropertyListTest, ColourCellDrawsASwatchOfTheValue)
{
    A->Color = 0x0000FF;
    const auto list = ListOf({A});
    TqvxPropertyEditor &row = Row(*list, "Color");
    row.SetItemHeight(16);
    QImage image(120, 16, QImage::Format_RGB32);
    // A new QImage has undefined contents; the white ground is also what the last pixel check
    // relies on.
    image.fill(Qt::white);
    {
        // The inner scope destroys the painter, which ends painting before the pixels are read.
        QPainter p(&image);
        row.OnDrawItem(&p, QRect(0, 0, 120, 16));
    }
    // Swatch from (0, 1) to (11, 12), framed in grey.
    EXPECT_EQ(image.pixel(5, 6), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(128, 128, 128));
    // This point lies below the swatch but inside the cell, so it catches a fill that covers the
    // whole row height.
    EXPECT_EQ(image.pixel(5, 14), qRgb(255, 255, 255));
}

} // namespace
