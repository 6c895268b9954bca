var c: TCounter; i: Integer;
begin
  Counter1.Parts[0].Add(5);
  Counter1.Parts[0].Add(2);
  WriteLn(Counter1.Parts[0].Value);
  for i := 1 to 3 do
    Counter1.Parts[i].Add(i * 10);
  WriteLn(Counter1.Parts[2].Value + Counter1.Parts[3].Value);
  Counter1.Parts[1].Parts[0].Add(4);
  WriteLn(Counter1.Parts[1].Parts[0].Value);
  Counter1.Parts[4] := Counter1.Parts[0];
  Counter1.Parts[4].Add(1);
  WriteLn(Counter1.Parts[0].Value);
  with Counter1.Parts[2] do
  begin
    Add(100);
    WriteLn(Value);
  end;
  c := Counter1;
  WriteLn(c.Parts[c.Parts[0].Value - 7].Value);
  WriteLn(c.Parts[1].Parts[0].Value + Counter1.Parts[4].Value);
end.
