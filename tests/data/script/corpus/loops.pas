var i, s: Integer;
begin
  s := 0;
  for i := 1 to 10 do
  begin
    if (i mod 3) = 0 then continue;
    if i > 8 then break;
    s := s + i;
  end;
  WriteLn(s);
  i := 0;
  while i < 5 do i := i + 2;
  WriteLn(i);
  repeat i := i - 1 until i < 3;
  WriteLn(i);
  for i := 3 downto 1 do WriteLn(i);
end.
