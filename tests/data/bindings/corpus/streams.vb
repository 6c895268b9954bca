Dim L, M, S, T
L = TStringList.Create
M = TStringList.Create
L.Add("one") : L.Add("two") : L.Add("three")
S = TMemoryStream.Create
L.SaveToStream(S)
If S.Position = S.Size Then WriteLn("written to the end")
WriteLn(IntToStr(S.Seek(0, soFromBeginning)))
S.Position = 2
WriteLn(IntToStr(S.Seek(1, soFromCurrent)))
T = TMemoryStream.Create
T.CopyFrom(S, 0)
If T.Size = S.Size Then WriteLn("copied all")
T.Position = 0
M.LoadFromStream(T)
WriteLn(M.CommaText)
WriteLn(IntToStr(M.Count))
T.Clear
WriteLn(IntToStr(T.Size))
WriteLn(IntToStr(T.Position))
S.Free : T.Free : L.Free : M.Free
