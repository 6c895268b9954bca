var a, b;
function Swap(&x, &y) { var t; t = x; x = y; y = t; }
function AddTo(&total, amount) { total = total + amount; }
a = 1; b = 2;
Swap(a, b);
WriteLn(a); WriteLn(b);
AddTo(a, 10);
AddTo(a, b + 1);
WriteLn(a);
