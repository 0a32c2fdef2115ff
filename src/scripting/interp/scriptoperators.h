// The operators of the script language on its values (Pascal's rules on variants: integers stay
// integers until they overflow, texts join with +, = and <> compare objects, sets and routines
// by identity), and the checks of real results that raise the run-time library's floating-point
// errors. The evaluator and the checker of constant expressions share them.
#pragma once

#include <cstdint>
#include <string>

#include "scripting/interp/scriptast.h"
#include "scripting/interp/scriptvalue.h"

namespace script {

// A real result, or the floating-point error the run-time library raises (EInvalidOp for a NaN,
// EOverflow for an infinity).
double checkedReal(double v);
// A real truncated to an integer; EInvalidOp beyond the 64-bit range.
std::int64_t realToInt64(double v);
// A value as a real or an integer in arithmetic: a text read as StrToFloat reads it
// (text::readNumber; EVariantTypeCastError when it is no number), every other value by its own
// conversion.
double realOperand(const Value& v);
std::int64_t integerOperand(const Value& v);
// An integer or a value never assigned (which reads as 0).
bool intLike(const Value& v);
// Arrays, objects, sets and routines take part in no arithmetic.
bool isCompound(const Value& v);
// "Invalid variant operation" (EVariantInvalidOpError).
ScriptError invalidOperation();

// The declared type a type's name (lower case) stands for; Declared::None for any other.
Declared declaredType(const std::string& typeName);
// A value stored into a place of declared type t: converted as a variant converts (a real
// rounded, halves to even; a text read as a number; a number written as a text; a whole number
// made a real, so that it takes part in real arithmetic) and an integer wrapped to t's width.
// Throws ScriptError where there is no conversion.
Value toDeclared(Declared t, Value v);
// An array handed by value to an open array parameter of dims levels of arrays whose elements
// are of declared type t: for a real type, its integers made reals in the parameter's copy, as
// a real parameter makes them; any other value and type as it is.
Value toOpenArray(Declared t, int dims, Value v);
// Inc (up) and Dec of x, of declared integer type t, by `by`: wraps at t's bounds.
Value stepDeclared(Declared t, const Value& x, std::int64_t by, bool up);

// The unary operators - + not, and the binary ones (arithmetic, div mod, and or xor, shl shr,
// the comparisons and in). They throw ScriptError where the language has no such operation.
Value unaryOperator(Tok op, const Value& v);
Value binaryOperator(Tok op, const Value& a, const Value& b);
// -1, 0 or 1: two texts (UTF-8) in the order of their 16-bit characters, as the run-time
// library compares them.
int compareTexts(const std::string& x, const std::string& y);
// -1, 0 or 1; texts with texts (or unassigned) as texts, Booleans as Booleans, everything else
// as numbers.
int compareValues(const Value& a, const Value& b);

}  // namespace script
