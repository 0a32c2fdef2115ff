// Objects that hold objects many levels deep (each holding the last in its Value), freed inside
// the run and left for the next run to free; a shared array shortened and emptied.
var t, prev: TThing; i: Integer; a, b: array of Integer;
begin
  prev := nil;
  for i := 1 to 2000 do begin t := TThing.Create(nil); t.Value := prev; prev := t; end;
  if t.Value <> nil then textout(i);
  SetLength(a, 100); a[0] := 5;
  b := a; SetLength(b, 3); b[1] := 2; textout(a[0] + b[0] + b[1]);
  b := a; SetLength(b, 0); textout(Length(a) + Length(b));
  t := nil; prev := nil;
  for i := 1 to 1000 do begin t := TThing.Create(nil); t.Value := prev; prev := t; end;
end.
