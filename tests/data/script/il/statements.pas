program Demo;
{ block comment } (* another *)
const
  Limit = 10;
  Title = 'It''s ' + #65#66;
var
  i, j: Integer;
  s: String = 'abc';
  m: array[1..3, 0..1] of Integer;
  v: array of Variant;

procedure Swap(var a, b: Integer; const c: Integer);
var t: Integer;
  procedure Inner;
  begin
    t := t + 1;
  end;
begin
  t := a; a := b; b := t;
  Inner;
end;

function Twice(x: Extended = 1.5e3): Extended;
begin
  Result := x * 2;
  exit;
end;

begin
  i := $1F;
  if (i > 1) and not (j <= 2) then i := i - 1 else begin j := -i; end;
  case i of
    1, 3..5: WriteLn('a');
    6: ;
  else
    WriteLn('b');
  end;
  repeat i := i + 1; if i = 3 then continue; until i >= Limit;
  while i > 0 do begin i := i div 2; if i = 1 then break; end;
  for j := 10 downto 1 do s[1] := 'x';
  try
    Swap(i, j, 3);
  finally
    WriteLn('f');
  end;
  try
    i := i mod 0;
  except
    WriteLn(ExceptionMessage);
  end;
  with Memo1, Memo1.Lines do Add(Text);
  s := <DataSet."Field<1>"> + <Report.Value[1]>;
  m[1, 0] := i shl 2 shr 1 xor 3 or 4;
  if i in [1, 2, 5..7] then WriteLn(@Swap);
  if i is TObject then j := Twice(2) / 4 <> 1;
end.
text after the final period is not read
