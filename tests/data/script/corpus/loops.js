var i, s;
s = 0;
for (i = 1; i <= 10; i++) {
  if ((i % 3) == 0) continue;
  if (i > 8) break;
  s = s + i;
}
WriteLn(s);
i = 0;
while (i < 5) i = i + 2;
WriteLn(i);
do i = i - 1; while (!(i < 3));
WriteLn(i);
for (i = 3; i >= 1; i--) WriteLn(i);
