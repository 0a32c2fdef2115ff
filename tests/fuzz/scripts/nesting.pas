// Statements and expressions nested deeply in the text, below the parser's limit: blocks,
// ifs, loops, parentheses, indices and calls inside one another.
function Id(x: integer): integer;
begin
  Id := x;
end;
var a: array[0..1] of integer; x, i: integer;
begin
  begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin begin x := 1; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end; end;
  if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then if x = 1 then x := 2;
  for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do for i := 1 to 1 do x := x + 1;
  x := ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((x + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1);
  x := Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(Id(x))))))))))))))))))))))))))))))))))))))));
  a[0] := 0; x := a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[0]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]];
  x := ---------------------------------------------------x;
  textout(x);
end.
