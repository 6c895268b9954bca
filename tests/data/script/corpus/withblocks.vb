Dim Value, i
Value = 100
With Counter1
  Add(5)
  Add(7)
  WriteLn(Value)
End With
WriteLn(Value)
With Counter1
  With Counter2
    Add(1)
    WriteLn(Value)
  End With
End With
For i = 1 To 3
  With Counter2
    Add(i * 10)
  End With
Next
WriteLn(Counter2.Value)
With Counter1
  With Counter2
    WriteLn(Value + Counter1.Value)
  End With
End With
WriteLn(Counter1.Value + Value)
