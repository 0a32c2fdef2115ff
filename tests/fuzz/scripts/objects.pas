// Objects, sets, event handlers and an external declaration (refused by the fuzz host).
procedure Clicked(Sender);
begin
  Sender.Value := Sender.Value + 1;
end;

var t: TThing;
begin
  t := TThing.Create(nil);
  t.Value := 2;
  textout(t.Twice(t.Value));
  if t <> nil then textout(choose(3, [1, 3..5]));
  if 'a' in ['a'..'z'] then textout(t.Value);
  t.OnClick := Clicked;
  t.Free;
end.
