Dim i, j, n
n = 0
For i = 1 To 5
  For j = 1 To 5
    If j > i Then Break
    n = n + 1
  Next
Next
WriteLn(n)
i = 0
n = 0
While i < 10
  i += 1
  If i Mod 2 = 0 Then Continue
  n += i
Wend
WriteLn(n)
i = 0
Do
  i = i + 1
  If i = 2 Then Continue
  n -= i
Loop Until i >= 4
WriteLn(n)
n = 0
For i = 10 To 1 Step -1
  If i Mod 3 = 0 Then n = n * 10 + i
Next
WriteLn(n)
