Dim i

Sub P
  Try
    WriteLn("in P")
    Exit
    WriteLn("not reached")
  Finally
    WriteLn("P finally")
  End Try
  WriteLn("not reached either")
End Sub

P
For i = 1 To 3
  Try
    If i = 2 Then Continue
    WriteLn(i)
  Finally
    WriteLn("f")
  End Try
Next
Try
  Try
    i = 10 \ (i - i)
  Finally
    WriteLn("inner finally")
  End Try
Catch
  WriteLn("caught " & ExceptionMessage)
End Try
WriteLn("after")
