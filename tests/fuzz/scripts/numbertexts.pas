var c: Char; a: array[1..2] of Char; x: Double;
procedure bump(var k: Char; n: Integer);
begin
  Inc(k, n); Dec(k)
end;
begin
  c := '5'; Inc(c); a[1] := #65535; Inc(a[1], 2); Dec(a[2]); bump(c, -70000);
  t := FormatFloat('', -2.5) + FormatFloat(';0.0', 1e22) + FormatFloat('#,##0;(0)', -1.5e18);
  t := FormatFloat('0.00E+00;0', -1e300) + FormatFloat('"x";', 1e19) + FormatFloat(';;', 0);
  try x := StrToFloat('1,000') + StrToFloatDef(' 2.5 ', 0) except on E: EConvertError do t := E.Message end;
  if TryStrToFloat('1.000,5', x) then t := '';
  try x := '1,5' * Sqrt('2.25') + Round('-0.5') + Max('1e3', 2) except t := t + '!' end;
end.
