var Value, i;
Value = 100;
with (Counter1) {
  Add(5);
  Add(7);
  WriteLn(Value);
}
WriteLn(Value);
with (Counter1) with (Counter2) {
  Add(1);
  WriteLn(Value);
}
for (i = 1; i <= 3; i++)
  with (Counter2) Add(i * 10);
WriteLn(Counter2.Value);
with (Counter1) {
  with (Counter2) WriteLn(Value + Counter1.Value);
}
WriteLn(Counter1.Value + Value);
