// Least-squares line of timber volume on girth (R's trees), written back as a new column.
var a, x, y, n, i, sx, sy, sxx, sxy, b, c;
begin
  a := spreadsheet_array;
  n := nrows(a);
  x := column(a, 1);
  y := column(a, 3);
  for i := 1 to n do
  begin
    sx := sx + x[i];
    sy := sy + y[i];
  end;
  for i := 1 to n do
  begin
    sxx := sxx + sqr(x[i] - sx / n);
    sxy := sxy + (x[i] - sx / n) * (y[i] - sy / n);
  end;
  b := sxy / sxx;
  c := sy / n - b * sx / n;
  ShowMessage('n ' + inttostr(n));
  ShowMessage('mean girth ' + floattostr(mean(x)));
  ShowMessage('skew volume ' + floattostr(skew(y)));
  ShowMessage('slope ' + floattostr(b) + ' intercept ' + floattostr(c));
  spreadsheet_set(0, 4, 'Fitted');
  for i := 1 to n do
    spreadsheet_set(i, 4, floattostr(c + b * x[i]));
end.
