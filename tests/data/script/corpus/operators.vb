Dim a, b, c
a = 17
b = 5
c = 0
WriteLn(a + b * 2)
WriteLn((a + b) * 2)
WriteLn(a - b - 3)
WriteLn(a \ b)
WriteLn(a Mod b)
WriteLn(-a + b)
WriteLn(a And b)
WriteLn(a Or b)
WriteLn(a Xor b)
WriteLn(a * 4)
WriteLn(a \ 2)
WriteLn(Not a)
WriteLn(a + b * 2)
WriteLn(a Or b And 3)
WriteLn(a * b \ 3 Mod 7)
If (a > b) And (b > c) Then WriteLn("and")
If (a < b) Or (b >= 5) Then WriteLn("or")
If (a < b) Xor (b = 5) Then WriteLn("xor")
If Not (a = b) Then WriteLn("not")
If a <> b Then WriteLn("<>")
If (a >= 17) And (b <= 5) Then WriteLn(">= <=")
If a In [1, 17, 20] Then WriteLn("in set")
If b In [1..4] Then
  WriteLn("in range")
Else
  WriteLn("out of range")
End If
If a * 2 = 34 Then WriteLn("=")
If 7 / 2 = 3.5 Then WriteLn("real division")
