var i;

function P()
{
  try {
    WriteLn("in P");
    return;
    WriteLn("not reached");
  } finally {
    WriteLn("P finally");
  }
  WriteLn("not reached either");
}

P();
for (i = 1; i <= 3; i++) {
  try {
    if (i == 2) continue;
    WriteLn(i);
  } finally WriteLn("f");
}
try {
  try { i = 10 div (i - i); } finally { WriteLn("inner finally"); }
} except WriteLn("caught " + ExceptionMessage);
WriteLn("after");
