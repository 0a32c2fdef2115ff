var i: Integer; c: Cardinal; b: Byte; n: Int64; q: QWord; s: array of string;
procedure Open(var a: array of Byte; t: array of string);
begin
  Inc(a[0], 300); t[0] := a[0] shl 31;
end;
function Fnv(const t: string): QWord;
var k: Integer;
begin
  Result := 14695981039346656037;
  for k := 1 to Length(t) do Result := (Result xor Ord(t[k])) * 1099511628211;
end;
var bs: array[0..1] of Byte;
begin
  i := -20; i := i shr 1; c := not c shl 33; b := 200 shl i;
  n := High(Int64); n := n + 1; n := n * n - Low(Int64) div 3 shr 65;
  q := 18446744073709551615; q := q + 1 - $FFFFFFFFFFFFFFFF mod 7;
  n := -9223372036854775808; v := n; v := v shl 40 xor q;
  SetLength(s, 1); Open(bs, s);
  textout(IntToStr(Fnv('hello')) + s[0] + IntToStr(q div 3) + IntToStr(-n));
end.
