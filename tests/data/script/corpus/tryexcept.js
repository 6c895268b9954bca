var z, r;
z = 0;
try {
  r = 10 div z;
  WriteLn("not reached");
} except {
  WriteLn(ExceptionClassName);
  WriteLn(ExceptionMessage);
}
try { WriteLn("body"); } finally { WriteLn("finally"); }
