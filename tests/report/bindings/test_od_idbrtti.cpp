// Data access in scripts: fields, Locate with option sets, the filter and display-text
// adapters that copy the procedure's second parameter back, bookmarks as values, and the
// report database data set that answers with the platform data set's own count.
#include "BindingTestUtil.h"

#include "DBClient.h"
#include "qvxClass_report.h"
#include "qvxDBSet.h"

using bindtest::BoundScript;

namespace {

// Scripts reach the same four records in memory by two ways: as DS, the client data set itself,
// and as DB1, a report data set placed over it. Both share one cursor.
class DataScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Data = std::make_unique<TClientDataSet>();
        Data->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        Data->FieldDefs().Add(QStringLiteral("NAME"), ftString, 20);
        Data->FieldDefs().Add(QStringLiteral("WIDE"), ftWideString, 20);
        // The field definitions must be complete before this call, which creates the fields from
        // them. The records are numbered from 1: Jones, smith, Smythe, Brown.
        Data->CreateDataSet();
        int Id = 0;
        for (const char *Name : {"Jones", "smith", "Smythe", "Brown"})
            Data->AppendRecord({Variant(++Id), Variant(QString::fromLatin1(Name)), Variant(QString::fromLatin1(Name))});
        // Appending leaves the cursor on the last record, and the tests count from the first.
        Data->First();
        Report = std::make_unique<TqvxReport>(nullptr);
        Report->AfterConstruction();
        DB = NewComponent<TqvxDBDataset>(Report.get());
        DB->SetName(QStringLiteral("DB1"));
        DB->SetDataSet(Data.get());
        Host.OnPrepare = [this](TodScript &S) {
            S.AddVariable(QStringLiteral("DS"), QStringLiteral("TDataSet"), Variant::FromObject(Data.get()));
            S.AddObject(QStringLiteral("DB1"), DB);
        };
    }

    std::unique_ptr<TClientDataSet> Data;
    std::unique_ptr<TqvxReport> Report;
    // Owned by Report, hence a plain pointer. Members are destroyed in reverse order: the host
    // goes first, then the report with DB, and last the data they refer to.
    TqvxDBDataset *DB = nullptr;
    BoundScript Host;
};

} // namespace

TEST_F(DataScript, FieldsLocateAndTypes)
{
    // The last argument of Locate is a set as bits: 1 ignores case, 2 accepts the beginning of a
    // value, 3 does both. 'SMITH' is found with 1 but not with 0; 'Sm' with 3 stops at "smith",
    // record 2, but fails with 1, as no whole name matches; 'Smy' with 2 finds record 3.
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "begin\n"
                  "  WriteLn(DS.FieldByName('NAME').DataType); WriteLn(DS.FieldByName('WIDE').DataType);\n"
                  "  WriteLn(DS.Locate('NAME', 'SMITH', 0)); WriteLn(DS.Locate('NAME', 'SMITH', 1));\n"
                  "  WriteLn(DS.FieldByName('ID').AsInteger);\n"
                  "  WriteLn(DS.Locate('NAME', 'Sm', 3)); WriteLn(DS.FieldByName('NAME').AsString);\n"
                  "  WriteLn(DS.Locate('NAME', 'Sm', 1)); WriteLn(DS.Locate('NAME', 'Smy', 2));\n"
                  "  WriteLn(DS.FieldByName('ID').AsString); WriteLn(DS.Fields[0].DisplayName);\n"
                  "  WriteLn(DS.FieldCount); WriteLn(DS.IsEmpty); WriteLn(DS.Eof);\n"
                  "  DS.Edit; DS.FieldByName('NAME').AsString := 'Smyth'; DS.Post;\n"
                  "  WriteLn(DS.FieldByName('NAME').Value); WriteLn(DS.FieldByName('NAME').IsNull);\n"
                  "end.")),
              (QStringList{"1", "24", "False", "True", "2", "True", "smith", "False", "True", "3", "ID", "3", "False", "False",
                           "Smyth", "False"}));
}

TEST_F(DataScript, FilterAndDisplayTextAdaptersCopyTheSecondParameterBack)
{
    // Accept arrives as True, so OnlyOdd just has to refuse: records 2 and 4 drop out. Upper
    // shapes DisplayText, while AsString still gives the stored "Jones". OnlyOdd is still assigned
    // when the Filter text is set; record 3 passes both.
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "procedure OnlyOdd(DataSet: TDataSet; var Accept: Boolean);\n"
                  "begin\n"
                  "  if DataSet.FieldByName('ID').AsInteger mod 2 = 0 then Accept := False;\n"
                  "end;\n"
                  "procedure Upper(Sender: TField; var Text: String; DisplayText: Boolean);\n"
                  "begin\n"
                  "  if DisplayText then Text := '<' + Sender.AsString + '>';\n"
                  "end;\n"
                  "begin\n"
                  "  DS.OnFilterRecord := 'OnlyOdd'; DS.Filtered := True;\n"
                  "  DS.First;\n"
                  "  while not DS.Eof do begin WriteLn(DS.FieldByName('NAME').AsString); DS.Next; end;\n"
                  "  DS.Filtered := False;\n"
                  "  DS.FieldByName('NAME').OnGetText := 'Upper';\n"
                  "  DS.First; WriteLn(DS.FieldByName('NAME').DisplayText); WriteLn(DS.FieldByName('NAME').AsString);\n"
                  "  DS.Filter := 'ID > 2'; DS.Filtered := True; DS.First; WriteLn(DS.FieldByName('ID').AsInteger);\n"
                  "  DS.FilterOptions := 3; WriteLn(DS.FilterOptions);\n"
                  "end.")),
              (QStringList{"Jones", "Smythe", "<Jones>", "Jones", "3", "3"}));
}

TEST_F(DataScript, BookmarksRoundTripAndAreFreedHarmlessly)
{
    // The bookmark marks record 2. It still serves after FreeBookmark, called twice: the last
    // GotoBookmark fails because the record was deleted, not because the bookmark was freed.
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var B: TBookmark;\n"
                  "begin\n"
                  "  DS.Next; B := DS.GetBookmark; DS.Last; WriteLn(DS.FieldByName('ID').AsInteger);\n"
                  "  DS.GotoBookmark(B); WriteLn(DS.FieldByName('ID').AsInteger);\n"
                  "  DS.FreeBookmark(B); DS.FreeBookmark(B);\n"
                  "  DS.Delete; DS.GotoBookmark(B);\n"
                  "end.")),
              (QStringList{"4", "2", "EDatabaseError: Record not found"}));
}

TEST_F(DataScript, TheReportDataSetCountsThePlatformRecords)
{
    // The range ends after 2 records, yet RecordCount gives 4 and Locate reaches record 3. DS then
    // stands on "Smythe", as DB1 moves the cursor of the data set below it.
    DB->SetRangeEnd(reCount);
    DB->SetRangeEndCount(2);
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "begin\n"
                  "  WriteLn(DB1.RecordCount); WriteLn(DB1.IsEmpty); WriteLn(DB1.Locate('ID', 3, 0));\n"
                  "  WriteLn(DS.FieldByName('NAME').AsString);\n"
                  "  DB1.First; WriteLn(DB1.Value['NAME']); WriteLn(DB1.FieldsCount);\n"
                  "end.")),
              (QStringList{"4", "False", "True", "Smythe", "Jones", "3"}));
}
