sub Memo1OnBeforePrint(Sender)
  dim s ' comment
  rem another comment
  remaining = 1 + 0x1F
  s = "text" _
    & "more"
end sub
