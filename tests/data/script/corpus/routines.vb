Function Power(base, e)
  Dim i, r = 1
  For i = 1 To e
    r = r * base
  Next
  Return r
End Function

Sub Count(limit)
  Dim i = 0
  While True
    i += 1
    If i > limit Then WriteLn(i) : Exit
  Wend
  WriteLn("not reached")
End Sub

Function Describe(n) As String
  If n < 0 Then
    Return "negative"
  ElseIf n = 0 Then
    Return "zero"
  Else
    Return "positive"
  End If
End Function

Function Sum(n)
  If n = 0 Then Return 0
  Return n + Sum(n - 1)
End Function

Function Inner(y)
  Return y * 10
End Function

Function Outer(x)
  Return Inner(x) + 1
End Function

WriteLn(Power(2, 10))
Count(3)
WriteLn(Describe(-5))
WriteLn(Describe(0))
WriteLn(Describe(7))
WriteLn(Sum(100))
WriteLn(Outer(4))
