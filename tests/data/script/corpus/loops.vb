Dim i, s
s = 0
For i = 1 To 10
  If (i Mod 3) = 0 Then Continue
  If i > 8 Then Break
  s = s + i
Next
WriteLn(s)
i = 0
While i < 5
  i = i + 2
Wend
WriteLn(i)
Do
  i = i - 1
Loop Until i < 3
WriteLn(i)
For i = 3 To 1 Step -1
  WriteLn(i)
Next
