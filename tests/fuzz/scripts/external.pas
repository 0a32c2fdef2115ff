function ccos(x: Double): Double; cdecl; external 'libm.so.6' name 'cos';
begin
  textout(ccos(0.5));
end.
