import "lib1.js";
var i, j = 2, m[3, 2];
var s = "a\"b";
function Twice(x, &y)
{
  y = x * 2.5;
  return x + 1;
}
i = 0x1F
if (i > 1 && !(j <= 2)) i -= 1; else { j = -i; }
switch (i) {
  case 1, 3..5: WriteLn("a");
  case 6: { }
  default: WriteLn("b");
}
do { i++; if (i == 3) continue; } while (i < 10);
while (i > 0) { i = i / 2; if (i != 1) break; }
for (i = 0; i < 10; i++) s[1] = "x";
try { Twice(i, j); } finally { WriteLn("f"); }
try { i = i % 0; } except { WriteLn(ExceptionMessage); }
with (Memo1) { Add(Text); }
var list = new TStringList();
delete list;
m[1, 0] = i << 2 >> 1 ^ 3 || 4;
s = <DataSet."Field">
