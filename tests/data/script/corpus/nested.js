var i, j, n = 0;
for (i = 1; i <= 5; i++)
  for (j = 1; j <= 5; j++) {
    if (j > i) break;
    n = n + 1;
  }
WriteLn(n);
i = 0;
n = 0;
while (i < 10) {
  i++;
  if (i % 2 == 0) continue;
  n += i;
}
WriteLn(n);
i = 0;
do {
  i = i + 1;
  if (i == 2) continue;
  n -= i;
} while (!(i >= 4));
WriteLn(n);
n = 0;
for (i = 10; i >= 1; i--)
  if (i % 3 == 0) n = n * 10 + i;
WriteLn(n);
