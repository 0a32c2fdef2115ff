// Format with more arguments than a routine has var arguments.
begin
  s := Format('%s %s %d|%39:s', [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 'last']);
  textout(s);
end.
