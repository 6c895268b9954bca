var i, j, n: Integer;
begin
  n := 0;
  for i := 1 to 5 do
    for j := 1 to 5 do
    begin
      if j > i then break;
      n := n + 1;
    end;
  WriteLn(n);
  i := 0;
  n := 0;
  while i < 10 do
  begin
    i := i + 1;
    if i mod 2 = 0 then continue;
    n := n + i;
  end;
  WriteLn(n);
  i := 0;
  repeat
    i := i + 1;
    if i = 2 then continue;
    n := n - i;
  until i >= 4;
  WriteLn(n);
  n := 0;
  for i := 10 downto 1 do
    if i mod 3 = 0 then n := n * 10 + i;
  WriteLn(n);
end.
