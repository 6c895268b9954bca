// The report data set over a platform data set: aliases and the field map, ranges with
// bookmarks, values and display texts, BLOB transfer, and the source's life.
#include "qvxDBSet.h"

#include "BuiltInTexts.h"

#include "DBClient.h"
#include "SysUtils.h"
#include "qvxUnicodeUtils.h"
#include "qvxUtils.h"

#include <QBuffer>
#include "qvxClass_report.h"

#include <gtest/gtest.h>

namespace {

// Fixture for every test here: a client data set of eleven fields and four records, and a report
// adapter bound to it but not yet initialised. Each test calls Initialize itself, so aliases,
// ranges and handlers can be set before the run starts.
class DBSetTest : public ::testing::Test
{
protected:
    // The order matters: the field definitions must be there before CreateDataSet, the data set
    // must be open before AppendRecord, and the adapter comes last, when the source already stands
    // on its first record.
    void SetUp() override
    {
        // The global data set list outlives a single test, so it is rebuilt here and again in
        // TearDown; otherwise one test's data sets could be found by the next.
        FreeGlobalDataSetList();
        CreateGlobalDataSetList();
        TFieldDefs &defs = source.FieldDefs();
        defs.Add(QStringLiteral("ID"), ftInteger);
        defs.Add(QStringLiteral("NAME"), ftWideString, 20);
        defs.Add(QStringLiteral("SECRET"), ftString, 10);
        defs.Add(QStringLiteral("AMOUNT"), ftFMTBcd, 8);
        defs.Add(QStringLiteral("BIG"), ftLargeint);
        defs.Add(QStringLiteral("STAMP"), ftTimeStamp);
        defs.Add(QStringLiteral("WMEMO"), ftWideMemo);
        defs.Add(QStringLiteral("MEMO"), ftMemo);
        defs.Add(QStringLiteral("PIC"), ftBlob);
        defs.Add(QStringLiteral("BORN"), ftDate);
        defs.Add(QStringLiteral("OK"), ftBoolean);
        source.CreateDataSet();
        // Only the first five fields get values, so STAMP, WMEMO, MEMO, PIC, BORN and OK are null
        // in all records. The cast to long long precedes the shift because shifting a 32-bit int
        // by 40 is undefined; record 1 gets 1099511627776 in BIG.
        for (int i = 1; i <= 4; ++i)
            source.AppendRecord({Variant(i), Variant(QStringLiteral("名字%1").arg(i)), Variant("s"), Variant(1.10 * i),
                                 Variant(static_cast<long long>(i) << 40)});
        // Appending leaves the source on the last record; the tests that read without moving
        // expect ID 1.
        source.First();
        adapter = NewComponent<TqvxDBDataset>(&report);
        adapter->SetName(QStringLiteral("dsPeople"));
        adapter->SetUserName(QStringLiteral("People"));
        adapter->SetDataSet(&source);
        adapter->SetReportRef(&report);
        // The current object's name becomes the "Memo1: " prefix of the error messages compared
        // below.
        report.SetCurObject(QStringLiteral("Memo1"));
    }
    void TearDown() override
    {
        // The source is a member and dies after TearDown, so the adapter is deleted while its
        // source still exists.
        delete adapter;
        FreeGlobalDataSetList();
        CreateGlobalDataSetList();
    }

    // Collects the IDs of the records the adapter's range lets through. It needs an initialised
    // adapter and leaves it at the end of the range.
    std::vector<int> Walk()
    {
        std::vector<int> ids;
        // The limit of ten, well above the four records, ends the loop with a wrong result instead
        // of hanging when Eof is never reached.
        for (adapter->First(); !adapter->Eof() && ids.size() < 10; adapter->Next())
            ids.push_back(adapter->GetValue(QStringLiteral("ID")).AsInteger());
        return ids;
    }

    // Members are built in this order and destroyed in reverse, so the texts exist before the
    // report and outlast it, and the source goes before the report.
    BuiltInTexts Texts;
    TqvxReport report{nullptr};
    TClientDataSet source;
    TqvxDBDataset *adapter = nullptr;
};

TEST_F(DBSetTest, AliasesHideAndRename)
{
    // Each line reads field=alias, and a leading minus hides the field. Once aliases are given,
    // fields without one are not listed either, which leaves two of the eleven.
    adapter->FieldAliases()->SetText(QStringLiteral("ID=Code\r\n-SECRET=Hidden\r\nNAME=Name"));
    adapter->Initialize();
    TStringList list;
    adapter->GetFieldList(list);
    EXPECT_EQ(list.Text(), QStringLiteral("Code\r\nName\r\n"));
    EXPECT_EQ(adapter->FieldsCount(), 2);
    // Aliases are matched without regard to case: "code" finds Code and "NAME" finds the alias
    // Name.
    EXPECT_EQ(adapter->GetValue(QStringLiteral("code")).AsInteger(), 1);
    EXPECT_EQ(adapter->GetValue(QStringLiteral("NAME")).AsString(), QStringLiteral("名字1"));
    EXPECT_TRUE(report.Errors().isEmpty());
    struct Case { const char *name; };
    // Three ways to miss: the alias of a hidden field, the source name of a renamed field and a
    // name that exists nowhere. Each gives null and one error instead of an exception.
    const Case hidden[] = {{"Hidden"}, {"ID"}, {"Nothing"}};
    for (const Case &c : hidden) {
        // Errors accumulate in the report, so they are cleared before each lookup to let the size
        // check count this one alone.
        report.ClearErrors();
        EXPECT_TRUE(adapter->GetValue(QString::fromLatin1(c.name)).IsNull()) << c.name;
        ASSERT_EQ(report.Errors().size(), 1) << c.name;
        EXPECT_EQ(report.Errors()[0], QStringLiteral("Memo1: 字段不存在: People.\"%1\"").arg(QLatin1String(c.name)));
    }
    adapter->Finalize();
}

TEST_F(DBSetTest, NamesAskedThroughTheSameTextsFollowTheAliases)
{
    // A text object asks for its field through the same text in every row of every run; when
    // the aliases change between runs, that text finds its new field, or none.
    const QString name = QStringLiteral("Name");
    // Both strings are made once, outside the loop, so that every case asks through the very same
    // string data.
    const QString code = QStringLiteral("Code");
    struct Case
    {
        const char *Aliases;
        const char *Name; // nullptr: no such field
        const char *Code;
    };
    // The second case swaps the two aliases, so Code now leads to NAME and Name to ID. The third
    // drops NAME's alias, which must turn a name found earlier into a missing one. The last
    // repeats the first to show that a lost field is found again.
    const Case cases[] = {
        {"ID=Code\r\nNAME=Name", "名字1", "1"},
        {"NAME=Code\r\nID=Name", "1", "名字1"},
        {"ID=Code", nullptr, "1"},
        {"ID=Aaa\r\nSECRET=Code\r\nNAME=Name", "名字1", "s"},
        {"ID=Code\r\nNAME=Name", "名字1", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Aliases);
        adapter->FieldAliases()->SetText(QString::fromUtf8(c.Aliases));
        adapter->Initialize();
        adapter->First();
        // Asked twice: the second time finds the field where the first found it.
        for (int ask = 0; ask < 2; ++ask) {
            const Variant n = adapter->GetValue(name);
            if (c.Name)
                EXPECT_EQ(n.AsString(), QString::fromUtf8(c.Name));
            else
                EXPECT_TRUE(n.IsNull());
            EXPECT_EQ(adapter->GetValue(code).AsString(), QString::fromUtf8(c.Code));
            // The answer is false both for a plain field and for a name without a field, so it
            // holds in the third case too.
            EXPECT_EQ(adapter->IsBlobField(name), false);
        }
        adapter->Finalize();
    }
}

TEST_F(DBSetTest, WithoutAliasesTheSourceFieldsAreListed)
{
    adapter->Initialize();
    TStringList list;
    adapter->GetFieldList(list);
    // All eleven definitions of SetUp; with no aliases set, nothing is filtered out.
    EXPECT_EQ(list.Count(), 11);
    EXPECT_TRUE(adapter->HasField(QStringLiteral("wmemo")));
    EXPECT_EQ(Walk(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(adapter->RecordCount(), 4);
    adapter->Finalize();
}

TEST_F(DBSetTest, Ranges)
{
    // startRecNo is where the source stands before the run. Records were appended in ID order, so
    // record numbers and IDs agree, and {rbCurrent, reCurrent} from record 2 gives just {2}.
    struct Case { TqvxRangeBegin begin; TqvxRangeEnd end; int count; int startRecNo; std::vector<int> ids; };
    // A range that begins at rbFirst ignores the starting position: reCount 2 from record 3 still
    // gives {1, 2}. A count beyond the data stops at the source's end: five records asked for from
    // record 2 give {2, 3, 4}.
    const Case cases[] = {
        {rbFirst, reLast, 0, 3, {1, 2, 3, 4}},
        {rbCurrent, reLast, 0, 3, {3, 4}},
        {rbCurrent, reCurrent, 0, 2, {2}},
        {rbFirst, reCurrent, 0, 3, {1, 2, 3}},
        {rbFirst, reCount, 2, 3, {1, 2}},
        {rbCurrent, reCount, 5, 2, {2, 3, 4}},
    };
    for (const Case &c : cases) {
        // The source is moved before Initialize, because that is when the current record is taken
        // as a bound.
        source.SetRecNo(c.startRecNo);
        adapter->SetRangeBegin(c.begin);
        adapter->SetRangeEnd(c.end);
        adapter->SetRangeEndCount(c.count);
        adapter->Initialize();
        EXPECT_EQ(Walk(), c.ids) << c.begin << " " << c.end;
        adapter->Finalize();
        // The walk has moved the source to another place, so these cases show that the position is
        // restored; the other ranges promise nothing about it.
        if (c.begin == rbCurrent || c.end == reCurrent) {
            EXPECT_EQ(source.RecNo(), c.startRecNo) << "Finalize returns the source to the kept record";
        }
    }
}

TEST_F(DBSetTest, ValueConversions)
{
    adapter->Initialize();
    source.First();
    source.Edit();
    source.FieldByName(QStringLiteral("AMOUNT"))->SetAsString(QStringLiteral("1.10"));
    source.FieldByName(QStringLiteral("STAMP"))->SetAsDateTime(EncodeDate(2024, 2, 29));
    source.Post();
    const Variant asFloat = adapter->GetValue(QStringLiteral("AMOUNT"));
    EXPECT_EQ(asFloat.VarType(), varDouble);
    EXPECT_DOUBLE_EQ(asFloat.AsDouble(), 1.1);
    // Takes effect on the next read, without another Initialize.
    adapter->SetBCDToCurrency(true);
    const Variant asCurrency = adapter->GetValue(QStringLiteral("amount"));
    EXPECT_EQ(asCurrency.VarType(), varCurrency);
    // Currency is held as an integer scaled by 10000, so 1.10 becomes 11000 exactly.
    EXPECT_EQ(asCurrency.AsCurrency().Scaled, 11000);
    EXPECT_EQ(adapter->GetValue(QStringLiteral("BIG")).VarType(), varInt64);
    EXPECT_EQ(adapter->GetValue(QStringLiteral("BIG")).AsInt64(), 1LL << 40);
    EXPECT_EQ(adapter->GetValue(QStringLiteral("STAMP")).VarType(), varDate);
    EXPECT_EQ(adapter->GetValue(QStringLiteral("ID")).VarType(), varInteger);
    EXPECT_TRUE(adapter->GetValue(QStringLiteral("OK")).IsNull());
    EXPECT_TRUE(adapter->GetValue(QStringLiteral("BORN")).IsNull());
    // WMEMO is null in this record, yet its value has a string type, unlike the null OK and BORN
    // above.
    EXPECT_EQ(adapter->GetValue(QStringLiteral("WMEMO")).VarType(), varUString) << "BLOBs as strings";
    adapter->Finalize();
}

TEST_F(DBSetTest, DisplayTextsTypesAndWidths)
{
    // Asked before Initialize, so the type must not depend on a run having started.
    EXPECT_EQ(adapter->GetFieldType(QStringLiteral("NAME")), fftString) << "definitions answer while closed";
    adapter->Initialize();
    source.First();
    static_cast<TNumericField *>(source.FieldByName(QStringLiteral("ID")))->SetDisplayFormat(QStringLiteral("000"));
    struct Case { const char *field; const char *text; TqvxFieldType type; int width; };
    // The format "000" turns ID 1 into "001". A memo shows its type marker, not its content, null
    // fields show an empty text, and NAME's width is the size 20 of its definition.
    const Case cases[] = {
        {"ID", "001", fftNumeric, 10},  {"NAME", "名字1", fftString, 20}, {"WMEMO", "(widememo)", fftString, 10},
        {"BORN", "", fftDateTime, 20},   {"OK", "", fftBoolean, 5},      {"BIG", "1099511627776", fftNumeric, 15},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.field);
        EXPECT_EQ(adapter->GetDisplayText(name), QString::fromUtf8(c.text)) << c.field;
        EXPECT_EQ(adapter->GetFieldType(name), c.type) << c.field;
        EXPECT_EQ(adapter->GetDisplayWidth(name), c.width) << c.field;
    }
    EXPECT_TRUE(report.Errors().isEmpty());
    // For a missing field the message itself is returned as the text, and it is also recorded once
    // with the object's prefix.
    const QString missing = adapter->GetDisplayText(QStringLiteral("Nope"));
    EXPECT_EQ(missing, QStringLiteral("字段不存在: People.\"Nope\""));
    ASSERT_EQ(report.Errors().size(), 1);
    EXPECT_EQ(report.Errors()[0], QStringLiteral("Memo1: ") + missing);
    // The three getters treat a missing field differently: the type falls back to numeric, while
    // the width raises.
    EXPECT_EQ(adapter->GetFieldType(QStringLiteral("Nope")), fftNumeric);
    EXPECT_THROW(adapter->GetDisplayWidth(QStringLiteral("Nope")), EDatabaseError);
    adapter->Finalize();

    // With neither report nor source the adapter can still compose a name such as Free."X" and
    // answer a default type.
    TqvxDBDataset unbound(nullptr);
    unbound.SetUserName(QStringLiteral("Free"));
    EXPECT_EQ(unbound.GetFieldType(QStringLiteral("X")), fftNumeric);
    EXPECT_EQ(unbound.GetDisplayText(QStringLiteral("X")), QStringLiteral("Free.\"X\""));
    EXPECT_THROW(unbound.GetValue(QStringLiteral("X")), Exception) << "reading values needs a source";
}

TEST_F(DBSetTest, BlobTransfer)
{
    const QString text = QStringLiteral("第一行 ünïcode\r\n第二行");
    source.First();
    source.Edit();
    source.FieldByName(QStringLiteral("WMEMO"))->SetAsString(text);
    source.FieldByName(QStringLiteral("MEMO"))->SetAsString(QStringLiteral("one\r\ntwo"));
    // The length is given because the data holds a zero byte, at which a plain C string would end.
    source.FieldByName(QStringLiteral("PIC"))->SetAsBytes(QByteArray("\x89PNG\x00\x01", 6));
    source.Post();
    adapter->Initialize();
    adapter->First();
    struct Case { const char *field; bool blob; };
    const Case cases[] = {{"WMEMO", true}, {"MEMO", true}, {"PIC", true}, {"NAME", false}, {"Nope", false}};
    for (const Case &c : cases)
        EXPECT_EQ(adapter->IsBlobField(QString::fromLatin1(c.field)), c.blob) << c.field;

    TqvxWideStrings lines;
    adapter->AssignBlobTo(QStringLiteral("WMEMO"), &lines);
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("第一行 ünïcode"));
    EXPECT_EQ(lines[1], QStringLiteral("第二行"));
    // The same list is filled again: a count of 2, not 4, shows that the transfer replaces the
    // earlier lines.
    adapter->AssignBlobTo(QStringLiteral("MEMO"), &lines);
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[1], QStringLiteral("two"));

    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    adapter->AssignBlobTo(QStringLiteral("PIC"), stream);
    // The transfer rewinds the stream, so a reader gets the whole content without seeking.
    EXPECT_EQ(stream.pos(), 0);
    EXPECT_EQ(stream.readAll(), QByteArray("\x89PNG\x00\x01", 6));
    EXPECT_THROW(adapter->AssignBlobTo(QStringLiteral("Nope"), stream), EListError);
    TqvxWideStrings untouched;
    untouched.Add(QStringLiteral("keep"));
    // A field that exists but holds no BLOB leaves the target alone, whereas the unknown name
    // above raises.
    adapter->AssignBlobTo(QStringLiteral("NAME"), &untouched);
    EXPECT_EQ(untouched.Count(), 1);
    adapter->Finalize();
}

TEST_F(DBSetTest, SourceClosedDuringARunReopens)
{
    int ownAfterOpen = 0, ownBeforeClose = 0;
    // Set before Initialize, because the adapter puts its own handlers on the source then and has
    // to call these from them.
    source.AfterOpen = [&](TDataSet *) { ++ownAfterOpen; };
    source.BeforeClose = [&](TDataSet *) { ++ownBeforeClose; };
    adapter->Initialize();
    adapter->First();
    EXPECT_TRUE(adapter->Initialized());
    source.Close();
    EXPECT_EQ(ownBeforeClose, 1) << "the source's own handler still runs";
    EXPECT_FALSE(adapter->Initialized());
    // Reading a value is enough to reopen the source and initialise the adapter again; the
    // source's own AfterOpen runs once for it.
    EXPECT_EQ(adapter->GetValue(QStringLiteral("ID")).AsInteger(), 1);
    EXPECT_TRUE(adapter->Initialized());
    EXPECT_EQ(ownAfterOpen, 1);
    adapter->Finalize();
    // After the run the source has its own handlers back.
    source.Close();
    // Both counters rise by one more, but the adapter stays uninitialised: opening the source no
    // longer reaches it after Finalize.
    source.Open();
    EXPECT_EQ(ownAfterOpen, 2);
    EXPECT_EQ(ownBeforeClose, 2);
    EXPECT_FALSE(adapter->Initialized());
}

TEST_F(DBSetTest, SourceAndAdapterLifetimes)
{
    // No source: the run does not start.
    TqvxDBDataset lonely(nullptr);
    lonely.SetName(QStringLiteral("dsLonely"));
    // EXPECT_THROW could not compare the message, which names the component, so the exception is
    // caught by hand.
    try {
        lonely.Initialize();
        FAIL() << "initialised without a source";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("数据库 dsLonely 未连接至数据库"));
    }

    // Through a data source; a direct data set replaces it.
    TDataSource dataSource;
    dataSource.SetDataSet(&source);
    // The two ways of binding exclude each other: setting one clears the other, while GetDataSet
    // resolves whichever is in use.
    lonely.SetDataSource(&dataSource);
    EXPECT_EQ(lonely.GetDataSet(), &source);
    lonely.SetDataSet(&source);
    EXPECT_EQ(lonely.DataSource(), nullptr);
    lonely.SetDataSource(&dataSource);
    EXPECT_EQ(lonely.DataSet(), nullptr);

    // The source dies first: the adapter forgets it, hooks included.
    auto temporary = std::make_unique<TClientDataSet>();
    temporary->FieldDefs().Add(QStringLiteral("A"), ftInteger);
    temporary->CreateDataSet();
    lonely.SetDataSet(temporary.get());
    lonely.Initialize();
    // Destroyed in the middle of a run, with the adapter's hooks still in place. The Finalize that
    // follows must then work without a source.
    temporary.reset();
    EXPECT_EQ(lonely.DataSet(), nullptr);
    EXPECT_EQ(lonely.GetDataSet(), nullptr);
    lonely.Finalize();

    // The adapter dies first: the source gets its handlers back.
    int opened = 0;
    source.AfterOpen = [&](TDataSet *) { ++opened; };
    auto shortLived = std::make_unique<TqvxDBDataset>(nullptr);
    shortLived->SetDataSet(&source);
    shortLived->Initialize();
    // No Finalize comes first, so the adapter's destructor has to hand the handlers back;
    // otherwise the Close and Open below would call into a destroyed object.
    shortLived.reset();
    source.Close();
    source.Open();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(adapter->IsHasMaster());
}

} // namespace
