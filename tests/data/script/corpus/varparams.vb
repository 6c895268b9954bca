Dim a, b

Sub Swap(ByRef x, ByRef y)
  Dim t
  t = x : x = y : y = t
End Sub

Sub AddTo(ByRef total, ByVal amount)
  total = total + amount
End Sub

a = 1 : b = 2
Swap(a, b)
WriteLn(a) : WriteLn(b)
AddTo(a, 10)
AddTo(a, b + 1)
WriteLn(a)
