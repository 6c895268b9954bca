// The JSON document: which lenient forms are read and which are refused, what the tree holds
// (member order, exact integers, duplicate names), lookup and renaming, the limits, printing.
#include "Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace {

// Checks the JSON reader and printer together: a text is parsed into a TJsonValue, and the tree is
// judged by its compact print, by lookups on it or, when the text is refused, by the message and
// place in TJsonError. Two tables carry the syntax cases, one row per form, so a further form
// needs a row and not a new test. The later tests build their own texts for rules that a print
// alone would not show, such as number types, member indexes and limits. No test depends on
// another having run.
struct TAccepted
{
    const char *Text;
    const char *Printed;    // compact form of what was read
};

// Each line is a form the DataStructs in the field use; what it reads as shows in its print.
const TAccepted AcceptedCases[] = {
    {"{\"a\":1}", "{\"a\":1}"},
    {"\xEF\xBB\xBF{\"a\":1}", "{\"a\":1}"},    // byte-order mark
    {"  [1, 2]  ", "[1,2]"},
    {"// lead\n{\"a\" /* inner */ : 1 // tail\n}", "{\"a\":1}"},
    {"{'a':'x\\'y\"z'}", "{\"a\":\"x'y\\\"z\"}"},
    {"{a:1,_b:2,$c:3,d4:4}", "{\"a\":1,\"_b\":2,\"$c\":3,\"d4\":4}"},
    {"{\xE5\x90\x8D:1}", "{\"\xE5\x90\x8D\":1}"},    // identifier of CJK letters
    {"[1,2,]", "[1,2]"},
    {"{\"a\":1,}", "{\"a\":1}"},
    {"[TRUE,False,NULL,null]", "[true,false,null,null]"},
    {"9223372036854775807", "9223372036854775807"},
    {"-9223372036854775808", "-9223372036854775808"},
    {"9223372036854775808", "9223372036854775808.0"},    // beyond 64 bits: a double
    {"1.5e3", "1500.0"},
    {"-0.25", "-0.25"},
    {"0", "0"},
    {"\"\\u4e2d\\/\\b\\f\\n\\r\\t\"", "\"\xE4\xB8\xAD/\\b\\f\\n\\r\\t\""},
    {"\"\\u0001\"", "\"\\u0001\""},
    {"{\"a\":1,\"b\":2,\"a\":3}", "{\"a\":3,\"b\":2}"},    // last value, first position
    {"{}", "{}"},
    {"[]", "[]"},
    {"[[],{}]", "[[],{}]"},
};

TEST(Json, AcceptedForms)
{
    for (const TAccepted &c : AcceptedCases) {
        TJsonValue v;
        TJsonError e;
        ASSERT_TRUE(JsonParseUtf8(QByteArray(c.Text), v, &e)) << c.Text << ": " << e.Text().toStdString();
        EXPECT_EQ(v.ToJson().toStdString(), c.Printed) << c.Text;
    }
}

struct TRefused
{
    const char *Text;
    const char *Message;    // start of the error message
    // Counted from 1. For a bad character it is that character, so the second comma of "[1,,2]" is
    // column 4; for text that ends too early it is one past the end, so a string cut off after
    // four characters gives 5. An open comment is reported where it starts.
    int Column;
};

TEST(Json, RefusedForms)
{
    const TRefused cases[] = {
        {"", "No JSON value", 1},
        {"   // only a comment", "No JSON value", 21},
        {"{'a':'it''s'}", "\",\" or \"}\" expected", 10},
        {"[1,,2]", "Unexpected character \",\"", 4},
        {"[,]", "Unexpected character \",\"", 2},
        {"{,}", "Member name expected", 2},
        {"[1,2,,]", "Unexpected character \",\"", 6},
        {"0x10", "Invalid number", 1},
        {"+1", "Unexpected character \"+\"", 1},
        {"01", "Invalid number (leading zero)", 2},
        {"1.", "Invalid number", 3},
        {".5", "Unexpected character \".\"", 1},
        {"1e", "Invalid number", 3},
        {"1e400", "Number out of range", 6},
        {"NaN", "Unexpected word \"NaN\"", 1},
        {"Infinity", "Unexpected word \"Infinity\"", 1},
        {"undefined", "Unexpected word \"undefined\"", 1},
        {"\"a\tb\"", "Control character in a string", 3},
        {"\"a\nb\"", "Control character in a string", 3},
        {"\"\\x41\"", "Invalid escape in a string", 3},
        {"\"\\'\"", "Invalid escape in a string", 3},
        {"\"\\u12g4\"", "Invalid \\u escape in a string", 3},
        {"\"abc", "Unterminated string", 5},
        {"/* open", "Unterminated comment", 1},
        {"{\"a\" 1}", "\":\" expected after a member name", 6},
        {"{1:2}", "Member name expected", 2},
        {"{\"a\":1", "Unexpected end of JSON text", 7},
        {"[1 2]", "\",\" or \"]\" expected", 4},
        {"{} {}", "Unexpected text after the JSON value", 4},
        {"[1]]", "Unexpected text after the JSON value", 4},
        {"# comment\n1", "Unexpected character \"#\"", 1},
        {"12abc", "Invalid number", 1},
    };
    for (const TRefused &c : cases) {
        // Starts as 1 and not as null, so that the IsNull check at the end shows that a failed
        // parse clears the old content.
        TJsonValue v = TJsonValue(1);
        TJsonError e;
        EXPECT_FALSE(JsonParseUtf8(QByteArray(c.Text), v, &e)) << c.Text;
        EXPECT_TRUE(e.Message.startsWith(QString::fromUtf8(c.Message))) << c.Text << ": " << e.Message.toStdString();
        EXPECT_EQ(e.Line, 1) << c.Text;
        EXPECT_EQ(e.Column, c.Column) << c.Text << ": " << e.Message.toStdString();
        EXPECT_TRUE(v.IsNull()) << c.Text;
    }
}

TEST(Json, ErrorPlaceCountsLines)
{
    TJsonValue v;
    TJsonError e;
    ASSERT_FALSE(JsonParse(u"{\n  \"a\": 1,\n  \"b\": ?\n}", v, &e));
    EXPECT_EQ(e.Line, 3);
    // Columns restart after a line break: two spaces, the quoted name at 3 to 5, the colon at 6, a
    // space, then the question mark at 8.
    EXPECT_EQ(e.Column, 8);
    EXPECT_EQ(e.Text(), QStringLiteral("Unexpected character \"?\" at line 3, column 8"));
}

TEST(Json, IntegersStayExact)
{
    TJsonValue v;
    ASSERT_TRUE(JsonParse(u"[9007199254740993, -9007199254740993, 1.0, 2]", v));
    ASSERT_TRUE(v.At(0).IsInteger());
    EXPECT_EQ(v.At(0).AsInteger(), 9007199254740993LL);    // 2^53 + 1: lost by a double
    EXPECT_EQ(v.At(1).AsInteger(), -9007199254740993LL);
    // The decimal point makes 1.0 a double though its value is whole, and it prints as 1.0 so that
    // reading it again gives a double.
    EXPECT_TRUE(v.At(2).IsDouble());
    EXPECT_TRUE(v.At(3).IsInteger());
    EXPECT_EQ(v.ToJson(), QStringLiteral("[9007199254740993,-9007199254740993,1.0,2]"));
}

TEST(Json, MembersKeepTheirOrder)
{
    TJsonValue v;
    ASSERT_TRUE(JsonParse(u"{\"z\":1,\"a\":2,\"m\":3,\"A\":4}", v));
    ASSERT_EQ(v.Count(), 4);
    EXPECT_EQ(v.MemberAt(0).Name, QStringLiteral("z"));
    EXPECT_EQ(v.MemberAt(1).Name, QStringLiteral("a"));
    EXPECT_EQ(v.MemberAt(3).Name, QStringLiteral("A"));    // a different name: case counts
}

// Many members switch duplicate detection to an index: the rule must not change with it.
TEST(Json, DuplicateNamesInALargeObject)
{
    // Names are numbered by position, k0 to k39, so the index expected for a name is its own
    // number. Both %1 markers in the pattern take the same i, and the comma left by the last round
    // joins the tail added next.
    QString text = QStringLiteral("{");
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("\"k%1\":%1,").arg(i);
    text += QStringLiteral("\"k3\":\"three\",\"k30\":\"thirty\",\"k40\":40}");
    TJsonValue v;
    ASSERT_TRUE(JsonParse(text, v));
    // 40 from the loop plus k40; the second k3 and k30 replace values and add no member.
    ASSERT_EQ(v.Count(), 41);
    EXPECT_EQ(v.IndexOf(u"k3"), 3);
    EXPECT_EQ(v.Find(u"k3")->AsString(), QStringLiteral("three"));
    EXPECT_EQ(v.IndexOf(u"k30"), 30);
    EXPECT_EQ(v.Find(u"k30")->AsString(), QStringLiteral("thirty"));
    EXPECT_EQ(v.IndexOf(u"k40"), 40);
}

TEST(Json, LookupWithAndWithoutCase)
{
    TJsonValue v;
    ASSERT_TRUE(JsonParse(u"{\"tables\":1,\"Tables\":2}", v));
    EXPECT_EQ(v.Find(u"Tables")->AsInteger(), 2);
    EXPECT_EQ(v.Find(u"tables")->AsInteger(), 1);
    EXPECT_EQ(v.Find(u"TABLES"), nullptr);
    ASSERT_NE(v.Find(u"TABLES", Qt::CaseInsensitive), nullptr);
    EXPECT_EQ(v.Find(u"TABLES", Qt::CaseInsensitive)->AsInteger(), 1);    // the first match
    EXPECT_EQ(v.IndexOf(u"nothing", Qt::CaseInsensitive), -1);
    const TJsonValue scalar(5);
    // Lookup on a value that is no object or array is not an error: Find gives a null pointer and
    // At a null value.
    EXPECT_EQ(scalar.Find(u"a"), nullptr);
    EXPECT_TRUE(scalar.At(0).IsNull());
}

TEST(Json, RenameKeepsThePosition)
{
    TJsonValue v;
    ASSERT_TRUE(JsonParse(u"{\"name\":\"id\",\"type\":\"int\",\"size\":4}", v));
    v.RenameMember(1, QStringLiteral("FieldType"));
    EXPECT_EQ(v.ToJson(), QStringLiteral("{\"name\":\"id\",\"FieldType\":\"int\",\"size\":4}"));
    // Renaming onto a name another member has drops that member: names stay unique.
    v.RenameMember(2, QStringLiteral("name"));
    // The old name at index 0 is gone, so the renamed member moves from index 2 to 1; indexes
    // taken before such a rename no longer fit.
    EXPECT_EQ(v.ToJson(), QStringLiteral("{\"FieldType\":\"int\",\"name\":4}"));
}

TEST(Json, InsertReplacesInPlace)
{
    TJsonValue v = TJsonValue::NewObject();
    v.Insert(QStringLiteral("a"), 1);
    v.Insert(QStringLiteral("b"), QStringLiteral("x"));
    // Inserting null stores a null member and does not remove the name; a keeps its place before
    // b.
    v.Insert(QStringLiteral("a"), TJsonValue());
    EXPECT_EQ(v.ToJson(), QStringLiteral("{\"a\":null,\"b\":\"x\"}"));
    TJsonValue copy = v;
    copy.Insert(QStringLiteral("c"), true);
    EXPECT_EQ(v.Count(), 2);    // copies are deep
    EXPECT_EQ(copy.Count(), 3);
}

TEST(Json, DepthLimit)
{
    TJsonLimits limits;
    limits.MaxDepth = 10;
    TJsonValue v;
    TJsonError e;
    // Ten levels are still allowed with a limit of 10; the eleventh bracket is refused, and the
    // error column 11 points at it.
    EXPECT_TRUE(JsonParse(QString(10, QLatin1Char('[')) + QString(10, QLatin1Char(']')), v, &e, limits));
    EXPECT_FALSE(JsonParse(QString(11, QLatin1Char('[')) + QString(11, QLatin1Char(']')), v, &e, limits));
    EXPECT_EQ(e.Message, QStringLiteral("JSON nested deeper than 10 levels"));
    EXPECT_EQ(e.Column, 11);
    // The default limit holds against a nesting that would exhaust the stack.
    EXPECT_FALSE(JsonParse(QString(1000000, QLatin1Char('[')), v, &e));
    EXPECT_EQ(e.Message, QStringLiteral("JSON nested deeper than 512 levels"));
    EXPECT_FALSE(JsonParse(QString(1000000, QLatin1Char('{')).replace(QLatin1String("{{"), QLatin1String("{a:{")), v, &e));
}

TEST(Json, SizeLimits)
{
    TJsonLimits limits;
    limits.MaxLength = 8;
    limits.MaxValues = 3;
    TJsonValue v;
    TJsonError e;
    // The array counts as a value itself: [1,2] holds three, just at the limit.
    EXPECT_TRUE(JsonParse(u"[1,2]", v, &e, limits));
    // Nine characters and four values break both limits; the length message shows that length is
    // checked first.
    EXPECT_FALSE(JsonParse(u"[1, 2, 3]", v, &e, limits));
    EXPECT_EQ(e.Message, QStringLiteral("JSON text longer than 8 characters"));
    // Seven characters pass the length limit, so the value count of four decides.
    EXPECT_FALSE(JsonParse(u"[1,2,3]", v, &e, limits));
    EXPECT_EQ(e.Message, QStringLiteral("JSON text holds more than 3 values"));
}

TEST(Json, Conversions)
{
    TJsonValue v;
    ASSERT_TRUE(JsonParse(u"[\" 12 \",\"1.5\",\"abc\",true,2.9,null,\"TRUE\",\"0\"]", v));
    EXPECT_EQ(v.At(0).AsInteger(), 12);
    EXPECT_EQ(v.At(1).AsDouble(), 1.5);
    // Text with a fraction converts through its number and loses the fraction, 1.5 to 1, just as
    // the double 2.9 gives 2 and not 3.
    EXPECT_EQ(v.At(1).AsInteger(), 1);
    EXPECT_EQ(v.At(2).AsInteger(), 0);
    EXPECT_EQ(v.At(3).AsString(), QStringLiteral("true"));
    EXPECT_EQ(v.At(4).AsInteger(), 2);
    EXPECT_EQ(v.At(4).AsString(), QStringLiteral("2.9"));
    EXPECT_EQ(v.At(5).AsString(), QString());
    EXPECT_TRUE(v.At(6).AsBoolean());
    EXPECT_FALSE(v.At(7).AsBoolean());
    EXPECT_EQ(TJsonValue(1e300).AsInteger(), 0);    // no integer for it
}

TEST(Json, PrintingRoundTrips)
{
    const char16_t *text = u"{\"s\":\"a\\\"b\\\\c\\u001f\u00e9\",\"n\":[1,-2.5,1e-7,0.1],\"o\":{\"t\":true,\"f\":false,\"z\":null}}";
    TJsonValue v;
    ASSERT_TRUE(JsonParse(text, v));
    for (const bool pretty : {false, true}) {
        TJsonValue again;
        ASSERT_TRUE(JsonParse(v.ToJson(pretty), again)) << v.ToJson(pretty).toStdString();
        // Compares the compact prints of both trees, so the spaces and line breaks of the pretty
        // form do not matter, but values, names and order do.
        EXPECT_EQ(again.ToJson(), v.ToJson());
    }
    EXPECT_EQ(std::as_const(v).At(0).Type(), jtNull);    // an object is no array
    EXPECT_EQ(TJsonValue::NewArray().ToJson(true), QStringLiteral("[]"));
    // JSON has no spelling for NaN, and the parser refuses that word, so null is printed to keep
    // the output readable.
    EXPECT_EQ(TJsonValue(std::numeric_limits<double>::quiet_NaN()).ToJson(), QStringLiteral("null"));
    TJsonValue o = TJsonValue::NewObject();
    o.Insert(QStringLiteral("a"), 1);
    EXPECT_EQ(o.ToJson(true), QStringLiteral("{\n  \"a\": 1\n}"));
}

} // namespace
