var a[11], m[3, 3];
var i, j, s, t;
for (i = 1; i <= 10; i++) a[i] = i * i;
s = 0;
for (i = 1; i <= 10; i++) s = s + a[i];
WriteLn(s);
for (i = 0; i <= 2; i++)
  for (j = 0; j <= 2; j++)
    m[i, j] = i * 3 + j;
WriteLn(m[1, 2] + m[2, 0]);
for (i = 1; i <= 9; i++)
  for (j = 1; j <= 10 - i; j++)
    if (a[j] < a[j + 1]) { t = a[j]; a[j] = a[j + 1]; a[j + 1] = t; }
WriteLn(a[1]);
WriteLn(a[10]);
a[5] += 1000;
WriteLn(a[5]);
