var s, r: String;
    i: Integer;
begin
  s := 'Hello';
  r := '';
  for i := Length(s) downto 1 do r := r + s[i];
  WriteLn(r);
  s[1] := 'J';
  WriteLn(s);
  WriteLn(s + ', ' + r);
  if 'abc' < 'abd' then WriteLn('less');
  if s <> 'Jello' then WriteLn('differs') else WriteLn('same');
  WriteLn(Length(s + r));
  s := 'x';
  for i := 1 to 3 do s := s + IntToStr(i * i);
  WriteLn(s);
  WriteLn('It''s' + #33);
end.
