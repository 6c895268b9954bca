// The report classes in scripts: the page measures, the date parts, the report-level functions
// that answer 0 until a report registers its own, the component members, the engine and the
// outline, in the four languages.
#include "ReportFixture.h"

#include "CodePages.h"
#include "Graphics.h"
#include "SysUtils.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxReportRunGuard.h"
#include "qvxStyles.h"
#include "qvxVariables.h"

#include <QTemporaryDir>

using bindtest::BoundScript;
using bindtest::ReportScript;

namespace {

// The report of ReportScript with a text object and a band, "Memo1" and "Band1" in scripts.
class TextObjectScript : public ReportScript
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the memo and the band are created on the Report
        // that it sets up.
        ReportScript::SetUp();
        Memo = NewComponent<TqvxMemoView>(Report.get());
        // The component's own name is what Report.FindObject('Memo1') looks for. The name passed
        // to AddObject below is a separate one that the script resolves, so the two are kept
        // equal.
        Memo->SetName(QStringLiteral("Memo1"));
        Memo->SetParent(Report.get());
        Band = NewComponent<TqvxMasterData>(Report.get());
        Band->SetName(QStringLiteral("Band1"));
        Band->SetParent(Report.get());
        // A copy of the base fixture's handler is kept before it is replaced. The new handler
        // calls it first, so a script still sees Report and the base's other objects beside Memo1
        // and Band1.
        const auto Prepare = Host.OnPrepare;
        Host.OnPrepare = [this, Prepare](TodScript &S) {
            Prepare(S);
            S.AddObject(QStringLiteral("Memo1"), Memo);
            S.AddObject(QStringLiteral("Band1"), Band);
        };
    }

    TqvxMemoView *Memo = nullptr;
    TqvxMasterData *Band = nullptr;
};

} // namespace

TEST(qvxClassRTTI, MeasuresDatePartsAndTheReportFunctionsInFourLanguages)
{
    struct Case
    {
        const char *Language;
        const char *Program;
    };
    // One program per language, all with the same output. Two centimetres at 96 units to the inch
    // are 2 * 96 / 2.54 = 75.5906, and 29 February 2020 gives the parts 29, 2 and 2020. IIF, SUM
    // and COUNT each answer 0 here, even IIF(True, 1, 2). The last line is fmCreate, 65280, joined
    // with fmShareDenyWrite, 32, which makes 65312. In Z++Uravev and JScript the || operator
    // therefore has to combine the bits of integers instead of giving a truth value.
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
        // A new host for each language keeps declarations of one program out of the next.
        BoundScript Host;
        EXPECT_EQ(Host.Run(QString::fromUtf8(C.Program), QString::fromLatin1(C.Language)),
                  (QStringList{"75.5906", "96", "29", "2", "2020", "0", "0", "0", "65312"}))
            << C.Language;
    }
}

TEST(qvxClassRTTI, ALaterFunctionOfTheSameNameHidesTheDeclaration)
{
    BoundScript Host;
    // The method is added to the script that the program then runs in. Without it IIF would answer
    // the declaration's 0, as in the test above.
    Host.OnPrepare = [](TodScript &S) {
        S.AddMethod(QStringLiteral("function IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant"),
                    TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                        // Parameters are numbered from 0 in the order of the signature: Expr,
                        // TrueValue, FalseValue. With False the third one is returned, so the
                        // script prints 2, which neither the declaration's 0 nor the other branch
                        // could give.
                        return Caller->GetVParam(0).AsBoolean() ? Caller->GetVParam(1) : Caller->GetVParam(2);
                    }));
    };
    EXPECT_EQ(Host.Run(QStringLiteral("begin WriteLn(IIF(False, 1, 2)); end.")), QStringList{"2"});
}

TEST_F(ReportScript, ComponentMembersReachTheTree)
{
    Shape1->SetBounds(10, 20, 30, 40);
    // Shape2 lies inside Shape1, so its bounds are relative to it: the absolute left is 10 + 1.5 =
    // 11.5 and the absolute top is 20 + 2 = 22. The fraction shows that coordinates are not
    // rounded on the way to the script.
    Shape2->SetBounds(1.5, 2, 3, 4);
    // AllObjects counts the whole tree, 2, while Objects holds direct children only, 1. The list
    // from AllObjects is a copy: after Delete and Clear on it the report still answers 1 and 2.
    // Moving Shape2 from Shape1 to the report raises Objects.Count to 2. A lookup that finds
    // nothing gives nil, and so does Page for a shape that sits directly on the report.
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
    // The assignment in the script has to move the C++ object itself, so the parent is compared by
    // pointer.
    EXPECT_EQ(Shape2->Parent(), Report.get());
}

// A member after the index of a report object's lists: parentheses in VirizIvizev, brackets
// elsewhere; parentheses that do not index stay an error in the other languages.
TEST_F(ReportScript, AMemberFollowsTheIndexOfAReportObjectsList)
{
    // The three lines read Shape1 from the report's list, Shape2 from Shape1's list, and Shape2
    // again as the second entry of AllObjects. The with forms check that a bare Items is resolved
    // against the object of the with block and can still be indexed and followed by a member.
    const std::pair<const char *, QString> Programs[] = {
        {"RuvereRuvizu", QStringLiteral("begin\n"
                                        "  WriteLn(Report.Objects.Items[0].ClassName); WriteLn(Shape1.Objects[0].ClassName);\n"
                                        "  with Report.AllObjects do WriteLn(Items[1].ClassName);\n"
                                        "end.")},
        {"Z++Uravev", QStringLiteral("{\n"
                                     "  WriteLn(Report.Objects.Items[0].ClassName); WriteLn(Shape1.Objects[0].ClassName);\n"
                                     "  WriteLn(Report.AllObjects.Items[1].ClassName);\n"
                                     "}")},
        {"VirizIvizev", QStringLiteral("WriteLn(Report.Objects.Items(0).ClassName)\nWriteLn(Shape1.Objects.Items(0).ClassName)\n"
                                       "With Report.AllObjects\n  WriteLn(Items(1).ClassName)\nEnd With\n")},
        {"JScript", QStringLiteral("WriteLn(Report.Objects.Items[0].ClassName); WriteLn(Shape1.Objects[0].ClassName);\n"
                                   "with (Report.AllObjects) WriteLn(Items[1].ClassName);\n")},
    };
    for (const auto &[Language, Program] : Programs) {
        SCOPED_TRACE(Language);
        EXPECT_EQ(Host.Run(Program, QLatin1String(Language)), (QStringList{"TqvxShapeView", "TqvxShapeView", "TqvxShapeView"}));
    }
    // Items without an index is an error where the index should begin. In this line Items takes
    // columns 24 to 28, so the position is column 29, the dot. The compile error comes back as the
    // only output line.
    EXPECT_EQ(Host.Run(QStringLiteral("WriteLn(Report.Objects.Items.ClassName)\n"), QStringLiteral("VirizIvizev")),
              QStringList{QStringLiteral("error 1:29: 需要索引")});
    // Here column 29 is the opening parenthesis: JScript does not take it as the start of an
    // index, so the message is the same as for no index at all.
    EXPECT_EQ(Host.Run(QStringLiteral("WriteLn(Report.Objects.Items(0).ClassName);"), QStringLiteral("JScript")),
              QStringList{QStringLiteral("error 1:29: 需要索引")});
}

TEST_F(ReportScript, EngineOutlineAndReportMembers)
{
    Engine->CurY = 10.5; // half way: to the even neighbour
    // StopReport shows itself to the script through Report.Terminated. The script then writes
    // False back, which checks that the property can be set and leaves the flag clear for the
    // second run below.
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "begin\n"
                  "  Engine.NewPage; Engine.NewColumn; WriteLn(Engine.FreeSpace);\n"
                  "  Outline.AddItem('Chapter'); Outline.LevelUp; Outline.LevelRoot;\n"
                  "  Report.Variables['X'] := 5; WriteLn(Report.Variables['X']);\n"
                  "  Engine.StopReport; WriteLn(Report.Terminated);\n"
                  "  Report.Terminated := False; WriteLn(Report.Terminated);\n"
                  "end.")),
              (QStringList{"123.5", "5", "True", "False"}));
    // The second tie goes up to 12 where 10.5 went down to 10. Both are needed: truncation would
    // give 10 and 11, and rounding halves up would give 11 and 12.
    Engine->CurY = 11.5;
    // An empty list also means that no error occurred, since errors are returned as output lines.
    EXPECT_EQ(Host.Run(QStringLiteral("begin Outline.AddItem('Section'); end.")), QStringList{});
    // The size is asserted, not just expected, because the next lines index the vector and must
    // not run on a shorter one.
    ASSERT_EQ(Outline().Items.size(), 2u);
    EXPECT_EQ(Outline().Items[0], std::make_pair(QStringLiteral("Chapter"), 10));
    EXPECT_EQ(Outline().Items[1], std::make_pair(QStringLiteral("Section"), 12));
    // The counters prove that each call from the script reached the test outline or engine exactly
    // once, as those methods print nothing.
    EXPECT_EQ(Outline().Ups, 1);
    EXPECT_EQ(Outline().Roots, 1);
    EXPECT_EQ(Engine->Pages, 1);
    EXPECT_EQ(Engine->Columns, 1);
}

TEST(qvxClassRTTI, VariablesArraysAndWideStringsTheScriptMakes)
{
    BoundScript Host;
    // Reading a name or an index that was never set gives Null and is no error, both for V['none']
    // and for A[4] next to the filled A[3]. W2 is created after W has received a line and must
    // still be empty, so each Create has to give a list of its own.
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

TEST_F(TextObjectScript, TextLinesHighlightAndStylesInFourLanguages)
{
    // The programs print the same ten lines. Setting Text to 7 leaves one line, so the added one
    // makes the count 2 and has index 1. Find('head') returns the style named Head, so the lookup
    // ignores case. The memo then takes the style by name, and after Apply its colour is the
    // style's clYellow. Z++Uravev and JScript need parentheses for Add, Apply and CalcWidth, while
    // the other two call them without.
    const std::pair<const char *, const char *> Programs[] = {
        {"RuvereRuvizu",
         "var S: TqvxStyleItem;\n"
         "begin\n"
         "  Memo1.Text := IntToStr(7); WriteLn(Memo1.Text);\n"
         "  Memo1.Lines.Add('two'); WriteLn(Memo1.Lines.Count); WriteLn(Memo1.Lines[1]);\n"
         "  Memo1.Highlight.Condition := 'Value > 5'; WriteLn(Memo1.Highlight.Condition);\n"
         "  S := Report.Styles.Add; S.Name := 'Head'; S.Color := clYellow;\n"
         "  WriteLn(Report.Styles.Count); WriteLn(Report.Styles.Find('head').Name); WriteLn(Report.Styles[0].Name);\n"
         "  Memo1.Style := 'Head'; Report.Styles.Apply; WriteLn(Memo1.Color = clYellow);\n"
         "  WriteLn(Memo1.CalcWidth > 0); WriteLn(Band1.Overflow);\n"
         "end."},
        {"Z++Uravev",
         "TqvxStyleItem S;\n"
         "{\n"
         "  Memo1.Text = IntToStr(7); WriteLn(Memo1.Text);\n"
         "  Memo1.Lines.Add(\"two\"); WriteLn(Memo1.Lines.Count); WriteLn(Memo1.Lines.Strings[1]);\n"
         "  Memo1.Highlight.Condition = \"Value > 5\"; WriteLn(Memo1.Highlight.Condition);\n"
         "  S = Report.Styles.Add(); S.Name = \"Head\"; S.Color = clYellow;\n"
         "  WriteLn(Report.Styles.Count); WriteLn(Report.Styles.Find(\"head\").Name); WriteLn(Report.Styles.Items[0].Name);\n"
         "  Memo1.Style = \"Head\"; Report.Styles.Apply(); WriteLn(Memo1.Color == clYellow);\n"
         "  WriteLn(Memo1.CalcWidth() > 0); WriteLn(Band1.Overflow);\n"
         "}"},
        {"VirizIvizev",
         "Dim S\n"
         "Memo1.Text = IntToStr(7)\nWriteLn(Memo1.Text)\n"
         "Memo1.Lines.Add(\"two\")\nWriteLn(Memo1.Lines.Count)\nWriteLn(Memo1.Lines.Strings(1))\n"
         "Memo1.Highlight.Condition = \"Value > 5\"\nWriteLn(Memo1.Highlight.Condition)\n"
         "S = Report.Styles.Add\nS.Name = \"Head\"\nS.Color = clYellow\n"
         "WriteLn(Report.Styles.Count)\nWriteLn(Report.Styles.Find(\"head\").Name)\nS = Report.Styles.Items(0)\nWriteLn(S.Name)\n"
         "Memo1.Style = \"Head\"\nReport.Styles.Apply\nWriteLn(Memo1.Color = clYellow)\n"
         "WriteLn(Memo1.CalcWidth > 0)\nWriteLn(Band1.Overflow)"},
        {"JScript",
         "var S;\n"
         "Memo1.Text = IntToStr(7); WriteLn(Memo1.Text);\n"
         "Memo1.Lines.Add(\"two\"); WriteLn(Memo1.Lines.Count); WriteLn(Memo1.Lines.Strings[1]);\n"
         "Memo1.Highlight.Condition = \"Value > 5\"; WriteLn(Memo1.Highlight.Condition);\n"
         "S = Report.Styles.Add(); S.Name = \"Head\"; S.Color = clYellow;\n"
         "WriteLn(Report.Styles.Count); WriteLn(Report.Styles.Find(\"head\").Name); WriteLn(Report.Styles.Items[0].Name);\n"
         "Memo1.Style = \"Head\"; Report.Styles.Apply(); WriteLn(Memo1.Color == clYellow);\n"
         "WriteLn(Memo1.CalcWidth() > 0); WriteLn(Band1.Overflow);"},
    };
    for (const auto &[Language, Program] : Programs) {
        SCOPED_TRACE(Language);
        // All languages share one report, so what a program left behind is removed first.
        // Otherwise the second language would find two styles where it expects a count of 1.
        Report->Styles()->Clear();
        Memo->SetStyle(QString());
        // Were the colour still clYellow from the previous language, the check after Apply would
        // pass even if Apply did nothing.
        Memo->SetColor(clNone);
        Memo->Lines()->Clear();
        EXPECT_EQ(Host.Run(QString::fromUtf8(Program), QString::fromLatin1(Language)),
                  (QStringList{"7", "2", "two", "Value > 5", "1", "Head", "Head", "True", "True", "False"}));
        // Read from C++ to show that the script changed the highlight of the fixture's memo.
        EXPECT_EQ(Memo->Highlight()->Condition(), QStringLiteral("Value > 5"));
    }
}

TEST_F(TextObjectScript, An8BitTextIsDecodedByTheCodePageOfTheFontsCharacterSet)
{
    // Bytes C0 C1: "АБ" in the Cyrillic code page, "ÀÁ" read as Latin-1.
    Host.OnPrepare = [Prepare = Host.OnPrepare](TodScript &S) {
        // The capture copies the old handler before the assignment replaces it, so Memo1 is still
        // registered.
        Prepare(S);
        // A literal in the script is a Unicode string, so the 8-bit case needs a function that
        // returns a varString variant. Each character of the text stands for one byte, C0 and C1.
        S.AddMethod(QStringLiteral("function Bytes: Variant"),
                    TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *) {
                        return Variant::FromString(QStringLiteral("\u00C0\u00C1"), varString);
                    }));
    };
    struct Case
    {
        int Charset;
        // A script expression, not a value: it is put into the program text as it stands, either
        // as a call of Bytes or as a quoted literal.
        const char *Assigned;
        QString Expected;
    };
    // The same two bytes become U+0410 U+0411 under the Russian character set and stay U+00C0
    // U+00C1 under the default one. The third case keeps the Russian set but assigns a Unicode
    // literal, so only the type of the string decides whether it is decoded.
    const Case Cases[] = {
        {RUSSIAN_CHARSET, "Bytes", QStringLiteral("\u0410\u0411")},
        {DEFAULT_CHARSET, "Bytes", QStringLiteral("\u00C0\u00C1")},
        // A Unicode string is taken as it is, whatever the character set.
        {RUSSIAN_CHARSET, "'\u00C0\u00C1'", QStringLiteral("\u00C0\u00C1")},
    };
    for (const Case &C : Cases) {
        // The character set has to be in place before the script assigns the text, because it
        // selects the code page for that assignment.
        Memo->Font()->SetCharset(C.Charset);
        EXPECT_EQ(Host.Run(QStringLiteral("begin Memo1.Text := %1; end.").arg(QString::fromUtf8(C.Assigned))), QStringList{})
            << C.Assigned;
        EXPECT_EQ(Memo->Text(), C.Expected) << C.Assigned << " charset " << C.Charset;
    }
}

TEST_F(TextObjectScript, ReportFilesDataSetsGlobalsAndTheLinesOfAList)
{
    // The directory and the saved report in it are removed when Dir goes out of scope.
    QTemporaryDir Dir;
    const QString Saved = Dir.filePath(QStringLiteral("saved.qvx"));
    // The global variables live outside the report and this fixture, so the value set here is the
    // one the script reads as 3.
    qvxGlobalVariables()->SetVariable(QStringLiteral("Run"), Variant(3));
    Host.OnPrepare = [Saved, Prepare = Host.OnPrepare](TodScript &S) {
        Prepare(S);
        // The path is passed as a variable, so it needs no quoting inside the program text.
        S.AddVariable(QStringLiteral("FileName"), QStringLiteral("String"), Variant(Saved));
    };
    // W is freed right after the assignment and the memo still has 2 lines, so Lines copies the
    // strings. Loading a missing file returns False and leaves the report with 0 objects. The
    // second load reads back the file saved before and returns True. The memo is then looked up by
    // name again, since the one registered as Memo1 went with the old contents. Its two lines come
    // back as one text joined by a carriage return and line feed.
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var W: TWideStrings; St: TqvxStyles; M: TqvxMemoView;\n"
                  "begin\n"
                  "  WriteLn(qvxGlobalVariables['Run']); qvxGlobalVariables['Run'] := 4;\n"
                  "  W := TWideStrings.Create; W.Add('a'); W.Add('b'); Memo1.Lines := W; W.Free;\n"
                  "  WriteLn(Memo1.Lines.Count);\n"
                  "  WriteLn(Report.GetDataset('Nothing') = nil);\n"
                  "  St := TqvxStyles.Create(Report); St.Add.Name := 'Own'; WriteLn(St.Count); St.Free;\n"
                  "  Report.SaveToFile(FileName);\n"
                  "  WriteLn(Report.LoadFromFile(FileName + '.missing')); WriteLn(Report.Objects.Count);\n"
                  "  WriteLn(Report.LoadFromFile(FileName));\n"
                  "  M := TqvxMemoView(Report.FindObject('Memo1')); WriteLn(M.Text);\n"
                  "end.")),
              (QStringList{"3", "2", "True", "1", "False", "0", "True", "a\r\nb"}));
    EXPECT_EQ(qvxGlobalVariables()->GetVariable(QStringLiteral("Run")).AsInteger(), 4);
    // The value is emptied so that the 4 does not carry over into other tests of the same process.
    qvxGlobalVariables()->SetVariable(QStringLiteral("Run"), Variant());
}

TEST_F(ReportScript, PreviewButtonConstantsSetTheButtonsTheyName)
{
    // Every name scripts know, with the button of the model's set it stands for: pbTree is the
    // outline under its earlier name, and the preview has no refresh button to set.
    const struct
    {
        const char *Name;
        // The position of the button in the set, or -1 for a name without a button.
        int Button;
    } Names[] = {
        {"pbPrint", pbPrint},       {"pbLoad", pbLoad},         {"pbSave", pbSave},
        {"pbExport", pbExport},     {"pbZoom", pbZoom},         {"pbFind", pbFind},
        {"pbOutline", pbOutline},   {"pbTree", pbOutline},      {"pbPageSetup", pbPageSetup},
        {"pbRefresh", -1},          {"pbTools", pbTools},       {"pbEdit", pbEdit},
        {"pbNavigator", pbNavigator}, {"pbExportQuick", pbExportQuick}, {"pbNoClose", pbNoClose},
        {"pbNoFullScreen", pbNoFullScreen}, {"pbNoEmail", pbNoEmail},
    };
    QStringList Expected;
    QString Pascal = QStringLiteral("begin\n"), Zpp = QStringLiteral("{\n"), Basic, JS;
    for (const auto &N : Names) {
        // A constant's value is the bit at its button's position, so a button at position 3 would
        // print 8. The -1 is tested first because a shift by a negative count is undefined, and it
        // gives 0. Since pbTree uses the position of pbOutline, both print the same number. The
        // expected list and the four programs grow in the same loop, which keeps their order
        // equal.
        Expected << QString::number(N.Button < 0 ? 0 : 1 << N.Button);
        Pascal += QStringLiteral("  WriteLn(%1);\n").arg(QLatin1String(N.Name));
        Zpp += QStringLiteral("  WriteLn(%1);\n").arg(QLatin1String(N.Name));
        Basic += QStringLiteral("WriteLn(%1)\n").arg(QLatin1String(N.Name));
        JS += QStringLiteral("WriteLn(%1);\n").arg(QLatin1String(N.Name));
    }
    // A script's buttons are the window's buttons of the same names.
    Pascal += QStringLiteral("  Report.PreviewOptions.Buttons := pbNavigator or pbTree or pbRefresh;\nend.");
    Zpp += QStringLiteral("  Report.PreviewOptions.Buttons = pbNavigator || pbTree || pbRefresh;\n}");
    Basic += QStringLiteral("Report.PreviewOptions.Buttons = pbNavigator Or pbTree Or pbRefresh\n");
    JS += QStringLiteral("Report.PreviewOptions.Buttons = pbNavigator || pbTree || pbRefresh;\n");
    const std::pair<const char *, QString> Programs[] = {
        {"RuvereRuvizu", Pascal}, {"Z++Uravev", Zpp}, {"VirizIvizev", Basic}, {"JScript", JS}};
    for (const auto &[Language, Program] : Programs) {
        SCOPED_TRACE(Language);
        // Starting from an empty set proves that the buttons found afterwards were set by this
        // language's program.
        Report->PreviewOptions()->SetButtons({});
        EXPECT_EQ(Host.Run(Program, QLatin1String(Language)), Expected);
        // The mask of three names gives two buttons: pbTree turns into pbOutline, and pbRefresh
        // adds no bit. The extra parentheses keep the comma in the braces from splitting the
        // macro's argument.
        EXPECT_TRUE(Report->PreviewOptions()->Buttons() == (TqvxPreviewButtons{pbNavigator, pbOutline}));
    }
}
