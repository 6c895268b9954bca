function Power(base, e: Integer): Integer;
var i: Integer;
begin
  Result := 1;
  for i := 1 to e do Result := Result * base;
end;

procedure Count(limit: Integer);
var i: Integer;
begin
  i := 0;
  while True do
  begin
    i := i + 1;
    if i > limit then
    begin
      WriteLn(i);
      exit;
    end;
  end;
  WriteLn('not reached');
end;

function Describe(n: Integer): String;
begin
  if n < 0 then Result := 'negative'
  else if n = 0 then Result := 'zero'
  else Result := 'positive';
end;

function Sum(n: Integer): Integer;
begin
  if n = 0 then Result := 0 else Result := n + Sum(n - 1);
end;

function Outer(x: Integer): Integer;
  function Inner(y: Integer): Integer;
  begin
    Result := y * 10;
  end;
begin
  Result := Inner(x) + 1;
end;

begin
  WriteLn(Power(2, 10));
  Count(3);
  WriteLn(Describe(-5));
  WriteLn(Describe(0));
  WriteLn(Describe(7));
  WriteLn(Sum(100));
  WriteLn(Outer(4));
end.
