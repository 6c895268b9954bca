var a, b: Integer;

procedure Swap(var x, y: Integer);
var t: Integer;
begin
  t := x; x := y; y := t;
end;

procedure AddTo(var total: Integer; amount: Integer);
begin
  total := total + amount;
end;

begin
  a := 1; b := 2;
  Swap(a, b);
  WriteLn(a); WriteLn(b);
  AddTo(a, 10);
  AddTo(a, b + 1);
  WriteLn(a);
end.
