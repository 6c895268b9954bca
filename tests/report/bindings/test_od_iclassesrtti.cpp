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
