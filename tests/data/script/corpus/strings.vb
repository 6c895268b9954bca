Dim s, r, i
s = "Hello"
r = ""
For i = Length(s) To 1 Step -1
  r = r & s[i]
Next
WriteLn(r)
s[1] = "J"
WriteLn(s)
WriteLn(s & ", " & r)
If "abc" < "abd" Then WriteLn("less")
If s <> "Jello" Then
  WriteLn("differs")
Else
  WriteLn("same")
End If
WriteLn(Length(s + r))
s = "x"
For i = 1 To 3
  s = s & (i * i)
Next
WriteLn(s)
WriteLn("It's" + #33)
