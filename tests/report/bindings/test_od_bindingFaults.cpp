// Calls that used to reach freed or missing objects: nil and wrong-class instances and
// arguments, objects the host owns freed by a script, template objects freed or cleared while
// their report runs, forged bookmarks, report data sets bound to nothing. Each gives a script
// error the program can see; none may crash (the tests run under AddressSanitizer).
#include "ReportFixture.h"

#include "DBClient.h"
#include "qvxDBSet.h"
#include "qvxReportRunGuard.h"

using bindtest::ReportScript;

namespace {

// Adds two data sources to the report fixture: a data set with two records, reached as DS, and a
// report data set that is given no data, reached as Unbound1.
class FaultScript : public ReportScript
{
protected:
    void SetUp() override
    {
        ReportScript::SetUp();
        Data = std::make_unique<TClientDataSet>();
        Data->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        Data->FieldDefs().Add(QStringLiteral("NAME"), ftString, 20);
        Data->CreateDataSet();
        Data->AppendRecord({Variant(1), Variant(QStringLiteral("Smith"))});
        Data->AppendRecord({Variant(2), Variant(QStringLiteral("Jones"))});
        Unbound = NewComponent<TqvxDBDataset>(Report.get());
        Unbound->SetName(QStringLiteral("Unbound1"));
        // A copy of the base callback, held by value in the new one. The assignment below replaces
        // Host.OnPrepare, so calling through the member instead would make the callback call
        // itself without end.
        const auto Prepare = Host.OnPrepare;
        Host.OnPrepare = [this, Prepare](TodScript &S) {
            Prepare(S);
            S.AddVariable(QStringLiteral("DS"), QStringLiteral("TDataSet"), Variant::FromObject(Data.get()));
            S.AddObject(QStringLiteral("Unbound1"), Unbound);
        };
    }

    std::unique_ptr<TClientDataSet> Data;
    TqvxDBDataset *Unbound = nullptr;
};

// A faulty program body and the error it must end with. The error is matched as a prefix, so a
// message may carry more text after it.
struct Case
{
    const char *Program;
    const char *Error; // the start of the last line printed
};

// The body runs between "var L: TStringList; S: TMemoryStream; V: Variant; b: Variant; begin" and
// "WriteLn('not reached'); end.".
const Case FreeAtRest[] = {
    {"L.Add('x');", "EodBindingError: ADD: Self is nil"},
    {"L := nil; L.Free;", "EodBindingError: FREE: Self is nil"},
    {"S := TMemoryStream.Create; TStringList(S).Add('x');", "EodBindingError: ADD: Self is a TMemoryStream"},
    {"L := TStringList.Create; V := L; L.LoadFromStream(V);", "EodBindingError: LOADFROMSTREAM: argument 1 is a TStringList"},
    {"L := TStringList.Create; V := 5; L.LoadFromStream(V);", "EodBindingError: LOADFROMSTREAM: argument 1 is not an object"},
    {"L := TStringList.Create; L.LoadFromStream(nil);", "EodBindingError: LOADFROMSTREAM: argument 1 is nil"},
    {"L := TStringList.Create; S := TMemoryStream.Create; S.Free; L.SaveToStream(S);",
     "EodBindingError: SAVETOSTREAM: argument 1 refers to an object that was freed"},
    {"Report.Free;", "EodBindingError: Free: the TqvxReport belongs to the host"},
    {"Engine.Free;", "EodBindingError: Free: the TqvxCustomEngine belongs to the host"},
    {"Outline.Free;", "EodBindingError: Free: the TqvxCustomOutline belongs to the host"},
    {"Report.Variables.Free;", "EodBindingError: Free: the TqvxVariables belongs to the host"},
    {"Report.Objects.Free;", "EodBindingError: Free: the TList belongs to the host"},
    {"qvxGlobalVariables.Free;", "EodBindingError: Free: the TqvxVariables belongs to the host"},
    {"Report.Styles.Free;", "EodBindingError: Free: the TqvxStyles belongs to the host"},
    {"V := Report.Styles.Items[0];", "EodBindingError: ITEMS.GET: index 0 is out of range"},
    {"V := Shape1; V := TqvxStyles.Create(V);", "EodBindingError: CREATE: argument 1 is a TqvxShapeView"},
    {"V := Report.Styles; TqvxMemoView(Shape1).Text := 'x';", "EodBindingError: TEXT: Self is a TqvxShapeView"},
    {"DS.Fields.Free;", "EodBindingError: Free: the TFields belongs to the host"},
    {"TqvxReport(Shape1).Calc('1');", "EodBindingError: CALC: Self is a TqvxShapeView"},
    {"V := TObject.Create;", "EodBindingError: Cannot create an instance of the abstract class TObject"},
    {"S := TMemoryStream.Create; S.Seek(0, 7);", "EodBindingError: Seek: invalid origin 7"},
    {"S := TMemoryStream.Create; L := TStringList.Create; S.CopyFrom(S, -1);", "EodBindingError: CopyFrom: negative count -1"},
    {"DS.GotoBookmark('bm:0000000100000007');", "EDatabaseError: Record not found"},
    {"DS.GotoBookmark(5);", "EDatabaseError: Record not found"},
    {"DS.GotoBookmark('forged');", "EDatabaseError: Record not found"},
    {"Unbound1.First;", "EodBindingError: FIRST: the data set Unbound1 is bound to no data"},
    {"Unbound1.RecordCount;", "EodBindingError: RECORDCOUNT: the data set Unbound1 is bound to no data"},
    {"Unbound1.Locate('ID', 1, 0);", "EodBindingError: LOCATE: the data set Unbound1 is bound to no data"},
    {"Unbound1.IsEmpty;", "EodBindingError: ISEMPTY: the data set Unbound1 is bound to no data"},
};

// Wraps a body in declarations and a final WriteLn. If the body raises, Run appends the exception
// as the last line; if it does not, the last line is "not reached", and if it fails to compile,
// the line starts with "error". Neither of the last two matches an expected prefix, so both fail
// the case.
QString Program(const char *Body)
{
    return QStringLiteral("var L: TStringList; S: TMemoryStream; V: Variant; b: Variant;\nbegin\n  %1\n  WriteLn('not reached');\nend.")
        .arg(QString::fromUtf8(Body));
}

} // namespace

TEST_F(FaultScript, NilWrongClassHostOwnedAndForgedValuesRaiseScriptErrors)
{
    for (const Case &C : FreeAtRest) {
        // Run clears the script and the printed lines first, so a case does not see output left by
        // another, while the report, shapes and data are shared by the whole table.
        const QStringList Out = Host.Run(Program(C.Program));
        ASSERT_FALSE(Out.isEmpty()) << C.Program;
        EXPECT_TRUE(Out.last().startsWith(QString::fromUtf8(C.Error))) << C.Program << "\n  got: " << Out.last().toStdString();
    }
    // Nothing the host owns went away.
    EXPECT_EQ(Report->Objects().size(), 2);
    // The report's two direct objects are Shape1 and Unbound1; Shape2 is the one under Shape1.
    EXPECT_EQ(Shape1->Objects().size(), 1);
}

TEST_F(FaultScript, ATemplateObjectMayBeFreedAtRestAndItsReferencesClear)
{
    // Keep is a second reference to Shape2. After the free, Shape1 holds 0 objects and the lookup
    // by name gives nil, hence "True"; Keep.Free then raises, and Run appends that exception as
    // the third line.
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var Keep: TqvxComponent;\n"
                  "begin\n"
                  "  Keep := Shape2; Shape2.Free;\n"
                  "  WriteLn(Shape1.Objects.Count); WriteLn(Report.FindObject('Shape2') = nil);\n"
                  "  Keep.Free;\n"
                  "end.")),
              (QStringList{"0", "True", "EAccessViolation: Access violation: the object this reference points to was freed"}));
    // Asked through Shape1, because the fixture's own Shape2 pointer is not reset by the script
    // and must not be used after this run.
    EXPECT_TRUE(Shape1->Objects().isEmpty());
}

TEST_F(FaultScript, WhileTheReportRunsItsTreeStaysWhole)
{
    // Lives to the end of the test, so the report counts as running during all the programs and
    // the checks after them.
    const TqvxReportRunGuard Running(Report.get());
    // Shape2.Free succeeds at rest but is refused here. Free names the object in its message, the
    // others name the method called. The file missing.qvx need not exist: the call must fail with
    // the running-report error, not with one about the file.
    const Case Cases[] = {
        {"Shape2.Free;", "EodBindingError: Free: Shape2 cannot be freed while its report runs"},
        {"Report.Clear;", "EodBindingError: CLEAR: not allowed while the report runs"},
        {"Shape1.Clear;", "EodBindingError: CLEAR: not allowed while the report runs"},
        {"S := TMemoryStream.Create; Shape1.LoadFromStream(S);", "EodBindingError: LOADFROMSTREAM: not allowed while the report runs"},
        {"b := Report.LoadFromFile('missing.qvx');", "EodBindingError: LOADFROMFILE: not allowed while the report runs"},
    };
    for (const Case &C : Cases) {
        const QStringList Out = Host.Run(Program(C.Program));
        ASSERT_FALSE(Out.isEmpty()) << C.Program;
        EXPECT_TRUE(Out.last().startsWith(QString::fromUtf8(C.Error))) << C.Program << "\n  got: " << Out.last().toStdString();
    }
    EXPECT_EQ(Report->Objects().size(), 2);
    EXPECT_EQ(Shape1->Objects().size(), 1);
}

// The three expected lines come from the two owner checks and the class name; the other steps
// print nothing, so an exception in one of them would show up as an extra line.
TEST_F(FaultScript, ObjectsTheScriptMakesAreFreedOnceWhateverItDoes)
{
    // Freed by the script, left behind, given an owner, or owned and then freed by the owner:
    // the leak checker and the sanitizer see to the rest.
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var L: TStringList; C, D: TComponent;\n"
                  "begin\n"
                  "  L := TStringList.Create; L.Free;\n"
                  "  L := TStringList.Create; L.Add('left behind');\n"
                  "  C := TComponent.Create(nil); D := TComponent.Create(C);\n"
                  "  WriteLn(D.Owner = C); C.Free;\n"
                  "  C := TqvxShapeView.Create(Report); WriteLn(C.ClassName); WriteLn(C.Owner = Report);\n"
                  "  C := TqvxShapeView.Create(nil); C.Name := 'Made1'; TqvxComponent(C).Parent := Shape1;\n"
                  "  C := TqvxShapeView.Create(nil); TqvxComponent(C).Parent := Shape2; C.Free;\n"
                  "end.")),
              (QStringList{"True", "TqvxShapeView", "True"}));
    // The object the script made and gave a parent now belongs to the tree, which frees it once.
    ASSERT_EQ(Shape1->Objects().size(), 2);
    // Shape2 holds index 0 from the setup, so the shape parented by the script comes second.
    EXPECT_EQ(Shape1->Objects().at(1)->Name(), QStringLiteral("Made1"));
    // The last shape was parented here and then freed, and freeing must also take it out of its
    // parent's list.
    EXPECT_TRUE(Shape2->Objects().isEmpty());
    // Taking the bindings out of the script must leave Made1 alone: once it has a parent the
    // script no longer owns it, so the count stays 2.
    Host.Script.ClearRTTI();
    EXPECT_EQ(Shape1->Objects().size(), 2);
}
