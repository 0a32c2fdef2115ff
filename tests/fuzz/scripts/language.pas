program seeds;
{ every construct once }
const n = 5; s = 'a''b'#9;
var i, j: integer; x: double; a: array[1..3, 0..2] of integer; v;
function fact(k: integer): integer;
begin
  if k <= 1 then Result := 1 else Result := k * fact(k - 1);
end;
procedure swap(var p, q);
var t;
begin
  t := p; p := q; q := t;
end;
begin
  v := vector(n);
  for i := 1 to n do v[i] := i * 2.5;
  for i := n downto 1 do if odd(i) then continue else x := x + v[i];
  i := 0;
  while true do begin inc(i); if i > 3 then break; end;
  repeat dec(i) until i = 0;
  case fact(3) of 1, 2: x := 0; 3..6: x := 1 else x := 2 end;
  i := 1; j := 2; swap(i, j);
  a[2, 1] := 7 div 2 + 7 mod 2 - (1 shl 3) xor 5;
  textout('x = ' + floattostr(x) + s);
  textout(not (i < j) and (x <> 0) or false);
  (* done *) exit;
end.
