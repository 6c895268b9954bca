Dim L, i
L = TStringList.Create
L.Add("pear") : L.Add("apple") : L.Add("fig")
WriteLn(L.CommaText)
L.Sorted = True
WriteLn(L.CommaText)
If L.Find("fig", i) Then WriteLn("found " & IntToStr(i))
If Not L.Find("banana", i) Then WriteLn("insert at " & IntToStr(i))
L.Add("cherry")
WriteLn(L.CommaText)
L.Sorted = False
L.Insert(0, "kiwi")
L.Values("color") = "red"
WriteLn(L.Values("color"))
WriteLn(L.Names(L.Count - 1))
WriteLn(IntToStr(L.IndexOf("APPLE")))
L.Delete(0)
L.Move(0, 2)
WriteLn(L.CommaText)
WriteLn(IntToStr(L.Count))
L.CommaText = "a,""b c"",d"
WriteLn(L.Strings(1))
WriteLn(L.Strings(2))
WriteLn(IntToStr(L.Count))
L.Clear
WriteLn(IntToStr(L.Count))
L.Free
