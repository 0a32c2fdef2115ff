// Array types whose bounds are constant expressions, global and local, in element types too,
// and dynamic arrays.
const n = 4; m = n * 2 - 1; k = -(n div 2);
var a: array[0..n - 1] of double;
    b: array[1..2] of array[0..1 + 1] of integer;
    c: array[k..m mod 3, 1..(n + 1) div 2] of string;
    d: array of double;
    e: array of array of integer;
    f: array[ord('A')..ord('C')] of boolean;
function total(const x: array of double): double;
const lo = 0;
var i: integer; w: array[lo..n shl 1] of double;
begin
  Result := 0;
  for i := low(x) to high(x) do Result := Result + x[i];
  w[high(w)] := Result;
end;
begin
  a[n - 1] := 2.5; b[2][2] := 7; c[k, 2] := 'x';
  textout(total(a) + length(d) + high(e) + b[2][2]);
  if d = nil then textout(length(c) + high(f));
end.
