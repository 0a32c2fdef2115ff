// statements without a program heading
x := array(2, 3);
x[1, 2] := sqrt(2) / 0.5e1;
textout(nrows(x));
y := copy('abcdef', 2, 3) + uppercase(trim('  q '));
if pos('c', y) > 0 then textout(y);
