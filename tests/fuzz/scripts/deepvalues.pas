// Arrays that hold arrays many levels deep: a list whose every cell holds the rest, made in the
// main program and by a routine, walked, freed inside the run and left for the next run to free.
function Cons(h, t: Variant): Variant;
var c: array of Variant;
begin
  SetLength(c, 2); c[0] := h; c[1] := t; Result := c;
end;
var a, b: array of Variant; l, m: Variant; i, n: integer;
begin
  for i := 1 to 1000 do begin SetLength(b, 1); b[0] := a; a := b; end;
  n := 0; m := a;
  while Length(m) > 0 do begin m := m[0]; n := n + 1 end;
  textout(n);
  l := 0;
  for i := 1 to 500 do l := Cons(i, l);
  textout(l[0]); textout(l[1][0]);
  m := l; l := 0; m := 0;
  b := nil;
  for i := 1 to 500 do begin SetLength(b, 1); b[0] := a; a := b; end;
end.
