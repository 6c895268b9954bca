// Variant operators: result kinds, overflow promotion, Null and Empty, errors.
#include "SysUtils.h"
#include "Variant.h"
#include "VariantTestSupport.h"

#include <gtest/gtest.h>

using qvxtest::RaisedBy;

namespace {

class VariantOpsTest : public qvxtest::RtlTest
{
};

// The results are computed while the table is built, before the loop starts, so an operator that
// raises ends the whole test and not just its row.
TEST_F(VariantOpsTest, ArithmeticResultsAndKinds)
{
    struct Case
    {
        const char *Name;
        Variant Result;
        Variant Expected;
    };
    // Integer results widen only when they must: 2147483647 + 1 moves to Int64, and INT64_MAX + 1
    // moves on to Double as 2 to the power of 63. Narrow kinds do not wrap, so two bytes of 200
    // give 400. With +, two texts are joined, but a text and a number are added as Doubles, so
    // "12" + 3 is 15.0. A date minus a date is a plain number of days. Empty adapts to its partner
    // as 0 or as an empty text, while Null wins over either.
    const Case cases[] = {
        {"int + int", Variant(2) + Variant(3), Variant(5)},
        {"int overflow promotes to Int64", Variant(2147483647) + Variant(1), Variant(std::int64_t(2147483648LL))},
        {"int * int overflow", Variant(65536) * Variant(65536), Variant(std::int64_t(4294967296LL))},
        {"Int64 overflow promotes to Double", Variant(INT64_MAX) + Variant(1), Variant(9.2233720368547758e18)},
        {"small kinds compute as Integer", Variant(std::int16_t(30000)) + Variant(std::int16_t(30000)), Variant(60000)},
        {"bytes compute as Integer", Variant(std::uint8_t(200)) + Variant(std::uint8_t(200)), Variant(400)},
        {"double + double", Variant(0.5) + Variant(0.25), Variant(0.75)},
        {"int + double", Variant(1) + Variant(0.5), Variant(1.5)},
        {"strings concatenate", Variant("ab") + Variant("cd"), Variant("abcd")},
        {"numeric text + number", Variant("12") + Variant(3), Variant(15.0)},
        {"number + numeric text", Variant(3) + Variant("0.5"), Variant(3.5)},
        {"real division", Variant(7) / Variant(2), Variant(3.5)},
        {"real division of integers is real", Variant(6) / Variant(3), Variant(2.0)},
        {"div", VarIntDiv(Variant(7), Variant(2)), Variant(3)},
        {"div truncates toward zero", VarIntDiv(Variant(-7), Variant(2)), Variant(-3)},
        {"mod", VarMod(Variant(7), Variant(2)), Variant(1)},
        {"mod keeps the sign of the dividend", VarMod(Variant(-7), Variant(2)), Variant(-1)},
        {"shl", VarShl(Variant(1), Variant(4)), Variant(16)},
        {"shr", VarShr(Variant(256), Variant(4)), Variant(16)},
        {"and on Booleans is logical", VarAnd(Variant(true), Variant(false)), Variant(false)},
        {"or on Booleans is logical", VarOr(Variant(true), Variant(false)), Variant(true)},
        {"xor on Booleans is logical", VarXor(Variant(true), Variant(true)), Variant(false)},
        {"and on integers is bitwise", VarAnd(Variant(12), Variant(10)), Variant(8)},
        {"or on integers is bitwise", VarOr(Variant(12), Variant(10)), Variant(14)},
        {"xor on integers is bitwise", VarXor(Variant(12), Variant(10)), Variant(6)},
        {"not on a Boolean", VarNot(Variant(true)), Variant(false)},
        {"not on an integer", VarNot(Variant(5)), Variant(-6)},
        {"unary minus", -Variant(5), Variant(-5)},
        {"unary minus of a double", -Variant(2.5), Variant(-2.5)},
        {"date + number is a date", Variant::FromDate(45293) + Variant(1), Variant::FromDate(45294)},
        {"date - number is a date", Variant::FromDate(45293) - Variant(0.5), Variant::FromDate(45292.5)},
        {"date - date is a number", Variant::FromDate(45293) - Variant::FromDate(45290), Variant(3.0)},
        {"currency + currency", Variant(Currency::FromScaled(15000)) + Variant(Currency::FromScaled(1)),
         Variant(Currency::FromScaled(15001))},
        {"Null propagates", Variant::Null() + Variant(5), Variant::Null()},
        {"Null propagates from the right", Variant("a") + Variant::Null(), Variant::Null()},
        {"Empty counts as 0", Variant() + Variant(5), Variant(5)},
        {"Empty counts as ''", Variant() + Variant("x"), Variant("x")},
        {"Empty counts as '' on the right", Variant("x") + Variant(), Variant("x")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Identical rather than ==, which would also accept 6 / 3 as the Integer 2 where the row
        // asks for the Double 2.0.
        EXPECT_TRUE(c.Result.Identical(c.Expected)) << c.Result.DebugText().toStdString();
    }
}

TEST_F(VariantOpsTest, ErrorsCarryThePlatformClassAndMessage)
{
    struct Case
    {
        // The call is stored and runs later inside RaisedBy. The casts to void in the rows only
        // mark the operator's result as unused on purpose.
        std::function<void()> Call;
        const char *ClassName;
        const char *Message;
    };
    // The class depends on the operator and the operands: 1 / 0 is a zero divide, 0 / 0 an invalid
    // operation, and integer div and mod have a class of their own. Two texts can be added but not
    // subtracted, so "x" - "y" fails on the conversion to Double. 1e308 * 10 exceeds the largest
    // Double, about 1.8e308, and raises instead of giving infinity.
    const Case cases[] = {
        {[] { (void)(Variant(1) / Variant(0)); }, "EZeroDivide", "Floating point division by zero"},
        {[] { (void)(Variant(1.5) / Variant(0.0)); }, "EZeroDivide", "Floating point division by zero"},
        {[] { (void)(Variant(0) / Variant(0)); }, "EInvalidOp", "Invalid floating point operation"},
        {[] { VarIntDiv(Variant(1), Variant(0)); }, "EDivByZero", "Division by zero"},
        {[] { VarMod(Variant(1), Variant(0)); }, "EDivByZero", "Division by zero"},
        {[] { (void)(Variant("abc") + Variant(3)); }, "EVariantTypeCastError",
         "Could not convert variant of type (UnicodeString) into type (Double)"},
        {[] { (void)(Variant("x") - Variant("y")); }, "EVariantTypeCastError",
         "Could not convert variant of type (UnicodeString) into type (Double)"},
        {[] { (void)(Variant(1e308) * Variant(10.0)); }, "EOverflow", "Floating point overflow"},
        {[] { (void)(VarArrayOf({Variant(1)}) + Variant(1)); }, "EVariantInvalidOpError", "Invalid variant operation"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Message);
        const auto raised = RaisedBy(c.Call);
        EXPECT_EQ(raised.first, QString::fromUtf8(c.ClassName));
        EXPECT_EQ(raised.second, QString::fromUtf8(c.Message));
    }
}

// Comparisons work across kinds, so these checks fix which side is converted and when.
TEST_F(VariantOpsTest, Comparisons)
{
    EXPECT_TRUE(Variant::Null() == Variant::Null());
    EXPECT_FALSE(Variant::Null() == Variant(3));
    EXPECT_TRUE(Variant::Null() != Variant(3));
    // Null sorts below a number instead of making the comparison fail, and it equals only another
    // Null among the values tried here.
    EXPECT_TRUE(Variant::Null() < Variant(3));
    EXPECT_FALSE(Variant::Null() > Variant(3));
    EXPECT_TRUE(Variant(1) == Variant(1.0));
    EXPECT_TRUE(Variant(2) < Variant(2.5));
    EXPECT_TRUE(Variant("abc") < Variant("abd"));
    // Texts are compared with regard to case.
    EXPECT_FALSE(Variant("a") == Variant("A"));
    EXPECT_TRUE(Variant("10") > Variant(9));      // text against number compares numbers
    // As text the first characters decide, and "1" comes before "9".
    EXPECT_FALSE(Variant("10") > Variant("9"));   // two texts compare as text
    EXPECT_TRUE(Variant() == Variant(0));
    // Empty equals both 0 and the empty text, as it takes the kind of the other side.
    EXPECT_TRUE(Variant() == Variant(""));
    EXPECT_TRUE(Variant(std::int64_t(5)) == Variant(5));
    // A date compares by its day number, so it equals a plain integer with the same count.
    EXPECT_TRUE(Variant::FromDate(45293) == Variant(45293));
    EXPECT_TRUE(Variant(Currency::FromScaled(15000)) == Variant(1.5));
    // A text that is no number raises here rather than counting as unequal, so a caller cannot use
    // == to find out whether a text is numeric.
    EXPECT_EQ(RaisedBy([] { (void)(Variant("abc") == Variant(3)); }).first,
              QStringLiteral("EVariantTypeCastError"));
}

} // namespace
