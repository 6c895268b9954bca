var i: Integer;

procedure P;
begin
  try
    WriteLn('in P');
    exit;
    WriteLn('not reached');
  finally
    WriteLn('P finally');
  end;
  WriteLn('not reached either');
end;

begin
  P;
  for i := 1 to 3 do
  begin
    try
      if i = 2 then continue;
      WriteLn(i);
    finally
      WriteLn('f');
    end;
  end;
  try
    try
      i := 10 div (i - i);
    finally
      WriteLn('inner finally');
    end;
  except
    WriteLn('caught ' + ExceptionMessage);
  end;
  WriteLn('after');
end.
