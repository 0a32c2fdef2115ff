var a: array of Double; c: Char;
begin
  s := 'Z' + #252 + 'rich ' + Chr(8364) + #55357#56832;
  t := Copy(s, 2, 3) + IntToStr(Length(s)) + IntToStr(Pos('r', s, 2));
  s[2] := 'u'; c := 66; x := Ord(s[1]) + Ord(c);
  Delete(s, 1, 2); Insert('ab', s, 3);
  SetLength(a, 3); a[High(a)] := Random; SetLength(a, Length(a) + 1);
  t := Format('%d %5.2f %-4s %e %g %x %n %% %1:s', [x, 2.5, 'é', 1e10, 0.5, 255, 1234.5]);
  t := FormatFloat('#,##0.00;(0.0);zero', -1234.5) + FloatToStrF(1.5, ffExponent, 4, 2);
  t := StringReplace(AnsiUpperCase(s), 'ÜR', 'x', [rfReplaceAll, rfIgnoreCase]);
  if TryStrToFloat('2,5', y) and TryStrToInt('7', n) then t := QuotedStr(t) + IntToHex(n, 4);
  RandSeed := 42; n := Random(10) + Max(1, 2) + Floor(-2.5) + Ceil(Log10(1000) + Power(2, 3));
  t := StringOfChar('-', 3) + sLineBreak + IntToStr(MaxInt);
  if SameText('a', 'A') then n := CompareText('a', 'b') + StrToIntDef('x', 1);
end.
