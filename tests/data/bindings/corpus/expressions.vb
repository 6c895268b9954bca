Dim a, b, x, s, t
a = 17
b = 5
x = 7.5
s = "Report"
t = "Designer"
WriteLn(IntToStr(a \ b + (a Mod b) * 2))
WriteLn(IntToStr((a - b) * 3 - 4 \ 2))
WriteLn(IntToStr(a * b Mod 7))
WriteLn(FloatToStr(a / 2))
WriteLn(FloatToStr(x * 2 + 1))
WriteLn(IntToStr(Trunc(x * 3)))
WriteLn(IntToStr(Round(x * 1.1)))
WriteLn(s & " " & t)
WriteLn(s & IntToStr(a))
WriteLn(Copy(t, 3, 4))
WriteLn(IntToStr(Pos("sign", t)))
WriteLn(UpperCase(s))
WriteLn(IntToStr(Length(s & t)))
WriteLn(IntToStr(StrToInt("40") + 2))
If s < t Then
  WriteLn("before")
Else
  WriteLn("after")
End If
If (a > b) And Not (b = 0) Then WriteLn("both")
If (a < b) Or (x > 7) Then WriteLn("either")
If Pos("x", s) = 0 Then
  WriteLn("no x")
Else
  WriteLn("has x")
End If
If a Mod 2 = 1 Then
  t = "odd"
Else
  t = "even"
End If
WriteLn(t)
WriteLn(IntToStr(Trunc(a / b)) & "." & IntToStr(a Mod b))
WriteLn(Copy(UpperCase(s), 1, 3) & LowerCase(Copy(t, 1, 1)))
