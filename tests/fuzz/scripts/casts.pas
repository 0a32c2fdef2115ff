// Class tests and casts: is, as and typecasts on objects, exceptions and nil, with selections
// after a parenthesised cast.
procedure Clicked(Sender: TObject);
begin
  if Sender is TThing then (Sender as TThing).Value := TThing(Sender).Value + 1;
end;

var t: TThing; n: TObject;
begin
  t := TThing.Create(nil);
  Clicked(t);
  n := nil;
  textout((n as TThing) = nil);
  textout(not (n is TObject) and (t is TObject));
  try
    textout(StrToInt('x'));
  except
    on E: Exception do
    begin
      if E is EConvertError then textout((E as Exception).Message);
      try t := E as TThing except on F: EInvalidCast do textout(F.Message) end;
      textout(Exception(E).ClassName);
    end;
  end;
  textout(TThing(t).Value);
end.
