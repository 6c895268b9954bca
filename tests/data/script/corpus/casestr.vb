Dim i, s
For i = 0 To 6
  Select Case i
    Case 0: WriteLn("zero")
    Case 1, 2: WriteLn("small")
    Case 3..5:
      WriteLn("mid")
    Case Else: WriteLn("big")
  End Select
Next
s = "abc"
s[2] = "X"
WriteLn(s)
WriteLn(s[1] & s[3])
