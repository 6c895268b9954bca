// The basic classes in scripts: string lists, lists, streams and components, in the four
// languages; the rules of Sorted and Find, 64-bit stream positions, Read and Write that stay
// within the string's storage, and the constructors that make the class the script named.
#include "BindingTestUtil.h"

#include "List.h"
#include "StringList.h"

using bindtest::BoundScript;

TEST(od_iclassesrtti, SortedThenFindWritesTheIndexBack)
{
    BoundScript Host;
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var L: TStringList; i: Integer;\n"
                  "begin\n"
                  "  L := TStringList.Create;\n"
                  "  L.Add('b'); L.Add('a');\n"
                  "  L.Sorted := True;\n"
                  "  WriteLn(L[0] + L[1]);\n"
                  "  WriteLn(L.Find('b', i)); WriteLn(i);\n"
                  "  WriteLn(L.Find('aa', i)); WriteLn(i);\n"
                  "  WriteLn(L.ClassName);\n"
                  "  L.Free;\n"
                  "end.")),
              (QStringList{"ab", "True", "1", "False", "1", "TStringList"}));
}

TEST(od_iclassesrtti, NamesValuesObjectsAndTheDefaultProperty)
{
    BoundScript Host;
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var L, M: TStringList; T: TList;\n"
                  "begin\n"
                  "  L := TStringList.Create; M := TStringList.Create;\n"
                  "  L.Add('key=7'); WriteLn(L.Values['key']); L.Values['key'] := '8'; WriteLn(L[0]);\n"
                  "  WriteLn(L.Names[0]); WriteLn(L.IndexOfName('key'));\n"
                  "  L.AddObject('obj', M); WriteLn(L.Objects[1] = M); WriteLn(L.IndexOfObject(M));\n"
                  "  L.Insert(0, 'first'); L.Move(0, 2); WriteLn(L.CommaText);\n"
                  "  L.Text := 'x' + #13#10 + 'y'; WriteLn(L.Count); L[1] := 'z'; WriteLn(L.Strings[1]);\n"
                  "  L.Duplicates := dupError; WriteLn(L.Duplicates);\n"
                  "  T := TList.Create; T.Add(L); T.Add(nil); T.Insert(0, M);\n"
                  "  WriteLn(T.Count); WriteLn(T.IndexOf(L)); WriteLn(T[0] = M); WriteLn(T.Remove(L)); T[1] := L; WriteLn(T.IndexOf(L));\n"
                  "  M.Free; WriteLn(T[0] = nil);\n"
                  "end.")),
              (QStringList{"7", "key=8", "key", "0", "True", "1", "key=8,obj,first", "2", "z", "2", "3", "1", "True", "1", "1", "True"}));
}

TEST(od_iclassesrtti, StreamsKeepToTheStringsStorageAndUse64BitPositions)
{
    QTemporaryDir Dir;
    BoundScript Host;
    Host.OnPrepare = [&Dir](TodScript &S) {
        S.AddVariable(QStringLiteral("Name"), QStringLiteral("String"), Variant(Dir.filePath(QStringLiteral("s.bin"))));
    };
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var S, M: TStream; B: String; n: Integer;\n"
                  "begin\n"
                  "  S := TFileStream.Create(Name, fmCreate or fmShareDenyWrite);\n"
                  "  WriteLn(S.Write('abcd', 100)); WriteLn(S.Size); WriteLn(S.Write('ef', 2));\n"
                  "  S.Position := 0; B := 'xy'; WriteLn(S.Read(B, 1000)); WriteLn(B);\n"
                  "  WriteLn(S.Seek(-2, soFromEnd)); WriteLn(S.Seek(1, soFromCurrent));\n"
                  "  M := TMemoryStream.Create; WriteLn(M.CopyFrom(S, 0)); WriteLn(M.Position);\n"
                  "  S.Free;\n"
                  "  S := TFileStream.Create(Name, fmOpenRead or fmShareDenyNone); WriteLn(S.Size); S.Free;\n"
                  "  M.Position := 6000000000; WriteLn(M.Position); WriteLn(M.Size); WriteLn(M.Read(B, 2));\n"
                  "  M.Position := 12; WriteLn(M.Write('z', 2)); WriteLn(M.Size);\n"
                  "  M.Position := 6000000000; M.Write('z', 2);\n"
                                    "end.")),
              (QStringList{"8", "8", "2", "4", "ab", "8", "9", "10", "10", "10", "6000000000", "10", "0", "2", "14",
                           "EStreamError: Out of memory while expanding memory stream"}));
    EXPECT_EQ(Host.Run(QStringLiteral("var S: TStream; begin S := TFileStream.Create(Name + '.missing', fmOpenRead); end.")),
              QStringList{QStringLiteral("EFOpenError: Cannot open file \"%1.missing\". No such file or directory")
                              .arg(Dir.filePath(QStringLiteral("s.bin")))});
}

TEST(od_iclassesrtti, ConstructorsMakeTheClassTheScriptNamed)
{
    BoundScript Host;
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var O: TObject; C: TComponent;\n"
                  "begin\n"
                  "  O := TStringList.Create; WriteLn(O.ClassName); O.Free;\n"
                  "  O := TStrings.Create; WriteLn(O.ClassName); O.Free;\n"
                  "  O := TMemoryStream.Create; WriteLn(O.ClassName); O.Free;\n"
                  "  O := TList.Create; WriteLn(O.ClassName); O.Free;\n"
                  "  C := TComponent.Create(nil); WriteLn(C.ClassName);\n"
                  "  O := TqvxShapeView.Create(C); WriteLn(O.ClassName); WriteLn(TComponent(O).Owner = C);\n"
                  "  C.Free;\n"
                  "end.")),
              (QStringList{"TStringList", "TStringList", "TMemoryStream", "TList", "TComponent", "TqvxShapeView", "True"}));
}

// A with over a Variant binds its members when the script runs: a property read without
// arguments (Count, which the aggregate function of reports also names), an indexed property
// and a call all reach the list, also inside the arguments of a call; a name the script itself
// has outside the with is that name, not the member.
TEST(od_iclassesrtti, WithOverAVariantReachesTheObjectsMembers)
{
    struct Case
    {
        const char *Language;
        const char *Text;
    };
    const Case Cases[] = {
        {"JScript", "var s, n, Text;\n"
                    "s = TStringList.Create();\n"
                    "s.Add(\"a\");\n"
                    "Text = \"outside\";\n"
                    "with (s) {\n"
                    "  Add(\"b\");\n"
                    "  n = Count;\n"
                    "  WriteLn(n);\n"
                    "  WriteLn(Count);\n"
                    "  WriteLn(Count + 1);\n"
                    "  WriteLn(Strings[0] + Strings[1]);\n"
                    "  WriteLn(Text);\n"
                    "}\n"
                    "WriteLn(s.Count);\n"},
        {"RuvereRuvizu", "var s, n, Text: Variant;\n"
                         "begin\n"
                         "  s := TStringList.Create;\n"
                         "  s.Add('a');\n"
                         "  Text := 'outside';\n"
                         "  with s do begin\n"
                         "    Add('b');\n"
                         "    n := Count;\n"
                         "    WriteLn(n);\n"
                         "    WriteLn(Count);\n"
                         "    WriteLn(Count + 1);\n"
                         "    WriteLn(Strings[0] + Strings[1]);\n"
                         "    WriteLn(Text);\n"
                         "  end;\n"
                         "  WriteLn(s.Count);\n"
                         "end.\n"},
        {"VirizIvizev", "Dim s, n, Text\n"
                        "s = TStringList.Create\n"
                        "s.Add(\"a\")\n"
                        "Text = \"outside\"\n"
                        "With s\n"
                        "  Add(\"b\")\n"
                        "  n = Count\n"
                        "  WriteLn(n)\n"
                        "  WriteLn(Count)\n"
                        "  WriteLn(Count + 1)\n"
                        "  WriteLn(Strings(0) & Strings(1))\n"
                        "  WriteLn(Text)\n"
                        "End With\n"
                        "WriteLn(s.Count)\n"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Language);
        BoundScript Host;
        EXPECT_EQ(Host.Run(QString::fromLatin1(C.Text), QString::fromLatin1(C.Language)),
                  (QStringList{"2", "2", "3", "ab", "outside", "2"}));
    }
}
