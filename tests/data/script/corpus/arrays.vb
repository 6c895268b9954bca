Dim a[11], m[3, 3]
Dim i, j, s, t
For i = 1 To 10
  a[i] = i * i
Next
s = 0
For i = 1 To 10
  s = s + a[i]
Next
WriteLn(s)
For i = 0 To 2
  For j = 0 To 2
    m[i, j] = i * 3 + j
  Next
Next
WriteLn(m[1, 2] + m[2, 0])
For i = 1 To 9
  For j = 1 To 10 - i
    If a[j] < a[j + 1] Then
      t = a[j] : a[j] = a[j + 1] : a[j + 1] = t
    End If
  Next
Next
WriteLn(a[1])
WriteLn(a[10])
a[5] += 1000
WriteLn(a[5])
