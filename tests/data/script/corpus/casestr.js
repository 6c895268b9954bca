var i, s;
for (i = 0; i <= 6; i++)
  switch (i) {
    case 0: WriteLn("zero");
    case 1, 2: WriteLn("small");
    case 3..5: { WriteLn("mid"); }
    default: WriteLn("big");
  }
s = "abc";
s[2] = "X";
WriteLn(s);
WriteLn(s[1] + s[3]);
