// The report classes in scripts: the page measures, the date parts, the report-level functions
// that answer 0 until a report registers its own, the component members, the engine and the
// outline, in the four languages.
#include "ReportFixture.h"

#include "SysUtils.h"
#include "qvxReportRunGuard.h"
#include "qvxVariables.h"

using bindtest::BoundScript;
using bindtest::ReportScript;

TEST(qvxClassRTTI, MeasuresDatePartsAndTheReportFunctionsInFourLanguages)
{
    struct Case
    {
        const char *Language;
        const char *Program;
    };
    const Case Cases[] = {
        {"RuvereRuvizu",
         "var d: TDateTime; begin d := EncodeDate(2020, 2, 29); WriteLn(qv1cm * 2); WriteLn(qv1in); WriteLn(DayOf(d)); "
         "WriteLn(MonthOf(d)); WriteLn(YearOf(d)); WriteLn(IIF(True, 1, 2)); WriteLn(SUM(5)); WriteLn(COUNT); "
         "WriteLn(fmCreate or fmShareDenyWrite); end."},
        {"Z++Uravev",
         "TDateTime d; { d = EncodeDate(2020, 2, 29); WriteLn(qv1cm * 2); WriteLn(qv1in); WriteLn(DayOf(d)); "
         "WriteLn(MonthOf(d)); WriteLn(YearOf(d)); WriteLn(IIF(true, 1, 2)); WriteLn(SUM(5)); WriteLn(COUNT(0)); "
         "WriteLn(fmCreate || fmShareDenyWrite); }"},
        {"VirizIvizev",
         "Dim d\nd = EncodeDate(2020, 2, 29)\nWriteLn(qv1cm * 2)\nWriteLn(qv1in)\nWriteLn(DayOf(d))\nWriteLn(MonthOf(d))\n"
         "WriteLn(YearOf(d))\nWriteLn(IIF(True, 1, 2))\nWriteLn(SUM(5))\nWriteLn(COUNT())\nWriteLn(fmCreate Or fmShareDenyWrite)"},
        {"JScript",
         "var d = EncodeDate(2020, 2, 29); WriteLn(qv1cm * 2); WriteLn(qv1in); WriteLn(DayOf(d)); WriteLn(MonthOf(d)); "
         "WriteLn(YearOf(d)); WriteLn(IIF(true, 1, 2)); WriteLn(SUM(5)); WriteLn(COUNT()); WriteLn(fmCreate || fmShareDenyWrite);"},
    };
    for (const Case &C : Cases) {
        BoundScript Host;
        EXPECT_EQ(Host.Run(QString::fromUtf8(C.Program), QString::fromLatin1(C.Language)),
                  (QStringList{"75.5906", "96", "29", "2", "2020", "0", "0", "0", "65312"}))
            << C.Language;
    }
}

TEST(qvxClassRTTI, ALaterFunctionOfTheSameNameHidesTheDeclaration)
{
    BoundScript Host;
    Host.OnPrepare = [](TodScript &S) {
        S.AddMethod(QStringLiteral("function IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant"),
                    TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                        return Caller->GetVParam(0).AsBoolean() ? Caller->GetVParam(1) : Caller->GetVParam(2);
                    }));
    };
    EXPECT_EQ(Host.Run(QStringLiteral("begin WriteLn(IIF(False, 1, 2)); end.")), QStringList{"2"});
}

TEST_F(ReportScript, ComponentMembersReachTheTree)
{
    Shape1->SetBounds(10, 20, 30, 40);
    Shape2->SetBounds(1.5, 2, 3, 4);
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var L: TList;\n"
                  "begin\n"
                  "  WriteLn(Shape2.AbsLeft); WriteLn(Shape2.AbsTop);\n"
                  "  WriteLn(Shape2.Parent.Name);\n"
                  "  WriteLn(Report.FindObject('Shape2').Name);\n"
                  "  WriteLn(Report.FindObject('Nothing') = nil);\n"
                  "  L := Report.AllObjects; WriteLn(L.Count);\n"
                  "  L.Delete(0); L.Clear;\n"
                  "  WriteLn(Report.Objects.Count); WriteLn(Report.AllObjects.Count);\n"
                  "  Shape2.Parent := Report; WriteLn(Report.Objects.Count);\n"
                  "  Shape1.SetBounds(1, 2, 3, 4); WriteLn(Shape1.Width);\n"
                  "  Shape1.TagStr := 'tag'; WriteLn(Shape1.TagStr);\n"
                  "  WriteLn(Shape1.Page = nil);\n"
                  "end.")),
              (QStringList{"11.5", "22", "Shape1", "Shape2", "True", "2", "1", "2", "2", "3", "tag", "True"}));
    EXPECT_EQ(Shape2->Parent(), Report.get());
}

TEST_F(ReportScript, EngineOutlineAndReportMembers)
{
    Engine->CurY = 10.5; // half way: to the even neighbour
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "begin\n"
                  "  Engine.NewPage; Engine.NewColumn; WriteLn(Engine.FreeSpace);\n"
                  "  Outline.AddItem('Chapter'); Outline.LevelUp; Outline.LevelRoot;\n"
                  "  Report.Variables['X'] := 5; WriteLn(Report.Variables['X']);\n"
                  "  Engine.StopReport; WriteLn(Report.Terminated);\n"
                  "  Report.Terminated := False; WriteLn(Report.Terminated);\n"
                  "end.")),
              (QStringList{"123.5", "5", "True", "False"}));
    Engine->CurY = 11.5;
    EXPECT_EQ(Host.Run(QStringLiteral("begin Outline.AddItem('Section'); end.")), QStringList{});
    ASSERT_EQ(Outline().Items.size(), 2u);
    EXPECT_EQ(Outline().Items[0], std::make_pair(QStringLiteral("Chapter"), 10));
    EXPECT_EQ(Outline().Items[1], std::make_pair(QStringLiteral("Section"), 12));
    EXPECT_EQ(Outline().Ups, 1);
    EXPECT_EQ(Outline().Roots, 1);
    EXPECT_EQ(Engine->Pages, 1);
    EXPECT_EQ(Engine->Columns, 1);
}

TEST(qvxClassRTTI, VariablesArraysAndWideStringsTheScriptMakes)
{
    BoundScript Host;
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var V: TqvxVariables; A: TqvxArray; W, W2: TWideStrings;\n"
                  "begin\n"
                  "  V := TqvxVariables.Create; V['a'] := 'x'; WriteLn(V['a']); WriteLn(V['none'] = Null);\n"
                  "  A := TqvxArray.Create; A[3] := 7; WriteLn(A[3]); WriteLn(A[4] = Null);\n"
                  "  W := TWideStrings.Create; W.Add('one'); W2 := TWideStrings.Create;\n"
                  "  WriteLn(W.Count); WriteLn(W2.Count); WriteLn(W.ClassName); WriteLn(W[0]);\n"
                  "  V.Free; A.Free; W.Free;\n"
                  "end.")),
              (QStringList{"x", "True", "7", "True", "1", "0", "TWideStrings", "one"}));
}
