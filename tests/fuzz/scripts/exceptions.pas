// try/except with handlers, else and re-raise, try/finally, raise of the run-time library's
// classes, errors of the evaluator and of conversions caught.
procedure check(x: double);
begin
  if x < 0 then raise EConvertError.Create('negative: ' + floattostr(x));
end;
var s: string; i: integer;
begin
  for i := -1 to 2 do
    try
      try
        check(i);
        s := s + inttostr(10 div i);
      finally
        s := s + ';';
      end;
    except
      on E: EDivByZero do s := s + E.ClassName;
      on E: EMathError do begin s := s + E.Message; raise; end;
      on EConvertError do s := s + 'c'
    else
      s := s + '?';
    end;
  try
    x := strtofloat('1,5x') / 0;
  except
    on E: Exception do textout(E.ClassName + ': ' + E.Message);
  end;
  try raise Exception.Create('outer') except s := s + 'o' end;
  try a := vector(2); a[3] := 1 except on E: ERangeError do textout(E.Message) end;
  textout(s);
end.
