// Var parameters are the caller's variables: read through two names, passed on, to elements.
procedure P(var x: integer);
begin
  x := 1;
  textout(z);
end;
procedure Q(var x, y: integer);
begin
  x := 1; y := 2;
  textout(x);
end;
procedure R(var v; i: integer);
begin
  P(v);
  v := v + i;
end;
procedure grow(var s: string; n: integer);
var i: integer;
begin
  for i := 1 to n do s := s + chr(64 + i) + ',';
end;
var z: integer; a: array[0..2] of integer; t: string;
begin
  P(z); Q(z, z); R(z, 5); R(a[1], 2);
  grow(t, 5);
  textout(inttostr(z) + t + inttostr(a[1]));
end.
