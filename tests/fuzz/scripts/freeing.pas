// The freeing idioms and declared types: Free of nil, FreeAndNil, a use after Free caught, and
// integers and texts that keep their declared types (wrapping at their bounds).
function Text(x: Variant): string;
begin
  Result := x;
end;

procedure Bump(var w: Word; by: Byte);
begin
  Inc(w, by);
end;

var t, u: TThing; b: Byte; i: Integer; s: ShortInt; w: Word; n: string;
begin
  t := nil;
  t.Free;
  t := TThing.Create(nil);
  u := t;
  FreeAndNil(t);
  FreeAndNil(t);
  try
    textout(u.Value);
  except
    on E: Exception do textout(E.Message);
  end;
  b := 255; Inc(b); i := MaxInt; Inc(i, 2); s := 200; w := 65535; Bump(w, 300);
  n := 5;
  textout('a' + Text(5) + n + Text(b) + Text(i) + Text(s) + Text(w));
end.
