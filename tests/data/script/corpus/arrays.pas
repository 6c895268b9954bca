var a: array[1..10] of Integer;
    m: array[0..2, 0..2] of Integer;
    i, j, s, t: Integer;
begin
  for i := 1 to 10 do a[i] := i * i;
  s := 0;
  for i := 1 to 10 do s := s + a[i];
  WriteLn(s);
  for i := 0 to 2 do
    for j := 0 to 2 do
      m[i, j] := i * 3 + j;
  WriteLn(m[1, 2] + m[2, 0]);
  for i := 1 to 9 do
    for j := 1 to 10 - i do
      if a[j] < a[j + 1] then
      begin
        t := a[j];
        a[j] := a[j + 1];
        a[j + 1] := t;
      end;
  WriteLn(a[1]);
  WriteLn(a[10]);
  a[5] := a[5] + 1000;
  WriteLn(a[5]);
end.
