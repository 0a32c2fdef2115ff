// Objects that hold themselves and each other (a Thing in its own Value, a ring of two), one
// freed, the others left for the run's end: none outlives the run.
var t, u: TThing;
begin
  t := TThing.Create(nil);
  t.Value := t;
  u := TThing.Create(nil);
  u.Value := t;
  t.Value := u;
  t.Free;
  t := TThing.Create(nil);
  t.Value := t;
  textout(u.Value <> t);
end.
