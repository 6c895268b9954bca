// The data-access layer: field types, definitions, typed fields, navigation, bookmarks, Locate,
// filters, editing, notifications and BLOB access on the in-memory client dataset.
#include "DBClient.h"
#include "DB_params.h"
#include "SysUtils.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Five people with a field of every common kind. IDs 1..5 in insertion order.
class DBFixture : public ::testing::Test
{
protected:
    // Opens the data set with five records for the tests. NOTE, WNOTE, BIG, AMOUNT, CUR and WNAME
    // are never set here and so stay null; several tests count on that. The order of the
    // definitions matters too: AppendRecord({Variant(6), Variant("New")}) elsewhere fills ID and
    // NAME because they come first.
    void SetUp() override
    {
        ds.SetName(QStringLiteral("People"));
        TFieldDefs &defs = ds.FieldDefs();
        defs.Add(QStringLiteral("ID"), ftInteger);
        // The size of 10 is what ValuesAndConversions relies on when it expects a 16-letter name
        // to be cut to "ABCDEFGHIJ".
        defs.Add(QStringLiteral("NAME"), ftString, 10);
        defs.Add(QStringLiteral("PRICE"), ftFloat);
        defs.Add(QStringLiteral("BORN"), ftDate);
        defs.Add(QStringLiteral("FLAG"), ftBoolean);
        defs.Add(QStringLiteral("NOTE"), ftMemo);
        defs.Add(QStringLiteral("WNOTE"), ftWideMemo);
        defs.Add(QStringLiteral("BIG"), ftLargeint);
        defs.Add(QStringLiteral("AMOUNT"), ftBCD);
        defs.Add(QStringLiteral("CUR"), ftCurrency);
        defs.Add(QStringLiteral("WNAME"), ftWideString, 20);
        // The definitions must be complete before this call, because it builds the fields from
        // them and opens the data set for Append.
        ds.CreateDataSet();
        struct Row { int id; const char *name; double price; int year; bool flag; };
        // The rows are picked to tell behaviours apart: "Smith" and "smithers" share a prefix that
        // differs in case, the names are not in alphabetical order, and the prices include zero
        // and a negative number. Changing a row shifts expected ids in the Locate, filter and
        // index tests.
        const Row rows[] = {{1, "Smith", 1.5, 1980, true}, {2, "smithers", 2.25, 1990, false},
                            {3, "Jones", 10, 2000, true}, {4, "Brown", 0, 1970, false}, {5, "Zed", -3.75, 2010, true}};
        for (const Row &r : rows) {
            ds.Append();
            ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(r.id);
            ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QString::fromUtf8(r.name));
            ds.FieldByName(QStringLiteral("PRICE"))->SetAsFloat(r.price);
            ds.FieldByName(QStringLiteral("BORN"))->SetAsDateTime(EncodeDate(r.year, 3, 5));
            ds.FieldByName(QStringLiteral("FLAG"))->SetAsBoolean(r.flag);
            ds.Post();
        }
        // After the appends the cursor stands on the last record. Tests that edit or read without
        // moving first depend on starting at ID 1.
        ds.First();
    }

    // Reads through the current record, so the result changes with each move of the cursor.
    int Id() const { return ds.FieldByName(QStringLiteral("ID"))->AsInteger(); }
    // Walks the records in their current order, with any active filter or index applied. The walk
    // moves the cursor and leaves it at the end, so a caller that needs a certain record must go
    // there again afterwards.
    std::vector<int> VisibleIds()
    {
        std::vector<int> ids;
        for (ds.First(); !ds.Eof(); ds.Next())
            ids.push_back(Id());
        return ids;
    }

    TClientDataSet ds;
};

// The ordinals are compared as plain numbers, so inserting or reordering an enumerator fails here
// even if names and types still agree with each other.
TEST(DBFieldTypes, OrdinalsAndNames)
{
    struct Case { TFieldType type; int ordinal; const char *name; };
    const Case cases[] = {{ftUnknown, 0, "ftUnknown"},   {ftString, 1, "ftString"},        {ftInteger, 3, "ftInteger"},
                          {ftBoolean, 5, "ftBoolean"},   {ftBCD, 8, "ftBCD"},              {ftDateTime, 11, "ftDateTime"},
                          {ftBlob, 15, "ftBlob"},        {ftMemo, 16, "ftMemo"},           {ftWideString, 24, "ftWideString"},
                          {ftLargeint, 25, "ftLargeint"}, {ftVariant, 32, "ftVariant"},    {ftGuid, 35, "ftGuid"},
                          {ftFMTBcd, 37, "ftFMTBcd"},    {ftWideMemo, 39, "ftWideMemo"}};
    for (const Case &c : cases) {
        EXPECT_EQ(int(c.type), c.ordinal) << c.name;
        EXPECT_EQ(FieldTypeName(c.type), QLatin1String(c.name));
        // Starts from a different type so that a lookup which reports success without writing its
        // result would be caught in nearly every case.
        TFieldType back = ftUnknown;
        // The name is passed in upper case, for example "FTSTRING", which shows that the lookup
        // ignores case although FieldTypeName returns the mixed form.
        ASSERT_TRUE(FieldTypeFromName(QString::fromLatin1(c.name).toUpper(), back)) << c.name;
        EXPECT_EQ(back, c.type);
    }
    EXPECT_EQ(FieldTypeNamedCount, 38);
    // A value one past the last type gives an empty name rather than a read outside the table.
    EXPECT_TRUE(FieldTypeName(FieldTypeCount).isEmpty());
    TFieldType t;
    EXPECT_FALSE(FieldTypeFromName(QStringLiteral("ftNothing"), t));
}

// Exercises the row storage by itself, without a data set: allocation, typed cells, nulls, reuse
// of freed rows and copying.
TEST(DBRecordStore, ChunksReuseAndCopies)
{
    // The list fixes the columns by position, and each must be used with its own accessor: column
    // 0 with Int64, 1 with Float, 2 with String and 3 with Bytes.
    TRecordStore store({TCellKind::Int64, TCellKind::Float, TCellKind::String, TCellKind::Bytes});
    // Past several chunk boundaries; every cell starts null.
    for (std::uint32_t i = 0; i < 5000; ++i) {
        // New rows are numbered without gaps from 0, so the loop counter can serve as the expected
        // row id.
        ASSERT_EQ(store.Alloc(), i);
        ASSERT_TRUE(store.IsNull(i, 0));
        // Odd rows are left untouched. They later prove that a neighbour's value does not leak
        // into a null cell.
        if (i % 2 == 0) {
            store.SetInt64(i, 0, i);
            // Quarters have an exact binary form, so the later comparison can ask for equality
            // without a tolerance: row 4094 gives 1023.5.
            store.SetFloat(i, 1, i / 4.0);
            store.SetString(i, 2, QString::number(i));
            store.SetBytes(i, 3, QByteArray::number(i));
        }
    }
    struct Case { std::uint32_t row; bool null; };
    // The parity of the row decides the expectation: 2047 and 4999 are odd and were never written,
    // while 0, 2048 and 4094 are even and hold values.
    const Case cases[] = {{0, false}, {2047, true}, {2048, false}, {4094, false}, {4999, true}};
    for (const Case &c : cases) {
        EXPECT_EQ(store.IsNull(c.row, 2), c.null) << c.row;
        if (!c.null) {
            EXPECT_EQ(store.Int64(c.row, 0), std::int64_t(c.row));
            EXPECT_EQ(store.Float(c.row, 1), c.row / 4.0);
            EXPECT_EQ(store.String(c.row, 2), QString::number(c.row));
            EXPECT_EQ(store.Bytes(c.row, 3), QByteArray::number(c.row));
        }
    }
    // A freed id comes back null, with a new generation.
    const std::uint32_t generation = store.Generation(2048);
    store.Free(2048);
    EXPECT_FALSE(store.IsLive(2048));
    // The freed row is handed out before the store grows. Row 5000 would come next otherwise, and
    // the capacity check at the end would fail.
    EXPECT_EQ(store.Alloc(), 2048u);
    EXPECT_EQ(store.Generation(2048), generation + 1);
    EXPECT_TRUE(store.IsNull(2048, 0));
    EXPECT_TRUE(store.String(2048, 2).isNull());
    // Copying a row copies its nulls too.
    store.CopyRow(1, 4);
    for (int column = 0; column < 4; ++column)
        EXPECT_TRUE(store.IsNull(4, column)) << column;
    store.CopyRow(6, 1);
    EXPECT_EQ(store.String(1, 2), QStringLiteral("6"));
    // Still the 5000 rows of the first loop: neither the reuse of row 2048 nor the copies added
    // one.
    EXPECT_EQ(store.Capacity(), 5000u);
}

TEST(DBFieldDefs, AddFindAndDuplicates)
{
    TClientDataSet ds;
    TFieldDefs &defs = ds.FieldDefs();
    // A size of 40 is passed on purpose for an integer; the definition drops it and reports 0.
    defs.Add(QStringLiteral("id"), ftInteger, 40, true);
    defs.Add(QStringLiteral("title"), ftString, 40);
    EXPECT_EQ(defs.Items(0)->Size(), 0) << "integer definitions carry no size";
    EXPECT_TRUE(defs.Items(0)->Required());
    EXPECT_EQ(defs.Find(QStringLiteral("TITLE"))->Size(), 40);
    // FieldNo counts from 1 while Items counts from 0, so the definition at index 1 has number 2.
    EXPECT_EQ(defs.Find(QStringLiteral("TITLE"))->FieldNo(), 2);
    // A try block is used instead of EXPECT_THROW because the message has to be examined as well.
    // "ID" collides with "id", so names are compared without regard to case.
    try {
        defs.Add(QStringLiteral("ID"), ftString, 5);
        FAIL() << "duplicate accepted";
    } catch (const EDatabaseError &e) {
        // The DataStruct import tells this error from others by these two texts.
        EXPECT_TRUE(e.Message().contains(QLatin1String("Duplicate name")));
        EXPECT_TRUE(e.Message().contains(QLatin1String("in TFieldDefs")));
    }
    // The refused definition must not stay behind half added: only "id" and "title" remain.
    EXPECT_EQ(defs.Count(), 2);
    EXPECT_THROW(defs.Find(QStringLiteral("missing")), EDatabaseError);
    // This path adds the definition first and names it later, so the duplicate check has to run in
    // SetName too. "Title" clashes with "title", and the definition can still take another name
    // after the refusal.
    TFieldDef *added = defs.AddFieldDef();
    EXPECT_THROW(added->SetName(QStringLiteral("Title")), EDatabaseError);
    added->SetName(QStringLiteral("extra"));
    added->SetDataType(ftDateTime);
    ds.CreateDataSet();
    EXPECT_EQ(ds.FieldCount(), 3);
    EXPECT_EQ(ds.Fields()[2]->DataType(), ftDateTime);
    // The data type set after the definition was added decides the field class, since fields are
    // created only in CreateDataSet.
    EXPECT_NE(dynamic_cast<TDateTimeField *>(ds.Fields()[2]), nullptr);
}

TEST(DBFieldDefs, UnsupportedTypeAndNoDefinitions)
{
    TClientDataSet empty;
    // Without definitions there is nothing to build fields from, so creation is refused. Open
    // fails as well, because no earlier CreateDataSet has left anything to open.
    EXPECT_THROW(empty.CreateDataSet(), EDatabaseError);
    EXPECT_THROW(empty.Open(), EDatabaseError) << "no data packet";
    TClientDataSet odd;
    // Adding the definition succeeds; the type is rejected only when CreateDataSet needs a field
    // for it. The data set must then remain closed.
    odd.FieldDefs().Add(QStringLiteral("c"), ftCursor);
    EXPECT_THROW(odd.CreateDataSet(), EDatabaseError);
    EXPECT_FALSE(odd.Active());
}

TEST(DBFieldClasses, ClassPerType)
{
    TClientDataSet ds;
    // Holds a plain function pointer, which works because the lambdas in the table capture
    // nothing. dynamic_cast also accepts derived classes, so the DataType check in the loop is
    // needed to tell a field from its relatives.
    struct Case { TFieldType type; bool (*isClass)(TField *); bool blob; };
    const Case cases[] = {
        {ftString, [](TField *f) { return dynamic_cast<TStringField *>(f) != nullptr; }, false},
        {ftWideString, [](TField *f) { return dynamic_cast<TWideStringField *>(f) != nullptr; }, false},
        {ftSmallint, [](TField *f) { return dynamic_cast<TSmallintField *>(f) != nullptr; }, false},
        {ftAutoInc, [](TField *f) { return dynamic_cast<TAutoIncField *>(f) != nullptr; }, false},
        {ftCurrency, [](TField *f) { return dynamic_cast<TCurrencyField *>(f) != nullptr; }, false},
        {ftBCD, [](TField *f) { return dynamic_cast<TBCDField *>(f) != nullptr; }, false},
        {ftFMTBcd, [](TField *f) { return dynamic_cast<TFMTBCDField *>(f) != nullptr; }, false},
        {ftTime, [](TField *f) { return dynamic_cast<TTimeField *>(f) != nullptr; }, false},
        {ftTimeStamp, [](TField *f) { return dynamic_cast<TSQLTimeStampField *>(f) != nullptr; }, false},
        {ftVarBytes, [](TField *f) { return dynamic_cast<TVarBytesField *>(f) != nullptr; }, false},
        {ftMemo, [](TField *f) { return dynamic_cast<TMemoField *>(f) != nullptr; }, true},
        {ftWideMemo, [](TField *f) { return dynamic_cast<TWideMemoField *>(f) != nullptr; }, true},
        {ftGraphic, [](TField *f) { return dynamic_cast<TGraphicField *>(f) != nullptr; }, true},
        {ftBlob, [](TField *f) { return dynamic_cast<TBlobField *>(f) != nullptr; }, true},
    };
    for (const Case &c : cases) {
        // The returned pointer owns the field, which is destroyed at the end of each pass while
        // the data set it was created for still exists.
        std::unique_ptr<TField> field = CreateFieldForType(&ds, c.type);
        // Stops the test on a null result, as the following checks dereference the field.
        ASSERT_NE(field, nullptr) << FieldTypeName(c.type).toStdString();
        EXPECT_TRUE(c.isClass(field.get())) << FieldTypeName(c.type).toStdString();
        EXPECT_EQ(field->IsBlob(), c.blob) << FieldTypeName(c.type).toStdString();
        EXPECT_EQ(field->DataType(), c.type);
    }
}

// Each step is an operation followed by the expected position.
TEST_F(DBFixture, Navigation)
{
    enum Op { opFirst, opNext, opPrior, opLast, opMoveBy2, opMoveByMinus9, opRecNo3 };
    // The steps form one continuous walk: each starts where the previous one ended, so a step
    // cannot be moved or removed without recalculating those after it.
    struct Step { Op op; int id; int recNo; bool bof; bool eof; };
    // Arriving at an end and trying to go beyond it differ. Next from 4 to 5 leaves Eof false; the
    // next call stays on 5 and sets it. Last sets Eof at once, and First sets Bof at once. Prior
    // from the end goes to 4, not back to 5.
    const Step steps[] = {
        {opFirst, 1, 1, true, false},    {opPrior, 1, 1, true, false},   {opNext, 2, 2, false, false},
        {opMoveBy2, 4, 4, false, false}, {opNext, 5, 5, false, false},   {opNext, 5, 5, false, true},
        {opNext, 5, 5, false, true},     {opPrior, 4, 4, false, false},  {opLast, 5, 5, false, true},
        {opMoveByMinus9, 1, 1, true, false}, {opRecNo3, 3, 3, false, false},
    };
    int index = 0;
    for (const Step &s : steps) {
        switch (s.op) {
        case opFirst: ds.First(); break;
        case opNext: ds.Next(); break;
        case opPrior: ds.Prior(); break;
        case opLast: ds.Last(); break;
        case opMoveBy2: EXPECT_EQ(ds.MoveBy(2), 2); break;
        // The result is the distance really covered, with its sign: from record 5 only four
        // records lie before the cursor, so -9 is cut to -4 and Bof becomes true.
        case opMoveByMinus9: EXPECT_EQ(ds.MoveBy(-9), -4); break;
        case opRecNo3: ds.SetRecNo(3); break;
        }
        EXPECT_EQ(Id(), s.id) << "step " << index;
        EXPECT_EQ(ds.RecNo(), s.recNo) << "step " << index;
        EXPECT_EQ(ds.Bof(), s.bof) << "step " << index;
        EXPECT_EQ(ds.Eof(), s.eof) << "step " << index;
        ++index;
    }
    EXPECT_EQ(ds.RecordCount(), 5);
    EXPECT_FALSE(ds.IsEmpty());
}

TEST_F(DBFixture, ClosedAndEmptyDataSets)
{
    // A closed data set still answers questions about its count and field names, but moving the
    // cursor is an error.
    ds.Close();
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_THROW(ds.First(), EDatabaseError);
    EXPECT_EQ(ds.GetFieldNames().size(), 11) << "the definitions stand in for the closed fields";
    // The records survive closing: reopening shows them again.
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 5);
    TStringList names;
    ds.GetFieldNames(names);
    EXPECT_EQ(names.Count(), 11);
    EXPECT_EQ(names[1], QStringLiteral("NAME"));
    // Removes the records and leaves the data set open. With no current record, Bof and Eof are
    // both true, fields read as null, RecNo is -1 and Delete has nothing to act on.
    ds.EmptyDataSet();
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.Bof());
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("ID"))->IsNull());
    EXPECT_EQ(ds.RecNo(), -1);
    EXPECT_THROW(ds.Delete(), EDatabaseError);
}

TEST_F(DBFixture, Bookmarks)
{
    ds.SetRecNo(2);
    // Not const, unlike the other bookmark, because FreeBookmark empties the variable passed to
    // it.
    TBookmark second = ds.GetBookmark();
    ds.Last();
    const TBookmark last = ds.GetBookmark();
    // Bookmarks are ordered by the position of their records: record 2 lies before record 5, which
    // gives -1, and swapping the arguments gives 1.
    EXPECT_EQ(ds.CompareBookmarks(second, last), -1);
    EXPECT_EQ(ds.CompareBookmarks(last, second), 1);
    EXPECT_EQ(ds.CompareBookmarks(second, second), 0);
    ds.GotoBookmark(second);
    EXPECT_EQ(Id(), 2);
    // Last had set Eof, so going to a bookmark has to clear it.
    EXPECT_FALSE(ds.Eof());

    // Deleting the record invalidates its bookmark, even when a new record reuses its storage.
    ds.Delete();
    // Values are assigned to the fields in definition order, here ID and NAME, and the remaining
    // fields stay null.
    ds.AppendRecord({Variant(6), Variant("New")});
    EXPECT_FALSE(ds.BookmarkValid(second));
    EXPECT_THROW(ds.GotoBookmark(second), EDatabaseError);
    // Bytes that are not a bookmark raise an error instead of being taken for a record position.
    EXPECT_THROW(ds.GotoBookmark(TBookmark("garbage")), EDatabaseError);
    // Removing one record and adding another leaves bookmarks of other records usable.
    EXPECT_TRUE(ds.BookmarkValid(last));
    ds.GotoBookmark(last);
    EXPECT_EQ(Id(), 5);
    // Accepts a bookmark whose record is already gone.
    ds.FreeBookmark(second);
    EXPECT_TRUE(second.isEmpty());
}

TEST_F(DBFixture, Locate)
{
    // Several field names are separated by semicolons, and the key is then an array with one value
    // for each of them. The id is ignored where found is false.
    struct Case { const char *fields; Variant key; TLocateOptions options; bool found; int id; };
    const Case cases[] = {
        {"ID", Variant(3), 0, true, 3},
        {"ID", Variant("4"), 0, true, 4},                 // text key against an integer field
        {"ID", Variant(42), 0, false, 0},
        {"NAME", Variant("jones"), 0, false, 0},          // case matters by default
        {"NAME", Variant("jones"), loCaseInsensitive, true, 3},
        {"NAME", Variant("Smith"), 0, true, 1},           // whole value, not "smithers"
        {"NAME", Variant("smi"), loPartialKey, true, 2},
        {"NAME", Variant("SMI"), loPartialKey | loCaseInsensitive, true, 1},
        {"NAME;FLAG", VarArrayOf({Variant("Zed"), Variant(true)}), 0, true, 5},
        {"NAME;FLAG", VarArrayOf({Variant("Zed"), Variant(false)}), 0, false, 0},
        {"PRICE", Variant(2.25), 0, true, 2},
        {"NOTE", Variant::Null(), 0, true, 1},            // Null finds the first null value
    };
    for (const Case &c : cases) {
        // Starting in the middle shows that the search begins at the first record and not at the
        // cursor: ID 1 and 2 are found although they lie behind it. It also gives a failed search
        // a known place to stay.
        ds.SetRecNo(3);
        const bool found = ds.Locate(QString::fromLatin1(c.fields), c.key, c.options);
        EXPECT_EQ(found, c.found) << c.fields << " " << c.key.DebugText().toStdString();
        EXPECT_EQ(Id(), c.found ? c.id : 3) << "a failed Locate does not move";
    }
    // An unknown field name is an error, whereas a key that matches nothing is an ordinary false.
    EXPECT_THROW(ds.Locate(QStringLiteral("NOPE"), Variant(1), 0), EDatabaseError);
    // Returns a value of the matching record, or Null when there is none, so the caller need not
    // move the cursor to read it.
    EXPECT_EQ(ds.Lookup(QStringLiteral("ID"), Variant(5), QStringLiteral("NAME")).AsString(), QStringLiteral("Zed"));
    EXPECT_TRUE(ds.Lookup(QStringLiteral("ID"), Variant(9), QStringLiteral("NAME")).IsNull());
}

TEST_F(DBFixture, ValuesAndConversions)
{
    // Field pointers are fetched once and follow the current record and its edits, so they need no
    // new lookup after Edit or Post.
    TField *id = ds.FieldByName(QStringLiteral("id"));
    TField *name = ds.FieldByName(QStringLiteral("NAME"));
    TField *price = ds.FieldByName(QStringLiteral("PRICE"));
    TField *flag = ds.FieldByName(QStringLiteral("FLAG"));
    TField *note = ds.FieldByName(QStringLiteral("NOTE"));
    EXPECT_EQ(id->AsVariant().VarType(), varInteger);
    EXPECT_EQ(name->AsVariant().VarType(), varUString);
    EXPECT_EQ(price->AsVariant().VarType(), varDouble);
    EXPECT_EQ(flag->AsVariant().VarType(), varBoolean);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("BORN"))->AsVariant().VarType(), varDate);
    EXPECT_TRUE(note->IsNull());
    EXPECT_TRUE(note->AsVariant().IsNull());
    EXPECT_EQ(id->AsString(), QStringLiteral("1"));
    EXPECT_EQ(price->AsString(), QStringLiteral("1.5"));
    EXPECT_EQ(price->AsInteger(), 2) << "rounded half to even";
    // Two kinds of failure are told apart: the text "Smith" cannot be read as a number, which is a
    // conversion error, while a boolean field offers no date at all, which is a data set error.
    EXPECT_THROW(name->AsInteger(), EConvertError);
    EXPECT_THROW(flag->AsDateTime(), EDatabaseError);
    EXPECT_THROW(ds.FieldByName(QStringLiteral("missing")), EDatabaseError);
    // FindField reports a missing field with a null pointer where FieldByName throws, so its
    // callers have to test the result.
    EXPECT_EQ(ds.FindField(QStringLiteral("missing")), nullptr);
    EXPECT_EQ(ds.FieldValues(QStringLiteral("NAME")).AsString(), QStringLiteral("Smith"));

    // Writing outside edit mode is refused.
    EXPECT_THROW(id->SetAsInteger(7), EDatabaseError);
    ds.Edit();
    // Spaces around the number are accepted, but trailing letters as in "1x" below are not.
    id->SetAsString(QStringLiteral(" 70 "));
    name->SetAsString(QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(name->AsString(), QStringLiteral("ABCDEFGHIJ")) << "cut to the field's size";
    // While the edit is pending the old value is still 1, though the field itself already holds
    // 70.
    EXPECT_EQ(id->OldValue().AsInteger(), 1);
    // A failed assignment leaves the earlier pending value alone, which is why Post then stores
    // 70.
    EXPECT_THROW(id->SetAsString(QStringLiteral("1x")), EConvertError);
    ds.Post();
    EXPECT_EQ(Id(), 70);

    // Range checks of narrow integer fields.
    TClientDataSet small;
    small.FieldDefs().Add(QStringLiteral("S"), ftSmallint);
    small.FieldDefs().Add(QStringLiteral("W"), ftWord);
    small.CreateDataSet();
    small.Append();
    // The largest signed 16-bit value is 32767, so 40000 is refused instead of wrapping around.
    // The word field likewise refuses -1 and accepts its upper limit of 65535.
    EXPECT_THROW(small.Fields()[0]->SetAsInteger(40000), EDatabaseError);
    EXPECT_THROW(small.Fields()[1]->SetAsInteger(-1), EDatabaseError);
    small.Fields()[1]->SetAsInteger(65535);
    EXPECT_EQ(small.Fields()[1]->AsVariant().VarType(), varWord);
    small.Post();
}

TEST_F(DBFixture, EditingInsertCancelDelete)
{
    ds.SetRecNo(3);
    ds.Insert();
    EXPECT_EQ(ds.State(), dsInsert);
    // A record that is not yet posted has no place in the order, hence -1 until Post.
    EXPECT_EQ(ds.RecNo(), -1);
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(99);
    ds.Post();
    // The new record takes position 3 and the old third record moves to 4, which gives 1, 2, 99,
    // 3, 4, 5.
    EXPECT_EQ(ds.RecNo(), 3) << "inserted before the current record";
    EXPECT_EQ((VisibleIds()), (std::vector<int>{1, 2, 99, 3, 4, 5}));

    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(11);
    // Drops the pending 11, so the stored 1 shows again.
    ds.Cancel();
    EXPECT_EQ(Id(), 1);
    ds.Append();
    // Cancelling an append removes the new record and returns to the one that was current before;
    // the edit that follows therefore changes the first record.
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 6);

    // Navigation posts a pending edit.
    ds.Edit();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(12);
    ds.Next();
    EXPECT_EQ(ds.State(), dsBrowse);
    ds.First();
    EXPECT_EQ(Id(), 12);

    ds.Last();
    // The order is now 12, 2, 99, 3, 4, 5. With 5 removed no record follows, so the cursor falls
    // back to 4.
    ds.Delete();
    EXPECT_EQ(Id(), 4) << "the record before a deleted last record becomes current";
    EXPECT_EQ(ds.RecordCount(), 5);

    TClientDataSet req;
    req.FieldDefs().Add(QStringLiteral("K"), ftInteger, 0, true);
    req.CreateDataSet();
    req.Append();
    // A required field that is null stops Post. The data set stays in insert state, so the caller
    // can supply the value or cancel.
    EXPECT_THROW(req.Post(), EDatabaseError);
    EXPECT_EQ(req.State(), dsInsert);
    req.Cancel();
    EXPECT_TRUE(req.IsEmpty());
}

TEST_F(DBFixture, DisplayTexts)
{
    ds.Edit();
    ds.FieldByName(QStringLiteral("BIG"))->SetAsLargeInt(1234567890123LL);
    ds.FieldByName(QStringLiteral("AMOUNT"))->SetAsFloat(1.1);
    ds.FieldByName(QStringLiteral("CUR"))->SetAsFloat(1.1);
    ds.FieldByName(QStringLiteral("NOTE"))->SetAsString(QStringLiteral("memo text"));
    ds.Post();
    // These helpers cast without a check, so they must be given the name of a numeric or a date
    // field respectively.
    auto number = [this](const char *name) { return static_cast<TNumericField *>(ds.FieldByName(QString::fromLatin1(name))); };
    auto date = [this](const char *name) { return static_cast<TDateTimeField *>(ds.FieldByName(QString::fromLatin1(name))); };
    // A display format changes DisplayText only. AsString keeps its own form, which is why each
    // case gives both texts: 1.5 with "0.00" shows "1.50" but still converts to "1.5".
    struct Case { const char *field; const char *format; const char *display; const char *asString; };
    const Case cases[] = {
        {"PRICE", "", "1.5", "1.5"},
        {"PRICE", "0.00", "1.50", "1.5"},
        {"PRICE", "#,##0.000", "1.500", "1.5"},
        {"ID", "000", "001", "1"},
        {"BIG", "#,##0", "1,234,567,890,123", "1234567890123"},
        {"AMOUNT", "", "1.1", "1.1"},
        {"CUR", "", "", "1.1"},    // currency format of the locale, checked below
        {"BORN", "", "1980/3/5", "1980/3/5"},
        {"BORN", "yyyy-mm-dd", "1980-03-05", "1980/3/5"},
        {"FLAG", "", "True", "True"},
        {"NOTE", "", "(MEMO)", "memo text"},
        {"WNOTE", "", "(widememo)", ""},
        {"NAME", "", "Smith", "Smith"},
    };
    // Formats stay on the field after the loop. BORN ends with "yyyy-mm-dd", and the check on the
    // second record at the end of the test depends on it.
    for (const Case &c : cases) {
        TField *field = ds.FieldByName(QString::fromLatin1(c.field));
        const QString format = QString::fromLatin1(c.format);
        if (auto *n = dynamic_cast<TNumericField *>(field))
            n->SetDisplayFormat(format);
        else if (auto *d = dynamic_cast<TDateTimeField *>(field))
            d->SetDisplayFormat(format);
        // An empty expected text means that the display is not compared in this loop, as for CUR.
        if (*c.display) {
            EXPECT_EQ(field->DisplayText(), QString::fromUtf8(c.display)) << c.field << " " << c.format;
        }
        EXPECT_EQ(field->AsString(), QString::fromUtf8(c.asString)) << c.field;
    }
    // The expected text is computed with the running locale's settings, so the test does not
    // depend on a particular currency sign or number of decimals.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CUR"))->DisplayText(),
              FloatToStrF(1.1, ffCurrency, 15, FormatSettings().CurrencyDecimals));
    // The text for true comes before the semicolon and the text for false after it.
    static_cast<TBooleanField *>(ds.FieldByName(QStringLiteral("FLAG")))->SetDisplayValues(QStringLiteral("是;否"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("FLAG"))->DisplayText(), QStringLiteral("是"));
    // OnGetText replaces the text; a null number shows nothing.
    ds.FieldByName(QStringLiteral("NAME"))->OnGetText = [](TField *f, QString &text, bool display) {
        text = (display ? QStringLiteral("D:") : QStringLiteral("E:")) + f->AsString();
    };
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAME"))->DisplayText(), QStringLiteral("D:Smith"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAME"))->Text(), QStringLiteral("E:Smith"));
    // On the second record BIG was never set, so it shows an empty text even though its format
    // "#,##0" is still in place.
    ds.Next();
    EXPECT_EQ(number("BIG")->DisplayText(), QString());
    EXPECT_EQ(date("BORN")->DisplayText(), QStringLiteral("1990-03-05"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("FLAG"))->DisplayText(), QStringLiteral("否"));
}

TEST_F(DBFixture, BcdAndCurrencyValues)
{
    ds.Edit();
    ds.FieldByName(QStringLiteral("AMOUNT"))->SetAsString(QStringLiteral("1.10"));
    // Currency counts in ten-thousandths: 11000 stands for 1.10.
    ds.FieldByName(QStringLiteral("CUR"))->SetAsCurrency(Currency::FromScaled(11000));
    ds.Post();
    const Variant bcd = ds.FieldByName(QStringLiteral("AMOUNT"))->AsVariant();
    // The two money-like fields differ in the Variant they hand out: the BCD field gives a
    // currency value with exact decimals, the currency field a double.
    EXPECT_EQ(bcd.VarType(), varCurrency);
    EXPECT_EQ(bcd.AsCurrency().Scaled, 11000);
    EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("AMOUNT"))->AsFloat(), 1.1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CUR"))->AsCurrency().Scaled, 11000);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CUR"))->AsVariant().VarType(), varDouble);
}

TEST_F(DBFixture, BlobAccess)
{
    // Mixes Chinese, accented Latin letters and a line break, so a conversion through a narrower
    // character set or a changed line end would show.
    const QString chinese = QStringLiteral("第一行 ünïcode\r\n第二行");
    ds.Edit();
    ds.FieldByName(QStringLiteral("WNOTE"))->SetAsString(chinese);
    auto *note = static_cast<TBlobField *>(ds.FieldByName(QStringLiteral("NOTE")));
    QBuffer in;
    in.setData(QByteArray("line 1\nline 2"));
    in.open(QIODevice::ReadOnly);
    note->LoadFromStream(in);
    {
        // The inner block ends the stream's life before Post. WNAME is a wide string and not a
        // blob field.
        std::unique_ptr<QIODevice> stream = ds.CreateBlobStream(ds.FieldByName(QStringLiteral("WNAME")), bmWrite);
        stream->write(QByteArray("ignored"));
    }
    ds.Post();

    auto *wide = static_cast<TBlobField *>(ds.FieldByName(QStringLiteral("WNOTE")));
    EXPECT_EQ(wide->AsString(), chinese);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    wide->SaveToStream(out);
    // Each UTF-16 unit takes two bytes, so the stream is twice as long as the string's size.
    EXPECT_EQ(out.data().size(), chinese.size() * 2) << "wide memos hold UTF-16 bytes";
    // The length is passed in characters because the raw bytes carry no terminator.
    EXPECT_EQ(QString(reinterpret_cast<const QChar *>(out.data().constData()), chinese.size()), chinese);
    EXPECT_EQ(note->AsString(), QStringLiteral("line 1\nline 2"));
    // The count covers two lines of 6 bytes and one line feed.
    EXPECT_EQ(note->BlobSize(), 13);
    EXPECT_EQ(note->BlobType(), ftMemo);

    // A read stream sees the contents; a write stream replaces them when it is closed.
    std::unique_ptr<QIODevice> reader = ds.CreateBlobStream(note, bmRead);
    EXPECT_EQ(reader->readAll(), QByteArray("line 1\nline 2"));
    // The check comes when the stream is requested, so no bytes can be written in browse state.
    EXPECT_THROW(ds.CreateBlobStream(note, bmWrite), EDatabaseError) << "writing needs edit mode";
    ds.Edit();
    std::unique_ptr<QIODevice> writer = ds.CreateBlobStream(note, bmWrite);
    // The length must be given: the data starts with a zero byte, and a constructor that looks for
    // the end of the text would see an empty array.
    writer->write(QByteArray("\x00\x01\x02", 3));
    // Has to come before Post, since the new contents reach the field only when the stream closes.
    writer->close();
    ds.Post();
    EXPECT_EQ(note->AsBytes(), QByteArray("\x00\x01\x02", 3));
    ds.Next();
    // The pointer now refers to the second record, whose memo was never set. A null memo displays
    // its type in lower case, one with contents in upper case.
    EXPECT_TRUE(note->IsNull());
    EXPECT_EQ(note->DisplayText(), QStringLiteral("(memo)"));
}

// Every type the records hold takes a value and gives it back in its own kind and text, and a
// record with that value is found again (each type's storage, conversions and comparison).
TEST(DBClient, EveryStoredTypeKeepsItsValue)
{
    // "in" is assigned as it is, "kind" and "text" describe what is read back, and "found" tells
    // whether Locate with the original input matches the stored value. A null text marks an input
    // that the field must refuse.
    struct Case { TFieldType type; Variant in; TVarType kind; const char *text; bool found; };
    // Values that lose something on the way in are not found again. 45000.75 is 18:00 on
    // 2023/3/15: the date field keeps 45000 and the time field .75, so neither equals the input,
    // while the date-time field keeps both and matches.
    const Case cases[] = {
        {ftString, Variant(std::int32_t(-7)), varUString, "-7", true},
        {ftSmallint, Variant(QStringLiteral("12")), varSmallint, "12", true},
        {ftInteger, Variant(2.5), varInteger, "2", false},   // rounded to even: 2 is not 2.5
        {ftWord, Variant(true), varEmpty, nullptr, false},   // -1 is outside 0..65535
        {ftBoolean, Variant(std::int32_t(-7)), varBoolean, "True", true},
        {ftFloat, Variant(QStringLiteral("12")), varDouble, "12", true},
        {ftCurrency, Variant(2.5), varDouble, "2.5", true},
        {ftBCD, Variant(2.5), varCurrency, "2.5", true},
        {ftDate, Variant::FromDate(45000.75), varDate, "2023/3/15", false},    // the time is dropped
        {ftTime, Variant::FromDate(45000.75), varDate, "18:00", false},        // the date is dropped
        {ftDateTime, Variant::FromDate(45000.75), varDate, "2023/3/15 18:00:00", true},
        {ftBytes, Variant(QStringLiteral("12")), varArray | varByte, "12", true},
        {ftVarBytes, Variant(QStringLiteral("12")), varArray | varByte, "12", true},
        {ftAutoInc, Variant(std::int32_t(-7)), varInteger, "-7", true},
        {ftBlob, Variant(QStringLiteral("12")), varArray | varByte, "12", true},
        {ftMemo, Variant(2.5), varUString, "2.5", true},
        {ftGraphic, Variant(true), varArray | varByte, "True", true},
        {ftFixedChar, Variant(true), varUString, "True", true},
        {ftWideString, Variant(QStringLiteral("宽")), varUString, "宽", true},
        {ftLargeint, Variant(std::int64_t(1) << 40), varInt64, "1099511627776", true},
        {ftVariant, Variant(true), varBoolean, "True", true},
        {ftGuid, Variant(QStringLiteral("{00000000-0000-0000-0000-000000000001}")), varUString,
         "{00000000-0000-0000-0000-000000000001}", true},
        {ftTimeStamp, Variant(2.5), varDate, "1900/1/1 12:00:00", true},
        {ftFMTBcd, Variant(true), varDouble, "-1", true},
        {ftFixedWideChar, Variant(QStringLiteral("宽")), varUString, "宽", true},
        {ftWideMemo, Variant(QStringLiteral("宽")), varUString, "宽", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(FieldTypeName(c.type).toStdString());
        TClientDataSet ds;
        // A GUID text in braces has 38 characters, so the size of 20 used for the other types
        // would be too short for it.
        ds.FieldDefs().Add(QStringLiteral("F"), c.type, c.type == ftGuid ? 38 : 20);
        ds.CreateDataSet();
        TField *field = ds.Fields()[0];
        ds.Append();
        // The refused value leaves the data set in insert state, and Cancel must remove the new
        // record before the next type is tried.
        if (!c.text) {
            EXPECT_THROW(field->SetAsVariant(c.in), EDatabaseError);
            ds.Cancel();
            EXPECT_EQ(ds.RecordCount(), 0);
            continue;
        }
        field->SetAsVariant(c.in);
        ds.Post();
        EXPECT_EQ(field->AsVariant().VarType(), c.kind);
        EXPECT_EQ(field->AsString(), QString::fromUtf8(c.text));
        // Adds a second record with a null value and makes it current. A successful Locate
        // therefore has to move from record 2 to 1, and a failed one has to stay on 2.
        ds.AppendRecord({});
        EXPECT_TRUE(field->IsNull());
        EXPECT_EQ(ds.Locate(QStringLiteral("F"), c.in, 0), c.found);
        EXPECT_EQ(ds.RecNo(), c.found ? 1 : 2);
    }
}

// A record copied field by field through the fields' Variants (as the DataStruct import repeats a
// row once per page of a document) keeps binary contents that no code page could map.
TEST(DBClient, RecordsCopiedThroughVariantsKeepBinaryContents)
{
    TClientDataSet ds;
    // The order of the columns matters below, where values are picked by index: 1 is PIC and 4 is
    // NOTE.
    struct Column { const char *name; TFieldType type; int size; };
    const Column columns[] = {{"ID", ftInteger, 0}, {"PIC", ftGraphic, 0}, {"RAW", ftBlob, 0},
                              {"KEY", ftVarBytes, 8}, {"NOTE", ftMemo, 0}, {"WNOTE", ftWideMemo, 0}};
    for (const Column &c : columns)
        ds.FieldDefs().Add(QString::fromLatin1(c.name), c.type, c.size);
    ds.CreateDataSet();
    // The length of 14 is explicit because the bytes include a zero, which would otherwise cut the
    // array short.
    const QByteArray picture("\x89PNG\r\n\x1a\n\x00\x80\xff\xfe\x81\x30", 14);
    ds.Append();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(1);
    ds.FieldByName(QStringLiteral("PIC"))->SetAsBytes(picture);
    ds.FieldByName(QStringLiteral("RAW"))->SetAsBytes(picture.left(3));
    ds.FieldByName(QStringLiteral("KEY"))->SetAsBytes(QByteArray("\xa1\x00\xff", 3));
    ds.FieldByName(QStringLiteral("NOTE"))->SetAsString(QStringLiteral("第一页"));
    ds.FieldByName(QStringLiteral("WNOTE"))->SetAsString(QStringLiteral("ünïcode 第一页"));
    ds.Post();

    // The values are collected before Append, because from then on the same fields refer to the
    // new, empty record.
    std::vector<Variant> values;
    for (const auto &field : ds.Fields())
        values.push_back(field->AsVariant());
    EXPECT_TRUE(values[1].IsArray()) << "a picture is handed out as bytes";
    EXPECT_EQ(values[1].ArrayLowBound(), 0);
    // Bounds run from 0, so 14 bytes end at index 13.
    EXPECT_EQ(values[1].ArrayHighBound(), picture.size() - 1);
    EXPECT_TRUE(values[4].IsString()) << "a memo is handed out as text";
    ds.Append();
    for (int i = 0; i < ds.FieldCount(); ++i)
        ds.Fields()[i]->SetAsVariant(values[std::size_t(i)]);
    ds.Post();

    ASSERT_EQ(ds.RecordCount(), 2);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        // Adds the record number to any failure message, which tells whether the original or the
        // copy lost its contents.
        SCOPED_TRACE(ds.RecNo());
        EXPECT_EQ(ds.FieldByName(QStringLiteral("PIC"))->AsBytes(), picture);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("RAW"))->AsBytes(), picture.left(3));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("KEY"))->AsBytes(), QByteArray("\xa1\x00\xff", 3));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("NOTE"))->AsString(), QStringLiteral("第一页"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("WNOTE"))->AsString(), QStringLiteral("ünïcode 第一页"));
    }
    // Null stays null; a text assigned to a picture is stored in the code page, as before.
    ds.Edit();
    ds.FieldByName(QStringLiteral("PIC"))->SetAsVariant(Variant::Null());
    ds.FieldByName(QStringLiteral("RAW"))->SetAsVariant(Variant(QStringLiteral("abc")));
    ds.Post();
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("PIC"))->AsVariant().IsNull());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("RAW"))->AsBytes(), QByteArray("abc"));
}

TEST_F(DBFixture, Filters)
{
    // The expected ids are in record order, as VisibleIds returns them. An empty list means that
    // the filter hides each record.
    struct Case { const char *filter; TFilterOptions options; std::vector<int> ids; };
    // A trailing star matches any continuation and is case-sensitive by default, so 'smi*' finds
    // only "smithers". With foNoPartialCompare the star is no wildcard and nothing matches.
    // Brackets may enclose a field name, and a doubled quote stands for one quote inside a text.
    const Case cases[] = {
        {"ID > 2", 0, {3, 4, 5}},
        {"ID >= 2 and ID <= 4", 0, {2, 3, 4}},
        {"ID = 1 or NAME = 'Zed'", 0, {1, 5}},
        {"not (FLAG)", 0, {2, 4}},
        {"NAME = 'smi*'", 0, {2}},
        {"NAME = 'SMI*'", foCaseInsensitive, {1, 2}},
        {"NAME = 'smi*'", foNoPartialCompare, {}},
        {"NAME <> 'Jones'", 0, {1, 2, 4, 5}},
        {"PRICE < 0", 0, {5}},
        {"NOTE is null and [ID] <> 3", 0, {1, 2, 4, 5}},
        {"NOTE is not null", 0, {}},
        {"NAME = 'O''Brien'", 0, {}},
    };
    for (const Case &c : cases) {
        // Filtering is switched off while the options and the expression change, so each case is
        // judged in one step when it is switched on again.
        ds.SetFiltered(false);
        ds.SetFilterOptions(c.options);
        ds.SetFilter(QString::fromLatin1(c.filter));
        ds.SetFiltered(true);
        EXPECT_EQ(VisibleIds(), c.ids) << c.filter;
        // RecordCount counts the records that pass the filter, not the stored ones.
        EXPECT_EQ(ds.RecordCount(), int(c.ids.size())) << c.filter;
    }
    // A filter that does not parse is refused and the previous one stays.
    EXPECT_THROW(ds.SetFilter(QStringLiteral("ID >")), EDatabaseError);
    EXPECT_THROW(ds.SetFilter(QStringLiteral("UNKNOWN = 1")), EDatabaseError);
    EXPECT_THROW(ds.SetFilter(QStringLiteral("NAME = 'open")), EDatabaseError);
    EXPECT_EQ(ds.Filter(), QStringLiteral("NAME = 'O''Brien'"));

    // OnFilterRecord works with or without an expression; a filtered-out post disappears.
    ds.SetFilter(QString());
    // During the call the data set's fields give the values of the record being tested, not of the
    // cursor's record. Here odd ids are accepted.
    ds.OnFilterRecord = [](TDataSet *d, bool &accept) { accept = d->FieldByName(QStringLiteral("ID"))->AsInteger() % 2 == 1; };
    // Switching the filter off and on makes the records be tested again with the handler just
    // assigned.
    ds.SetFiltered(false);
    ds.SetFiltered(true);
    EXPECT_EQ(VisibleIds(), (std::vector<int>{1, 3, 5}));
    // 8 is even, so the record leaves the view as soon as it is posted. It is still stored, which
    // the final count of 6 without the filter shows.
    ds.AppendRecord({Variant(8)});
    EXPECT_EQ(VisibleIds(), (std::vector<int>{1, 3, 5}));
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 6);
}

TEST_F(DBFixture, DataSourceNotificationsAndDisableControls)
{
    TDataSource source;
    int changes = 0, states = 0;
    std::vector<TField *> changedFields;
    // The field is null when the record as a whole changed and set when a single field was
    // assigned, so only the latter are collected.
    source.OnDataChange = [&](TObject *, TField *field) {
        ++changes;
        if (field)
            changedFields.push_back(field);
    };
    source.OnStateChange = [&](TObject *) { ++states; };
    source.SetDataSet(&ds);
    EXPECT_EQ(source.State(), dsBrowse);
    // Attaching the data set may itself report a state change, so later checks count from here.
    // The data change counter has no such base: attaching must not raise OnDataChange, or the
    // first check would see more than 1.
    const int statesAtStart = states;

    ds.Next();
    EXPECT_EQ(changes, 1);
    ds.Edit();
    EXPECT_EQ(states, statesAtStart + 1);
    ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("X"));
    // The size of 1 also shows that the earlier Next reported no particular field. ASSERT is used
    // because the next line reads the first element.
    ASSERT_EQ(changedFields.size(), 1u);
    EXPECT_EQ(changedFields[0], ds.FieldByName(QStringLiteral("NAME")));
    ds.Post();
    EXPECT_EQ(states, statesAtStart + 2);

    // Disabled twice, enabled twice: one change at the end, however much happened meanwhile.
    changes = 0;
    ds.DisableControls();
    ds.DisableControls();
    for (ds.First(); !ds.Eof(); ds.Next()) {
    }
    ds.EnableControls();
    // DisableControls calls are counted: after one of two enables, the notifications are still
    // held back.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(ds.ControlsDisabled());
    ds.EnableControls();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(ds.ControlsDisabled());
    // The count must not fall below zero here, or the following pair would not balance and
    // ControlsDisabled would give wrong answers later.
    ds.EnableControls();    // unbalanced: harmless
    ds.DisableControls();
    ds.EnableControls();
    EXPECT_EQ(changes, 1) << "nothing happened, nothing told";

    // A disabled source passes on no changes and reports itself inactive even though its data set
    // is open.
    source.SetEnabled(false);
    ds.First();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(source.State(), dsInactive);
    source.SetEnabled(true);

    // The data set may die first: the source forgets it.
    auto temporary = std::make_unique<TClientDataSet>();
    temporary->FieldDefs().Add(QStringLiteral("A"), ftInteger);
    temporary->CreateDataSet();
    source.SetDataSet(temporary.get());
    temporary.reset();
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_EQ(source.State(), dsInactive);
}

TEST_F(DBFixture, DataSetEvents)
{
    std::vector<std::string> log;
    // Returns a handler that holds the log by reference and the name as a copied pointer. That is
    // enough here because the names are string literals, which live as long as the program.
    auto logger = [&log](const char *name) { return [&log, name](TDataSet *) { log.push_back(name); }; };
    ds.BeforeScroll = logger("BeforeScroll");
    ds.AfterScroll = logger("AfterScroll");
    ds.BeforePost = logger("BeforePost");
    ds.AfterPost = logger("AfterPost");
    ds.OnNewRecord = logger("OnNewRecord");
    ds.BeforeClose = logger("BeforeClose");
    ds.AfterOpen = logger("AfterOpen");
    ds.Next();
    // No scroll events are expected for the append: the list goes from the AfterScroll of Next
    // straight to OnNewRecord.
    ds.Append();
    // Posting an empty record works because none of the fixture's fields is required.
    ds.Post();
    ds.Close();
    ds.Open();
    const std::vector<std::string> expected = {"BeforeScroll", "AfterScroll", "OnNewRecord", "BeforePost",
                                               "AfterPost", "BeforeClose", "AfterOpen"};
    // The whole log is compared, so an extra or repeated event fails the test just as a missing
    // one does.
    EXPECT_EQ(log, expected);
}

TEST_F(DBFixture, IndexOrderAndMasterDetail)
{
    ds.SetIndexFieldNames(QStringLiteral("NAME"));
    // The names run Brown, Jones, Smith, smithers, Zed. An order by character code would put the
    // lower-case "smithers" after "Zed" and give 4, 3, 1, 5, 2.
    EXPECT_EQ(VisibleIds(), (std::vector<int>{4, 3, 1, 2, 5})) << "case-insensitive ascending";
    ds.AppendRecord({Variant(6), Variant("Adams")});
    EXPECT_EQ(Id(), 6);
    // RecNo is the position in the active order. "Adams" sorts before "Brown", so the record
    // appended last is number 1, and the cursor stays on it.
    EXPECT_EQ(ds.RecNo(), 1) << "a posted record takes its place in the order";
    // An empty list of names drops the index and brings back the order of insertion.
    ds.SetIndexFieldNames(QString());
    EXPECT_EQ(VisibleIds(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    TClientDataSet orders;
    orders.FieldDefs().Add(QStringLiteral("PERSON"), ftInteger);
    orders.FieldDefs().Add(QStringLiteral("ITEM"), ftString, 10);
    orders.CreateDataSet();
    orders.AppendRecord({Variant(1), Variant("apple")});
    orders.AppendRecord({Variant(3), Variant("pear")});
    orders.AppendRecord({Variant(1), Variant("plum")});
    TDataSource master;
    master.SetDataSet(&ds);
    // The index field of the detail set is matched with the master field: PERSON of an order is
    // compared with ID of the current person.
    orders.SetIndexFieldNames(QStringLiteral("PERSON"));
    orders.SetMasterFields(QStringLiteral("ID"));
    orders.SetMasterSource(&master);
    EXPECT_EQ(orders.MasterDataSource(), &master);
    struct Case { int person; int count; };
    const Case cases[] = {{1, 2}, {2, 0}, {3, 1}};
    // Moving the master is enough to change what the detail shows. Person 1 has "apple" and
    // "plum", person 3 has "pear", and person 2 has no orders, which leaves the detail empty but
    // open.
    for (const Case &c : cases) {
        ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), Variant(c.person), 0));
        EXPECT_EQ(orders.RecordCount(), c.count) << c.person;
        EXPECT_EQ(orders.IsEmpty(), c.count == 0);
    }
    // Without a master the restriction ends and the three orders are visible again.
    orders.SetMasterSource(nullptr);
    EXPECT_EQ(orders.RecordCount(), 3);
}

TEST(DBClasses, NamesAndAncestors)
{
    // Only the direct parent is compared, so a class slipped in between two levels would be
    // noticed.
    struct Case { const TClassInfo *info; const char *name; const char *ancestor; };
    const Case cases[] = {
        {&TDataSet::StaticClassInfo(), "TDataSet", "TComponent"},
        {&TClientDataSet::StaticClassInfo(), "TClientDataSet", "TDataSet"},
        {&TDataSource::StaticClassInfo(), "TDataSource", "TComponent"},
        {&TFieldDef::StaticClassInfo(), "TFieldDef", "TPersistent"},
        {&TSmallintField::StaticClassInfo(), "TSmallintField", "TIntegerField"},
        {&TCurrencyField::StaticClassInfo(), "TCurrencyField", "TFloatField"},
        {&TBCDField::StaticClassInfo(), "TBCDField", "TFloatField"},
        {&TMemoField::StaticClassInfo(), "TMemoField", "TBlobField"},
        {&TGraphicField::StaticClassInfo(), "TGraphicField", "TBlobField"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.info->ClassName(), QLatin1String(c.name));
        // Stops before the next line would dereference a null parent.
        ASSERT_NE(c.info->Parent(), nullptr) << c.name;
        EXPECT_EQ(c.info->Parent()->ClassName(), QLatin1String(c.ancestor));
    }
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("M"), ftMemo);
    ds.CreateDataSet();
    EXPECT_EQ(ds.Fields()[0]->ClassName(), QStringLiteral("TMemoField"));
    // Accepts the name of an ancestor and not just the object's own class, as the field reports
    // itself as TMemoField just above.
    EXPECT_TRUE(ds.Fields()[0]->InheritsFrom(u"TBlobField"));
    EXPECT_TRUE(ds.InheritsFrom(u"TDataSet"));
}

TEST(DBParams, TypedValuesAndLookup)
{
    TParams params;
    TParam *id = params.CreateParam(ftInteger, QStringLiteral("ID"), ptInput);
    // The type is left open here; the first typed setter, SetAsDate, then fixes it as ftDate.
    TParam *day = params.CreateParam(ftUnknown, QStringLiteral("Day"), ptInput);
    EXPECT_TRUE(id->IsNull());
    EXPECT_FALSE(id->Bound());
    // The text is converted to the declared type, so "42" arrives as an integer. Setting a value
    // also marks the parameter as bound.
    id->SetText(QStringLiteral("42"));
    EXPECT_EQ(id->Value().VarType(), varInteger) << "the text setter keeps the parameter's type";
    EXPECT_TRUE(id->Bound());
    // The added 0.5 is noon. Unlike a date field in a record, which drops the time, the parameter
    // keeps it.
    day->SetAsDate(EncodeDate(2024, 1, 2) + 0.5);
    EXPECT_EQ(day->DataType(), ftDate);
    EXPECT_DOUBLE_EQ(day->AsDateTime(), EncodeDate(2024, 1, 2) + 0.5) << "reading gives the whole value";
    EXPECT_EQ(params.ParamByName(QStringLiteral("id")), id);
    EXPECT_EQ(params.FindParam(QStringLiteral("none")), nullptr);
    EXPECT_THROW(params.ParamByName(QStringLiteral("none")), EDatabaseError);
    // Clears the value and the bound mark but not the type: the text "x" is still refused below
    // because it is no integer.
    id->Clear();
    EXPECT_TRUE(id->IsNull());
    EXPECT_FALSE(id->Bound());
    EXPECT_THROW(id->SetText(QStringLiteral("x")), EVariantError);
}

TEST(DBClient, RedefinedFieldsNeedCreateDataSet)
{
    TMyClientDataSet ds;
    ds.SetTableName(QStringLiteral("T1"));
    ds.FieldDefs().Add(QStringLiteral("A"), ftInteger);
    ds.CreateDataSet();
    ds.AppendRecord({Variant(1)});
    // Closing keeps the stored record, whose single cell is an integer. The definitions are then
    // replaced by a string column of the same name, so comparing names alone would not reveal the
    // mismatch.
    ds.Close();
    ds.FieldDefs().Clear();
    ds.FieldDefs().Add(QStringLiteral("A"), ftString, 5);
    // The kept records no longer fit the definitions: no stale cells are read.
    EXPECT_THROW(ds.Open(), EDatabaseError);
    // Starts again from the new definitions and discards the old record. The table name is
    // separate from the fields and survives.
    ds.CreateDataSet();
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_EQ(ds.TableName(), QStringLiteral("T1"));
}

} // namespace
