var z, r: Integer;
begin
  z := 0;
  try
    r := 10 div z;
    WriteLn('not reached');
  except
    WriteLn(ExceptionClassName);
    WriteLn(ExceptionMessage);
  end;
  try
    WriteLn('body');
  finally
    WriteLn('finally');
  end;
end.
