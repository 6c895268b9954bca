var i: Integer; s: String;
begin
  for i := 0 to 6 do
    case i of
      0: WriteLn('zero');
      1, 2: WriteLn('small');
      3..5: WriteLn('mid');
    else
      WriteLn('big');
    end;
  s := 'abc';
  s[2] := 'X';
  WriteLn(s);
  WriteLn(s[1] + s[3]);
end.
