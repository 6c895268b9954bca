var Value, i: Integer;
begin
  Value := 100;
  with Counter1 do
  begin
    Add(5);
    Add(7);
    WriteLn(Value);
  end;
  WriteLn(Value);
  with Counter1, Counter2 do
  begin
    Add(1);
    WriteLn(Value);
  end;
  for i := 1 to 3 do
    with Counter2 do Add(i * 10);
  WriteLn(Counter2.Value);
  with Counter1 do
    with Counter2 do
      WriteLn(Value + Counter1.Value);
  WriteLn(Counter1.Value + Value);
end.
