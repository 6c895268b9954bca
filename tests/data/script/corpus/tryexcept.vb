Dim z, r
z = 0
Try
  r = 10 \ z
  WriteLn("not reached")
Catch
  WriteLn(ExceptionClassName)
  WriteLn(ExceptionMessage)
End Try
Try
  WriteLn("body")
Finally
  WriteLn("finally")
End Try
