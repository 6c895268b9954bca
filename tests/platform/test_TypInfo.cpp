/*
 * Checks the run-time type information that classes publish about their properties: what the
 * records contain, how lookup by name works, and how values are read and written through them. A
 * class builds its TClassInfo once, on the first call of StaticClassInfo, and appends its own
 * properties to those of its ancestor. FindProperty or GetPropInfoOrRaise then yields a TPropInfo,
 * through which the typed accessors and the Variant accessors reach the object. The tests on the
 * fixture ReflRegistered also use the class registry, which makes objects from class names. Small
 * classes defined here cover cases such as a property of its own class and types resolved while
 * others are being resolved.
 */
#include "ClassRegistry.h"
#include "ReflectionTestClasses.h"
#include "TypInfo.h"
#include "TypInfo_Builder.h"
#include "StringList.h"

#include <gtest/gtest.h>

#include <memory>

namespace refltest {

namespace {

// Collects the names in the order of Properties(), so that comparing two lists checks both which
// properties exist and which slot they hold.
QStringList reflPropNames(const TClassInfo &info)
{
    QStringList names;
    for (const TPropInfo *p : info.Properties())
        names.append(p->Name);
    return names;
}

} // namespace

TEST(TypInfo, ThreeLevelHierarchyListsAncestorsFirstAndRepublishedKeepTheirSlot)
{
    // The order is part of the expectation: the first eight names are those of TTestBase, and the
    // descendants' additions follow. A republished name such as Visible appears once, at the
    // ancestor's position, not again at the end.
    const QStringList expected = {"Name",  "Tag",       "Left",  "Visible",  "Caption", "Align", "Options", "Color", "Font",
                                  "ParentFont", "Count", "BaseName", "Small", "Tiny", "Lines", "Ref", "Big", "Price",
                                  "When", "Ratio", "Scale", "Ch", "WCh", "Wide", "Items", "Flags", "OnClick"};
    EXPECT_EQ(reflPropNames(TTestLeaf::StaticClassInfo()), expected);
    // A base class sees just its own prefix of the list, here slots 0 to 7, so an index taken from
    // the ancestor means the same property in its descendants.
    EXPECT_EQ(reflPropNames(TTestBase::StaticClassInfo()), expected.mid(0, 8));

    // Visible keeps slot 3 everywhere; the descendant's copy carries its own default.
    const TPropInfo *baseVisible = TTestBase::StaticClassInfo().FindProperty(u"Visible");
    const TPropInfo *midVisible = TTestMid::StaticClassInfo().FindProperty(u"Visible");
    // ASSERT ends the test here if either lookup failed, because the lines below dereference both
    // pointers.
    ASSERT_TRUE(baseVisible && midVisible);
    // Republishing makes a new record instead of changing the ancestor's. Otherwise the new
    // default would leak into TTestBase and its other descendants.
    EXPECT_NE(baseVisible, midVisible);
    EXPECT_EQ(baseVisible->Index, 3);
    EXPECT_EQ(midVisible->Index, 3);
    EXPECT_EQ(baseVisible->Default, 1);
    EXPECT_EQ(midVisible->Default, 0);
    EXPECT_EQ(midVisible->DeclaringClass, &TTestMid::StaticClassInfo());
    // TTestLeaf does not republish Visible, so it shares the record of TTestMid, the nearest class
    // that did. The upper-case spelling checks at the same time that case is ignored.
    EXPECT_EQ(TTestLeaf::StaticClassInfo().FindProperty(u"VISIBLE"), midVisible);
    // Index has to equal the position in the complete list, ancestors included. This holds for
    // inherited, republished and new properties alike.
    for (int i = 0; i < TTestLeaf::StaticClassInfo().PropCount(); ++i)
        EXPECT_EQ(TTestLeaf::StaticClassInfo().Properties()[std::size_t(i)]->Index, i);
}

// An explicit type is accepted for plain values only: for an enumeration or set getter it
// could name another enumeration, so such a declaration does not compile.
template <typename G>
concept ReflExplicitTypeCompiles = requires(TClassBuilder<TTestBase, TComponent> builder, G getter) {
    // The nullptr stands for a missing setter, so the expression depends on the getter and the
    // explicit type alone.
    builder.Prop(QString(), TypeInfoInteger(), getter, nullptr);
};
// Color passes as a plain value. The two refusals below keep this positive case beside them, since
// a concept that failed for an unrelated reason would satisfy them as well.
static_assert(ReflExplicitTypeCompiles<decltype(&TTestBase::Color)>);
static_assert(!ReflExplicitTypeCompiles<decltype(&TTestBase::Align)>);
static_assert(!ReflExplicitTypeCompiles<decltype(&TTestBase::Options)>);

// The count check of QVX_ENUM_TYPE asks the compiler whether the ordinal after the last name
// is an enumerator.
static_assert(qvxtypinfo::IsEnumerator<TTestOption, toNine>());
// A value cast into the enumeration type is still not an enumerator. This is how a name list that
// stops too early or runs too far can be told from a complete one.
static_assert(!qvxtypinfo::IsEnumerator<TTestOption, static_cast<TTestOption>(9)>());
static_assert(qvxtypinfo::ListsEnumeratorsInOrder<TTestAlign>({taNone, taLeft, taRight, taClient}));
// All four enumerators are present here, but two are swapped. Names are looked up by ordinal, so a
// list in the wrong order would give taLeft the text "taRight".
static_assert(!qvxtypinfo::ListsEnumeratorsInOrder<TTestAlign>({taNone, taRight, taLeft, taClient}));

// The trait, the named function and the type a property was given are one object, and its
// names are the enumerators' identifiers in order.
TEST(TypInfo, EnumerationTypesComeFromTheTraitBesideTheEnum)
{
    // Addresses are compared, not contents: type records are identified by their address, so a
    // second, equal copy would count as another type.
    EXPECT_EQ(&TypeInfoOf<TTestAlign>::Get(), &TypeInfoTTestAlign());
    EXPECT_EQ(&TypeInfoOf<TTestOptions>::Get(), &TypeInfoTTestOptions());
    EXPECT_EQ(TTestBase::StaticClassInfo().FindProperty(u"Align")->PropType, &TypeInfoTTestAlign());
    EXPECT_EQ(TTestBase::StaticClassInfo().FindProperty(u"Options")->PropType, &TypeInfoTTestOptions());
    EXPECT_EQ(TypeInfoTTestAlign().EnumNames, QStringList({"taNone", "taLeft", "taRight", "taClient"}));
    EXPECT_EQ(TypeInfoTTestAlign().Name, QStringLiteral("TTestAlign"));
    // A set's type refers to the type of its elements through CompType; that is where the names
    // and the highest ordinal are found.
    EXPECT_EQ(TypeInfoTTestOptions().CompType, &TypeInfoTTestOption());
    EXPECT_EQ(TypeInfoTTestOptions().Name, QStringLiteral("TTestOptions"));
    EXPECT_EQ(TypeInfoTTestOption().MaxValue, toNine);
}

// Walks a table of expected records, then checks the details that need more than a table: the
// kinds of object properties, the storage width of sets, and stored conditions that depend on the
// object's state.
TEST(TypInfo, KindsDefaultsStoredConditionsAndReadOnly)
{
    struct Case
    {
        const char *name;
        TTypeKind kind;
        const char *typeName;
        std::int64_t def;
        bool writable;
    };
    // Columns are name, kind, type name, default and writable. NoDefault is distinct from a
    // default of 0: the floats, strings, objects, Int64 and the event carry NoDefault, while the
    // smaller ordinals carry a real value. For Options the 1 is a bit mask, the set holding just
    // the element with ordinal 0.
    const Case cases[] = {
        {"Name", tkLString, "TComponentName", NoDefault, true},
        {"Tag", tkInteger, "Integer", 0, true},
        {"Left", tkFloat, "Extended", NoDefault, true},
        {"Align", tkEnumeration, "TTestAlign", 0, true},
        {"Options", tkSet, "TTestOptions", 1, true},
        {"Font", tkClass, "TFont", NoDefault, true},
        {"BaseName", tkLString, "string", NoDefault, false},
        {"Small", tkInteger, "SmallInt", 0, true},
        {"Tiny", tkInteger, "Byte", 0, true},
        {"Lines", tkClass, "TStrings", NoDefault, true},
        {"Ref", tkClass, "TTestBase", NoDefault, true},
        {"Big", tkInt64, "Int64", NoDefault, true},
        {"Price", tkFloat, "Currency", NoDefault, true},
        {"When", tkFloat, "TDateTime", NoDefault, true},
        {"Ch", tkChar, "AnsiChar", 0, true},
        {"WCh", tkWChar, "WideChar", 0, true},
        {"Wide", tkWString, "WideString", NoDefault, true},
        {"Flags", tkInteger, "Cardinal", 0, true},
        {"OnClick", tkMethod, "TNotifyEvent", NoDefault, true},
    };
    const TClassInfo &leaf = TTestLeaf::StaticClassInfo();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The lower-cased name makes each row a test of case-insensitive lookup too.
        const TPropInfo *p = leaf.FindProperty(QString::fromLatin1(c.name).toLower());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Kind(), c.kind);
        EXPECT_EQ(p->TypeName(), QLatin1String(c.typeName));
        EXPECT_EQ(p->Default, c.def);
        EXPECT_EQ(p->IsWritable(), c.writable);
    }
    // All three properties have the kind tkClass; ClassKind tells apart a reference to a
    // component, a persistent object and a list of strings.
    EXPECT_EQ(leaf.FindProperty(u"Ref")->ClassKind(), TClassPropKind::ComponentRef);
    EXPECT_EQ(leaf.FindProperty(u"Font")->ClassKind(), TClassPropKind::Persistent);
    EXPECT_EQ(leaf.FindProperty(u"Lines")->ClassKind(), TClassPropKind::Strings);
    EXPECT_EQ(leaf.FindProperty(u"Nosuch"), nullptr);
    // The width follows from the highest element: the ordinals of TTestOption go past 7, so one
    // byte is not enough and the set takes 16 bits.
    EXPECT_EQ(TypeInfoTTestOptions().SetBits(), 16);
    EXPECT_EQ(TypeInfoTFontStyles().SetBits(), 8);

    TTestLeaf leafObject(nullptr);
    const TPropInfo &font = *leaf.FindProperty(u"Font");
    const TPropInfo &name = *leaf.FindProperty(u"Name");
    // Whether Font is stored is asked of the object, not of the class: while the parent's font is
    // in use there is nothing to save, and after SetParentFont(false) the same record answers
    // true.
    EXPECT_FALSE(font.IsStored(leafObject));
    leafObject.SetParentFont(false);
    EXPECT_TRUE(font.IsStored(leafObject));
    EXPECT_FALSE(name.IsStored(leafObject));
}

// The steps share one object and build on each other, notably the checks on Ref, where a refused
// assignment must leave the earlier reference in place. Keep their order when adding to them.
TEST(TypInfo, TypedAndByNameAccessFollowTheKinds)
{
    TTestLeaf leaf(nullptr);
    SetOrdProp(leaf, u"ALIGN", taRight);
    EXPECT_EQ(leaf.Align(), taRight);
    // The setter took an ordinal, while GetEnumProp returns the enumerator's name in its declared
    // spelling, whatever case was used to look up the property.
    EXPECT_EQ(GetEnumProp(leaf, GetPropInfoOrRaise(leaf, u"align")), QStringLiteral("taRight"));
    SetEnumProp(leaf, GetPropInfoOrRaise(leaf, u"Align"), u"TACLIENT");
    EXPECT_EQ(leaf.Align(), taClient);
    EXPECT_THROW(SetEnumProp(leaf, GetPropInfoOrRaise(leaf, u"Align"), u"taNowhere"), EPropertyError);

    // Reading a set accepts blanks after the commas, but writing it gives none. The last argument
    // of GetSetProp asks for the brackets.
    SetSetProp(leaf, GetPropInfoOrRaise(leaf, u"Options"), u"[toTwo, toNine]");
    EXPECT_EQ(leaf.Options(), (TTestOptions{toTwo, toNine}));
    EXPECT_EQ(GetSetProp(leaf, GetPropInfoOrRaise(leaf, u"Options"), true), QStringLiteral("[toTwo,toNine]"));

    SetFloatProp(leaf, u"left", 12.5L);
    EXPECT_EQ(GetFloatProp(leaf, u"LEFT"), 12.5L);
    SetStrProp(leaf, u"caption", QStringLiteral("你好"));
    EXPECT_EQ(GetStrProp(leaf, u"Caption"), QStringLiteral("你好"));
    // The text mixes all three line ends, CR LF, LF and CR. Reading it back gives CR LF after each
    // line, the last included, so a round trip normalizes the text instead of preserving it.
    SetStrProp(leaf, u"Lines", QStringLiteral("a\r\nb\nc\r"));
    EXPECT_EQ(leaf.Lines(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(GetStrProp(leaf, u"Lines"), QStringLiteral("a\r\nb\r\nc\r\n"));

    // Ordinals keep to their storage width, as the platform's stores do.
    SetOrdProp(leaf, u"Small", 70000);
    // 70000 does not fit 16 bits: 70000 - 65536 leaves 4464, and no error is raised.
    EXPECT_EQ(leaf.Small(), std::int16_t(70000));
    // The -1 fills all 32 bits. Flags is unsigned, so reading it widens with zeros and gives
    // 4294967295, not -1.
    SetOrdProp(leaf, u"Flags", -1);
    EXPECT_EQ(leaf.Flags(), 0xFFFFFFFFu);
    EXPECT_EQ(GetOrdProp(leaf, u"Flags"), 0xFFFFFFFFLL);
    SetOrdProp(leaf, u"Big", INT64_MIN + 1);
    EXPECT_EQ(leaf.Big(), INT64_MIN + 1);

    // Object properties: by pointer, by address (as scripts hold objects), class-checked.
    TTestBase other(nullptr);
    SetObjectProp(leaf, u"Ref", &other);
    EXPECT_EQ(leaf.Ref(), &other);
    // Reading an object property as an ordinal gives its address. The opposite direction is
    // refused below.
    EXPECT_EQ(GetOrdProp(leaf, u"Ref"), std::int64_t(reinterpret_cast<std::intptr_t>(&other)));
    TFont font;
    SetObjectProp(leaf, u"Ref", &font); // not a TTestBase: ignored
    EXPECT_EQ(leaf.Ref(), &other);
    // An integer never becomes an object, not even through its address.
    EXPECT_THROW(SetOrdProp(leaf, u"Ref", std::int64_t(reinterpret_cast<std::intptr_t>(&other))), EPropertyError);
    // Even 0 is refused by SetOrdProp, although SetPropValue accepts a Variant holding 0 as "no
    // object".
    EXPECT_THROW(SetOrdProp(leaf, u"Ref", 0), EPropertyError);
    EXPECT_EQ(leaf.Ref(), &other);
    SetPropValue(leaf, u"Ref", Variant(0)); // scripts clear a reference with 0 or nil
    EXPECT_EQ(leaf.Ref(), nullptr);

    int clicks = 0;
    // The handler travels in a std::any, which matches exact types only. It therefore has to be
    // wrapped in this very std::function type; a bare lambda would be a different type.
    SetMethodProp(leaf, GetPropInfoOrRaise(leaf, u"OnClick"), std::function<void(TPersistent *)>([&](TPersistent *) { ++clicks; }));
    leaf.OnClick()(&leaf);
    EXPECT_EQ(clicks, 1);
    EXPECT_THROW(SetMethodProp(leaf, GetPropInfoOrRaise(leaf, u"OnClick"), std::any(42)), EPropertyError);

    struct ErrorCase
    {
        std::function<void()> call;
    };
    // Read-only, wrong kind and unknown name all end in the same exception class, so callers can
    // handle them with one catch.
    const ErrorCase errors[] = {
        {[&] { SetStrProp(leaf, u"BaseName", QStringLiteral("x")); }},     // read-only
        {[&] { GetOrdProp(leaf, u"Caption"); }},                           // wrong kind
        {[&] { GetFloatProp(leaf, u"Nosuch"); }},                          // unknown
        {[&] { SetFloatProp(leaf, u"Align", 1); }},                        // wrong kind
    };
    for (const ErrorCase &e : errors)
        EXPECT_THROW(e.call(), EPropertyError);
}

// Small classes are scanned and large ones hashed: both find names without regard to case and
// nothing else.
TEST(TypInfo, LookupIgnoresCaseInSmallAndLargeClasses)
{
    // The two counts are meant to fall on either side of the switch from scanning to hashing. If
    // that limit is changed, check that 3 and 120 still do.
    for (const int count : {3, 120}) {
        SCOPED_TRACE(count);
        // The class data is filled by hand, without TClassBuilder, because the number of
        // properties is known only at run time.
        TClassInfo::TData data;
        data.ClassName = QStringLiteral("TManyProps%1").arg(count);
        data.Parent = &TTestBase::StaticClassInfo();
        for (int i = 0; i < count; ++i) {
            auto prop = std::make_unique<TPropInfo>();
            prop->Name = QStringLiteral("Prop%1").arg(i);
            // A function is stored instead of the type itself, so the type can be fetched later,
            // when it is needed.
            prop->ResolvePropType = &TypeInfoInteger;
            data.Own.push_back(std::move(prop));
        }
        const TClassInfo info(std::move(data));
        struct Case { QString name; QString found; };
        // An empty second column means the name must not be found. "Prop" and "Prop22x" catch
        // matching by prefix, "Pröp1" a letter outside ASCII and "Prop1 " a trailing blank;
        // "caption" and "TAG" come from the ancestors.
        const Case cases[] = {
            {"prop0", "Prop0"},  {"PROP2", "Prop2"},   {"pRoP2", "Prop2"}, {"caption", "Caption"}, {"TAG", "Tag"},
            {"Prop", ""},        {"Prop22x", ""},      {"Pröp1", ""},      {"", ""},               {"Prop1 ", ""},
        };
        for (const Case &c : cases) {
            const TPropInfo *p = info.FindProperty(c.name);
            EXPECT_EQ(p ? p->Name : QString(), c.found) << c.name.toStdString();
        }
        const QString lastName = QStringLiteral("PROP%1").arg(count - 1);
        ASSERT_NE(info.FindProperty(lastName), nullptr);
        // PropCount includes the inherited properties, so the last of the class's own has the
        // highest index: Prop2 or Prop119 here.
        EXPECT_EQ(info.FindProperty(lastName)->Index, info.PropCount() - 1);
    }
}

TEST(TypInfo, SortedListAndClassChain)
{
    const auto &sorted = TTestMid::StaticClassInfo().SortedProperties();
    // Strictly smaller, not smaller or equal: a republished property listed twice under one name
    // would fail here.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LT(sorted[i - 1]->Name.compare(sorted[i]->Name, Qt::CaseInsensitive), 0);
    // The chain begins with the class itself and ends at TPersistent.
    EXPECT_EQ(TTestLeaf::StaticClassInfo().ClassChain(), (QStringList{"TTestLeaf", "TTestMid", "TTestBase", "TComponent", "TPersistent"}));
    EXPECT_TRUE(TTestLeaf::StaticClassInfo().InheritsFrom(u"tcomponent"));
    EXPECT_FALSE(TTestBase::StaticClassInfo().InheritsFrom(TTestMid::StaticClassInfo()));
    TFont font;
    EXPECT_TRUE(font.InheritsFrom(u"TGraphicsObject"));
}

TEST(TypInfo, SplitTextLinesFollowsTheStringListRules)
{
    struct Case
    {
        QString text;
        QStringList lines;
    };
    // CR LF counts as one line end, but LF CR as two, hence the empty line between "a" and "b". A
    // line end at the close of the text starts no further line, and a NUL character ends the text.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), {"a"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text.toStdString();
}

TEST_F(ReflRegistered, ObjectsAreMadeFromTheirClassNameInTwoPhases)
{
    TTestBase owner(nullptr);
    // The owner lists the new component and will free it, so release() gives up the caller's
    // claim; keeping both would free the object twice.
    TPersistent *made = CreateObjectByClassName(u"ttestleaf", &owner).release();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), QStringLiteral("TTestLeaf"));
    auto *leaf = static_cast<TTestLeaf *>(made);
    EXPECT_EQ(leaf->Owner(), &owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
    // The virtual setter called from the second phase reached the most derived override.
    EXPECT_EQ(leaf->LeftSetterCalls, 1);
    EXPECT_EQ(leaf->Left(), 8);

    const std::unique_ptr<TPersistent> font = FindClass(u"TFont").CreateOwned();
    EXPECT_EQ(font->ClassName(), QStringLiteral("TFont"));
    EXPECT_THROW(FindClass(u"TNoSuchClass"), EClassNotFound);
    EXPECT_EQ(GetClass(u"TNoSuchClass"), nullptr);
    EXPECT_THROW(FindClass(u"TCollectionItem").CreateOwned(), EClassNotFound); // needs a collection
    // The alias differs from a registered name only in case and belongs to another class, so it is
    // refused instead of redirecting the existing name.
    EXPECT_THROW(RegisterClassAlias(TFont::StaticClassInfo(), QStringLiteral("ttestbase")), EFilerError);

    RegisterClassAlias(TTestBase::StaticClassInfo(), QStringLiteral("TOldBase"));
    EXPECT_EQ(GetClass(u"toldbase"), &TTestBase::StaticClassInfo());
    // Unregistering a class also removes its aliases, but not its descendants: TTestLeaf stays
    // registered.
    UnRegisterClass(TTestBase::StaticClassInfo());
    EXPECT_EQ(GetClass(u"TOldBase"), nullptr);
    EXPECT_EQ(GetClass(u"TTestBase"), nullptr);
    EXPECT_FALSE(RegisteredClassNames().contains(QStringLiteral("TTestBase")));
    EXPECT_TRUE(RegisteredClassNames().contains(QStringLiteral("TTestLeaf")));
}

// The virtual constructors hand out an object only to someone who frees it: the caller through
// a unique_ptr, or an owner that lists it. Whatever would belong to nobody raises and is freed
// (LeakSanitizer sees any that is not).
TEST_F(ReflRegistered, VirtualConstructorsNeverHandOutAnOwnerlessObject)
{
    TTestBase owner(nullptr);
    {
        // Here the object has an owner and a unique_ptr as well. That works because a component
        // leaves its owner's list when it is destroyed, provided the pointer goes first, as the
        // inner block ensures.
        std::unique_ptr<TPersistent> held = FindClass(u"TTestLeaf").CreateOwned(&owner);
        EXPECT_EQ(owner.ComponentCount(), 1);
        EXPECT_EQ(static_cast<TComponent *>(held.get())->Owner(), &owner);
    }
    EXPECT_EQ(owner.ComponentCount(), 0); // freed with the pointer, it left its owner

    // CreateInstance returns a plain pointer; the owner frees the object, so the test must not
    // delete it.
    TPersistent *kept = FindClass(u"TTestLeaf").CreateInstance(&owner);
    EXPECT_EQ(owner.Components(0), kept);

    EXPECT_THROW(FindClass(u"TTestLeaf").CreateInstance(nullptr), EInvalidOperation);
    EXPECT_THROW(FindClass(u"TFont").CreateInstance(&owner), EInvalidOperation); // a font has no owner
    // The count is still 1, for the object kept above: the refused calls added nothing to the
    // owner.
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_THROW(FindClass(u"TCollectionItem").CreateItem(nullptr), EInvalidOperation);
    EXPECT_EQ(CreateObjectByClassName(u"TFont")->ClassName(), QStringLiteral("TFont"));
}

} // namespace refltest

namespace refltest {

namespace {

// A string list held as an object and a Variant property.
class TTypTestMemo : public TComponent
{
public:
    explicit TTypTestMemo(TComponent *AOwner)
        : TComponent(AOwner)
    {
    }
    static const TClassInfo &StaticClassInfo()
    {
        // Next has the class under construction as its type. Asking for that type here would enter
        // this initialization again, which C++ does not allow, so it must be resolved after Info
        // is complete.
        static const TClassInfo Info(TClassBuilder<TTypTestMemo, TComponent>(QStringLiteral("TTypTestMemo"))
                                         .Prop(QStringLiteral("Memo"), &TTypTestMemo::Memo, nullptr)
                                         .Prop(QStringLiteral("Value"), &TTypTestMemo::Value, &TTypTestMemo::SetValue)
                                         .Prop(QStringLiteral("Next"), &TTypTestMemo::FNext, &TTypTestMemo::FNext) // its own class
                                         .Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
    TStringList *Memo() const { return FMemo.get(); }
    const Variant &Value() const { return FValue; }
    void SetValue(const Variant &v) { FValue = v; }

private:
    // Created with the object and held for its whole life, so Memo() has a list to return from the
    // start.
    std::unique_ptr<TStringList> FMemo = std::make_unique<TStringList>();
    Variant FValue;

public:
    TTypTestMemo *FNext = nullptr;
};

} // namespace

TEST(TypInfo, VariantAccessAndStringListsHeldAsObjects)
{
    TTypTestMemo memo(nullptr);
    const TPropInfo &lines = GetPropInfoOrRaise(memo, u"MEMO");
    EXPECT_EQ(lines.ClassKind(), TClassPropKind::Strings);
    EXPECT_FALSE(lines.IsWritable());
    // A property without a setter can still be filled when it holds a string list: the text goes
    // into the existing list, and the object itself is not replaced.
    SetStrProp(memo, lines, QStringLiteral("a\r\nb"));
    EXPECT_EQ(memo.Memo()->Count(), 2);
    EXPECT_EQ(GetStringsProp(memo, lines), (QStringList{"a", "b"}));
    EXPECT_EQ(GetStringsObject(memo, lines), memo.Memo());
    // The property of the class's own type resolves to the one type record of that class, not to a
    // copy.
    EXPECT_EQ(GetPropInfoOrRaise(memo, u"Next").PropType, &TTypTestMemo::StaticClassInfo().TypeInfo());

    SetPropValue(memo, u"value", Variant(QStringLiteral("x")));
    EXPECT_EQ(GetPropValue(memo, u"Value").AsString(), QStringLiteral("x"));

    TTestLeaf leaf(nullptr);
    struct Case
    {
        const char *prop;
        Variant in;
        QString out;       // GetPropValue(...).AsString() afterwards
        bool preferStrings;
    };
    // Each row writes a Variant and reads it back as text. Without preferStrings, enumerations and
    // sets come back as numbers, so "taRight" reads as 2; with it they come back as names, so the
    // text "1" reads as taLeft. Ch keeps the first character of "Qx", and 2^40 shows that Big is
    // not cut to 32 bits.
    const Case cases[] = {
        {"Visible", Variant(QStringLiteral("True")), "True", false},
        {"Visible", Variant(0), "False", false},
        {"Align", Variant(QStringLiteral("taRight")), "2", false},
        {"Align", Variant(QStringLiteral("1")), "taLeft", true},
        {"Options", Variant(QStringLiteral("[toTwo,toThree]")), "[toTwo,toThree]", true},
        {"Options", Variant(5), "5", false},
        {"Ch", Variant(QStringLiteral("Qx")), "Q", false},
        {"Left", Variant(QStringLiteral("2.5")), "2.5", false},
        {"Big", Variant(std::int64_t(1) << 40), "1099511627776", false},
        {"Caption", Variant(42), "42", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prop);
        SetPropValue(leaf, QString::fromLatin1(c.prop), c.in);
        EXPECT_EQ(GetPropValue(leaf, QString::fromLatin1(c.prop), c.preferStrings).AsString(), c.out);
    }
    // The text comparison above cannot tell a Boolean or a date from other values, so the
    // Variant's own kind is checked here.
    EXPECT_TRUE(GetPropValue(leaf, u"Visible").IsBoolean());
    EXPECT_TRUE(GetPropValue(leaf, u"When").IsDate());

    TTestBase target(nullptr);
    SetPropValue(leaf, u"Ref", Variant::FromObject(&target));
    EXPECT_EQ(leaf.Ref(), &target);
    // The Variant holds the object as a TTrackedObject, so the expected pointer is converted to
    // that base before the comparison.
    EXPECT_EQ(GetPropValue(leaf, u"Ref").AsObject(), static_cast<TTrackedObject *>(&target));
    SetPropValue(leaf, u"Ref", Variant::Null());
    EXPECT_EQ(leaf.Ref(), nullptr);
    EXPECT_THROW(SetPropValue(leaf, u"Align", Variant(QStringLiteral("taNowhere"))), EPropertyError);
}

} // namespace refltest

namespace refltest {

namespace {

// Three classes met for the first time through a property type: the outer class's property is
// of the inner class, which republishes a property of its ancestor.
class TResolveBase : public TPersistent
{
public:
    QVX_CLASS_INFO;
    bool Shown() const { return FShown; }
    void SetShown(bool Value) { FShown = Value; }

private:
    // The initial value agrees with the Default(true) declared for Shown below; a default
    // describes the value and does not set it.
    bool FShown = true;
};

class TResolveInner : public TResolveBase
{
public:
    QVX_CLASS_INFO;
};

class TResolveOuter : public TPersistent
{
public:
    QVX_CLASS_INFO;
    TResolveInner *Inner() const { return FInner.get(); }

private:
    std::unique_ptr<TResolveInner> FInner = std::make_unique<TResolveInner>();
};

const TClassInfo &TResolveBase::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TResolveBase, TPersistent>(QStringLiteral("TResolveBase"))
                                     .Prop(QStringLiteral("Shown"), &TResolveBase::Shown, &TResolveBase::SetShown)
                                     .Default(true)
                                     .Take());
    return Info;
}

const TClassInfo &TResolveInner::StaticClassInfo()
{
    // Republish finds Shown in the ancestor's list, so TResolveBase has to be built by then.
    // Default(false) then applies to the copy and leaves the ancestor's true alone.
    static const TClassInfo Info(
        TClassBuilder<TResolveInner, TResolveBase>(QStringLiteral("TResolveInner")).Republish(u"Shown").Default(false).Take());
    return Info;
}

const TClassInfo &TResolveOuter::StaticClassInfo()
{
    // Naming the getter is enough to declare the property; the class information of TResolveInner
    // is not needed until the type is resolved.
    static const TClassInfo Info(TClassBuilder<TResolveOuter, TPersistent>(QStringLiteral("TResolveOuter"))
                                     .Prop(QStringLiteral("Inner"), &TResolveOuter::Inner, nullptr)
                                     .Take());
    return Info;
}

} // namespace

TEST(TypInfo, APropertyTypeBuiltWhileTypesResolveMayRepublishItsAncestorsProperty)
{
    // The first lookup resolves Inner's type, which builds TResolveInner, whose Republish looks
    // into TResolveBase: types resolved within types, on one thread.
    const TPropInfo *inner = TResolveOuter::StaticClassInfo().FindProperty(u"Inner");
    ASSERT_NE(inner, nullptr);
    // This comes after the lookup in TResolveOuter on purpose. Class information is built once per
    // process, so an earlier use of TResolveInner would have built it outside the nested
    // resolution the test is about.
    const TPropInfo *shown = TResolveInner::StaticClassInfo().FindProperty(u"Shown");
    ASSERT_NE(shown, nullptr);
    // 0 is the republished default; 1 would mean the ancestor's record had been returned.
    EXPECT_EQ(shown->Default, 0);
}

} // namespace refltest
