/*
 * Checks how report components behave as a model: ownership and nesting, names, inherited fonts,
 * geometry, copying, difference texts, alignment, data set lookup and creation in the designer.
 * The fixture gives each test a report of its own, and objects are hung below it or below one
 * another, so that deleting the report clears up what is left. Expected values are mostly kept in
 * tables of cases, and where a case changes a shared tree the next one builds on the result.
 * Copying and the difference texts run through the serializer, so a change there can fail tests
 * here. The data set test swaps a process-wide list and must leave a new one behind.
 */
#include "qvxTestObjects.h"
#include "qvxClass_datasets.h"
#include "BuiltInTexts.h"
#include "qvxXMLSerializer.h"

#include "DB.h"
#include "SysUtils.h"
#include "TypInfo_Builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The tests hold raw pointers to objects that FReport owns, so a pointer is dead once its object
// or an ancestor has been deleted.
class ComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qvxTestRegisterClasses();
        FReport = std::make_unique<TqvxReport>(nullptr);
        // AfterConstruction is a separate step for objects constructed directly, as here and for
        // the local reports and views below. Objects from NewComponent are used without a further
        // call.
        FReport->AfterConstruction();
    }
    // Without a name the object stays unnamed, which the tests of CreateUniqueName need as their
    // starting point.
    template <typename T>
    T *Make(TqvxComponent *parent, const QString &name = QString())
    {
        T *c = NewComponent<T>(parent);
        if (!name.isEmpty())
            c->SetName(name);
        return c;
    }
    std::unique_ptr<TqvxReport> FReport;
};

namespace {

// Joins the names in list order, so one comparison checks both the members and their order. An
// unnamed object shows up as an empty entry.
QString classNames(const TqvxComponentList &list)
{
    QStringList names;
    for (TqvxComponent *c : list)
        names << c->Name();
    return names.join(QLatin1Char(','));
}

// A palette entry that rejects the flags it is made with, after it was made.
class TqvxRejectingView : public TqvxTestView
{
public:
    using TqvxTestView::TqvxTestView;
    // DesignCreate is given this table and makes the object from it. Without its own table the
    // class would be created as a plain TqvxTestView and never throw.
    static const TClassInfo &StaticClassInfo()
    {
        static const TClassInfo Info(TClassBuilder<TqvxRejectingView, TqvxTestView>(QStringLiteral("TqvxRejectingView")).Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }

protected:
    // Flags of 0 let creation succeed, so one class serves for both the good and the failing path.
    void DesignCreated(std::uint16_t Flags) override
    {
        if (Flags != 0)
            throw EConvertError(QStringLiteral("No such palette entry"));
    }
};

} // namespace

// The owner is the report however deep an object lies, while the parent is the object it is nested
// in.
TEST_F(ComponentTest, TwoTreesAndOwnership)
{
    auto *band = Make<TqvxTestBand>(FReport.get(), QStringLiteral("Band1"));
    auto *a = Make<TqvxTestView>(band, QStringLiteral("A"));
    auto *b = Make<TqvxTestView>(band, QStringLiteral("B"));
    auto *c = Make<TqvxTestView>(a, QStringLiteral("C"));
    EXPECT_EQ(band->Owner(), FReport.get());
    EXPECT_EQ(c->Owner(), FReport.get());
    EXPECT_EQ(c->Parent(), a);
    // The list goes depth first: A is followed by its child C before its sibling B.
    EXPECT_EQ(classNames(FReport->AllObjects()), QStringLiteral("Band1,A,C,B"));
    EXPECT_EQ(c->Report(), FReport.get());
    // The base name is the class name without its Tqvx prefix.
    EXPECT_EQ(band->BaseName(), QStringLiteral("TestBand"));

    // Moving goes to the end of the new parent; a parent cannot become its own descendant.
    a->SetParent(b);
    // A has left the band, so B is the band's one remaining child.
    EXPECT_EQ(classNames(band->Objects()), QStringLiteral("B"));
    EXPECT_EQ(classNames(b->Objects()), QStringLiteral("A"));
    // C lies in A and A now lies in B, so this move would close a ring. It is ignored without an
    // exception, and B stays in the band.
    b->SetParent(c);
    EXPECT_EQ(b->Parent(), band);
    EXPECT_EQ(FReport->FindObject(QStringLiteral("c")), c);

    // Freeing an object frees its subtree and takes it out of its parent and the name index.
    delete a;
    // C went with A, so the report is left with two components, Band1 and B.
    EXPECT_TRUE(b->Objects().isEmpty());
    EXPECT_EQ(FReport->FindObject(QStringLiteral("C")), nullptr);
    EXPECT_EQ(FReport->ComponentCount(), 2);

    // Objects made with another owner have no parent.
    TqvxReport other(nullptr);
    other.AfterConstruction();
    TqvxTestView *loose = NewComponent<TqvxTestView>(&other);
    EXPECT_EQ(loose->Owner(), &other);
    EXPECT_EQ(loose->Parent(), &other);
    TComponent plainOwner(nullptr);
    // A plain TComponent can own the view but cannot be its parent. The report above serves as
    // both.
    TqvxTestView *orphan = NewComponent<TqvxTestView>(&plainOwner);
    EXPECT_EQ(orphan->Parent(), nullptr);
    EXPECT_EQ(orphan->Owner(), &plainOwner);
}

// Memo1 and Memo3 do not block a made name, because the numbers are counted for the base name
// TestMemo. The two cases build on each other: when testmemo4 is added, 1, 2 and 3 are taken, so
// the next number is 5.
TEST_F(ComponentTest, NamesAreUniqueWithoutRegardToCase)
{
    const BuiltInTexts texts;  // the messages come from the resource table
    auto *memo1 = Make<TqvxTestMemo>(FReport.get(), QStringLiteral("Memo1"));
    Make<TqvxTestMemo>(FReport.get(), QStringLiteral("Memo3"));
    auto *fresh = Make<TqvxTestMemo>(FReport.get());
    fresh->CreateUniqueName();
    EXPECT_EQ(fresh->Name(), QStringLiteral("TestMemo1"));
    // With TestMemo1 and TestMemo3 taken the next is TestMemo2; a name differing in case counts.
    struct Case {
        const char *Existing;
        const char *Expected;
    } cases[] = {{"TestMemo3", "TestMemo2"}, {"testmemo4", "TestMemo5"}};
    for (const Case &c : cases) {
        Make<TqvxTestMemo>(FReport.get(), QString::fromLatin1(c.Existing));
        auto *next = Make<TqvxTestMemo>(FReport.get());
        next->CreateUniqueName();
        EXPECT_EQ(next->Name(), QString::fromLatin1(c.Expected));
    }

    // A new name that differs just in case is accepted without an error, but the old spelling
    // stays.
    memo1->SetName(QStringLiteral("MEMO1"));
    EXPECT_EQ(memo1->Name(), QStringLiteral("Memo1"));
    try {
        memo1->SetName(QStringLiteral("memo3"));
        // Reached when no exception came, so a silently accepted duplicate fails the test too.
        FAIL();
    } catch (const EDuplicateName &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("重复的名称"));
    }
    // The refused name must leave the old one in place.
    EXPECT_EQ(memo1->Name(), QStringLiteral("Memo1"));
    EXPECT_THROW(memo1->SetName(QStringLiteral("1bad")), EComponentError);
    memo1->SetName(QStringLiteral("Renamed"));
    // A rename has to move the entry in the name index: the new name is found and the old one is
    // gone.
    EXPECT_EQ(FReport->FindObject(QStringLiteral("renamed")), memo1);
    EXPECT_EQ(FReport->FindObject(QStringLiteral("Memo1")), nullptr);
    // Outside any report nothing forbids shared names; the first in tree order is found.
    TqvxTestView root(nullptr);
    root.AfterConstruction();
    auto *x1 = Make<TqvxTestView>(&root, QStringLiteral("X"));
    // Y is made beside X and then moved into it, so finding it from the root shows that the search
    // goes below the first level.
    Make<TqvxTestView>(&root, QStringLiteral("Y"))->SetParent(x1);
    EXPECT_EQ(root.FindObject(QStringLiteral("y"))->Parent(), x1);
}

// Made names take the lowest free number, also after many were made in a row: a number freed by
// a rename, a deletion or a move out of the report is given again, and an object that already
// holds the lowest number it could have keeps it.
TEST_F(ComponentTest, MadeNamesTakeTheLowestNumberFreedSinceTheLastOne)
{
    auto *band = Make<TqvxTestBand>(FReport.get(), QStringLiteral("Band1"));
    std::vector<TqvxTestMemo *> memos;
    // The memo at index i holds number i + 1, which the cases below rely on: memos[10] is
    // TestMemo11.
    for (int i = 1; i <= 12; ++i) {
        memos.push_back(Make<TqvxTestMemo>(band));
        memos.back()->CreateUniqueName();
        ASSERT_EQ(memos.back()->Name(), QStringLiteral("TestMemo%1").arg(i));
    }
    TqvxTestView outside(nullptr);
    outside.AfterConstruction();
    struct Case {
        const char *What;
        std::function<void()> Free;
        const char *Expected;
    } cases[] = {
        {"renamed", [&] { memos[10]->SetName(QStringLiteral("Other")); }, "TestMemo11"},
        {"freed", [&] { delete memos[6]; }, "TestMemo7"},
        {"moved out", [&] { memos[2]->SetParent(&outside); }, "TestMemo3"},
        {"moved inside", [&] { memos[3]->SetParent(FReport.get()); }, "TestMemo13"},
        {"nothing", [] {}, "TestMemo14"},
    };
    // The cases run in this order on one report. Each number freed is taken again by the next
    // memo, so after the first three the numbers 1 to 12 are full once more. Moving a memo within
    // the report frees nothing, hence 13 and then 14.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        c.Free();
        auto *next = Make<TqvxTestMemo>(band);
        next->CreateUniqueName();
        EXPECT_EQ(next->Name(), QString::fromLatin1(c.Expected));
    }
    // The object's own name does not count against it; otherwise this call would give it a higher
    // number.
    memos[4]->CreateUniqueName();
    EXPECT_EQ(memos[4]->Name(), QStringLiteral("TestMemo5"));
}

// A chain of three shows that a font passes down through objects that follow their parent and
// stops at one that does not.
TEST_F(ComponentTest, ParentFontPropagation)
{
    auto *band = Make<TqvxTestBand>(FReport.get(), QStringLiteral("Band1"));
    auto *child = Make<TqvxTestView>(band, QStringLiteral("Child"));
    auto *grandChild = Make<TqvxTestView>(child, QStringLiteral("Grand"));
    EXPECT_EQ(band->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(band->Font()->Size(), 10);
    // Changing a font directly ends the object's own following of its parent; the objects below it
    // go on following.
    band->Font()->SetName(QStringLiteral("Tahoma"));
    EXPECT_FALSE(band->ParentFont());
    EXPECT_TRUE(child->ParentFont());
    EXPECT_EQ(grandChild->Font()->Name(), QStringLiteral("Tahoma"));
    // The child keeps the Tahoma it had taken over and changes the size alone. From here it is cut
    // off from the band, and the grandchild follows the child with size 14.
    child->Font()->SetSize(14);
    EXPECT_FALSE(child->ParentFont());
    band->Font()->SetName(QStringLiteral("Courier New"));
    EXPECT_EQ(child->Font()->Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(grandChild->Font()->Size(), 14);
    // Following again takes the parent's present font at once, without waiting for the next
    // change.
    child->SetParentFont(true);
    EXPECT_EQ(child->Font()->Name(), QStringLiteral("Courier New"));
    EXPECT_TRUE(child->ParentFont());
    // A new parent's font is taken when following the parent.
    auto *other = Make<TqvxTestBand>(FReport.get(), QStringLiteral("Band2"));
    other->Font()->SetName(QStringLiteral("宋体"));
    child->SetParent(other);
    EXPECT_EQ(grandChild->Font()->Name(), QStringLiteral("宋体"));
}

// SetBounds takes left, top, width and height. Absolute positions add up the parents' offsets, so
// V at top 5 in a band at top 100 gives 105.
TEST_F(ComponentTest, GeometryAndRestrictions)
{
    auto *band = Make<TqvxTestBand>(FReport.get(), QStringLiteral("Band1"));
    band->SetBounds(0, 100, 700, 40);
    auto *v = Make<TqvxTestView>(band, QStringLiteral("V"));
    v->SetBounds(10, 5, 50, 20);
    EXPECT_EQ(v->AbsTop(), 105);
    EXPECT_EQ(v->AbsLeft(), 10);
    v->SetRestrictions({rfDontMove, rfDontSize});
    v->SetBounds(1, 2, 3, 4);
    EXPECT_EQ(v->Left(), 1); // not designing: restrictions do not apply
    v->SetIsDesigning(true);
    // With both restrictions set and designing on, neither position nor size changes: the bounds
    // stay 1, 2, 3, 4.
    v->SetBounds(7, 7, 7, 7);
    EXPECT_EQ(v->Left(), 1);
    EXPECT_EQ(v->Width(), 3);
    v->SetRestrictions({});
    v->SetBounds(7, 7, 7, 7);
    EXPECT_EQ(v->Width(), 7);

    // BeforePrint keeps the bounds and AfterPrint brings them back, so the zeros set in between,
    // as printing might, do not last.
    v->BeforePrint();
    v->SetBounds(0, 0, 0, 0);
    v->AfterPrint();
    EXPECT_EQ(v->Height(), 7);
    // The real bottom is the band's top 100 plus V's top 7 and height 7, which makes 114.
    EXPECT_EQ(v->GetRealBounds().Bottom, 100 + 7 + 7);
    // The pair of checks holds the comparison tolerance between 0.00009 and 0.00011.
    EXPECT_TRUE(FloatsDiffer(1, 1.00011L));
    EXPECT_FALSE(FloatsDiffer(1, 1.00009L));
    // Eight decimals are kept; the ninth digit is 4, so the value goes down.
    EXPECT_EQ(RoundFloat8(1.234567894L), 1.23456789L);
}

// Assign copies the object's own data, including the text and the binary Blob, but neither its
// name nor its children. AssignAll takes the whole tree with its names.
TEST_F(ComponentTest, AssignCopiesThroughTemplateXml)
{
    auto *band = Make<TqvxTestBand>(FReport.get(), QStringLiteral("Band1"));
    auto *source = Make<TqvxTestMemo>(band, QStringLiteral("Source"));
    source->Caption = QStringLiteral("c");
    source->Memo.SetText(QStringLiteral("text"));
    source->Blob = QByteArrayLiteral("blob");
    Make<TqvxTestView>(source, QStringLiteral("Inner"));
    auto *target = Make<TqvxTestMemo>(FReport.get(), QStringLiteral("Target"));
    target->Assign(source);
    EXPECT_EQ(target->Caption, QStringLiteral("c"));
    // The text comes back with a line end, since it is held as a list of lines.
    EXPECT_EQ(target->Memo.GetText(), QStringLiteral("text\r\n"));
    EXPECT_EQ(target->Blob, QByteArrayLiteral("blob"));
    EXPECT_TRUE(target->Objects().isEmpty());
    EXPECT_EQ(target->Name(), QStringLiteral("Target"));

    // This object is persistent but not a component, so Assign gets a source it cannot copy from.
    TqvxTestSub notAComponent;
    target->Assign(&notAComponent); // ignored, no exception
    EXPECT_EQ(target->Caption, QStringLiteral("c"));

    TqvxReport copy(nullptr);
    copy.AfterConstruction();
    copy.AssignAll(FReport.get());
    // A copy is a loaded report: it has its data page.
    EXPECT_EQ(classNames(copy.AllObjects()), QStringLiteral("Data,Band1,Source,Inner,Target"));
    EXPECT_EQ(dynamic_cast<TqvxTestBand *>(copy.FindObject(QStringLiteral("Band1")))->Notes, band->Notes);
}

TEST_F(ComponentTest, DiffStrings)
{
    auto *a = Make<TqvxTestView>(FReport.get(), QStringLiteral("A"));
    auto *b = Make<TqvxTestView>(FReport.get(), QStringLiteral("B"));
    a->SetBounds(1, 2, 3, 4);
    // The lefts are 0.00005 apart, within the tolerance, so the difference text leaves them out.
    // The tops differ by 0.5, and the text gives the value of A, the object asked.
    b->SetBounds(1.00005L, 2.5L, 3, 4);
    EXPECT_EQ(a->Diff(b), QStringLiteral(" t=\"2\""));
    a->SetVisible(false);
    a->SetTag(7);
    a->Font()->SetName(QStringLiteral("A&B"));
    a->Font()->SetStyle({fsBold, fsUnderline});
    // Style 5 is the sum of bold, bit 0 with value 1, and underline, bit 2 with value 4.
    // ParentFont appears because changing the font ended the following. The ampersand has to be
    // escaped, as the text is read back as attributes.
    EXPECT_EQ(a->Diff(b), QStringLiteral(" t=\"2\" Visible=\"0\" Font.Name=\"A&#38;B\" Font.Style=\"5\" ParentFont=\"0\" Tag=\"7\""));
    // The full text uses long property names and lists Left even though Diff passed over it as
    // equal.
    const QString all = a->AllDiff(b);
    EXPECT_TRUE(all.startsWith(QStringLiteral("Tag=\"7\" Left=\"1\""))) << all.toStdString();
    EXPECT_TRUE(all.endsWith(QStringLiteral(" Tag=\"7\"")));
    // The difference text reads back through the serializer's short forms.
    TqvxXMLSerializer serializer(nullptr);
    serializer.Owner = FReport.get();
    // Reading A's difference into B gives B the values of A, so the text must hold A's side and
    // not B's.
    serializer.XMLToObj(a->Diff(b), b);
    EXPECT_EQ(b->Top(), 2);
    EXPECT_FALSE(b->Visible());
    EXPECT_EQ(b->Font()->Name(), QStringLiteral("A&B"));
}

TEST_F(ComponentTest, DiffPositionsAreTheirGeneralFloatText)
{
    // Every position of a difference text reads as the general float format of fifteen digits
    // writes it: whole numbers included, which are written without that conversion.
    const Extended values[] = {0, -0.0L, 2, -20, 1234, 99999, 123456789012345.0L, 999999999999999.0L,
                               1e15L, -1e15L, 1e16L, 1.5L, -0.25L, 1234.56789L, 1e-5L, 1.0L / 3};
    // The values lie on both sides of the limit of fifteen digits: 999999999999999 still fits,
    // while 1e15 needs sixteen. Negative zero, fractions and small numbers are there as well.
    for (const Extended v : values) {
        auto *a = Make<TqvxTestView>(FReport.get());
        auto *b = Make<TqvxTestView>(FReport.get());
        a->SetBounds(v, 0, 10, 10);
        // The left edge differs by 1 and the other three bounds agree, so the text holds l and
        // nothing else.
        b->SetBounds(v + 1, 0, 10, 10);
        EXPECT_EQ(a->Diff(b), QStringLiteral(" l=\"%1\"").arg(FloatToStrF(v, ffGeneral, 15, 0))) << double(v);
        delete a;
        delete b;
    }
}

TEST_F(ComponentTest, AlignChildren)
{
    // Left to Height are the bounds before aligning, the last two the expected result. In the last
    // case the centred view lands at (200 - 50) / 2 = 75, and the client view spans the full 200.
    struct View {
        TqvxAlign Align;
        Extended Left, Top, Width, Height;
        Extended ExpectLeft, ExpectWidth;
    };
    struct Case {
        Extended ParentWidth;
        std::vector<View> Views;
    } cases[] = {
        // Three overlapping baLeft views ordered by Left: packed from 0.
        {200, {{baLeft, 50, 0, 10, 10, 0, 10}, {baLeft, 60, 0, 20, 10, 10, 20}, {baLeft, 90, 0, 30, 10, 30, 30}}},
        // baLeft, baWidth, baRight on a 200-wide parent.
        {200, {{baLeft, 5, 0, 40, 10, 0, 40}, {baWidth, 60, 0, 20, 10, 40, 60}, {baRight, 150, 0, 100, 10, 100, 100}}},
        // The only other view lies entirely below: no neighbour, Left 0.
        {200, {{baNone, 0, 20, 50, 10, 0, 50}, {baLeft, 80, 0, 30, 10, 0, 30}}},
        {200, {{baCenter, 3, 0, 50, 10, 75, 50}, {baClient, 3, 3, 3, 3, 0, 200}}},
    };
    for (const Case &c : cases) {
        // A report for each case keeps the views of one case from being neighbours in the next.
        TqvxReport report(nullptr);
        report.AfterConstruction();
        auto *band = NewComponent<TqvxTestBand>(&report);
        band->SetBounds(0, 0, c.ParentWidth, 50);
        std::vector<TqvxTestView *> views;
        for (const View &v : c.Views) {
            auto *view = NewComponent<TqvxTestView>(band);
            view->Align = v.Align;
            view->SetBounds(v.Left, v.Top, v.Width, v.Height);
            views.push_back(view);
        }
        // Called once the views are all in place, because where one view goes depends on the
        // others.
        band->AlignChildren();
        for (std::size_t i = 0; i < views.size(); ++i) {
            EXPECT_EQ(double(views[i]->Left()), double(c.Views[i].ExpectLeft)) << i;
            EXPECT_EQ(double(views[i]->Width()), double(c.Views[i].ExpectWidth)) << i;
        }
    }
}

TEST_F(ComponentTest, FindDataSetByUserName)
{
    // The list is shared by the whole process, so it is made anew to drop what earlier tests may
    // have left. The inner block ends the data sets' lives before the list is freed again.
    FreeGlobalDataSetList();
    CreateGlobalDataSetList();
    {
        TqvxUserDataSet customers(nullptr);
        customers.SetUserName(QStringLiteral("Customers"));
        TqvxUserDataSet current(nullptr);
        auto *view = Make<TqvxTestView>(FReport.get(), QStringLiteral("V"));
        // The data set is found by its user name, without regard to case, though it was never
        // handed to the view. An unknown name falls back to the current data set, and an empty one
        // gives null.
        EXPECT_EQ(view->FindDataSet(&current, QStringLiteral("customers")), &customers);
        EXPECT_EQ(view->FindDataSet(&current, QStringLiteral("Nobody")), &current);
        EXPECT_EQ(view->FindDataSet(&current, QString()), nullptr);
        // Without a report the process-wide list keeps the current data set.
        TqvxTestView loose(nullptr);
        loose.AfterConstruction();
        EXPECT_EQ(loose.FindDataSet(&current, QStringLiteral("Customers")), &current);
    }
    FreeGlobalDataSetList();
    CreateGlobalDataSetList();
}

// An object the designer's constructor cannot finish is freed, not left in the report's trees
// (and nothing that belongs to nobody leaks: LeakSanitizer).
TEST_F(ComponentTest, DesignCreateFreesWhatFailsOnTheWay)
{
    auto *band = Make<TqvxTestBand>(FReport.get(), QStringLiteral("Band1"));
    // Flags of 0 give a finished object, which stays in the band and is part of the counts that
    // follow.
    TqvxComponent *made = TqvxComponent::DesignCreate(TqvxRejectingView::StaticClassInfo(), band, 0);
    EXPECT_TRUE(made->IsDesigning());
    EXPECT_EQ(made->Parent(), band);
    const int owned = FReport->ComponentCount();

    struct Case
    {
        const char *What;
        std::function<void()> Call;
    };
    // The first case fails after the object was made. The next two ask for classes that are no
    // report components, and the last has no owner to take the object.
    const Case cases[] = {
        {"flags rejected", [&] { TqvxComponent::DesignCreate(TqvxRejectingView::StaticClassInfo(), band, 1); }},
        {"a component but no report object", [&] { TqvxComponent::DesignCreate(TDataSet::StaticClassInfo(), FReport.get(), 0); }},
        {"no component at all", [&] { TqvxComponent::DesignCreate(TFont::StaticClassInfo(), FReport.get(), 0); }},
        {"no owner", [&] { TqvxComponent::DesignCreate(TqvxRejectingView::StaticClassInfo(), nullptr, 0); }},
    };
    for (const Case &c : cases) {
        EXPECT_THROW(c.Call(), Exception) << c.What;
        // The owner's count and the parent's list are checked separately, since a half-made object
        // could linger in either one. The one child still in the band is the object made at the
        // start.
        EXPECT_EQ(FReport->ComponentCount(), owned) << c.What;
        EXPECT_EQ(band->Objects().size(), 1) << c.What;
    }
}
