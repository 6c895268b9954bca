// Variant kinds, construction, conversions, arrays, references and object references.
#include "SysUtils.h"
#include "Variant.h"
#include "VariantTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

using qvxtest::RaisedBy;

namespace {

// Adds nothing of its own, so whatever happens around each test comes from RtlTest.
class VariantTest : public qvxtest::RtlTest
{
};

// Each row pairs a way of building a value with the type code and the text it must report.
TEST_F(VariantTest, EveryScalarKindReportsItsTypeCodeAndText)
{
    struct Case
    {
        Variant Value;
        TVarType Type;
        const char *Text;
    };
    // Empty and Null both give an empty text, so only the type code tells them apart. Currency is
    // scaled by 10000, which makes 12345 read as 1.2345. Dates count days from 1899/12/30, so
    // 45293 is 2024/1/2. A char and a UTF-8 literal both become varUString, and an Extended is
    // kept as a Double.
    const Case cases[] = {
        {Variant(), varEmpty, ""},
        {Variant::Null(), varNull, ""},
        {Variant(std::int16_t(-12)), varSmallint, "-12"},
        {Variant(42), varInteger, "42"},
        {Variant(1.5f), varSingle, "1.5"},
        {Variant(0.1), varDouble, "0.1"},
        {Variant(Currency::FromScaled(12345)), varCurrency, "1.2345"},
        {Variant::FromDate(45293.0), varDate, "2024/1/2"},
        {Variant::FromString(QStringLiteral("a"), varOleStr), varOleStr, "a"},
        {Variant::FromString(QStringLiteral("b"), varString), varString, "b"},
        {Variant(QStringLiteral("文字")), varUString, "文字"},
        {Variant("utf8 文"), varUString, "utf8 文"},
        {Variant('c'), varUString, "c"},
        {Variant(true), varBoolean, "True"},
        {Variant(false), varBoolean, "False"},
        {Variant(std::int8_t(-5)), varShortInt, "-5"},
        {Variant(std::uint8_t(200)), varByte, "200"},
        {Variant(std::uint16_t(65535)), varWord, "65535"},
        {Variant(std::uint32_t(4000000000u)), varLongWord, "4000000000"},
        {Variant(std::int64_t(-9000000000LL)), varInt64, "-9000000000"},
        {Variant(9000000000LL), varInt64, "9000000000"},
        {Variant(Extended(2.25L)), varDouble, "2.25"},
    };
    for (const Case &c : cases) {
        // Puts the value's debug text into the failure message, as the rows have no names.
        SCOPED_TRACE(c.Value.DebugText().toStdString());
        EXPECT_EQ(c.Value.VarType(), c.Type);
        EXPECT_EQ(c.Value.AsString(), QString::fromUtf8(c.Text));
    }
    // Pins the size, so that a new member which makes every value larger does not go unnoticed.
    EXPECT_EQ(sizeof(Variant), 32u);
}

TEST_F(VariantTest, TextOfFloatsAndDates)
{
    struct Case
    {
        Variant Value;
        const char *Text;
    };
    // Floats are written with at most 15 significant digits. The sum 0.1 + 0.2 is slightly above
    // 0.3 as a double, yet reads 0.3, and 2/3 rounds up in its last digit. 1E20 needs an exponent
    // while a 15-digit whole number does not. A date without a time shows only the date, a time
    // without a date shows only the time, and 0.0 shows the base date.
    const Case cases[] = {
        {Variant(0.1) + Variant(0.2), "0.3"},
        {Variant(1e20), "1E20"},
        {Variant(-1.5e-7), "-1.5E-7"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant(0.0001), "0.0001"},
        {Variant(2.0 / 3.0), "0.666666666666667"},
        {Variant::FromDate(EncodeDate(2024, 1, 2) + EncodeTime(13, 5, 9, 0)), "2024/1/2 13:05:09"},
        {Variant::FromDate(EncodeTime(8, 30, 0, 0)), "8:30:00"},
        {Variant::FromDate(EncodeDate(1999, 12, 31)), "1999/12/31"},
        {Variant::FromDate(0.0), "1899/12/30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(c.Value.AsString(), QString::fromUtf8(c.Text));
    }
}

TEST_F(VariantTest, ConversionsFollowThePlatformRules)
{
    // Floats round half to even; Booleans are -1 and 0; texts are parsed.
    EXPECT_EQ(Variant(2.5).AsInteger(), 2);
    // 3.5 goes up and 2.5 goes down, since a half goes to the even neighbour. Currency does the
    // same: 25000 is 2.5 and gives 2, 35000 is 3.5 and gives 4.
    EXPECT_EQ(Variant(3.5).AsInteger(), 4);
    EXPECT_EQ(Variant(-2.5).AsInteger(), -2);
    EXPECT_EQ(Variant(Currency::FromScaled(25000)).AsInteger(), 2);
    EXPECT_EQ(Variant(Currency::FromScaled(35000)).AsInteger(), 4);
    EXPECT_EQ(Variant(true).AsInteger(), -1);
    // Empty converts to 0 here, while Null raises in the failure table below.
    EXPECT_EQ(Variant().AsInteger(), 0);
    EXPECT_EQ(Variant("  12").AsInteger(), 12);
    // The dollar sign marks hexadecimal digits in a text.
    EXPECT_EQ(Variant("$FF").AsInteger(), 255);
    EXPECT_EQ(Variant("9000000000").AsInt64(), 9000000000LL);
    EXPECT_DOUBLE_EQ(Variant("1.25").AsDouble(), 1.25);
    EXPECT_DOUBLE_EQ(Variant(true).AsDouble(), -1.0);
    EXPECT_TRUE(Variant("True").AsBoolean());
    EXPECT_TRUE(Variant("true").AsBoolean());
    EXPECT_FALSE(Variant("FALSE").AsBoolean());
    EXPECT_FALSE(Variant("0").AsBoolean());
    // A numeric text counts as true when it is not zero. A word other than true or false, such as
    // "yes", raises instead.
    EXPECT_TRUE(Variant("2").AsBoolean());
    EXPECT_TRUE(Variant(0.5).AsBoolean());
    EXPECT_FALSE(Variant().AsBoolean());

    struct Failure
    {
        // Holds the expression unevaluated, so that it runs only inside RaisedBy and not while the
        // table is built.
        std::function<void()> Call;
        const char *ClassName;
        const char *Message;
    };
    // Text is not rounded: "3.7" raises although the number 2.5 converts. The error class depends
    // on the source. A float out of range, 1e20, gives EInvalidOp, while an integer out of range,
    // such as 2 to the power of 40 or 300 for a byte, gives EVariantOverflowError.
    const Failure failures[] = {
        {[] { Variant("abc").AsInteger(); }, "EVariantTypeCastError",
         "Could not convert variant of type (UnicodeString) into type (Integer)"},
        {[] { Variant("3.7").AsInteger(); }, "EVariantTypeCastError",
         "Could not convert variant of type (UnicodeString) into type (Integer)"},
        {[] { Variant::Null().AsInteger(); }, "EVariantTypeCastError",
         "Could not convert variant of type (Null) into type (Integer)"},
        {[] { Variant("x").AsDouble(); }, "EVariantTypeCastError",
         "Could not convert variant of type (UnicodeString) into type (Double)"},
        {[] { Variant("yes").AsBoolean(); }, "EVariantTypeCastError",
         "Could not convert variant of type (UnicodeString) into type (Boolean)"},
        {[] { Variant(1e20).AsInteger(); }, "EInvalidOp", "Invalid floating point operation"},
        {[] { Variant(std::int64_t(1) << 40).AsInteger(); }, "EVariantOverflowError", "Variant overflow"},
        {[] { Variant(300).AsType(varByte); }, "EVariantOverflowError", "Variant overflow"},
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.Message);
        // The pair holds the class name first and the message second.
        const auto raised = RaisedBy(f.Call);
        EXPECT_EQ(raised.first, QString::fromUtf8(f.ClassName));
        EXPECT_EQ(raised.second, QString::fromUtf8(f.Message));
    }
}

TEST_F(VariantTest, AsTypeChangesTheKindAndKeepsTheValue)
{
    // Identical is used because == also holds between kinds: Variant(1) == Variant(1.0) is true,
    // so it could not show that the kind changed.
    EXPECT_TRUE(Variant(12).AsType(varUString).Identical(Variant("12")));
    EXPECT_TRUE(Variant("12").AsType(varInteger).Identical(Variant(12)));
    EXPECT_TRUE(Variant(1.5).AsType(varCurrency).Identical(Variant(Currency::FromScaled(15000))));
    EXPECT_TRUE(Variant(-1).AsType(varBoolean).Identical(Variant(true)));
    EXPECT_TRUE(Variant(45293).AsType(varDate).Identical(Variant::FromDate(45293)));
    EXPECT_TRUE(Variant("2024/1/2").AsType(varDate).Identical(Variant::FromDate(45293)));
    EXPECT_EQ(Variant(12).AsType(varString).VarType(), varString);
    // Asking for varVariant names no particular kind and leaves the value as it is.
    EXPECT_TRUE(Variant(7).AsType(varVariant).Identical(Variant(7)));
}

TEST_F(VariantTest, CopiesAndMovesKeepValuesApart)
{
    Variant a(QStringLiteral("text"));
    Variant b = a;
    // The copy was taken before this assignment and must keep the text.
    a = Variant(5);
    EXPECT_TRUE(b.Identical(Variant("text")));
    Variant c = std::move(b);
    // A moved-from value is Empty here, which is more than the language promises, so a move
    // constructor has to reset its source.
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_TRUE(c.Identical(Variant("text")));
    // Through a reference, so that the compiler does not take the self-assignment for a slip.
    const Variant& same = c;
    // Assigning a value to itself must not release the text before it is copied.
    c = same;
    EXPECT_TRUE(c.Identical(Variant("text")));
    c.Clear();
    EXPECT_TRUE(c.IsEmpty());
}

TEST_F(VariantTest, ArraysHaveBoundsValueSemanticsAndRedimension)
{
    // Bounds come in pairs of low and high, both inclusive, so {1, 3} makes three elements.
    Variant a = VarArrayCreate({1, 3}, varVariant);
    EXPECT_EQ(a.VarType(), varArray | varVariant);
    EXPECT_EQ(VarArrayDimCount(a), 1);
    EXPECT_EQ(VarArrayLowBound(a, 1), 1);
    EXPECT_EQ(VarArrayHighBound(a, 1), 3);
    a.PutElement({1}, Variant("one"));
    // ElementRef writes in place, where PutElement takes the value as an argument. Both must reach
    // the same storage.
    a.ElementRef({2}) = Variant(2);
    EXPECT_TRUE(a.GetElement({1}).Identical(Variant("one")));
    EXPECT_TRUE(a.GetElement({2}).Identical(Variant(2)));
    EXPECT_TRUE(a.GetElement({3}).IsEmpty());

    // Copies are values: writing one leaves the other unchanged.
    Variant b = a;
    b.PutElement({1}, Variant(10));
    EXPECT_TRUE(a.GetElement({1}).Identical(Variant("one")));
    EXPECT_TRUE(b.GetElement({1}).Identical(Variant(10)));

    // Redimensioning keeps the elements that stay.
    a.ArrayRedim(4);
    // The argument of ArrayRedim is the new high bound, not a count. The two agree here only
    // because the low bound is 1.
    EXPECT_EQ(VarArrayHighBound(a, 1), 4);
    EXPECT_TRUE(a.GetElement({2}).Identical(Variant(2)));
    EXPECT_TRUE(a.GetElement({4}).IsEmpty());
    a.ArrayRedim(1);
    EXPECT_EQ(VarArrayHighBound(a, 1), 1);
    EXPECT_TRUE(a.GetElement({1}).Identical(Variant("one")));

    // Typed arrays convert what is stored and start with the empty value of their kind.
    Variant ints = VarArrayCreate({0, 2}, varInteger);
    // An untouched Integer element is 0, while an untouched varVariant element above was Empty.
    EXPECT_TRUE(ints.GetElement({0}).Identical(Variant(0)));
    ints.PutElement({1}, Variant("42"));
    EXPECT_TRUE(ints.GetElement({1}).Identical(Variant(42)));

    // An array stored into one of its own elements is stored as a copy.
    Variant self = VarArrayOf({Variant(1), Variant(2)});
    // The outer element 0 becomes a copy of the array as it was, whose own element 0 is still 1.
    // Storing the array itself would create a cycle.
    self.PutElement({0}, self);
    EXPECT_TRUE(self.GetElement({0}).GetElement({0}).Identical(Variant(1)));
    Variant cyc = VarArrayOf({Variant(1), Variant(2)});
    // The same rule on the way through ElementRef, where the target lies inside the value being
    // read.
    cyc.ElementRef({1}) = cyc;
    EXPECT_TRUE(cyc.GetElement({1}).GetElement({1}).Identical(Variant(2)));
}

TEST_F(VariantTest, MultiDimensionalArraysAddressEveryElement)
{
    // Three pairs of bounds, so 3 * 4 * 2 = 24 elements, with low bounds of 0, 1 and -1 to
    // exercise the offset of each dimension.
    Variant m = VarArrayCreate({0, 2, 1, 4, -1, 0}, varVariant);
    EXPECT_EQ(m.ArrayDimCount(), 3);
    // The formula gives each index triple a different value, and all are written before one is
    // read, so two triples that share a slot would be found.
    for (int i = 0; i <= 2; ++i)
        for (int j = 1; j <= 4; ++j)
            for (int k = -1; k <= 0; ++k)
                m.PutElement({i, j, k}, Variant(i * 100 + j * 10 + k));
    for (int i = 0; i <= 2; ++i)
        for (int j = 1; j <= 4; ++j)
            for (int k = -1; k <= 0; ++k)
                EXPECT_TRUE(m.GetElement({i, j, k}).Identical(Variant(i * 100 + j * 10 + k)));
    m.ArrayRedim(1);    // last dimension grows
    // This value was written as 2 * 100 + 4 * 10 + 0 = 240. It must still answer to the same
    // indexes after the last dimension has grown from two to three elements.
    EXPECT_TRUE(m.GetElement({2, 4, 0}).Identical(Variant(240)));
    EXPECT_TRUE(m.GetElement({2, 4, 1}).IsEmpty());
}

TEST_F(VariantTest, ArrayErrors)
{
    Variant a = VarArrayCreate({0, 1}, varVariant);
    EXPECT_EQ(RaisedBy([&] { a.GetElement({2}); }).first, QStringLiteral("EVariantBadIndexError"));
    // A wrong number of indexes raises the same class as an index out of range.
    EXPECT_EQ(RaisedBy([&] { a.GetElement({0, 0}); }).first, QStringLiteral("EVariantBadIndexError"));
    EXPECT_EQ(RaisedBy([&] { Variant(1).GetElement({0}); }).second, QStringLiteral("Variant is not an array"));
    EXPECT_EQ(RaisedBy([] { VarArrayCreate({0, 1}, varNull); }).second,
              QStringLiteral("Error creating variant or safe array"));
    // About 10 to the power of 12 elements are asked for, so the request has to end in a variant
    // error.
    EXPECT_EQ(RaisedBy([] { VarArrayCreate({0, 1000000, 0, 1000000}, varVariant); }).first,
              QStringLiteral("EVariantError"));
    EXPECT_EQ(RaisedBy([&] { a.AsString(); }).first, QStringLiteral("EVariantTypeCastError"));
    // Bounds spanning the whole Integer range are refused, not counted with an overflow.
    EXPECT_EQ(RaisedBy([] { VarArrayCreate({INT32_MIN, INT32_MAX}, varVariant); }).second,
              QStringLiteral("Error creating variant or safe array"));
    // A low bound at the very bottom of the range makes index arithmetic prone to overflow. The
    // array has three elements, and the redimension below, with the high bound equal to the low
    // one, leaves just one.
    Variant low = VarArrayCreate({INT32_MIN, INT32_MIN + 2}, varInteger);
    low.ElementRef({INT32_MIN + 2}) = Variant(7);
    VarArrayRedim(low, INT32_MIN);
    EXPECT_EQ(VarArrayHighBound(low, 1), INT32_MIN);
    EXPECT_EQ(RaisedBy([&] { low.GetElement({INT32_MIN + 2}); }).first, QStringLiteral("EVariantBadIndexError"));
    // From INT32_MIN to INT32_MAX there are 4294967296 elements, a count that does not fit in 32
    // bits.
    EXPECT_EQ(RaisedBy([&] { VarArrayRedim(low, INT32_MAX); }).first, QStringLiteral("EVariantError"));
}

TEST_F(VariantTest, ByReferenceValuesReadAndWriteTheirTarget)
{
    Variant target(5);
    // The reference is const and can still be written through, because the write changes the
    // target and not the reference. It holds a pointer, so the target has to outlive it.
    const Variant ref = Variant::ByRef(&target);
    EXPECT_EQ(ref.VarType(), varByRef | varVariant);
    EXPECT_TRUE(ref.IsByRef());
    EXPECT_EQ(ref.AsInteger(), 5);
    EXPECT_TRUE((ref + Variant(1)).Identical(Variant(6)));
    ref.WriteByRef(Variant("x"));
    // A Variant target takes over the kind of what is written: it was an Integer and is now a
    // text.
    EXPECT_TRUE(target.Identical(Variant("x")));

    std::int32_t i = 3;
    const Variant iref = Variant::ByRef(&i);
    EXPECT_EQ(iref.VarType(), varByRef | varInteger);
    // A typed target keeps its type instead, so the text "41" is converted to the integer 41
    // before it is stored.
    iref.WriteByRef(Variant("41"));
    EXPECT_EQ(i, 41);
    EXPECT_TRUE(iref.Deref().Identical(Variant(41)));

    QString s = QStringLiteral("a");
    Variant::ByRef(&s).WriteByRef(Variant(2.5));
    EXPECT_EQ(s, QStringLiteral("2.5"));
}

class TTestObject : public TTrackedObject
{
public:
    int Tag = 7;
};

// The unique_ptr is the owner and the variant only refers to the object, which is what allows the
// last part to free it while the reference still exists.
TEST_F(VariantTest, ObjectReferencesLookLikeIntegersButAreCheckedForLife)
{
    auto object = std::make_unique<TTestObject>();
    const Variant ref = Variant::FromObject(object.get());
    // VarType reports varInteger, the way a script would see it, while Kind tells the real nature.
    // Code that must tell a reference from a number has to ask Kind or IsObject.
    EXPECT_EQ(ref.VarType(), varInteger);
    EXPECT_EQ(ref.Kind(), varObject);
    EXPECT_TRUE(ref.IsObject());
    EXPECT_FALSE(ref.IsOrdinal());
    EXPECT_EQ(ref.AsObjectOf<TTestObject>(), object.get());
    EXPECT_TRUE(ref == Variant::FromObject(object.get()));
    EXPECT_FALSE(ref == Variant(0));

    // Arithmetic cannot forge a reference, and a reference is no number.
    EXPECT_EQ(RaisedBy([&] { (void)(ref + Variant(1)); }).first, QStringLiteral("EVariantInvalidOpError"));
    EXPECT_EQ(RaisedBy([&] { ref.AsInteger(); }).first, QStringLiteral("EVariantTypeCastError"));
    EXPECT_EQ(RaisedBy([&] { Variant(12345).AsObject(); }).first, QStringLiteral("EVariantTypeCastError"));

    // nil is the integer 0 or a nil reference, and they are equal.
    const Variant nil = Variant::FromObject(nullptr);
    EXPECT_TRUE(nil.IsNilObject());
    EXPECT_TRUE(nil == Variant(0));
    EXPECT_EQ(nil.AsObject(), nullptr);
    EXPECT_EQ(Variant(0).AsObject(), nullptr);
    EXPECT_EQ(nil.AsInteger(), 0);

    // Freed: the reference raises instead of handing out a dangling pointer.
    object.reset();
    // The checks on a freed object come last, since the earlier ones need it alive. A freed
    // reference is neither alive nor nil, so a test for nil alone does not tell whether it can be
    // used.
    EXPECT_FALSE(ref.IsObjectAlive());
    const auto raised = RaisedBy([&] { ref.AsObject(); });
    EXPECT_EQ(raised.first, QStringLiteral("EAccessViolation"));
    EXPECT_FALSE(ref.IsNilObject());
}

TEST_F(VariantTest, ProcessSettingsStartAsSimplifiedChinese)
{
    // The date texts expected in the tests above, such as 2024/1/2, rest on this short date
    // format.
    const TFormatSettings &s = FormatSettings();
    EXPECT_EQ(s.DecimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(s.ThousandSeparator, QLatin1Char(','));
    EXPECT_EQ(s.ShortDateFormat, QStringLiteral("yyyy/M/d"));
    // Index 0 is January here and Sunday in the day names below.
    EXPECT_EQ(s.LongMonthNames[0], QStringLiteral("一月"));
    EXPECT_EQ(s.LongDayNames[0], QStringLiteral("星期日"));
}

} // namespace
