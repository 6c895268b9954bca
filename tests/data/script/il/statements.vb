Imports "lib1.vb"
Dim i, j As Integer, s = "a""b"
Dim m[3, 2]
rem a comment line
Sub Swap(ByRef a, ByVal b)
  Dim t
  t = a : a = b : b = t
End Sub
Function Twice(x) As Decimal
  Return x * 2
End Function
i = 0x1F + 1.5E3
If i > 1 And Not j <= 2 Then
  i -= 1
ElseIf i = 0 Then
  j = -i
Else
  j = 1
End If
If i = 1 Then WriteLn("one") : i = 2
Select Case i
  Case 1, 3..5: WriteLn("a")
  Case Else: WriteLn("b")
End Select
Do
  i += 1
Loop Until i >= 10
Do
  i -= 1
Loop While i > 0
While i < 5
  i = i + _
    2
Wend
For j = 1 To 10 Step 2
  s[1] = "x"
Next
Try
  Swap(i, j)
Catch
  WriteLn(ExceptionMessage) ' trailing comment
End Try
Try
  i = i Mod 0
Finally
  WriteLn("f")
End Try
With Memo1
  Add(Text)
End With
Set obj = New TStringList
Delete obj
s = <DataSet."Field"> & (i \ 2)
Exit
