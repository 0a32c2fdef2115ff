var c: Char; a: array[0..High(Byte)] of Char; n: Integer;
function Next(k: Char): Char;
begin
  Result := Ord(k) + 1;
end;
begin
  n := High(Integer) - Low(SmallInt) + Ord(High(Char)) + High(Word);
  for c := 'a' to 'e' do a[Ord(c)] := Next(c);
  a[1] := 66; x := '1947' + 1 + '2.5' * 2;
  if IsNan(NaN) and IsInfinite(Infinity) and (MinDouble > 0) then n := MinInt;
  t := GetTickCount; d := Now - Date - Time;
  if '😀' < Chr(65533) then textout(FormatFloat('0.' + StringOfChar('0', 70) + 'E+00', MaxDouble));
end.
