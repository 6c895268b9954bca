// The basic classes in scripts: string lists, lists, streams and components, in the four
// languages; the rules of Sorted and Find, 64-bit stream positions, Read and Write that stay
// within the string's storage, and the constructors that make the class the script named.
#include "BindingTestUtil.h"

#include "List.h"
#include "StringList.h"

using bindtest::BoundScript;

// Find has to do two things here: give its answer and put an index into i, a var parameter that
// must travel back from the native call into the script's variable. Setting Sorted after the two
// Adds reorders what is already in the list, so 'b', 'a' reads as "ab". Find('b') then gives True
// and 1. Find('aa') gives False, yet i is 1 again: the place where 'aa' would have to go, between
// 'a' and 'b'.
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

// The steps build on each other, so a statement put in between shifts the later results. Writing
// Values['key'] changes the string in place, hence L[0] is 'key=8' and IndexOfName stays 0. Insert
// puts 'first' before 'key=8' and 'obj', and Move(0, 2) takes it to the end: 'key=8,obj,first'.
// Assigning Text then replaces the whole content with the lines 'x' and 'y'. An enumeration value
// prints as its ordinal, so dupError comes out as 2.
TEST(od_iclassesrtti, NamesValuesObjectsAndTheDefaultProperty)
{
    BoundScript Host;
    // In the TList, the Insert at 0 makes the order M, L, nil: Count 3 and IndexOf(L) 1. Remove
    // returns the index the item had, 1, and leaves M, nil; the nil entry is still a slot, so T[1]
    // := L is in range and IndexOf(L) is 1 again. After M.Free the entry that held M reads as nil,
    // not as a pointer to the freed object.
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

// The counts given to Write and Read are bytes, and a character takes two. Write('abcd', 100) is
// cut to the string's 8 bytes; Write('ef', 2) stores just the 'e' and makes the size 10. Read(B,
// 1000) is bounded by the two characters B already has, so it returns 4 and B becomes "ab": a
// script must give a string its length before it reads into it.
TEST(od_iclassesrtti, StreamsKeepToTheStringsStorageAndUse64BitPositions)
{
    QTemporaryDir Dir;
    BoundScript Host;
    // Name holds a path in the temporary directory. The lambda keeps a reference to Dir, which is
    // declared before Host and so outlives it.
    Host.OnPrepare = [&Dir](TodScript &S) {
        S.AddVariable(QStringLiteral("Name"), QStringLiteral("String"), Variant(Dir.filePath(QStringLiteral("s.bin"))));
    };
    // After the Read the position is 4; Seek(-2, soFromEnd) gives 10 - 2 = 8, and one step on is
    // 9. CopyFrom with a count of 0 takes the whole source from its start, hence 10 bytes although
    // S stood at 9. 6000000000 does not fit into 32 bits (it would wrap to 1705032704), so it must
    // come back unchanged. A position past the end leaves the size at 10, and Read there returns
    // 0; writing at 12 does grow the stream, to 12 + 2 = 14.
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
    // This second run on the same host needs Name to be there again. fmOpenRead does not create a
    // file, so the constructor raises, and Run reports an exception the script did not catch as a
    // line "class: message". The end of the message is the system's own text for a missing file.
    EXPECT_EQ(Host.Run(QStringLiteral("var S: TStream; begin S := TFileStream.Create(Name + '.missing', fmOpenRead); end.")),
              QStringList{QStringLiteral("EFOpenError: Cannot open file \"%1.missing\". No such file or directory")
                              .arg(Dir.filePath(QStringLiteral("s.bin")))});
}

// ClassName answers for the object, not for the variable: O is declared as TObject and still
// prints the class that was made. TStrings is the special case. It is an abstract base, so its
// Create has to give the script a list that works, and the name printed is TStringList.
TEST(od_iclassesrtti, ConstructorsMakeTheClassTheScriptNamed)
{
    BoundScript Host;
    // The component lines check that the argument of Create arrives: the shape made with C must
    // have C as its Owner. The cast TComponent(O) is needed because O is declared as TObject,
    // which has no Owner. The script does not free the shape itself, since an owner frees the
    // components it owns.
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
    // Both members are plain literals that are read with fromLatin1 below, so these programs have
    // to keep to ASCII.
    struct Case
    {
        const char *Language;
        const char *Text;
    };
    // The programs take the same steps, so one expected list serves them. The list holds 'a' when
    // the block is entered; Add('b') inside makes Count 2, Count + 1 gives 3, and the two strings
    // join to "ab". n is declared outside and gets its value within the block. Text is also a
    // property of a string list, so printing "outside" shows that the script's variable wins. The
    // last Count, read through s, shows that Add changed the list itself.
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
        // The trace names the language when a comparison fails, and the new host keeps one
        // program's variables out of the next.
        SCOPED_TRACE(C.Language);
        BoundScript Host;
        EXPECT_EQ(Host.Run(QString::fromLatin1(C.Text), QString::fromLatin1(C.Language)),
                  (QStringList{"2", "2", "3", "ab", "outside", "2"}));
    }
}

// The script engine's XML in each language: a document built, saved to a file, loaded into a
// second document, walked (Items, as the default property where the language has one, Find,
// Prop, Parent, Root), passed through a memory stream and read back. (The Basic version reads
// most elements through a variable; AMemberFollowsAnIndexedProperty takes the direct way.)
TEST(od_iclassesrtti, ScriptsBuildSaveReloadAndWalkAnXMLDocument)
{
    // Text of an element holds its attributes as they stand in the file: the line given 'qty="2"'
    // answers Prop['qty'] with 2 after the reload. FindItem makes the element it does not find, so
    // 'summary' can get its 'total' in the same statement, while Find just searches and gives -1
    // for 'none'. InsertItem at 0 puts 'first' in front, so the reloaded root lists first, order,
    // summary.
    const struct
    {
        const char *Language;
        // Find ignores case: 'ORDER' leads to 'order' at index 1. The note has quotes, angle
        // brackets and an ampersand, so it comes back whole only if saving escapes them and
        // loading undoes that. Data is printed before the document is saved; nothing here asks
        // that it survive the file.
        const char *Program;
    } Cases[] = {
        {"RuvereRuvizu",
         "var Doc, Second: TodXMLDocument; Root, Item, Line: TodXMLItem; S: TMemoryStream; i: Integer;\n"
         "begin\n"
         "  Doc := TodXMLDocument.Create;\n"
         "  Root := Doc.Root; Root.Name := 'orders';\n"
         "  Item := Root.Add; Item.Name := 'order'; Item.Prop['id'] := '7'; Item.Prop['note'] := 'a \"b\" <c> & d';\n"
         "  Line := TodXMLItem.Create; Line.Name := 'line'; Line.Text := 'qty=\"2\"'; Item.AddItem(Line);\n"
         "  Root.FindItem('summary').Prop['total'] := '14';\n"
         "  Item := TodXMLItem.Create; Item.Name := 'first'; Item.Data := 42; Root.InsertItem(0, Item);\n"
         "  WriteLn(Item.Data);\n"
         "  Doc.SaveToFile(Path);\n"
         "  Second := TodXMLDocument.Create; Second.LoadFromFile(Path);\n"
         "  Root := Second.Root; WriteLn(Root.Name); WriteLn(Root.Count);\n"
         "  for i := 0 to Root.Count - 1 do WriteLn(Root[i].Name);\n"
         "  Item := Root.Items[Root.Find('ORDER')];\n"
         "  WriteLn(Item.Prop['note']); WriteLn(Item[0].Prop['qty']); WriteLn(Item[0].Parent.Name);\n"
         "  WriteLn(Item[0].Root.Name); WriteLn(Root.Find('none'));\n"
         "  S := TMemoryStream.Create; Second.SaveToStream(S); S.Position := 0;\n"
         "  Doc.LoadFromStream(S); WriteLn(Doc.Root.Items[2].Prop['total']);\n"
         "  Doc.Free; Second.Free; S.Free;\n"
         "end."},
        {"Z++Uravev",
         "TodXMLDocument Doc, Second; TodXMLItem Root, Item, Line; TMemoryStream S; int i;\n"
         "{\n"
         "  Doc = new TodXMLDocument;\n"
         "  Root = Doc.Root; Root.Name = \"orders\";\n"
         "  Item = Root.Add; Item.Name = \"order\"; Item.Prop[\"id\"] = \"7\"; Item.Prop[\"note\"] = \"a \\\"b\\\" <c> & d\";\n"
         "  Line = new TodXMLItem; Line.Name = \"line\"; Line.Text = \"qty=\\\"2\\\"\"; Item.AddItem(Line);\n"
         "  Root.FindItem(\"summary\").Prop[\"total\"] = \"14\";\n"
         "  Item = new TodXMLItem; Item.Name = \"first\"; Item.Data = 42; Root.InsertItem(0, Item);\n"
         "  WriteLn(Item.Data);\n"
         "  Doc.SaveToFile(Path);\n"
         "  Second = new TodXMLDocument; Second.LoadFromFile(Path);\n"
         "  Root = Second.Root; WriteLn(Root.Name); WriteLn(Root.Count);\n"
         "  for (i = 0; i < Root.Count; i++) WriteLn(Root[i].Name);\n"
         "  Item = Root.Items[Root.Find(\"ORDER\")];\n"
         "  WriteLn(Item.Prop[\"note\"]); WriteLn(Item[0].Prop[\"qty\"]); WriteLn(Item[0].Parent.Name);\n"
         "  WriteLn(Item[0].Root.Name); WriteLn(Root.Find(\"none\"));\n"
         "  S = new TMemoryStream; Second.SaveToStream(S); S.Position = 0;\n"
         "  Doc.LoadFromStream(S); WriteLn(Doc.Root.Items[2].Prop[\"total\"]);\n"
         "  Doc.Free; Second.Free; S.Free;\n"
         "}"},
        {"VirizIvizev",
         "Dim Doc, Second, Root, Item, Line, S, i\n"
         "Doc = New TodXMLDocument\n"
         "Root = Doc.Root\nRoot.Name = \"orders\"\n"
         "Item = Root.Add\nItem.Name = \"order\"\nItem.Prop(\"id\") = \"7\"\nItem.Prop(\"note\") = \"a \"\"b\"\" <c> & d\"\n"
         "Line = New TodXMLItem\nLine.Name = \"line\"\nLine.Text = \"qty=\"\"2\"\"\"\nItem.AddItem(Line)\n"
         "Root.FindItem(\"summary\").Prop(\"total\") = \"14\"\n"
         "Item = New TodXMLItem\nItem.Name = \"first\"\nItem.Data = 42\nRoot.InsertItem(0, Item)\n"
         "WriteLn(Item.Data)\n"
         "Doc.SaveToFile(Path)\n"
         "Second = New TodXMLDocument\nSecond.LoadFromFile(Path)\n"
         "Root = Second.Root\nWriteLn(Root.Name)\nWriteLn(Root.Count)\n"
         "For i = 0 To Root.Count - 1\n  Item = Root.Items(i)\n  WriteLn(Item.Name)\nNext\n"
         "Item = Root.Items(Root.Find(\"ORDER\"))\n"
         "WriteLn(Item.Prop(\"note\"))\nLine = Item.Items(0)\nWriteLn(Line.Prop(\"qty\"))\nWriteLn(Line.Parent.Name)\n"
         "WriteLn(Line.Root.Name)\nWriteLn(Root.Find(\"none\"))\n"
         "S = New TMemoryStream\nSecond.SaveToStream(S)\nS.Position = 0\n"
         "Doc.LoadFromStream(S)\nRoot = Doc.Root\nItem = Root.Items(2)\nWriteLn(Item.Prop(\"total\"))\n"
         "Doc.Free\nSecond.Free\nS.Free\n"},
        {"JScript",
         "var Doc, Second, Root, Item, Line, S, i;\n"
         "Doc = new TodXMLDocument;\n"
         "Root = Doc.Root; Root.Name = \"orders\";\n"
         "Item = Root.Add; Item.Name = \"order\"; Item.Prop[\"id\"] = \"7\"; Item.Prop[\"note\"] = \"a \\\"b\\\" <c> & d\";\n"
         "Line = new TodXMLItem; Line.Name = \"line\"; Line.Text = \"qty=\\\"2\\\"\"; Item.AddItem(Line);\n"
         "Root.FindItem(\"summary\").Prop[\"total\"] = \"14\";\n"
         "Item = new TodXMLItem; Item.Name = \"first\"; Item.Data = 42; Root.InsertItem(0, Item);\n"
         "WriteLn(Item.Data);\n"
         "Doc.SaveToFile(Path);\n"
         "Second = new TodXMLDocument; Second.LoadFromFile(Path);\n"
         "Root = Second.Root; WriteLn(Root.Name); WriteLn(Root.Count);\n"
         "for (i = 0; i < Root.Count; i++) WriteLn(Root[i].Name);\n"
         "Item = Root.Items[Root.Find(\"ORDER\")];\n"
         "WriteLn(Item.Prop[\"note\"]); WriteLn(Item[0].Prop[\"qty\"]); WriteLn(Item[0].Parent.Name);\n"
         "WriteLn(Item[0].Root.Name); WriteLn(Root.Find(\"none\"));\n"
         "S = new TMemoryStream; Second.SaveToStream(S); S.Position = 0;\n"
         "Doc.LoadFromStream(S); WriteLn(Doc.Root.Items[2].Prop[\"total\"]);\n"
         "Doc.Free; Second.Free; S.Free;\n"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Language);
        // Each language gets a directory of its own, so a program cannot pass by loading the file
        // that another one left behind.
        QTemporaryDir Dir;
        const QString Path = Dir.filePath(QStringLiteral("orders.xml"));
        BoundScript Host;
        // Path is captured by reference and must outlive Host, which the order of the declarations
        // ensures.
        Host.OnPrepare = [&Path](TodScript &S) { S.AddVariable(QStringLiteral("Path"), QStringLiteral("String"), Variant(Path)); };
        // The programs set S.Position to 0 between SaveToStream and LoadFromStream, because saving
        // leaves the position behind the last byte and loading would start there. The final 14 is
        // read from Doc after it was loaded from the stream: Items[2] is 'summary', the third
        // element.
        EXPECT_EQ(Host.Run(QString::fromUtf8(C.Program), QString::fromLatin1(C.Language)),
                  (QStringList{"42", "orders", "3", "first", "order", "summary", "a \"b\" <c> & d", "2", "order", "orders",
                               "-1", "14"}));
        // What the script saved is the engine's own XML dialect.
        EXPECT_TRUE(bindtest::ReadText(Path).startsWith(QStringLiteral("<?xml version=\"1.0\"?><orders>")));
    }
}

// A member after an indexed property, read and written: VirizIvizev indexes with the
// parentheses of a call (Items(0).Name), the other languages with brackets. The Basic program
// runs on typed variables, bound when it is compiled, and on untyped ones, bound as it runs.
TEST(od_iclassesrtti, AMemberFollowsAnIndexedProperty)
{
    // The text has no Dim line, so that a typed and an untyped one can be put in front of it.
    // Root.Add returns the new element, which lets Name be set in the same statement. The element
    // renamed to "b" gets a child with the text "t"; Parent.Name & Text is therefore "bt", and
    // Count is 1. In L.Strings(0)[2] the brackets pick a character, counted from 1, and writing it
    // must reach the list: "abc" becomes "aXc", and "X" & "aXc" prints as "XaXc".
    const QString Basic = QStringLiteral(
        "D = New TodXMLDocument\n"
        "D.Root.Add.Name = \"a\"\n"
        "D.Root.Items(0).Name = \"b\"\n"
        "WriteLn(D.Root.Items(0).Name)\n"
        "D.Root.Items(0).Prop(\"k\") = \"v\"\n"
        "WriteLn(D.Root.Items(0).Prop(\"k\"))\n"
        "D.Root.Items(0).Add.Text = \"t\"\n"
        "WriteLn(D.Root.Items(0).Items(0).Parent.Name & D.Root.Items(0).Items(0).Text)\n"
        "WriteLn(D.Root.Items(D.Root.Find(\"b\")).Count)\n"
        "With D.Root.Items(0)\n  WriteLn(Name)\nEnd With\n"
        "With D.Root\n  WriteLn(Items(0).Name)\nEnd With\n"
        "L = TStringList.Create\nM = TStringList.Create\n"
        "L.Add(\"abc\")\nL.AddObject(\"m\", M)\n"
        "L.Strings(0)[2] = \"X\"\n"
        "WriteLn(L.Strings(0)[2] & L.Strings(0))\n"
        "WriteLn(L.Objects(1).ClassName)\n"
        "D.Free\nL.Free\nM.Free\n");
    // The Z++Uravev program has no with block; it prints Items[0].Name twice in that place, so
    // that the expected list stays the same for every case. It also assigns s back to Strings[0],
    // since changing the variable s does not change the list.
    const struct
    {
        const char *Language;
        // A QString, not a literal as for Language, because the two VirizIvizev programs are
        // joined from a Dim line and Basic.
        QString Program;
    } Cases[] = {
        {"RuvereRuvizu", QStringLiteral(
                             "var D: TodXMLDocument; L, M: TStringList;\n"
                             "begin\n"
                             "  D := TodXMLDocument.Create; D.Root.Add.Name := 'a';\n"
                             "  D.Root.Items[0].Name := 'b'; WriteLn(D.Root.Items[0].Name);\n"
                             "  D.Root.Items[0].Prop['k'] := 'v'; WriteLn(D.Root.Items[0].Prop['k']);\n"
                             "  D.Root.Items[0].Add.Text := 't'; WriteLn(D.Root.Items[0].Items[0].Parent.Name + D.Root.Items[0].Items[0].Text);\n"
                             "  WriteLn(D.Root.Items[D.Root.Find('b')].Count);\n"
                             "  with D.Root.Items[0] do WriteLn(Name);\n"
                             "  with D.Root do WriteLn(Items[0].Name);\n"
                             "  L := TStringList.Create; M := TStringList.Create; L.Add('abc'); L.AddObject('m', M);\n"
                             "  L.Strings[0][2] := 'X'; WriteLn(L.Strings[0][2] + L.Strings[0]);\n"
                             "  WriteLn(L.Objects[1].ClassName);\n"
                             "  D.Free; L.Free; M.Free;\n"
                             "end.")},
        // Two brackets in a row are one index list here: the character goes through a variable.
        {"Z++Uravev", QStringLiteral(
                          "TodXMLDocument D; TStringList L, M; String s;\n"
                          "{\n"
                          "  D = new TodXMLDocument; D.Root.Add.Name = \"a\";\n"
                          "  D.Root.Items[0].Name = \"b\"; WriteLn(D.Root.Items[0].Name);\n"
                          "  D.Root.Items[0].Prop[\"k\"] = \"v\"; WriteLn(D.Root.Items[0].Prop[\"k\"]);\n"
                          "  D.Root.Items[0].Add.Text = \"t\"; WriteLn(D.Root.Items[0].Items[0].Parent.Name + D.Root.Items[0].Items[0].Text);\n"
                          "  WriteLn(D.Root.Items[D.Root.Find(\"b\")].Count);\n"
                          "  WriteLn(D.Root.Items[0].Name); WriteLn(D.Root.Items[0].Name);\n"
                          "  L = new TStringList; M = new TStringList; L.Add(\"abc\"); L.AddObject(\"m\", M);\n"
                          "  s = L.Strings[0]; s[2] = \"X\"; L.Strings[0] = s; WriteLn(s[2] + L.Strings[0]);\n"
                          "  WriteLn(L.Objects[1].ClassName);\n"
                          "  D.Free; L.Free; M.Free;\n"
                          "}")},
        {"VirizIvizev", QStringLiteral("Dim D As TodXMLDocument, L As TStringList, M As TStringList\n") + Basic},
        {"VirizIvizev", QStringLiteral("Dim D, L, M\n") + Basic},
        {"JScript", QStringLiteral(
                        "var D, L, M;\n"
                        "D = new TodXMLDocument; D.Root.Add.Name = \"a\";\n"
                        "D.Root.Items[0].Name = \"b\"; WriteLn(D.Root.Items[0].Name);\n"
                        "D.Root.Items[0].Prop[\"k\"] = \"v\"; WriteLn(D.Root.Items[0].Prop[\"k\"]);\n"
                        "D.Root.Items[0].Add.Text = \"t\"; WriteLn(D.Root.Items[0].Items[0].Parent.Name + D.Root.Items[0].Items[0].Text);\n"
                        "WriteLn(D.Root.Items[D.Root.Find(\"b\")].Count);\n"
                        "with (D.Root.Items[0]) WriteLn(Name);\n"
                        "with (D.Root) WriteLn(Items[0].Name);\n"
                        "L = new TStringList; M = new TStringList; L.Add(\"abc\"); L.AddObject(\"m\", M);\n"
                        "L.Strings[0][2] = \"X\"; WriteLn(L.Strings[0][2] + L.Strings[0]);\n"
                        "WriteLn(L.Objects[1].ClassName);\n"
                        "D.Free; L.Free; M.Free;\n")},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Language);
        BoundScript Host;
        EXPECT_EQ(Host.Run(C.Program, QString::fromLatin1(C.Language)),
                  (QStringList{"b", "v", "bt", "1", "b", "b", "XaXc", "TStringList"}));
    }
}

// What stays an error: an indexed property without its index, parentheses that do not index
// outside VirizIvizev, and a member the indexed value does not have, each with the message the
// bracket form gives. Untyped variables report when the script runs.
TEST(od_iclassesrtti, WrongIndexedPropertyFormsStayErrors)
{
    const QString Typed = QStringLiteral("Dim D As TodXMLDocument, L As TStringList\nD = New TodXMLDocument\nL = TStringList.Create\n");
    // With untyped variables the error comes as an exception, without line and column. L gets a
    // string first: Strings(0) has to succeed, so that the missing Length is what fails and not
    // the index. In the JScript case D.Root.Add gives the root an element 0 for the same reason.
    const QString Untyped = QStringLiteral("Dim D, L\nD = New TodXMLDocument\nL = TStringList.Create\nL.Add(\"x\")\n");
    const struct
    {
        const char *Language;
        QString Program;
        // The messages are UTF-8 and are converted with fromUtf8. They say, in the order they
        // first appear: an index is required, too few arguments, too many arguments, a string has
        // no properties or methods, undeclared identifier. Empty parentheses thus count as an
        // index list that is too short, which is not the same as no parentheses. Objects(0).Count
        // is undeclared even though a string list could be stored there, because a typed program
        // is checked against the declared type.
        const char *Expected;
    } Cases[] = {
        {"VirizIvizev", Typed + QStringLiteral("WriteLn(D.Root.Items.Name)\n"), "error 4:21: 需要索引"},
        {"VirizIvizev", Typed + QStringLiteral("WriteLn(D.Root.Items().Name)\n"), "error 4:21: 实际参数不足"},
        {"VirizIvizev", Typed + QStringLiteral("WriteLn(D.Root.Items(0, 1).Name)\n"), "error 4:21: 实际参数过多"},
        {"VirizIvizev", Typed + QStringLiteral("WriteLn(L.Strings(0).Length)\n"), "error 4:28: 字符串没有属性或方法"},
        {"VirizIvizev", Typed + QStringLiteral("WriteLn(L.Objects(0).Count)\n"), "error 4:27: 未声明的标识符: 'Count'"},
        {"VirizIvizev", Untyped + QStringLiteral("WriteLn(L.Strings.Length)\n"), "Exception: 需要索引"},
        {"VirizIvizev", Untyped + QStringLiteral("WriteLn(L.Strings(0).Length)\n"), "Exception: 字符串没有属性或方法"},
        {"RuvereRuvizu", QStringLiteral("var L: TStringList; begin WriteLn(L.Objects[0].Count); end."), "error 1:53: 未声明的标识符: 'Count'"},
        {"RuvereRuvizu", QStringLiteral("var D: TodXMLDocument; begin WriteLn(D.Root.Items(0).Name); end."), "error 1:50: 需要索引"},
        {"RuvereRuvizu", QStringLiteral("var L: TStringList; begin WriteLn(L.Strings(0).Length); end."), "error 1:44: 需要索引"},
        {"Z++Uravev", QStringLiteral("TodXMLDocument D; { WriteLn(D.Root.Items(0).Name); }"), "error 1:41: 需要索引"},
        {"JScript", QStringLiteral("var D = new TodXMLDocument; D.Root.Add; WriteLn(D.Root.Items(0).Name);"), "Exception: 需要索引"},
    };
    for (const auto &C : Cases) {
        // Several cases share a language, so the trace shows the program text instead.
        SCOPED_TRACE(C.Program.toStdString());
        BoundScript Host;
        // One line is expected, since the error arises in the argument of WriteLn, before anything
        // is printed.
        EXPECT_EQ(Host.Run(C.Program, QString::fromLatin1(C.Language)), QStringList{QString::fromUtf8(C.Expected)});
    }
}

// The check for an element's own tree comes before the check for a root: B.AddItem(Doc.Root)
// breaks both rules, as Doc.Root stands above B and is a document's root, and gets the first
// message; Other.Root, from another tree, gets the second. AddItem moves an element that already
// has a parent: C goes from B to Doc.Root, which then counts 2 (A and C) while B counts 0. Clear
// frees A as well, so A.Name goes through nil and raises an EAccessViolation that the script can
// catch.
TEST(od_iclassesrtti, XMLElementsKeepTheirTreeWhole)
{
    // The try blocks let the script go on after a refused call, and the counts printed later show
    // that the refusals changed nothing: had Other.Root gone under A, A.Count after B.Free would
    // be 1 and not 0.
    BoundScript Host;
    // An element never goes under itself or its own elements, a document's root stays with its
    // document, an element out of range is an error, and an element freed by the script leaves
    // its tree; references to freed elements read nil.
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var Doc, Other: TodXMLDocument; A, B, C: TodXMLItem;\n"
                  "begin\n"
                  "  Doc := TodXMLDocument.Create; Other := TodXMLDocument.Create;\n"
                  "  A := Doc.Root.Add; A.Name := 'a'; B := A.Add; B.Name := 'b';\n"
                  "  try A.AddItem(A); except WriteLn(ExceptionMessage); end;\n"
                  "  try B.AddItem(Doc.Root); except WriteLn(ExceptionMessage); end;\n"
                  "  try A.AddItem(Other.Root); except WriteLn(ExceptionMessage); end;\n"
                  "  try WriteLn(A[5].Name); except WriteLn(ExceptionMessage); end;\n"
                  "  C := TodXMLItem.Create; C.Name := 'c'; B.AddItem(C); Doc.Root.AddItem(C);\n"
                  "  WriteLn(Doc.Root.Count); WriteLn(B.Count); WriteLn(C.Parent.Name = Doc.Root.Name);\n"
                  "  B.Free; WriteLn(A.Count);\n"
                  "  Doc.Root.Clear; WriteLn(Doc.Root.Count);\n"
                  "  try WriteLn(A.Name); except WriteLn(ExceptionClassName); end;\n"
                  "  Doc.Free; Other.Free;\n"
                  "end.")),
              (QStringList{"ADDITEM: an element cannot go under itself or one of its own elements",
                           "ADDITEM: an element cannot go under itself or one of its own elements",
                           "ADDITEM: the element is the root of a document", "List index out of bounds (5)",
                           "2", "0", "True", "0", "0", "EAccessViolation"}));
}
