// The routines of the language's own library that format numbers and texts (Format,
// FormatFloat, FloatToStrF), work on texts as 16-bit characters (see scripttext.h), and draw
// random numbers. Each takes the evaluated arguments of a call (a var argument is written back
// by the interpreter) and returns the result; errors are ScriptErrors of the run-time library's
// class (EConvertError for a text that is no number or a format that does not fit its
// argument, ERangeError for an index, EInvalidOp, EZeroDivide and EOverflow for arithmetic).
#pragma once

#include <string>
#include <vector>

#include "scripting/interp/scriptvalue.h"

namespace script::library {

using Args = std::vector<Value>;

// ---- Numbers as text ----
// Format(fmt, [args]): %d %u %x %s %e %f %g %n %% with an index (%0:s), left alignment (-),
// width and precision (either may be *).
Value format(Args& a);
// FormatFloat(fmt, x): the 0 # . , E+00 patterns, quoted literals, sections for positive;
// negative;zero.
Value formatFloat(Args& a);
// FloatToStrF(x, format, precision, digits) with ffGeneral, ffExponent, ffFixed, ffNumber.
Value floatToStrF(Args& a);
// The decimal separator FloatToStr writes (the program's number formatter), and the
// thousands separator that goes with it.
char decimalSeparator();
char thousandsSeparator();
// How Format's %m writes money: the texts before and after the digits of a positive and of a
// negative amount, and the currency's decimals (the default of %m's precision). The program
// sets the user's currency; without it an amount is written as %n writes it.
struct CurrencyStyle {
    std::string positivePrefix, positiveSuffix;
    std::string negativePrefix = "-", negativeSuffix;
    int decimals = 2;
};
using CurrencySource = CurrencyStyle (*)();
void setCurrencySource(CurrencySource source);

// ---- Texts ----
Value length(Args& a);
Value high(Args& a);
Value low(Args& a);
Value copy(Args& a);
Value pos(Args& a);
Value chr(Args& a);
Value ord(Args& a);
Value upperCase(Args& a);
Value lowerCase(Args& a);
Value ansiUpperCase(Args& a);
Value ansiLowerCase(Args& a);
Value compareText(Args& a);
Value sameText(Args& a);
Value stringOfChar(Args& a);
Value deleteText(Args& a);  // Delete(var s, index, count)
Value insertText(Args& a);  // Insert(source, var s, index)
Value stringReplace(Args& a);
Value quotedStr(Args& a);
Value intToHex(Args& a);
// The text a Char takes from a value: a text of one character, or a whole number taken as the
// character of that code (0..65535); member names the Char in the error for anything else.
std::string charText(const Value& v, const std::string& member);
// The code (0..65535) of such a value; tooLong is the error for a text of another length.
std::int64_t charCode(const Value& v, const std::string& tooLong);

// ---- Conversions ----
Value strToInt(Args& a);
Value strToFloat(Args& a);
Value tryStrToInt(Args& a);    // TryStrToInt(s, var v)
Value tryStrToFloat(Args& a);  // TryStrToFloat(s, var v)
Value strToIntDef(Args& a);
Value strToFloatDef(Args& a);

// ---- Arithmetic ----
Value max(Args& a);
Value min(Args& a);
Value floor(Args& a);
Value ceil(Args& a);
Value log10(Args& a);
Value assigned(Args& a);
Value setLength(Args& a);  // SetLength(var a, n)
// The arguments of a call written as an open array [a, b, c] (for Format): an array from 0.
Value openArray(Args& a);

// ---- The clock ----
// Now, Date and Time as day numbers from 30 December 1899 in local time (Date the whole days,
// Time the fraction of the day), and GetTickCount: the milliseconds since the system started,
// counting on from 0 after 2^32.
Value now(Args& a);
Value date(Args& a);
Value time(Args& a);
Value getTickCount(Args& a);

// ---- Random numbers ----
// The generator behind Random, Randomize and RandSeed: by default one of the library's own
// (a Mersenne Twister seeded with 0); the program gives its run-time library generator.
struct RandomSource {
    double (*uniform)();  // in [0, 1)
    int (*below)(int n);  // in 0..n-1
    void (*seed)(int s);  // the sequence that follows is fixed
};
void setRandomSource(const RandomSource& source);
Value random(Args& a);       // Random, Random(n)
Value randomize(Args& a);    // Randomize
Value randSeed(Args& a);     // RandSeed read: the last seed given
Value setRandSeed(Args& a);  // RandSeed := s

}  // namespace script::library
