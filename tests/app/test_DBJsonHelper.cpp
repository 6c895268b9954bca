// DataStruct JSON to in-memory tables and back: shapes, names, column definitions and codes,
// value conversions in a fixed time zone, BLOB prefixes, PDF pages, per-value errors, round trips.
#include "DBJsonHelper.h"
#include "Exceptions.h"
#include "PDFUtil.h"
#include "SysUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Every test here runs at UTC+8 without daylight saving, whatever the machine's zone.
class DataStructTest : public ::testing::Test
{
protected:
    // Keeps the process's zone for TearDownTestSuite. The text is copied because setenv may
    // invalidate what getenv returned, and the flag tells an unset variable from an empty one.
    static void SetUpTestSuite()
    {
        const char *old = std::getenv("TZ");
        FOldTz = old ? QByteArray(old) : QByteArray();
        FHadTz = old != nullptr;
        // POSIX counts the offset westward, so CST-8 is eight hours ahead of UTC, and as no summer
        // zone is named there is no daylight saving. The C library takes up the change with tzset.
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    // A variable that was not set is removed again rather than set empty, since an empty TZ means
    // UTC and not the machine's zone.
    static void TearDownTestSuite()
    {
        if (FHadTz)
            setenv("TZ", FOldTz.constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // The returned list owns its tables, so the references the tests take into it hold only while
    // the list lives. Without an errors argument the import gets a null pointer.
    static std::unique_ptr<TCDSList> Load(const char *json, TImportErrors *errors = nullptr)
    {
        return TTableJSon::MultiCDSFromJson(QString::fromUtf8(json), QString(), QString(), errors);
    }

    // Names come in field order, so comparing the joined text checks the order of the columns as
    // well as their presence.
    static QStringList FieldNames(const TDataSet &ds)
    {
        QStringList names;
        for (int i = 0; i < ds.FieldCount(); ++i)
            names << ds.Fields()[i]->FieldName();
        return names;
    }

    static inline QByteArray FOldTz;
    static inline bool FHadTz = false;
};

TEST_F(DataStructTest, OneTableWithTwoRows)
{
    // The two columns use the two spellings of the same members, name with type and FieldName with
    // FieldType, side by side in one Cols array. The null title in the second row has to arrive as
    // a null field.
    auto list = Load(R"({"Tables":[{"Name":"T1","Cols":[{"name":"id","type":"int"},{"FieldName":"title","FieldType":"str","FieldSize":40}],
                          "Data":[{"id":1,"title":"a"},{"id":2,"title":null}]}]})");
    ASSERT_EQ(list->Count(), 1);
    TMyClientDataSet &ds = *list->ClientDataSets(0);
    EXPECT_EQ(ds.TableName(), QStringLiteral("T1"));
    ASSERT_EQ(ds.FieldCount(), 2);
    EXPECT_EQ(ds.Fields()[0]->DataType(), ftInteger);
    EXPECT_EQ(ds.Fields()[1]->DataType(), ftString);
    EXPECT_EQ(ds.Fields()[1]->Size(), 40);
    ASSERT_EQ(ds.RecordCount(), 2);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("id"))->AsInteger(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("title"))->AsString(), QStringLiteral("a"));
    ds.Next();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("id"))->AsInteger(), 2);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("title"))->IsNull());
}

struct TShapeCase
{
    // The root text given to the importer, whole, including texts that are no object or no JSON.
    const char *Json;
    const char *Tables;    // table names, "|"-separated
};

// Texts that hold no table still have to give a list that can be asked for its Count, neither a
// null pointer nor an exception. In the second case "tables" stands first in the text, yet its
// table low comes last.
TEST_F(DataStructTest, ShapesAndTableNames)
{
    const TShapeCase cases[] = {
        // The root itself is the one table.
        {R"({"Cols":[{"name":"a","type":"int"}],"Data":[]})", "Table1"},
        // "Tables" first, then "tables"; unnamed tables count the tables built so far.
        {R"({"tables":[{"name":"low","cols":[],"data":[]}],"Tables":[{"Cols":[],"Data":[]},{"Name":"N"}]})", "Table1|N|low"},
        {R"({"tables":[{},{}]})", "Table1|Table2"},
        {R"({"Ver":1,"Tables":[]})", ""},
        {R"({"Tables":{"Name":"x"}})", ""},    // not an array: no tables
        {R"([1,2])", ""},    // no object
        {R"(not json)", ""},
    };
    for (const TShapeCase &c : cases) {
        auto list = Load(c.Json);
        QStringList names;
        for (int i = 0; i < list->Count(); ++i)
            names << list->ClientDataSets(i)->TableName();
        EXPECT_EQ(names.join(QLatin1Char('|')).toStdString(), c.Tables) << c.Json;
    }
}

// Shows which problem wins when several apply. Empty Cols without Data gives jrNoData, so a
// missing Data member is reported ahead of the lack of columns; with an empty Data array the same
// Cols gives jrNoColumns. An unknown type that leaves no column ends as jrNoColumns too.
TEST_F(DataStructTest, ResultCodes)
{
    struct TCodeCase
    {
        const char *Json;
        int Code;
        const char *Fields;
    };
    const TCodeCase cases[] = {
        {R"({"Cols":[{"name":"a","type":"int"}],"Data":[{"a":1}]})", jrDone, "a"},
        {R"({"cols":[{"name":"a","type":"int"}],"data":[]})", jrDone, "a"},
        {R"({"Data":[]})", jrNoColumns, ""},
        {R"({"Cols":[]})", jrNoData, ""},
        {R"({"Cols":[],"Data":[]})", jrNoColumns, ""},
        {R"({"Cols":[{"name":"a","type":"nosuchtype"}],"Data":[]})", jrNoColumns, ""},
        {R"([])", jrNoObject, ""},
        {R"(oops)", jrNoObject, ""},
    };
    for (const TCodeCase &c : cases) {
        // A fresh data set for each case, so that no field of the case before can be taken for one
        // of this case.
        TMyClientDataSet ds;
        EXPECT_EQ(TTableJSon::CDSFromJson(ds, QString::fromUtf8(c.Json), QString(), QString()), c.Code) << c.Json;
        EXPECT_EQ(FieldNames(ds).join(QLatin1Char('|')).toStdString(), c.Fields) << c.Json;
    }
}

// Calls the column step alone, so its own codes are seen: an unknown type is jrOtherError here,
// while the whole import in ResultCodes reports jrNoColumns when no column is left.
TEST_F(DataStructTest, ColumnDefinitions)
{
    struct TColumnCase
    {
        const char *Cols;
        int Code;
        // A column named size of type Str with SIZE 5 reads size:String:5:0; the last number is 1
        // for a required field.
        const char *Fields;    // name:type:size:required, "|"-separated
    };
    const TColumnCase cases[] = {
        // Column names that are member names stay what they are.
        {R"([{"name":"name","type":"str"},{"FieldName":"type","FieldType":"INT"},{"NAME":"size","Type":"Str","SIZE":5},{"fieldname":"required","fieldtype":"Boolean","REQUIRED":true}])",
         jrDone, "name:String:0:0|type:Integer:0:0|size:String:5:0|required:Boolean:0:1"},
        // Types without a size ignore the one given; AutoInc becomes Integer.
        {R"([{"name":"a","type":"DateTime","size":8},{"name":"b","type":"autoinc"},{"name":"c","type":"largeint","size":3},{"name":"d","type":"memo","size":7}])",
         jrDone, "a:DateTime:0:0|b:Integer:0:0|c:Largeint:0:0|d:Memo:7:0"},
        // The second of two equal names fails (-7); the others are still added.
        {R"([{"name":"a","type":"int"},{"name":"A","type":"str"},{"name":"b","type":"float"}])", jrDuplicateField,
         "a:Integer:0:0|b:Float:0:0"},
        // The code is the last failing column's.
        {R"([{"name":"a","type":"int"},{"name":"a","type":"int"},{"name":"b","type":"what"}])", jrOtherError, "a:Integer:0:0"},
        {R"([{"name":"b","type":"what"},{"name":"a","type":"int"},{"name":"a","type":"int"}])", jrDuplicateField, "a:Integer:0:0"},
        {R"([{"name":"","type":"int"}])", jrDatabaseError, ""},    // the data set refuses a nameless field
    };
    for (const TColumnCase &c : cases) {
        TMyClientDataSet ds;
        TJsonValue cols;
        ASSERT_TRUE(JsonParse(QString::fromUtf8(c.Cols), cols)) << c.Cols;
        TImportErrors errors;
        EXPECT_EQ(TTableJSon::CreateFieldByJson(ds.FieldDefs(), cols, &errors, QStringLiteral("T")), c.Code) << c.Cols;
        QStringList fields;
        for (int i = 0; i < ds.FieldDefs().Count(); ++i) {
            const TFieldDef *d = ds.FieldDefs()[i];
            // The first two letters of the type's name are cut off, so ftInteger is written as
            // Integer.
            fields << QStringLiteral("%1:%2:%3:%4").arg(d->Name(), FieldTypeName(d->DataType()).mid(2)).arg(d->Size()).arg(d->Required() ? 1 : 0);
        }
        EXPECT_EQ(fields.join(QLatin1Char('|')).toStdString(), c.Fields) << c.Cols;
        // The code and the error list have to agree: a failing column leaves a message as well as
        // a code, and a clean run leaves no message.
        EXPECT_EQ(errors.isEmpty(), c.Code == jrDone) << c.Cols;
    }
}

// CreateFieldByJson rewrites the columns passed to it. Known members get their standard spelling,
// Name becoming FieldName and size becoming FieldSize, and the type STR becomes String, while the
// unknown member extra stays as it was.
TEST_F(DataStructTest, NormalisingKeepsMemberOrder)
{
    TJsonValue cols;
    ASSERT_TRUE(JsonParse(u"[{\"required\":false,\"Name\":\"x\",\"extra\":1,\"TYPE\":\"STR\",\"size\":3}]", cols));
    TMyClientDataSet ds;
    TTableJSon::CreateFieldByJson(ds.FieldDefs(), cols);
    // Compared as text because a lookup by member name would not notice a changed order.
    EXPECT_EQ(cols.ToJson(), QStringLiteral("[{\"Required\":false,\"FieldName\":\"x\",\"extra\":1,\"FieldType\":\"String\",\"FieldSize\":3}]"));
}

TEST_F(DataStructTest, ValueConversions)
{
    // The row's keys differ in case from the column names, and several values differ in type from
    // their column: the text "12" for an integer, 1 for a Boolean, 12.5 for a string. The member
    // other has no column and is passed over without harm to the row.
    auto list = Load(R"({"Cols":[{"name":"i","type":"int"},{"name":"l","type":"Largeint"},{"name":"f","type":"Float"},
        {"name":"b","type":"Boolean"},{"name":"s","type":"String","size":20},{"name":"dt","type":"DateTime"},
        {"name":"d","type":"Date"},{"name":"c","type":"Currency"}],
      "Data":[{"I":"12","L":9007199254740993,"F":"2.5","B":1,"S":12.5,"DT":0,"d":86400000,"c":1.25,"other":5},
              {"s":true,"dt":-2209248000000}]})");
    ASSERT_EQ(list->Count(), 1);
    TMyClientDataSet &ds = *list->ClientDataSets(0);
    ASSERT_EQ(ds.RecordCount(), 2);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("i"))->AsInteger(), 12);
    // This number is 2 to the power 53 plus 1, which a double cannot hold, so equality shows that
    // the value did not pass through one.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("l"))->AsLargeInt(), 9007199254740993LL);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("f"))->AsFloat(), 2.5);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("b"))->AsBoolean());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("s"))->AsString(), QStringLiteral("12.5"));
    // 0 ms is 1970-01-01 00:00 UTC, 08:00 at UTC+8.
    EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("dt"))->AsDateTime(), EncodeDate(1970, 1, 1) + EncodeTime(8, 0, 0, 0));
    // 86400000 ms is one day, which is 08:00 local time on 1970-01-02; the Date field keeps the
    // day and drops the eight hours.
    EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("d"))->AsDateTime(), EncodeDate(1970, 1, 2));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("c"))->AsFloat(), 1.25);
    // The second row gives only s and dt: a member that is left out leaves its field null, and a
    // JSON true in a string column becomes the word.
    ds.Next();
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("i"))->IsNull());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("s"))->AsString(), QStringLiteral("true"));
    // 1899-12-29 00:00 UTC is 08:00 local: before the platform's day 0 the time counts up too.
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), ds.FieldByName(QStringLiteral("dt"))->AsDateTime()),
              QStringLiteral("1899-12-29 08:00"));
}

TEST_F(DataStructTest, DateTimesBothWays)
{
    // The values sit on both sides of 1970 and of the end of 1899, one millisecond apart in
    // places, and reach out to about the years 5 and 9987.
    const std::int64_t cases[] = {0, 1, -1, 1700000000123LL, -2209248000000LL, -2209248000001LL, -62000000000000LL, 253000000000000LL};
    for (const std::int64_t ms : cases) {
        double dt = 0;
        ASSERT_TRUE(TTableJSon::MillisToDateTime(ms, dt)) << ms;
        // Exact equality can be asked although the date travels as a double of days: near the year
        // 9987, at about 2.9 million days, neighbouring doubles lie some 0.04 ms apart, so the
        // nearest millisecond is still certain.
        EXPECT_EQ(TTableJSon::DateTimeToMillis(dt), ms) << ms;
    }
    double dt = 0;
    // Refused because they fall outside the years 1 to 9999: the first lies beyond the year 11000
    // and the second before the year 1. With INT64_MIN the range has to be checked before any
    // arithmetic that could overflow.
    EXPECT_FALSE(TTableJSon::MillisToDateTime(300000000000000LL, dt));
    EXPECT_FALSE(TTableJSon::MillisToDateTime(-63000000000000LL, dt));
    EXPECT_FALSE(TTableJSon::MillisToDateTime(INT64_MIN, dt));
}

TEST_F(DataStructTest, BlobPrefixes)
{
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    const QByteArray abc = QByteArray("abc\0\xff", 5);
    const QString b64 = QString::fromLatin1(abc.toBase64());
    struct TBlobCase
    {
        QString Value;
        bool Null;
        QByteArray Bytes;
    };
    // In the known forms the data is the part between the first colon and the next, so :trailing
    // is dropped. Without a known prefix the text before the first colon is decoded. The bytes
    // here encode to YWJjAP8=, so the white space case breaks it after YWJj.
    const TBlobCase cases[] = {
        {b64, false, abc},
        {QStringLiteral("base64/png:") + b64, false, abc},
        {QStringLiteral("BASE64/PNG:") + b64, false, abc},
        {QStringLiteral("Base64/Jpg:") + b64, false, abc},
        {QStringLiteral("base64/gif:") + b64 + QStringLiteral(":trailing"), false, abc},
        {QStringLiteral("base64/png:"), true, {}},    // prefix without data
        {QStringLiteral("base64/png:A"), true, {}},    // less than two characters
        {QStringLiteral(""), true, {}},
        {b64.left(4) + QStringLiteral("\r\n ") + b64.mid(4), false, abc},    // white space skipped
        {QStringLiteral("YWJj:ignored"), false, QByteArray("abc")},    // unknown prefix: the first part
    };
    // The document is put together as a tree because its values are computed at run time. Each
    // value goes into a Blob and a Graphic column, which must treat it alike.
    TJsonValue root = TJsonValue::NewObject();
    TJsonValue cols;
    ASSERT_TRUE(JsonParse(u"[{\"name\":\"k\",\"type\":\"int\"},{\"name\":\"b\",\"type\":\"Blob\"},{\"name\":\"m\",\"type\":\"Graphic\"}]", cols));
    root.Insert(QStringLiteral("Cols"), cols);
    TJsonValue data = TJsonValue::NewArray();
    for (const TBlobCase &c : cases) {
        TJsonValue row = TJsonValue::NewObject();
        // Count is read before the row is appended, so k is the row's own index, starting at 0.
        row.Insert(QStringLiteral("k"), data.Count());
        row.Insert(QStringLiteral("b"), c.Value);
        row.Insert(QStringLiteral("m"), c.Value);
        data.Append(row);
    }
    root.Insert(QStringLiteral("Data"), data);
    TMyClientDataSet ds;
    TImportErrors errors;
    // This overload-like name with a capital S takes the parsed tree by pointer, while CDSFromJson
    // takes the text.
    ASSERT_EQ(TTableJSon::CDSFromJSon(ds, &root, QString(), QString(), &errors), jrDone);
    // A value without usable data is a null and not an error, so the cases expected to be null
    // must leave no message either.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The loop below pairs records with cases by position, so it makes sense only if no record is
    // missing or added.
    ASSERT_EQ(ds.RecordCount(), static_cast<int>(std::size(cases)));
    ds.First();
    for (const TBlobCase &c : cases) {
        for (const char *name : {"b", "m"}) {
            TField *f = ds.FieldByName(QString::fromLatin1(name));
            EXPECT_EQ(f->IsNull(), c.Null) << c.Value.toStdString();
            EXPECT_EQ(f->AsBytes(), c.Bytes) << c.Value.toStdString();
        }
        ds.Next();
    }
}

// A bad value costs its own field only: the import goes on and names the place once.
TEST_F(DataStructTest, BadValuesAreCollectedNotThrown)
{
    TImportErrors errors;
    // Row 2 has a time far out of range and row 3 a value that cannot be read as a PDF; both
    // records stay with that one field null. Row 4 lacks the required req and is dropped whole, so
    // five rows give four records.
    auto list = Load(R"({"Tables":[{"Name":"Orders","Cols":[{"name":"n","type":"int"},{"name":"when","type":"DateTime"},{"name":"doc","type":"Blob"},{"name":"req","type":"str","required":true}],
        "Data":[{"n":1,"when":0,"req":"x"},
                {"n":2,"when":999999999999999999,"req":"x"},
                {"n":3,"doc":"base64/pdf:bm90IGEgcGRm","req":"x"},
                {"n":4},
                {"n":5,"req":"x"}]},
        {"Name":"Next","Cols":[{"name":"a","type":"int"}],"Data":[{"a":1}]}]})", &errors);
    ASSERT_EQ(list->Count(), 2);
    TMyClientDataSet &ds = *list->ClientDataSets(0);
    ASSERT_EQ(ds.RecordCount(), 4);    // row 4 misses a required value
    ds.First();
    ds.Next();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("n"))->AsInteger(), 2);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("when"))->IsNull());
    ds.Next();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("n"))->AsInteger(), 3);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("doc"))->IsNull());
    // The errors in Orders must not keep the table after it from being loaded.
    EXPECT_EQ(list->ClientDataSets(1)->RecordCount(), 1);
    ASSERT_EQ(errors.size(), 3) << errors.join(QLatin1Char('\n')).toStdString();
    // Rows are counted from 1 as they stand in the source. An error of one value names its column,
    // while the missing required value names only the row. Only the beginning is compared, which
    // leaves the wording of the cause free.
    EXPECT_TRUE(errors[0].startsWith(QString::fromUtf8("表“Orders”第 2 行“when”列："))) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith(QString::fromUtf8("表“Orders”第 3 行“doc”列：无法读取 PDF"))) << errors[1].toStdString();
    EXPECT_TRUE(errors[2].startsWith(QString::fromUtf8("表“Orders”第 4 行："))) << errors[2].toStdString();
}

// Row members are matched without regard to case and in any order; the per-position memory of
// matches must not carry a match over to a different name.
TEST_F(DataStructTest, RowMembersInAnyOrderAndCase)
{
    // The second row swaps the members. In the third, ALPHA stands second and matches the first
    // column, and in the fourth alpha2 stands in that same place: a match remembered by position
    // alone would write 7 over the 6 already in Alpha.
    auto list = Load(R"({"Cols":[{"name":"Alpha","type":"int"},{"name":"beta","type":"int"}],
        "Data":[{"alpha":1,"BETA":2},{"beta":3,"Alpha":4},{"gamma":9,"ALPHA":5},{"alpha":6,"alpha2":7}]})");
    TMyClientDataSet &ds = *list->ClientDataSets(0);
    // One pair per record in column order; -1 stands for a field that must be null.
    const int expected[][2] = {{1, 2}, {4, 3}, {5, -1}, {6, -1}};
    ds.First();
    for (const auto &e : expected) {
        EXPECT_EQ(ds.Fields()[0]->AsInteger(), e[0]);
        if (e[1] < 0)
            EXPECT_TRUE(ds.Fields()[1]->IsNull());
        else
            EXPECT_EQ(ds.Fields()[1]->AsInteger(), e[1]);
        ds.Next();
    }
}

TEST_F(DataStructTest, RoundTripThroughJson)
{
    // The second row mixes an explicit null with members that are left out, and both have to come
    // back as null. The first carries values that are easily damaged on the way: a large negative
    // integer, a quote inside a string and a time with milliseconds.
    auto list = Load(R"({"Cols":[{"name":"i","type":"int"},{"name":"l","type":"Largeint"},{"name":"f","type":"Float"},
        {"name":"b","type":"Boolean"},{"name":"s","type":"WideString","size":20},{"name":"dt","type":"DateTime"},
        {"name":"c","type":"Currency"},{"name":"blob","type":"Blob"},{"name":"memo","type":"Memo"},{"name":"sm","type":"Smallint"}],
      "Data":[{"i":-7,"l":-9007199254740993,"f":0.1,"b":true,"s":"\u4e2d\"x","dt":1700000000123,"c":3.5,"blob":"AAEC/w==","memo":"aGk=","sm":3},
              {"i":null,"f":1e300,"b":false,"s":"","dt":-1}]})");
    TMyClientDataSet &first = *list->ClientDataSets(0);
    // The Name written below is this component name and not the table name.
    first.SetName(QStringLiteral("cdsTable1"));
    const QString json = TTableJSon::JSonFromDataSet(first, QString(), QString());
    // Writing moves the data set's own cursor to the end, which is why First is called before the
    // records are compared.
    EXPECT_TRUE(first.Eof());
    TJsonValue written;
    ASSERT_TRUE(JsonParse(json, written));
    ASSERT_EQ(written.Count(), 3);
    EXPECT_EQ(written.MemberAt(0).Name, QStringLiteral("Cols"));
    EXPECT_EQ(written.MemberAt(1).Name, QStringLiteral("Data"));
    EXPECT_EQ(written.Find(u"Name")->AsString(), QStringLiteral("cdsTable1"));
    EXPECT_EQ(written.Find(u"Cols")->At(5).ToJson(),
              QStringLiteral("{\"FieldName\":\"dt\",\"FieldType\":\"DateTime\",\"JsonType\":\"integer\",\"FieldSize\":0,\"Required\":false,\"FieldIndex\":5}"));
    // In column order. A DateTime is an integer because it is written as milliseconds, and Blob
    // and Memo share variant.
    const char *jsonTypes[] = {"integer", "integer", "double", "boolean", "string", "integer", "currency", "variant", "variant", "integer"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(written.Find(u"Cols")->At(i).Find(u"JsonType")->AsString().toStdString(), jsonTypes[i]) << i;

    // Reads back the text just written, so the importer has to accept the names and the extra
    // members the exporter uses.
    TMyClientDataSet again;
    ASSERT_EQ(TTableJSon::CDSFromJson(again, json, QString(), QString()), jrDone);
    ASSERT_EQ(FieldNames(again), FieldNames(first));
    ASSERT_EQ(again.RecordCount(), first.RecordCount());
    for (int f = 0; f < first.FieldCount(); ++f) {
        EXPECT_EQ(again.Fields()[f]->DataType(), first.Fields()[f]->DataType());
        EXPECT_EQ(again.Fields()[f]->Size(), first.Fields()[f]->Size());
    }
    first.First();
    again.First();
    // Only one cursor is tested for the end; the equal record counts asserted above keep the other
    // in step.
    while (!first.Eof()) {
        for (int f = 0; f < first.FieldCount(); ++f) {
            const TField *a = first.Fields()[f];
            const TField *b = again.Fields()[f];
            // Nulls are compared on their own because a null field gives empty bytes, as
            // BlobPrefixes shows, and could pass for an empty value in the byte comparison.
            EXPECT_EQ(a->IsNull(), b->IsNull()) << a->FieldName().toStdString();
            EXPECT_EQ(a->AsBytes(), b->AsBytes()) << a->FieldName().toStdString();
        }
        first.Next();
        again.Next();
    }
}

// ---- PDF pages ---------------------------------------------------------------------------------

// A PDF whose pages differ in shape, so that their pictures show the page order.
QByteArray ThreePagePdf()
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one drawing unit is one point, the unit the page sizes are given in.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(100, 200), QPageSize::Point));
    QPainter painter(&writer);
    painter.drawText(10, 20, QStringLiteral("1"));
    // Has to come before newPage, because a new size applies from the next page started and not to
    // the page being drawn.
    writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
    writer.newPage();
    painter.drawText(10, 20, QStringLiteral("2"));
    writer.setPageSize(QPageSize(QSizeF(300, 300), QPageSize::Point));
    writer.newPage();
    painter.drawText(10, 20, QStringLiteral("3"));
    // Ending the painter finishes the document; bytes returned before that would be an incomplete
    // PDF.
    painter.end();
    return pdf;
}

// Hidden entries and folders are listed too, so a temporary file with a leading dot would show.
// Sorting by name lets two listings be compared directly.
QStringList FolderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

TEST_F(DataStructTest, PdfValueGivesOneRecordPerPage)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    // Taken before the import, for the comparison at the end of the test.
    const QStringList before = FolderEntries(programDir);
    const QString b64 = QString::fromLatin1(ThreePagePdf().toBase64());
    const QString json = QStringLiteral(R"({"Cols":[{"name":"id","type":"int"},{"name":"page","type":"Graphic"},{"name":"logo","type":"Blob"}],
        "Data":[{"id":7,"page":"base64/pdf:%1","logo":"YWJj"},{"id":8,"page":"BASE64/PDF:"}]})").arg(b64);
    TImportErrors errors;
    auto list = TTableJSon::MultiCDSFromJson(json, QString(), QString(), &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    TMyClientDataSet &ds = *list->ClientDataSets(0);
    // The three pages of id 7 give three records, and id 8, whose prefix has no data behind it,
    // still gives one with a null page. The other fields of the row, id and logo, are repeated in
    // each page's record.
    ASSERT_EQ(ds.RecordCount(), 4);
    // A point is 1/72 inch, so 100 points become 100 * 150 / 72 = 208.3 pixels, 200 become 416.7
    // and 300 become 625. The rounding is why the sizes are compared with a tolerance of 1.
    const QSize sizes[] = {{208, 417}, {417, 208}, {625, 625}};    // 150 dpi
    ds.First();
    for (const QSize &size : sizes) {
        EXPECT_EQ(ds.FieldByName(QStringLiteral("id"))->AsInteger(), 7);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("logo"))->AsBytes(), QByteArray("abc"));
        const QImage page = QImage::fromData(ds.FieldByName(QStringLiteral("page"))->AsBytes(), "JPG");
        EXPECT_NEAR(page.width(), size.width(), 1);
        EXPECT_NEAR(page.height(), size.height(), 1);
        ds.Next();
    }
    EXPECT_EQ(ds.FieldByName(QStringLiteral("id"))->AsInteger(), 8);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("page"))->IsNull());
    EXPECT_EQ(FolderEntries(programDir), before);    // nothing written beside the program
}

TEST_F(DataStructTest, PdfCaps)
{
    const QByteArray pdf = ThreePagePdf();
    // Both caps are set below what the document needs: it has three pages, and the first alone
    // would take about 208 * 417 = 86736 pixels at 150 dpi.
    TPdfRenderLimits limits;
    limits.MaxPages = 2;
    limits.MaxPixels = 100 * 100;
    QStringList problems;
    const std::vector<QByteArray> pages = TPDFUtil::RenderPages(pdf, &problems, limits);
    ASSERT_EQ(pages.size(), 2u);
    // Going over the page cap is reported but is no failure, as the first two pages are still
    // delivered. The pixel cap scales a page down without any message.
    EXPECT_EQ(problems, QStringList{QString::fromUtf8("PDF 有 3 页，只取前 2 页")});
    for (const QByteArray &jpeg : pages) {
        const QImage image = QImage::fromData(jpeg, "JPG");
        EXPECT_FALSE(image.isNull());
        // The 300 leaves room for rounding the sides: a page of 1 to 2 fits 10000 pixels at about
        // 70.7 by 141.4, and rounded up that is 71 * 142 = 10082.
        EXPECT_LE(static_cast<qint64>(image.width()) * image.height(), 100 * 100 + 300);
    }
    // Called without limits, the same document gives all three pages, so the cut to two came from
    // the limits above.
    EXPECT_EQ(TPDFUtil::Base64ToImage(QString::fromLatin1(pdf.toBase64())).size(), 3u);
}

} // namespace

namespace {

TEST_F(DataStructTest, MembersAsVariantsAndBack)
{
    TJsonValue object;
    ASSERT_TRUE(JsonParse(u"{\"n\":null,\"b\":true,\"i\":9007199254740993,\"d\":0.5,\"s\":\"x\",\"o\":{},\"a\":[]}", object));
    struct TCase
    {
        const char16_t *Name;
        TVarType Type;
    };
    // A JSON null is varNull, while a missing member is varEmpty, so the two can be told apart.
    // Objects and arrays also give varEmpty and look the same as a missing member.
    const TCase cases[] = {{u"n", varNull}, {u"b", varBoolean}, {u"i", varInt64}, {u"d", varDouble},
                           {u"s", varUString}, {u"o", varEmpty}, {u"a", varEmpty}, {u"missing", varEmpty}};
    for (const TCase &c : cases)
        EXPECT_EQ(TTableJSon::GetValue(object, QString::fromUtf16(c.Name)).VarType(), c.Type) << QString::fromUtf16(c.Name).toStdString();
    EXPECT_EQ(TTableJSon::GetValue(object, QStringLiteral("i")).AsInt64(), 9007199254740993LL);

    TJsonValue out = TJsonValue::NewObject();
    double noon = 0;
    // 4 * 3600000 = 14400000 ms is 04:00 UTC; the date made from it must be written as the same
    // number again.
    ASSERT_TRUE(TTableJSon::MillisToDateTime(4 * 3600000, noon));    // 12:00 local at UTC+8
    EXPECT_TRUE(TTableJSon::CreateJsonValue(out, QStringLiteral("when"), Variant::FromDate(noon)));
    // An empty variant already creates the member: none comes second in the final text, though it
    // gets its value true only in the last call.
    TTableJSon::CreateJsonValue(out, QStringLiteral("none"), Variant());
    TTableJSon::CreateJsonValue(out, QStringLiteral("null"), Variant::Null());
    TTableJSon::CreateJsonValue(out, QStringLiteral("big"), Variant(static_cast<std::int64_t>(-9007199254740993LL)));
    TTableJSon::CreateJsonValue(out, QStringLiteral("cur"), Variant(Currency::FromDouble(1.25)));
    TTableJSon::CreateJsonValue(out, QStringLiteral("text"), Variant(QStringLiteral("中")));
    TTableJSon::CreateJsonValue(out, QStringLiteral("none"), Variant(true));    // set again: same place
    EXPECT_EQ(out.ToJson(), QString::fromUtf8("{\"when\":14400000,\"none\":true,\"null\":null,\"big\":-9007199254740993,"
                                              "\"cur\":1.25,\"text\":\"中\"}"));
}

TEST_F(DataStructTest, ListOfTables)
{
    TCDSList list;
    EXPECT_EQ(list.Count(), 0);
    // Reading from an empty list has to throw rather than return null, even for index 0.
    EXPECT_THROW(list.ClientDataSets(0), EListError);
    auto first = std::make_unique<TMyClientDataSet>();
    first->SetTableName(QStringLiteral("A"));
    // The list takes ownership, so first is null from here on and the table is reached through
    // ClientDataSets.
    list.Add(std::move(first));
    auto second = std::make_unique<TMyClientDataSet>();
    second->SetTableName(QStringLiteral("B"));
    // Replaces the table in an existing place and does not append: with one table in the list
    // index 0 is accepted, and index 1 throws below.
    list.SetCDS(0, std::move(second));
    EXPECT_EQ(list.ClientDataSets(0)->TableName(), QStringLiteral("B"));
    EXPECT_THROW(list.SetCDS(1, std::make_unique<TMyClientDataSet>()), EListError);
}

} // namespace
