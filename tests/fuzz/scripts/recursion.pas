// Routines that call themselves: a sum, two that call each other, a var parameter passed down,
// a quicksort of values in reverse order, and one that goes past the depth limit inside a try.
function S(n: integer): integer;
begin
  if n = 0 then Result := 0 else Result := n + S(n - 1);
end;
function IsEven(n: integer): boolean;
begin
  if n = 0 then Result := true else Result := IsOdd(n - 1);
end;
function IsOdd(n: integer): boolean;
begin
  if n = 0 then Result := false else Result := IsEven(n - 1);
end;
procedure Count(var k: integer; n: integer);
begin
  if n > 0 then begin k := k + 1; Count(k, n - 1) end;
end;
procedure QSort(var a: array of integer; lo, hi: integer);
var i, j, p, t: integer;
begin
  if lo < hi then begin
    p := a[hi]; i := lo - 1;
    for j := lo to hi - 1 do
      if a[j] <= p then begin i := i + 1; t := a[i]; a[i] := a[j]; a[j] := t end;
    t := a[i + 1]; a[i + 1] := a[hi]; a[hi] := t;
    QSort(a, lo, i); QSort(a, i + 2, hi);
  end;
end;
function Deep(n: integer): integer;
begin
  Result := 1 + (2 * (3 + (4 * (5 + (6 * (7 + (8 * Deep(n + 1))))))));
end;
function Result2(n: integer): integer;
begin
  Result2 := n; Count(Result2, 3);
end;
var a: array of integer; k, i: integer;
begin
  textout(S(1000));
  textout(IsEven(501));
  k := 0; Count(k, 800); textout(k);
  SetLength(a, 40); for i := 0 to 39 do a[i] := 40 - i;
  QSort(a, 0, 39); textout(a[0]);
  textout(Result2(4));
  try Deep(0) except on E: EStackOverflow do textout(E.Message) end;
  Deep(0);
end.
