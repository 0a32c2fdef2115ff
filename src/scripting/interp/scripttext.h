// Texts as the script language sees them: a sequence of 16-bit characters (UTF-16 code units),
// stored as UTF-8 in Value. Length, Copy, Pos, s[i] and every other text routine count these
// units: a character outside the Basic Multilingual Plane is two of them (a surrogate pair).
// Turning units back into a text never makes a broken character: a lone half of a pair (Copy
// that cuts a pair, s[i] of one half, Chr($D800)) becomes U+FFFD, the replacement character,
// and so does every byte of a text that is not valid UTF-8 when it is read.
//
// Texts of ASCII characters (the common case) take a fast path: a unit is a byte. A String value
// remembers its length in units, and once a text with other characters is indexed (s[i] read or
// written), its UTF-16 units (see TextRep): from then on s[i] costs a constant time in any order,
// and s[i] := c too, until the text is changed otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "scripting/interp/scriptvalue.h"

namespace script::text {

// The UTF-16 units of a UTF-8 text (an invalid byte is U+FFFD), and back (a lone surrogate is
// U+FFFD).
std::u16string toUtf16(const std::string& s);
std::string fromUtf16(const std::u16string& u);
// The UTF-8 form of one code point (a surrogate or a code beyond U+10FFFF is U+FFFD).
void appendCodePoint(std::string& out, char32_t c);
bool isAscii(const std::string& s);
// Whether every byte of a text is UTF-8, and its length in units.
bool isUtf8(const std::string& s);
std::int64_t unitCount(const std::string& s);
// A text with A..Z made a..z (the language's names, which ignore letter case).
std::string lowerText(std::string s);

// The length in units of a String value's text (cached in the value).
std::int64_t length(const Value& v);
// Unit i (from 1) of a String value's text; false outside 1..length(v).
bool unitAt(const Value& v, std::int64_t i, char16_t& unit);
// s[i] := c: unit i (from 1) of a String value's text replaced; false outside 1..length(v).
bool setUnitAt(Value& v, std::int64_t i, char16_t unit);
// The one unit of a text of one character (a Char); false for any other text.
bool singleUnit(const std::string& s, char16_t& unit);

// The decimal separator of number texts: the one the number formatter writes (the user's in the
// program, a point in the interpreter alone), as FloatToStr writes it and StrToFloat reads it.
char decimalSeparator();
// A number in a text as StrToFloat reads it, the one reading of every text where a number goes
// (StrToFloat and its kin, the operators, the arguments of routines): blanks around, an optional
// sign, digits with at most one decimal separator (the user's, never another one, so that a
// thousands separator is no decimal point), an optional exponent. isInteger and iv as
// Value::parseNumber gives them. False when the text is no number.
bool readNumber(const std::string& s, double& v, bool& isInteger, std::int64_t& iv);

// Upper and lower case of every letter (not only A..Z), as AnsiUpperCase does.
std::u16string upper(const std::u16string& s);
std::u16string lower(const std::u16string& s);

}  // namespace script::text
