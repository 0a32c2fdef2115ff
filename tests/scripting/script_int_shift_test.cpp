// Integer widths as compiled code has them (overflow and range checking off): shl and shr run
// on 32 bits for an Integer, a Cardinal and the narrower types (count modulo 32), on 64 for an
// Int64 and a UInt64 (count modulo 64), logically; an untyped value shifts on 32 bits within
// Integer's range and on 64 beyond it. Int64 arithmetic wraps at 2^64 and a UInt64 (QWord)
// holds 0 .. 2^64 - 1; a Variant's arithmetic goes on in reals beyond them. An open array
// parameter (array of Byte, array of string) keeps its elements' type as a declared array does.
//
// The expected outputs are Free Pascal 3.2.2's (x86_64, {$mode delphi}{$Q-}{$R-}) for the same
// statements. fpc writes a Boolean as TRUE where scripts write True, and it refuses an Integer
// stored into a string, so its S2 stores a Variant holding 5 where the script stores 5:
//   var i, c: Integer; v: Variant; b: Byte; w: Word; s: ShortInt; cd: Cardinal; n: Int64;
//       q: QWord; ba: array of Byte; bs: array[0..1] of Byte; sa: array of string;
//       na: array of Int64; ia: array[0..1] of Integer;
//   procedure P(a: array of Byte); begin a[0] := 300; writeln(a[0]) end;            { 44 }
//   procedure Bump(var a: array of Byte); begin Inc(a[0]) end;
//   procedure S2(a: array of string); var v: Variant;
//   begin v := 5; a[0] := v; writeln(a[0] + '1') end;                                { 51 }
//   procedure Q2(a: array of Int64);
//   begin a[0] := High(Int64); a[0] := a[0] + 1; writeln(a[0]) end;  { -9223372036854775808 }
//   procedure I2(var a: array of Integer);
//   begin a[0] := MaxInt; Inc(a[0]); a[1] := a[0] shr 1 end;          { -2147483648 1073741824 }
//   function FnvQ(const t: string): QWord; var k: Integer;
//   begin Result := 14695981039346656037;
//     for k := 1 to Length(t) do begin Result := Result xor Ord(t[k]);
//       Result := Result * 1099511628211 end end;
//   function FnvI(const t: string): Int64; { the same from -3750763034362895579 }
//   begin
//     i := -20; i := i shr 1; writeln(i);                      { 2147483638 }
//     i := 1; i := i shl 40; writeln(i);                       { 256 }
//     i := 1; i := i shl 32; writeln(i); writeln(i shl -1);    { 1, -2147483648 }
//     v := -20; writeln(v shr 1); v := 1; writeln(v shl 40);   { 2147483638, 256 }
//     v := 4294967295; writeln(v shr 1); writeln(v shl 1);     { 2147483647, 8589934590 }
//     v := 2.5; writeln(v shl 1);                              { 4 }
//     b := 200; c := 33; writeln(b shl 1); writeln(b shl c);   { 400, 400 }
//     w := 65535; writeln(w shl 1); s := -20; writeln(s shr 1);       { 131070, 2147483638 }
//     cd := 4294967295; writeln(cd shr 1); writeln(cd shl 1); { 2147483647, 4294967294 }
//     cd := 1; writeln(cd shl 31); writeln(not cd);            { 2147483648, 4294967294 }
//     n := -20; writeln(n shr 1);                              { 9223372036854775798 }
//     n := 1; c := 64; writeln(n shl c); c := 65; writeln(n shl c);   { 1, 2 }
//     writeln(n shl 63);                                       { -9223372036854775808 }
//     n := -20; v := n; writeln(v shr 1);                      { 9223372036854775798 }
//     q := 18446744073709551615; writeln(q shr 1);          { 9223372036854775807 }
//     writeln(q shl 1); c := 65; writeln(q shr c);   { 18446744073709551614, 9223372036854775807 }
//     SetLength(ba, 1); P(ba); bs[0] := 255; Bump(bs); writeln(bs[0]);            { 44, 0 }
//     SetLength(sa, 1); S2(sa); SetLength(na, 1); Q2(na); I2(ia); writeln(ia[0], ' ', ia[1]);
//     n := High(Int64); n := n + 1; writeln(n);                { -9223372036854775808 }
//     n := 3037000500; writeln(n * n);                         { -9223372036709301616 }
//     n := -9223372036854775808; writeln(n);                   { -9223372036854775808 }
//     n := Low(Int64); n := n - 1; writeln(n);                 { 9223372036854775807 }
//     q := 18446744073709551615; writeln(q); q := q + 1; writeln(q);  { 18446744073709551615, 0 }
//     q := 0; q := q - 1; writeln(q); writeln(q div 2);        { ..615, 9223372036854775807 }
//     writeln(q > 5); writeln(q mod 10); writeln(High(QWord)); { TRUE, 5, 18446744073709551615 }
//     writeln(FnvQ('hello')); writeln(FnvI('hello')); writeln(FnvQ(''));
//       { 11831194018420276491, -6615550055289275125, 14695981039346656037 }
//     cd := 4294967295; writeln(cd * cd); cd := cd * cd; writeln(cd);  { 18446744065119617025, 1 }
//     n := 5; writeln(-n); q := 5; writeln(not q);             { -5, 18446744073709551610 }
//     writeln(IntToStr(High(UInt64)));                         { 18446744073709551615 }
//   end.
// The rows after the first ten, from a second program of the same settings (FloatToStr writes
// a real as textout does; a Single's product is read back through a Double, as both are exact):
//   var d, f: Double; n, x: Int64; q, hi, lo: QWord; s: Single; e: Extended; r: Real;
//       a: array[0..1] of Double; b0, b1, b2, b3, b: Byte; w: Word; ch: Char; c: Cardinal;
//       k, i: Integer; sh: ShortInt; m: SmallInt;
//   function Mul(x: Double; k: Int64): Double; begin Result := x * k end;
//   function One: Double; begin Result := 1000000 end;
//   const k0: Double = 1000000;
//   begin
//     d := 1000000; n := 10000000000000; d := d * n; writeln(FloatToStr(d));      { 1E19 }
//     f := 1; for n := 1 to 25 do f := f * n; writeln(FloatToStr(f));   { 1.5511210043331E25 }
//     n := 10000000000000; q := 10000000000000; writeln(FloatToStr(Mul(1000000, n)));
//     writeln(FloatToStr(One * n)); writeln(FloatToStr(k0 * n));
//     a[0] := 1000000; writeln(FloatToStr(a[0] * q));
//     r := 1000000; writeln(FloatToStr(r * n)); e := 1000000; d := e * q;
//     writeln(FloatToStr(d));                                  { 1E19 six times }
//     s := 65536; n := 4611686018427387904; d := s * n; writeln(FloatToStr(d));
//     d := 3; q := 18446744073709551615; d := d * q; writeln(FloatToStr(d));
//       { 3.02231454903657E23, 5.53402322211287E19 }
//     b0 := 200; b1 := 1; b2 := 2; b3 := 3;
//     n := (b0 shl 24) or (b1 shl 16) or (b2 shl 8) or b3; writeln(n);          { 3355509251 }
//     w := 65535; writeln(w shl 16); n := w shl 16; writeln(n);     { 4294901760, 4294901760 }
//     writeln(Ord(#200) shl 24); ch := #200; writeln(Ord(ch) shl 24);  { 3355443200 twice }
//     writeln((b0 shl 24) shl 8); writeln(not (b0 shl 24)); writeln(b0 shl 25);
//     writeln((b0 shl 24) * 2); writeln(b0 shr 1);
//       { 0, 939524095, 2415919104, 6710886400, 100 }
//     sh := -1; writeln(sh shl 31); m := -1; writeln(m shl 31); i := 200; writeln(i shl 24);
//       { -2147483648, -2147483648, -939524096 }
//     for q := 18446744073709551613 to 18446744073709551615 do writeln(q);   { ..613 ..614 ..615 }
//     k := 0; for q := 9223372036854775806 to 9223372036854775809 do
//     begin writeln(q); Inc(k) end; writeln(k);                  { ..806 ..807 ..808 ..809 4 }
//     hi := 9223372036854775809; lo := 9223372036854775807;
//     for q := hi downto lo do writeln(q);                       { ..809 ..808 ..807 }
//     for c := 4294967294 to 4294967295 do writeln(not c);      { 1, 0 }
//     for x := 3037000499 to 3037000500 do writeln(x * x);
//       { 9223372030926249001, -9223372036709301616 }
//     for b := 254 to 255 do writeln(not b);                     { 1, 0 }
//     k := 0; n := 300; for b := 250 to n do Inc(k); writeln(k);  { 0: 300 is 44 as a Byte }
//     n := -1; writeln(Format('%x', [n])); writeln(Format('%X', [n]));
//     writeln(Format('%u', [n])); writeln(Format('%d', [n]));
//       { FFFFFFFFFFFFFFFF, FFFFFFFFFFFFFFFF, 18446744073709551615, -1 }
//     q := 18446744073709551615; writeln(Format('%x', [q])); writeln(Format('%u', [q]));
//     writeln(IntToHex(q, 16)); writeln(IntToHex(n, 8));
//       { FFFFFFFFFFFFFFFF, 18446744073709551615, FFFFFFFFFFFFFFFF, FFFFFFFFFFFFFFFF }
//     i := -1; writeln(Format('%x', [i])); writeln(Format('%u', [i])); writeln(IntToHex(i, 16));
//       { FFFFFFFF, 4294967295, 00000000FFFFFFFF }
//     n := -2147483648; writeln(Format('%x', [n])); writeln(Format('%u', [n]));
//       { FFFFFFFF80000000, 18446744071562067968 }
//     n := 5; writeln(IntToHex(n)); c := 4294967295; writeln(IntToHex(c));
//     writeln(Format('%.4x', [n])); n := 4294967296; writeln(Format('%x', [n]));
//       { 0000000000000005, FFFFFFFF, 0005, 100000000 }
//     b := 255; writeln(not b); w := 65535; writeln(not w); b := not b; writeln(b);
//     writeln(not b); w := 0; writeln(not w); writeln((not b) shl 4); w := not w; writeln(w);
//       { 0, 0, 0, 255, 65535, 4080, 65535 }
//     n := Low(Int64); writeln(Abs(n)); writeln(Abs(Low(Int64))); n := -5; writeln(Abs(n));
//     writeln(Abs(n) shl 62);
//       { -9223372036854775808, -9223372036854775808, 5, 4611686018427387904 }
//   end.
// The last row, from a third program of the same settings (fpc has no untyped variable: its u
// is a Variant, as the script's untyped u is; W writes a real as textout does). A Variant's
// integer arithmetic goes on in reals where the result leaves the 64-bit integers; a typed
// Int64 wraps, also where its result is stored into a Variant. (Where a Variant holds a QWord
// beyond Int64's range, fpc's variants compute on its bit pattern as an Int64: High(QWord) + 1
// gives 0. The interpreter keeps the QWord's value, so no row here has such a QWord.)
//   var u, v: Variant; n, m: Int64; q: QWord; c: Cardinal;
//   procedure W(const x: Variant);
//   begin if VarType(x) = varDouble then writeln(FloatToStr(Double(x))) else writeln(VarToStr(x))
//   end;
//   begin
//     u := 1; for n := 1 to 25 do u := u * n; W(u);             { 1.5511210043331E25 }
//     v := 1; for q := 1 to 25 do v := v * q; W(v);             { 1.5511210043331E25 }
//     u := 1; for n := 1 to 20 do u := u * n; W(u); W(u shl 1);
//       { 2432902008176640000, 4865804016353280000 }
//     n := High(Int64); v := n; W(v + 1);                        { 9.22337203685478E18 }
//     u := 1; u := u * n; W(u); u := u + n; W(u);    { 9223372036854775807, 1.84467440737096E19 }
//     n := 3037000500; u := n * n; W(u);                        { -9223372036709301616 }
//     u := n; W(u * n); W(n * u);                                { 9.22337203700025E18 twice }
//     n := Low(Int64); u := n; W(u - 1); W(-u);   { -9.22337203685478E18, -9223372036854775808 }
//     c := 4294967295; v := c; W(v * v); W(v * c); W(c * c);
//       { 1.84467440651196E19 twice, 18446744065119617025 }
//     m := 1; for n := 1 to 25 do m := m * n; W(m);             { 7034535277573963776 }
//     q := 0; u := q; W(u - 1); u := -4611686018427387904; n := 2; W(u * n);
//       { -1, -9223372036854775808 }
//     n := 10; u := 5; W((u - n) shr 1);                        { 9223372036854775805 }
//   end.
// FNV-1a of 'hello' checked as well in Python: h = 0xcbf29ce484222325; for c in b'hello':
// h = ((h ^ c) * 0x100000001b3) % 2**64  ->  11831194018420276491 (0xa430d84680aabd0b).
#include <gtest/gtest.h>

#include <string>

#include "scripting/interp/scriptinterp.h"
#include "scripting/interpkit.h"

namespace {

TEST(ScriptIntWidths, ShiftsOpenArraysAndSixtyFourBits) {
    const interpkit::Case cases[] = {
        // Shifts of a declared Integer: 32 bits, logical, the count modulo 32.
        {"var i: Integer;\nbegin i := -20; i := i shr 1; textout(i); i := 1; i := i shl 40; "
         "textout(i);\ni := 1; i := i shl 32; textout(i); textout(i shl -1) end.",
         "2147483638|256|1|-2147483648|"},
        // Untyped values: 32 bits within Integer's range, 64 beyond; a real is rounded first.
        {"v := -20; textout(v shr 1); v := 1; textout(v shl 40); v := 4294967295; "
         "textout(v shr 1);\ntextout(v shl 1); v := 2.5; textout(v shl 1);",
         "2147483638|256|2147483647|8589934590|4|"},
        // Byte, Word and ShortInt shift as Integers.
        {"var b: Byte; w: Word; s: ShortInt; c: Integer;\nbegin b := 200; c := 33; "
         "textout(b shl 1); textout(b shl c);\nw := 65535; textout(w shl 1); s := -20; "
         "textout(s shr 1) end.",
         "400|400|131070|2147483638|"},
        // A Cardinal: 32 unsigned bits, for not as well.
        {"var cd: Cardinal;\nbegin cd := 4294967295; textout(cd shr 1); textout(cd shl 1);\n"
         "cd := 1; textout(cd shl 31); textout(not cd) end.",
         "2147483647|4294967294|2147483648|4294967294|"},
        // Int64 and QWord: 64 bits, the count modulo 64; a Variant keeps the Int64's width.
        {"var n: Int64; c: Integer; q: QWord;\nbegin n := -20; textout(n shr 1); n := 1; "
         "c := 64; textout(n shl c);\nc := 65; textout(n shl c); textout(n shl 63); n := -20; "
         "v := n; textout(v shr 1);\nq := 18446744073709551615; textout(q shr 1); "
         "textout(q shl 1); textout(q shr c) end.",
         "9223372036854775798|1|2|-9223372036854775808|9223372036854775798|"
         "9223372036854775807|18446744073709551614|9223372036854775807|"},
        // Open arrays keep their elements' type, through value and var parameters.
        {"procedure P(a: array of Byte); begin a[0] := 300; textout(a[0]) end;\n"
         "procedure Bump(var a: array of Byte); begin Inc(a[0]) end;\n"
         "procedure S2(a: array of string); begin a[0] := 5; textout(a[0] + '1') end;\n"
         "procedure Q2(a: array of Int64); begin a[0] := High(Int64); a[0] := a[0] + 1; "
         "textout(a[0]) end;\n"
         "procedure I2(var a: array of Integer); begin a[0] := MaxInt; Inc(a[0]); "
         "a[1] := a[0] shr 1 end;\n"
         "var ba: array of Byte; bs: array[0..1] of Byte; sa: array of string; "
         "na: array of Int64;\nia: array[0..1] of Integer;\n"
         "begin SetLength(ba, 1); P(ba); bs[0] := 255; Bump(bs); textout(bs[0]);\n"
         "SetLength(sa, 1); S2(sa); SetLength(na, 1); Q2(na); I2(ia); textout(ia[0]); "
         "textout(ia[1]) end.",
         "44|0|51|-9223372036854775808|-2147483648|1073741824|"},
        // Int64 wraps; its lowest value is written as a literal.
        {"var n: Int64;\nbegin n := High(Int64); n := n + 1; textout(n); n := 3037000500; "
         "textout(n * n);\nn := -9223372036854775808; textout(n); n := Low(Int64); n := n - 1; "
         "textout(n);\nn := 5; textout(-n) end.",
         "-9223372036854775808|-9223372036709301616|-9223372036854775808|"
         "9223372036854775807|-5|"},
        // QWord holds its whole range and wraps at its ends; div and mod are unsigned, and
        // IntToStr writes it whole.
        {"var q: QWord;\nbegin q := 18446744073709551615; textout(q); q := q + 1; textout(q);\n"
         "q := 0; q := q - 1; textout(q); textout(q div 2); textout(q > 5); textout(q mod 10);\n"
         "textout(High(QWord)); q := 5; textout(not q); textout(IntToStr(High(UInt64))) end.",
         "18446744073709551615|0|18446744073709551615|9223372036854775807|True|5|"
         "18446744073709551615|18446744073709551610|18446744073709551615|"},
        // FNV-1a over 64 bits, as a QWord and as an Int64.
        {"function FnvQ(const t: string): QWord; var k: Integer;\n"
         "begin Result := 14695981039346656037;\nfor k := 1 to Length(t) do begin "
         "Result := Result xor Ord(t[k]); Result := Result * 1099511628211 end end;\n"
         "function FnvI(const t: string): Int64; var k: Integer;\n"
         "begin Result := -3750763034362895579;\nfor k := 1 to Length(t) do begin "
         "Result := Result xor Ord(t[k]); Result := Result * 1099511628211 end end;\n"
         "begin textout(FnvQ('hello')); textout(FnvI('hello')); textout(FnvQ('')) end.",
         "11831194018420276491|-6615550055289275125|14695981039346656037|"},
        // Two Cardinals multiply in 64 unsigned bits; stored back, the product wraps.
        {"var cd: Cardinal;\nbegin cd := 4294967295; textout(cd * cd); cd := cd * cd; "
         "textout(cd) end.",
         "18446744065119617025|1|"},
        // A real place (variable, typed constant, parameter, result, element; Double, Real,
        // Extended, Single) holding a whole number keeps real arithmetic beside an Int64 or a
        // QWord.
        {"var d, f: Double; n: Int64; q: QWord; s: Single; e: Extended; r: Real;\n"
         "a: array[0..1] of Double;\n"
         "function Mul(x: Double; k: Int64): Double; begin Result := x * k end;\n"
         "function One: Double; begin Result := 1000000 end;\n"
         "const k0: Double = 1000000;\nbegin d := 1000000; n := 10000000000000; d := d * n; "
         "textout(d);\n"
         "f := 1; for n := 1 to 25 do f := f * n; textout(f);\n"
         "n := 10000000000000; q := 10000000000000; textout(Mul(1000000, n)); "
         "textout(One * n);\ntextout(k0 * n); a[0] := 1000000; textout(a[0] * q); r := 1000000; "
         "textout(r * n); e := 1000000; textout(e * q);\n"
         "s := 65536; n := 4611686018427387904; textout(s * n);\n"
         "d := 3; q := 18446744073709551615; d := d * q; textout(d) end.",
         "1E19|1.5511210043331E25|1E19|1E19|1E19|1E19|1E19|1E19|3.02231454903657E23|"
         "5.53402322211287E19|"},
        // A Byte, a Word and a character's code shift as unsigned 32-bit values, ShortInt,
        // SmallInt and Integer as signed ones.
        {"var b0, b1, b2, b3: Byte; w: Word; n: Int64; ch: Char; sh: ShortInt; m: SmallInt;\n"
         "i: Integer;\nbegin b0 := 200; b1 := 1; b2 := 2; b3 := 3;\n"
         "n := (b0 shl 24) or (b1 shl 16) or (b2 shl 8) or b3; textout(n);\n"
         "w := 65535; textout(w shl 16); n := w shl 16; textout(n);\n"
         "textout(Ord(#200) shl 24); ch := #200; textout(Ord(ch) shl 24);\n"
         "textout((b0 shl 24) shl 8); textout(not (b0 shl 24)); textout(b0 shl 25);\n"
         "textout((b0 shl 24) * 2); textout(b0 shr 1);\n"
         "sh := -1; textout(sh shl 31); m := -1; textout(m shl 31); i := 200; "
         "textout(i shl 24) end.",
         "3355509251|4294901760|4294901760|3355443200|3355443200|0|939524095|2415919104|"
         "6710886400|100|-2147483648|-2147483648|-939524096|"},
        // A for loop's control variable keeps its declared type, and its bounds are converted
        // to it.
        {"var q, hi, lo: QWord; c: Cardinal; x, n: Int64; b: Byte; k: Integer;\n"
         "begin for q := 18446744073709551613 to 18446744073709551615 do textout(q);\n"
         "k := 0; for q := 9223372036854775806 to 9223372036854775809 do begin textout(q); "
         "Inc(k) end; textout(k);\nhi := 9223372036854775809; lo := 9223372036854775807;\n"
         "for q := hi downto lo do textout(q);\n"
         "for c := 4294967294 to 4294967295 do textout(not c);\n"
         "for x := 3037000499 to 3037000500 do textout(x * x);\n"
         "for b := 254 to 255 do textout(not b);\n"
         "k := 0; n := 300; for b := 250 to n do Inc(k); textout(k) end.",
         "18446744073709551613|18446744073709551614|18446744073709551615|"
         "9223372036854775806|9223372036854775807|9223372036854775808|9223372036854775809|4|"
         "9223372036854775809|9223372036854775808|9223372036854775807|1|0|"
         "9223372030926249001|-9223372036709301616|1|0|0|"},
        // %x, %u and IntToHex write an Int64 or a QWord in 64 bits, an Integer in 32.
        {"var n: Int64; q: QWord; i: Integer; c: Cardinal;\n"
         "begin n := -1; textout(Format('%x', [n])); textout(Format('%X', [n]));\n"
         "textout(Format('%u', [n])); textout(Format('%d', [n]));\n"
         "q := 18446744073709551615; textout(Format('%x', [q])); textout(Format('%u', [q]));\n"
         "textout(IntToHex(q, 16)); textout(IntToHex(n, 8));\n"
         "i := -1; textout(Format('%x', [i])); textout(Format('%u', [i])); "
         "textout(IntToHex(i, 16));\n"
         "n := -2147483648; textout(Format('%x', [n])); textout(Format('%u', [n]));\n"
         "n := 5; textout(IntToHex(n)); c := 4294967295; textout(IntToHex(c));\n"
         "textout(Format('%.4x', [n])); n := 4294967296; textout(Format('%x', [n])) end.",
         "FFFFFFFFFFFFFFFF|FFFFFFFFFFFFFFFF|18446744073709551615|-1|FFFFFFFFFFFFFFFF|"
         "18446744073709551615|FFFFFFFFFFFFFFFF|FFFFFFFFFFFFFFFF|FFFFFFFF|4294967295|"
         "00000000FFFFFFFF|FFFFFFFF80000000|18446744071562067968|0000000000000005|FFFFFFFF|"
         "0005|100000000|"},
        // not keeps a Byte's and a Word's width; Abs of an Int64 wraps as negation does.
        {"var b: Byte; w: Word; n: Int64;\n"
         "begin b := 255; textout(not b); w := 65535; textout(not w); b := not b; textout(b);\n"
         "textout(not b); w := 0; textout(not w); textout((not b) shl 4); w := not w; "
         "textout(w);\nn := Low(Int64); textout(Abs(n)); textout(Abs(Low(Int64))); n := -5; "
         "textout(Abs(n));\ntextout(Abs(n) shl 62) end.",
         "0|0|0|255|65535|4080|65535|-9223372036854775808|-9223372036854775808|5|"
         "4611686018427387904|"},
        // An untyped or Variant accumulator beside a typed Int64, QWord or Cardinal: exact while
        // the result is a 64-bit integer, a real beyond; typed operands alone wrap.
        {"var u; v: Variant; n, m: Int64; q: QWord; c: Cardinal;\n"
         "begin u := 1; for n := 1 to 25 do u := u * n; textout(u);\n"
         "v := 1; for q := 1 to 25 do v := v * q; textout(v);\n"
         "u := 1; for n := 1 to 20 do u := u * n; textout(u); textout(u shl 1);\n"
         "n := High(Int64); v := n; textout(v + 1);\n"
         "u := 1; u := u * n; textout(u); u := u + n; textout(u);\n"
         "n := 3037000500; u := n * n; textout(u); u := n; textout(u * n); textout(n * u);\n"
         "n := Low(Int64); u := n; textout(u - 1); textout(-u);\n"
         "c := 4294967295; v := c; textout(v * v); textout(v * c); textout(c * c);\n"
         "m := 1; for n := 1 to 25 do m := m * n; textout(m);\n"
         "q := 0; u := q; textout(u - 1); u := -4611686018427387904; n := 2; textout(u * n);\n"
         "n := 10; u := 5; textout((u - n) shr 1) end.",
         "1.5511210043331E25|1.5511210043331E25|2432902008176640000|4865804016353280000|"
         "9.22337203685478E18|9223372036854775807|1.84467440737096E19|-9223372036709301616|"
         "9.22337203700025E18|9.22337203700025E18|-9.22337203685478E18|-9223372036854775808|"
         "1.84467440651196E19|1.84467440651196E19|18446744065119617025|7034535277573963776|-1|"
         "-9223372036854775808|9223372036854775805|"},
    };
    interpkit::ScriptHost h;
    for (const auto& c : cases) {
        const auto r = h.run(c.script);
        EXPECT_TRUE(r.ok()) << c.script << "\n -> " << r.message << " line " << r.line;
        EXPECT_EQ(h.joined(), c.output) << c.script;
    }
}

// Shift counts of any size and 64-bit overflow at every corner end in a value, never in a trap:
// each result below is worked out from the width and the count taken modulo it.
TEST(ScriptIntWidths, HugeCountsAndCornersGiveValues) {
    const interpkit::Case cases[] = {
        // -9223372036854775808 mod 32 = 0, 9223372036854775807 mod 64 = 63.
        {"var i: Integer; n: Int64;\nbegin i := 5; textout(i shl Low(Int64)); n := 1; "
         "textout(n shl High(Int64));\ntextout(n shr -1); textout(1 shl 9223372036854775808) "
         "end.",
         "5|-9223372036854775808|0|1|"},
        // Low(Int64) * -1 and -Low(Int64) are Low(Int64) again.
        {"var n: Int64;\nbegin n := Low(Int64); textout(n * -1); textout(-n); "
         "textout(n - 1 + 1) end.",
         "-9223372036854775808|-9223372036854775808|-9223372036854775808|"},
    };
    interpkit::ScriptHost h;
    for (const auto& c : cases) {
        const auto r = h.run(c.script);
        EXPECT_TRUE(r.ok()) << c.script << "\n -> " << r.message << " line " << r.line;
        EXPECT_EQ(h.joined(), c.output) << c.script;
    }
    // Low(Int64) div -1 has no Int64: the processor traps it and the run stops there (fpc's
    // run-time library names the trap EDivByZero; the interpreter keeps its EIntOverflow).
    const auto r = h.run("var n: Int64;\nbegin n := Low(Int64);\ntextout(n div -1) end.");
    EXPECT_EQ(r.message, "Integer overflow");
    EXPECT_EQ(r.line, 3);
}

}  // namespace
