#include "scripting/interp/scriptoperators.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "scripting/interp/scripttext.h"

namespace script {

double checkedReal(double v) {
    if (std::isnan(v)) throw ScriptError("Invalid floating point operation", 0, 0, "EInvalidOp");
    if (std::isinf(v)) throw ScriptError("Floating point overflow", 0, 0, "EOverflow");
    return v;
}

std::int64_t realToInt64(double v) {
    if (!(std::fabs(v) < 9.2e18))
        throw ScriptError("Invalid floating point operation", 0, 0, "EInvalidOp");
    return std::int64_t(v);
}

double realOperand(const Value& v) {
    return v.toReal();
}

std::int64_t integerOperand(const Value& v) {
    return v.toInteger();
}

bool intLike(const Value& v) {
    return v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Unassigned;
}

// Arrays, objects, sets and routines take part in no arithmetic.
bool isCompound(const Value& v) {
    return v.isArray() || v.isObject() || v.isSet() || v.isRoutine();
}

ScriptError invalidOperation() {
    return ScriptError("Invalid variant operation", 0, 0, "EVariantInvalidOpError");
}

namespace {

void noArrays(const Value& a, const Value& b) {
    if (isCompound(a) || isCompound(b)) throw invalidOperation();
}

// = and <> of objects (the same object, nil), sets (the same elements) and routines; false
// when the values are not of these kinds.
bool sameReference(const Value& a, const Value& b, bool& equal) {
    // An event holds a routine or nil: a routine is never nil.
    if (a.isRoutine() != b.isRoutine() && (a.isRoutine() ? b : a).isNil()) {
        equal = false;
        return true;
    }
    // A dynamic array is nil while it is empty.
    if ((a.isArray() && b.isObject() && !b.objectRef()) ||
        (b.isArray() && a.isObject() && !a.objectRef())) {
        const Value& arr = a.isArray() ? a : b;
        equal = false;
        for (int d = 0; d < arr.dims(); ++d)
            if (arr.high(d) < arr.low(d)) equal = true;
        return true;
    }
    if (a.isObject() || b.isObject()) {
        if (!(a.isObject() || a.isUnassigned()) || !(b.isObject() || b.isUnassigned()))
            throw invalidOperation();
        equal = a.objectRef() == b.objectRef();
        return true;
    }
    if (a.isSet() && b.isSet()) {
        const SetBits &x = a.setBits(), &y = b.setBits();
        equal = std::equal(std::begin(x.words), std::end(x.words), std::begin(y.words));
        return true;
    }
    if (a.isRoutine() && b.isRoutine()) {
        equal = a.routineIndex() == b.routineIndex();
        return true;
    }
    return false;
}

// The character whose UTF-8 bytes include s[i], as the order of 16-bit characters sorts it:
// a character beyond U+FFFF sorts by its first surrogate (U+D800..U+DBFF), so below the
// characters U+E000..U+FFFF, which are moved above every other key.
std::uint32_t utf16SortKey(const std::string& s, std::size_t i) {
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    const auto byte = [&](std::size_t k) {
        return k < s.size() ? std::uint32_t(static_cast<unsigned char>(s[k])) : 0u;
    };
    const std::uint32_t b0 = byte(i);
    std::uint32_t c = b0;
    if (b0 >= 0xF0) {
        c = ((b0 & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) |
            (byte(i + 3) & 0x3F);
    } else if (b0 >= 0xE0) {
        c = ((b0 & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
    } else if (b0 >= 0xC0) {
        c = ((b0 & 0x1F) << 6) | (byte(i + 1) & 0x3F);
    }
    return c >= 0xE000 && c <= 0xFFFF ? c + 0x200000 : c;
}

}  // namespace

// Texts in the order of their 16-bit characters. Up to the first byte in which they differ
// the texts hold the same characters; a text that ends there is the smaller.
int compareTexts(const std::string& x, const std::string& y) {
    const auto d = std::mismatch(x.begin(), x.end(), y.begin(), y.end());
    if (d.first == x.end()) return d.second == y.end() ? 0 : -1;
    if (d.second == y.end()) return 1;
    const auto i = std::size_t(d.first - x.begin());
    const std::uint32_t kx = utf16SortKey(x, i), ky = utf16SortKey(y, i);
    return kx < ky ? -1 : (kx == ky ? 0 : 1);
}

Declared declaredType(const std::string& t) {
    if (t == "integer" || t == "longint") return Declared::Integer;
    if (t == "int64") return Declared::Int64;
    if (t == "uint64" || t == "qword") return Declared::UInt64;
    if (t == "cardinal" || t == "longword") return Declared::Cardinal;
    if (t == "smallint") return Declared::SmallInt;
    if (t == "shortint") return Declared::ShortInt;
    if (t == "byte") return Declared::Byte;
    if (t == "word") return Declared::Word;
    if (t == "double" || t == "single" || t == "extended" || t == "real" || t == "currency")
        return Declared::Real;
    if (t == "string" || t == "ansistring" || t == "widestring") return Declared::String;
    return Declared::None;
}

namespace {

// An integer wrapped to the width of t (two's complement, as compiled code keeps it), carrying
// t's integer type.
Value wrapTo(Declared t, std::uint64_t x) {
    switch (t) {
        case Declared::ShortInt:
            return Value::integer(std::int8_t(std::uint8_t(x)));
        case Declared::SmallInt:
            return Value::integer(std::int16_t(std::uint16_t(x)));
        case Declared::Integer:
            return Value::integer(std::int32_t(std::uint32_t(x)));
        case Declared::Byte:
            return Value::integer(std::uint8_t(x), IntType::Byte);
        case Declared::Word:
            return Value::integer(std::uint16_t(x), IntType::Word);
        case Declared::Cardinal:
            return Value::integer(std::uint32_t(x), IntType::Cardinal);
        case Declared::UInt64:
            return Value::unsignedInteger(x);
        default:
            return Value::integer(std::int64_t(x), IntType::Int64);
    }
}

// The bit pattern of v as an integer of 64 bits: a real beyond Int64's range but within
// UInt64's is converted whole, for a UInt64.
std::uint64_t integerBits(Declared t, const Value& v) {
    if (t == Declared::UInt64 && v.kind() == Value::Kind::Real) {
        const double d = std::nearbyint(v.toReal());
        if (d >= 9223372036854775808.0 && d < 18446744073709551616.0) return std::uint64_t(d);
    }
    return std::uint64_t(v.toInteger());
}

}  // namespace

Value toDeclared(Declared t, Value v) {
    switch (t) {
        case Declared::None:
            v.markVariant();
            return v;
        case Declared::String:
            return v.isString() ? std::move(v) : Value::string(v.toString());
        case Declared::Real:
            return v.kind() == Value::Kind::Real ? std::move(v) : Value::real(v.toReal());
        default:
            return wrapTo(t, integerBits(t, v));
    }
}

Value toOpenArray(Declared t, int dims, Value v) {
    if (t == Declared::Real) v.integersToReals(dims);
    return v;
}

Value stepDeclared(Declared t, const Value& x, std::int64_t by, bool up) {
    const std::uint64_t a = integerBits(t, x);
    return wrapTo(t, up ? a + std::uint64_t(by) : a - std::uint64_t(by));
}

namespace {

bool wide(IntType t) {
    return t == IntType::Int64 || t == IntType::UInt64;
}

// The type of an operation on two integers of which one at least is an Int64 or a UInt64: Int64
// when either is one or the other is signed and negative (a UInt64 and a negative Integer
// meet in Int64, as the compiled language makes them meet), else UInt64.
IntType wideType(const Value& a, const Value& b) {
    const IntType ta = a.intType(), tb = b.intType();
    if (ta == IntType::Int64 || tb == IntType::Int64) return IntType::Int64;
    const Value& other = ta == IntType::UInt64 ? b : a;
    if (other.intType() == IntType::Plain && other.toInteger() < 0) return IntType::Int64;
    return IntType::UInt64;
}

Value wideValue(IntType t, std::uint64_t bits) {
    return t == IntType::UInt64 ? Value::unsignedInteger(bits)
                                : Value::integer(std::int64_t(bits), IntType::Int64);
}

// + - * and or xor div mod of two integers of which one at least is an Int64 or a UInt64, in
// 64 bits: wrapped at 2^64 (overflow checking off); div and mod of a UInt64 are unsigned.
Value wideOperator(Tok op, const Value& a, const Value& b) {
    const IntType t = wideType(a, b);
    const std::uint64_t x = a.bits(), y = b.bits();
    switch (op) {
        case Tok::Plus:
            return wideValue(t, x + y);
        case Tok::Minus:
            return wideValue(t, x - y);
        case Tok::Star:
            return wideValue(t, x * y);
        case Tok::And:
            return wideValue(t, x & y);
        case Tok::Or:
            return wideValue(t, x | y);
        case Tok::Xor:
            return wideValue(t, x ^ y);
        default:
            break;
    }
    // div and mod.
    if (y == 0) throw ScriptError("Division by zero", 0, 0, "EDivByZero");
    if (t == IntType::UInt64) return wideValue(t, op == Tok::Div ? x / y : x % y);
    const std::int64_t sx = std::int64_t(x), sy = std::int64_t(y);
    if (sy == -1) {
        if (op == Tok::Mod) return wideValue(t, 0);
        if (sx == std::numeric_limits<std::int64_t>::min())
            throw ScriptError("Integer overflow", 0, 0, "EIntOverflow");
        return wideValue(t, std::uint64_t(-sx));
    }
    return wideValue(t, std::uint64_t(op == Tok::Div ? sx / sy : sx % sy));
}

// + - * of two integers of which one at least is an Int64 or a UInt64 and one is a Variant's:
// the exact result while it is a 64-bit integer (of the operation's type, or an Int64 for a
// negative result of a UInt64), else a real, as the framework's variants go on where an
// integer overflows.
Value variantWideOperator(Tok op, const Value& a, const Value& b) {
    const auto exact = [](const Value& v) {
        return v.intType() == IntType::UInt64 ? __int128(v.bits()) : __int128(v.toInteger());
    };
    const __int128 x = exact(a), y = exact(b);
    __int128 r = 0;
    const bool overflow = op == Tok::Plus    ? __builtin_add_overflow(x, y, &r)
                          : op == Tok::Minus ? __builtin_sub_overflow(x, y, &r)
                                             : __builtin_mul_overflow(x, y, &r);
    const IntType t = wideType(a, b);
    if (!overflow) {
        if (t == IntType::UInt64 && r >= 0 && r <= __int128(~std::uint64_t(0)))
            return Value::unsignedInteger(std::uint64_t(r));
        if ((t == IntType::Int64 || r < 0) && r >= std::numeric_limits<std::int64_t>::min() &&
            r <= std::numeric_limits<std::int64_t>::max())
            return Value::integer(std::int64_t(r), IntType::Int64);
    }
    const double u = realOperand(a), w = realOperand(b);
    return Value::real(checkedReal(op == Tok::Plus ? u + w : op == Tok::Minus ? u - w : u * w));
}

// a shl s and a shr s on the width of a: 64 bits for an Int64 or a UInt64, 32 for a Cardinal,
// a Byte, a Word and a Plain integer within Integer's range, 64 for a Plain one beyond it. The
// shift is logical and its count taken modulo the width, as the processor takes it. The result
// of an unsigned type of 32 bits or fewer is a Cardinal (a Byte of 200 shl 24 is 3355443200),
// of a Plain integer an Integer (its 32 bits read back as signed: 1 shl 31 is -2147483648), of
// a wide type that type.
Value shiftOperator(Tok op, const Value& a, const Value& count) {
    const Value x = a.kind() == Value::Kind::Integer ? a : Value::integer(integerOperand(a));
    const std::uint64_t s = std::uint64_t(integerOperand(count));
    const IntType t = x.intType();
    const std::int64_t v = x.toInteger();
    const bool unsignedNarrow = t == IntType::Cardinal || t == IntType::Byte || t == IntType::Word;
    const bool narrow =
        unsignedNarrow || (t == IntType::Plain && v >= std::numeric_limits<std::int32_t>::min() &&
                           v <= std::numeric_limits<std::int32_t>::max());
    if (narrow) {
        const std::uint32_t w = std::uint32_t(x.bits());
        const std::uint32_t r = op == Tok::Shl ? w << (s & 31) : w >> (s & 31);
        return unsignedNarrow ? Value::integer(r, IntType::Cardinal)
                              : Value::integer(std::int32_t(r));
    }
    const std::uint64_t w = x.bits();
    const std::uint64_t r = op == Tok::Shl ? w << (s & 63) : w >> (s & 63);
    return t == IntType::Plain ? Value::integer(std::int64_t(r)) : wideValue(t, r);
}

// Two integers compared by value, a UInt64 beyond Int64's range above every other.
int compareIntegers(const Value& a, const Value& b) {
    const bool bigA = a.intType() == IntType::UInt64 && a.toInteger() < 0;
    const bool bigB = b.intType() == IntType::UInt64 && b.toInteger() < 0;
    if (bigA || bigB) {
        if (bigA != bigB) return bigA ? 1 : -1;
        return a.bits() < b.bits() ? -1 : (a.bits() == b.bits() ? 0 : 1);
    }
    const std::int64_t x = a.toInteger(), y = b.toInteger();
    return x < y ? -1 : (x == y ? 0 : 1);
}

}  // namespace

namespace {

Value typedUnaryOperator(Tok op, const Value& v) {
    switch (op) {
        case Tok::Minus:
            // An Int64 wraps (-Low(Int64) is itself); a UInt64 becomes an Int64, so that
            // -9223372036854775808 is Low(Int64).
            if (wide(v.intType()))
                return Value::integer(std::int64_t(std::uint64_t(0) - v.bits()), IntType::Int64);
            if (intLike(v)) {
                const std::int64_t i = v.toInteger();
                if (i == std::numeric_limits<std::int64_t>::min()) return Value::real(-double(i));
                return Value::integer(-i);
            }
            return Value::real(-realOperand(v));
        case Tok::Plus:
            if (intLike(v)) return Value::integer(v.toInteger());
            return Value::real(realOperand(v));
        case Tok::Not:
            // An unsigned type keeps its width: not of a Byte of 255 is 0.
            if (v.intType() == IntType::Byte)
                return Value::integer(std::uint8_t(~v.bits()), IntType::Byte);
            if (v.intType() == IntType::Word)
                return Value::integer(std::uint16_t(~v.bits()), IntType::Word);
            if (v.intType() == IntType::Cardinal)
                return Value::integer(std::uint32_t(~v.bits()), IntType::Cardinal);
            if (wide(v.intType())) return wideValue(v.intType(), ~v.bits());
            if (v.kind() == Value::Kind::Integer) return Value::integer(~v.toInteger());
            return Value::boolean(!v.toBoolean());
        default:
            throw ScriptError("Invalid operator");
    }
}

}  // namespace

// The result of an operation on a Variant is a Variant's.
Value unaryOperator(Tok op, const Value& v) {
    if (isCompound(v)) throw invalidOperation();
    Value r = typedUnaryOperator(op, v);
    if (v.inVariant()) r.markVariant();
    return r;
}

// -1, 0 or 1; texts with texts (or unassigned) as texts, Booleans as Booleans, everything
// else as numbers.
int compareValues(const Value& a, const Value& b) {
    noArrays(a, b);
    const bool sa = a.isString() || a.isUnassigned();
    const bool sb = b.isString() || b.isUnassigned();
    if ((a.isString() || b.isString()) && sa && sb) return compareTexts(a.text(), b.text());
    if (intLike(a) && intLike(b)) return compareIntegers(a, b);
    if (a.kind() == Value::Kind::Boolean && b.kind() == Value::Kind::Boolean) {
        const int x = a.toBoolean() ? 1 : 0, y = b.toBoolean() ? 1 : 0;
        return x < y ? -1 : (x == y ? 0 : 1);
    }
    const double x = realOperand(a), y = realOperand(b);
    if (std::isnan(x) || std::isnan(y))
        throw ScriptError("Invalid floating point operation", 0, 0, "EInvalidOp");
    return x < y ? -1 : (x == y ? 0 : 1);
}

namespace {

// variant: one of a and b at least is a Variant's (see Value::inVariant).
Value binaryInner(Tok op, const Value& a, const Value& b, bool variant) {
    if (op == Tok::Eq || op == Tok::NotEq) {
        bool equal = false;
        if (sameReference(a, b, equal)) return Value::boolean(equal == (op == Tok::Eq));
    }
    if (op == Tok::In) {
        if (!b.isSet()) throw ScriptError("Set expected after IN");
        if (a.isString()) {
            char16_t c = 0;
            return Value::boolean(text::singleUnit(a.text(), c) && b.setBits().has(c));
        }
        if (isCompound(a)) throw invalidOperation();
        return Value::boolean(b.setBits().has(a.toInteger()));
    }
    noArrays(a, b);
    if (op == Tok::Shl || op == Tok::Shr) return shiftOperator(op, a, b);
    if ((wide(a.intType()) || wide(b.intType())) && intLike(a) && intLike(b)) {
        if (variant && (op == Tok::Plus || op == Tok::Minus || op == Tok::Star))
            return variantWideOperator(op, a, b);
        if (op == Tok::Plus || op == Tok::Minus || op == Tok::Star || op == Tok::Div ||
            op == Tok::Mod || op == Tok::And || op == Tok::Or || op == Tok::Xor)
            return wideOperator(op, a, b);
    }
    switch (op) {
        case Tok::Plus: {
            // A number and a text add up as numbers, the text read as one (as * and - read
            // it); two texts, or a text and an empty value, join.
            if ((a.isString() && b.isNumber()) || (a.isNumber() && b.isString()))
                return Value::real(checkedReal(realOperand(a) + realOperand(b)));
            if (a.isString() || b.isString()) {
                std::string s = a.toString();
                const std::string t = b.toString();
                if (s.size() + t.size() > maxStringLength) throw ScriptError("Text too long");
                return Value::string(s + t);
            }
            if (intLike(a) && intLike(b)) {
                std::int64_t r = 0;
                if (!__builtin_add_overflow(a.toInteger(), b.toInteger(), &r))
                    return Value::integer(r);
            }
            return Value::real(checkedReal(realOperand(a) + realOperand(b)));
        }
        case Tok::Minus: {
            if (intLike(a) && intLike(b)) {
                std::int64_t r = 0;
                if (!__builtin_sub_overflow(a.toInteger(), b.toInteger(), &r))
                    return Value::integer(r);
            }
            return Value::real(checkedReal(realOperand(a) - realOperand(b)));
        }
        case Tok::Star: {
            if (intLike(a) && intLike(b)) {
                std::int64_t r = 0;
                if (!__builtin_mul_overflow(a.toInteger(), b.toInteger(), &r))
                    return Value::integer(r);
                // Two Cardinals multiply in 64 unsigned bits (in a Variant, a product beyond
                // Int64 is a real).
                std::uint64_t u = 0;
                if (!variant &&
                    (a.intType() == IntType::Cardinal || b.intType() == IntType::Cardinal) &&
                    a.toInteger() >= 0 && b.toInteger() >= 0 &&
                    !__builtin_mul_overflow(a.bits(), b.bits(), &u))
                    return Value::unsignedInteger(u);
            }
            return Value::real(checkedReal(realOperand(a) * realOperand(b)));
        }
        case Tok::Slash: {
            const double x = realOperand(a), y = realOperand(b);
            if (y == 0) {
                if (x == 0 || std::isnan(x))
                    throw ScriptError("Invalid floating point operation", 0, 0, "EInvalidOp");
                throw ScriptError("Floating point division by zero", 0, 0, "EZeroDivide");
            }
            return Value::real(checkedReal(x / y));
        }
        case Tok::Div:
        case Tok::Mod: {
            const std::int64_t x = integerOperand(a), y = integerOperand(b);
            if (y == 0) throw ScriptError("Division by zero", 0, 0, "EDivByZero");
            if (y == -1) {
                if (op == Tok::Mod) return Value::integer(0);
                if (x == std::numeric_limits<std::int64_t>::min())
                    throw ScriptError("Integer overflow", 0, 0, "EIntOverflow");
                return Value::integer(-x);
            }
            return Value::integer(op == Tok::Div ? x / y : x % y);
        }
        case Tok::And:
        case Tok::Or:
        case Tok::Xor: {
            const bool logical =
                a.kind() == Value::Kind::Boolean || b.kind() == Value::Kind::Boolean;
            if (logical) {
                const bool x = a.toBoolean(), y = b.toBoolean();
                return Value::boolean(op == Tok::And  ? (x && y)
                                      : op == Tok::Or ? (x || y)
                                                      : (x != y));
            }
            const std::int64_t x = integerOperand(a), y = integerOperand(b);
            return Value::integer(op == Tok::And ? (x & y) : op == Tok::Or ? (x | y) : (x ^ y));
        }
        case Tok::Eq:
            return Value::boolean(compareValues(a, b) == 0);
        case Tok::NotEq:
            return Value::boolean(compareValues(a, b) != 0);
        case Tok::Less:
            return Value::boolean(compareValues(a, b) < 0);
        case Tok::Greater:
            return Value::boolean(compareValues(a, b) > 0);
        case Tok::LessEq:
            return Value::boolean(compareValues(a, b) <= 0);
        case Tok::GreaterEq:
            return Value::boolean(compareValues(a, b) >= 0);
        default:
            throw ScriptError("Invalid operator");
    }
}

}  // namespace

// The result of an operation on a Variant is a Variant's.
Value binaryOperator(Tok op, const Value& a, const Value& b) {
    const bool variant = a.inVariant() || b.inVariant();
    Value r = binaryInner(op, a, b, variant);
    if (variant) r.markVariant();
    return r;
}

}  // namespace script
