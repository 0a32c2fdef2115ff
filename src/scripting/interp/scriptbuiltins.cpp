#include "scripting/interp/scriptbuiltins.h"

#include <cmath>
#include <set>
#include <unordered_map>

#include "scripting/interp/scriptlibrary.h"
#include "scripting/interp/scriptoperators.h"
#include "scripting/interp/scripttext.h"

namespace script {

namespace {

Value numberOf(const Value& v, double (*f)(double)) {
    return Value::real(checkedReal(f(v.toReal())));
}

// Inc (up) and Dec of a[0] by a[1] or 1, read as a number: an integer, or a text that holds
// one, whatever its length (an untyped variable holding '9' becomes 10).
Value moveBy(std::vector<Value>& a, bool up) {
    const std::int64_t by = a.size() > 1 ? a[1].toInteger() : 1;
    // An Int64 or a UInt64 wraps at its bounds.
    const IntType t = a[0].intType();
    if (t == IntType::Int64 || t == IntType::UInt64) {
        a[0] = stepDeclared(t == IntType::Int64 ? Declared::Int64 : Declared::UInt64, a[0], by, up);
        return Value();
    }
    std::int64_t r = 0;
    if (up ? __builtin_add_overflow(a[0].toInteger(), by, &r)
           : __builtin_sub_overflow(a[0].toInteger(), by, &r))
        throw ScriptError("Integer overflow");
    a[0] = Value::integer(r);
    return Value();
}

// Inc and Dec of a variable declared Char: its code moves, wrapping around within 0..65535 as
// a WideChar does. A Char not yet assigned (a function's Result) is #0.
Value moveCharBy(std::vector<Value>& a, bool up) {
    const std::int64_t by = a.size() > 1 ? a[1].toInteger() : 1;
    const std::int64_t c =
        a[0].isUnassigned()
            ? 0
            : library::charCode(a[0], std::string(up ? "Inc" : "Dec") + " takes one character");
    const std::uint64_t code =
        up ? std::uint64_t(c) + std::uint64_t(by) : std::uint64_t(c) - std::uint64_t(by);
    std::string s;
    text::appendCodePoint(s, char32_t(code & 0xFFFF));
    a[0] = Value::string(s);
    return Value();
}

}  // namespace

const Builtin builtins[] = {
    {"abs", 1, 1, false,
     [](std::vector<Value>& a) {
         if (a[0].kind() == Value::Kind::Integer) {
             // A UInt64 is its own absolute value; an Int64 wraps, as the processor negates
             // it, so that Abs(Low(Int64)) is Low(Int64).
             const IntType t = a[0].intType();
             if (t == IntType::UInt64) return a[0];
             const std::int64_t i = a[0].toInteger();
             if (t == IntType::Int64 || i == std::numeric_limits<std::int64_t>::min())
                 return Value::integer(
                     std::int64_t(i < 0 ? std::uint64_t(0) - a[0].bits() : a[0].bits()),
                     IntType::Int64);
             return Value::integer(i < 0 ? -i : i);
         }
         return Value::real(std::fabs(a[0].toReal()));
     }},
    {"sqr", 1, 1, false,
     [](std::vector<Value>& a) {
         if (a[0].intType() == IntType::Int64 || a[0].intType() == IntType::UInt64)
             return binaryOperator(Tok::Star, a[0], a[0]);
         if (a[0].kind() == Value::Kind::Integer) {
             std::int64_t r = 0;
             const std::int64_t i = a[0].toInteger();
             if (!__builtin_mul_overflow(i, i, &r)) return Value::integer(r);
         }
         const double x = a[0].toReal();
         return Value::real(checkedReal(x * x));
     }},
    {"sqrt", 1, 1, false, [](std::vector<Value>& a) { return numberOf(a[0], std::sqrt); }},
    {"sin", 1, 1, false, [](std::vector<Value>& a) { return numberOf(a[0], std::sin); }},
    {"cos", 1, 1, false, [](std::vector<Value>& a) { return numberOf(a[0], std::cos); }},
    {"arctan", 1, 1, false, [](std::vector<Value>& a) { return numberOf(a[0], std::atan); }},
    {"exp", 1, 1, false, [](std::vector<Value>& a) { return numberOf(a[0], std::exp); }},
    {"ln", 1, 1, false,
     [](std::vector<Value>& a) {
         const double x = a[0].toReal();
         if (x <= 0) throw ScriptError("Invalid floating point operation", 0, 0, "EInvalidOp");
         return Value::real(std::log(x));
     }},
    {"power", 2, 2, false,
     [](std::vector<Value>& a) {
         return Value::real(checkedReal(std::pow(a[0].toReal(), a[1].toReal())));
     }},
    {"round", 1, 1, false,
     [](std::vector<Value>& a) {
         return Value::integer(realToInt64(std::nearbyint(a[0].toReal())));
     }},
    {"trunc", 1, 1, false,
     [](std::vector<Value>& a) { return Value::integer(realToInt64(a[0].toReal())); }},
    {"int", 1, 1, false,
     [](std::vector<Value>& a) { return Value::real(std::trunc(a[0].toReal())); }},
    {"frac", 1, 1, false,
     [](std::vector<Value>& a) {
         const double x = a[0].toReal();
         return Value::real(x - std::trunc(x));
     }},
    {"odd", 1, 1, false,
     [](std::vector<Value>& a) { return Value::boolean((a[0].toInteger() & 1) != 0); }},
    {"length", 1, 1, 0, library::length},
    {"high", 1, 1, 0, library::high},
    {"low", 1, 1, 0, library::low},
    {"inttostr", 1, 1, false,
     [](std::vector<Value>& a) {
         return Value::string(a[0].kind() == Value::Kind::Integer
                                  ? a[0].toString()
                                  : std::to_string(a[0].toInteger()));
     }},
    {"floattostr", 1, 1, false,
     [](std::vector<Value>& a) { return Value::string(Value::formatReal(a[0].toReal())); }},
    {"strtoint", 1, 1, 0, library::strToInt},
    {"strtofloat", 1, 1, 0, library::strToFloat},
    {"copy", 2, 3, 0, library::copy},
    {"pos", 2, 3, 0, library::pos},
    {"uppercase", 1, 1, 0, library::upperCase},
    {"lowercase", 1, 1, 0, library::lowerCase},
    {"trim", 1, 1, false,
     [](std::vector<Value>& a) {
         const std::string s = a[0].toString();
         std::size_t b = 0, e = s.size();
         while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
         while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
         return Value::string(s.substr(b, e - b));
     }},
    {"chr", 1, 1, 0, library::chr},
    {"ord", 1, 1, 0, library::ord},
    {"inc", 1, 2, true, [](std::vector<Value>& a) { return moveBy(a, true); }},
    {"dec", 1, 2, true, [](std::vector<Value>& a) { return moveBy(a, false); }},
    // Texts.
    {"ansiuppercase", 1, 1, 0, library::ansiUpperCase},
    {"ansilowercase", 1, 1, 0, library::ansiLowerCase},
    {"comparetext", 2, 2, 0, library::compareText},
    {"sametext", 2, 2, 0, library::sameText},
    {"stringofchar", 2, 2, 0, library::stringOfChar},
    {"delete", 3, 3, 1, library::deleteText},
    {"insert", 3, 3, 2, library::insertText},
    {"stringreplace", 4, 4, 0, library::stringReplace},
    {"quotedstr", 1, 1, 0, library::quotedStr},
    {"inttohex", 1, 2, 0, library::intToHex},
    {"format", 2, 2, 0, library::format},
    {"formatfloat", 2, 2, 0, library::formatFloat},
    {"floattostrf", 4, 4, 0, library::floatToStrF},
    // Conversions.
    {"trystrtoint", 2, 2, 2, library::tryStrToInt},
    {"trystrtofloat", 2, 2, 2, library::tryStrToFloat},
    {"strtointdef", 2, 2, 0, library::strToIntDef},
    {"strtofloatdef", 2, 2, 0, library::strToFloatDef},
    // Arithmetic.
    {"max", 2, 2, 0, library::max},
    {"min", 2, 2, 0, library::min},
    {"floor", 1, 1, 0, library::floor},
    {"ceil", 1, 1, 0, library::ceil},
    {"log10", 1, 1, 0, library::log10},
    {"isnan", 1, 1, 0,
     [](std::vector<Value>& a) { return Value::boolean(std::isnan(a[0].toReal())); }},
    {"isinfinite", 1, 1, 0,
     [](std::vector<Value>& a) { return Value::boolean(std::isinf(a[0].toReal())); }},
    // The clock, and the decimal separator numbers are written with.
    {"now", 0, 0, 0, library::now},
    {"date", 0, 0, 0, library::date},
    {"time", 0, 0, 0, library::time},
    {"gettickcount", 0, 0, 0, library::getTickCount},
    {"decimalseparator", 0, 0, 0,
     [](std::vector<Value>&) {
         return Value::string(std::string(1, library::decimalSeparator()));
     }},
    {"assigned", 1, 1, 0, library::assigned},
    {"setlength", 2, 2, 1, library::setLength},
    // FreeAndNil(x): the interpreter frees the object (see Runner::freeAndNil), which takes
    // the members of objects this table cannot reach.
    {"freeandnil", 1, 1, 1,
     [](std::vector<Value>&) -> Value { throw ScriptError("FreeAndNil takes a variable"); }},
    // Random numbers; RandSeed reads as this routine, and RandSeed := s calls the next.
    {"random", 0, 1, 0, library::random},
    {"randomize", 0, 0, 0, library::randomize},
    {"randseed", 0, 0, 0, library::randSeed},
    {setRandSeedName, 1, 1, 0, library::setRandSeed},
    // The open array [a, b, c] a call passes to Format, and the conversion of a value assigned
    // to a variable of type Char (the variable's name is the second argument, for the error).
    {openArrayName, 0, 1 << 20, 0, library::openArray},
    {charName, 2, 2, 0,
     [](std::vector<Value>& a) { return Value::string(library::charText(a[0], a[1].toString())); }},
    // Inc and Dec where the checker finds a variable declared Char.
    {incCharName, 1, 2, true, [](std::vector<Value>& a) { return moveCharBy(a, true); }},
    {decCharName, 1, 2, true, [](std::vector<Value>& a) { return moveCharBy(a, false); }},
};
const int builtinCount = int(sizeof builtins / sizeof builtins[0]);

int findBuiltin(const std::string& name) {
    for (int i = 0; i < builtinCount; ++i)
        if (name == builtins[i].name) return i;
    return -1;
}

bool knownTypeName(const std::string& t) {
    static const std::set<std::string> names = {
        "integer",    "int64",    "longint",  "cardinal",   "longword", "uint64",    "qword",
        "byte",       "word",     "smallint", "shortint",   "double",   "real",      "single",
        "extended",   "currency", "string",   "char",       "pchar",    "pansichar", "ansistring",
        "widestring", "boolean",  "variant",  "olevariant", "tobject"};
    return names.count(t) > 0;
}

const ExceptionClass exceptionClasses[] = {
    {"Exception", -1},                     // 0
    {"EAbort", 0},                         // 1
    {"EConvertError", 0},                  // 2
    {"EExternal", 0},                      // 3
    {"EMathError", 3},                     // 4
    {"EInvalidOp", 4},                     // 5
    {"EZeroDivide", 4},                    // 6
    {"EOverflow", 4},                      // 7
    {"EUnderflow", 4},                     // 8
    {"EIntError", 3},                      // 9
    {"EDivByZero", 9},                     // 10
    {"ERangeError", 9},                    // 11
    {"EIntOverflow", 9},                   // 12
    {"EAccessViolation", 3},               // 13
    {"EStackOverflow", 3},                 // 14
    {"EHeapException", 0},                 // 15
    {"EOutOfMemory", 15},                  // 16
    {"EInOutError", 0},                    // 17
    {"EVariantError", 0},                  // 18
    {"EVariantTypeCastError", 18},         // 19
    {"EVariantInvalidOpError", 18},        // 20
    {"EArgumentException", 0},             // 21
    {"EArgumentOutOfRangeException", 21},  // 22
    {"EInvalidCast", 0},                   // 23
};
const int exceptionClassCount = int(sizeof exceptionClasses / sizeof exceptionClasses[0]);

// The class of this name (any letter case), or -1.
int findExceptionClass(const std::string& name) {
    static const std::unordered_map<std::string, int> index = [] {
        std::unordered_map<std::string, int> m;
        for (int i = 0; i < exceptionClassCount; ++i)
            m[text::lowerText(exceptionClasses[i].name)] = i;
        return m;
    }();
    // Every class's name starts with E.
    if (name.empty() || (name[0] != 'e' && name[0] != 'E')) return -1;
    const auto it = index.find(text::lowerText(name));
    return it == index.end() ? -1 : it->second;
}

// Whether an exception of class actual is one of class target or of a class derived from it;
// a class the table does not know is one derived from Exception.
bool isExceptionOf(const std::string& actual, int target) {
    int c = findExceptionClass(actual);
    if (c < 0) return target == 0;
    for (; c >= 0; c = exceptionClasses[c].parent)
        if (c == target) return true;
    return false;
}

}  // namespace script
