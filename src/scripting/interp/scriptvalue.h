// The values of the script language: variants that hold nothing (unassigned), an integer, a
// real, a text, a Boolean, an array of one or two dimensions with its own bounds, an object of
// the program (or nil), a set of ordinals 0..255, or a reference to a routine of the script (an
// event handler). Arrays and texts have value semantics as in the language (an assignment
// copies); the copy is made lazily, on the first write to one that another value still shares.
// Objects are references: an assignment shares the object.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace script {

// A run-time or compile error of a script: its message and the line (from 1) where it arose, 0
// while the line is not yet known (the interpreter fills it in from the statement). At run time
// it is an exception of the run-time library's class className ("Exception", "EConvertError",
// "EZeroDivide", "ERangeError", ...), which a script's try ... except can catch.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message, int line = 0, int col = 0,
                         std::string className = "Exception")
        : std::runtime_error(message), line(line), col(col), className(std::move(className)) {}
    int line;
    int col;
    std::string className;
};

// EOutOfMemory "Out of memory" at a line: a copy of an error made in advance, so that reporting
// memory that is not to be had takes none (the copy shares the message, and the class name fits
// within its string), and the statement that asked is the one named.
ScriptError outOfMemoryError(int line = 0) noexcept;

struct ScriptArray;
struct TextRep;
class Object;

// What the values of scripts hold in memory, counted against one limit for the whole program: a
// script that asks for more than its share of the machine's memory (a few big arrays, an array
// of long texts, millions of sets, records or objects) gets "Out of memory" at the line that
// asked, instead of taking the memory the rest of the program and the system need. The limit is
// half of the machine's memory.
std::size_t valueMemoryLimit();
std::size_t valueMemoryInUse();
// A different limit (the tests use small ones); 0 restores the default.
void setValueMemoryLimit(std::size_t bytes);

// The bytes that one array, text, set or object holds against the limit: charged when it grows,
// given back when it shrinks or is freed. Growing beyond the limit throws ScriptError "Out of
// memory" (class EOutOfMemory) and leaves the charge as it was.
class MemoryCharge {
public:
    MemoryCharge() = default;
    MemoryCharge(const MemoryCharge& other) { set(other.bytes_); }
    MemoryCharge& operator=(const MemoryCharge& other) {
        set(other.bytes_);
        return *this;
    }
    ~MemoryCharge();
    void set(std::size_t bytes);
    std::size_t bytes() const { return bytes_; }

private:
    std::size_t bytes_ = 0;
};

// What the allocator hands out for a request of n bytes: a header and a rounding to 16 bytes
// (at least 32). The charges of the values and objects of scripts count in these blocks.
constexpr std::size_t heapBlock(std::size_t n) {
    const std::size_t b = (n + sizeof(void*) + 15) / 16 * 16;
    return b < 32 ? 32 : b;
}
// The block of an object made with make_shared: the object beside its two counts.
template <typename T>
constexpr std::size_t sharedBlock() {
    return heapBlock(2 * sizeof(void*) + sizeof(T));
}

// The elements of a set: bit k of word k / 64 for the ordinal k.
struct SetBits {
    std::uint64_t words[4] = {0, 0, 0, 0};
    bool has(std::int64_t k) const {
        return k >= 0 && k < 256 && ((words[k >> 6] >> (k & 63)) & 1u) != 0;
    }
    void add(int k) { words[k >> 6] |= std::uint64_t(1) << (k & 63); }
};

// The integer type an Integer value carries, as a variant carries its type: the type of the
// declared place it was stored in (a Byte, a Word, a Cardinal, an Int64, a UInt64 or QWord), of
// the literal it was written as, or of the operation that made it (a character's code is a
// Word). Arithmetic on an Int64 or a UInt64 wraps at 64 bits, as compiled code does with
// overflow checking off; a shift runs on the width of its left operand, unsigned for the
// unsigned types; not keeps the width of its operand; a UInt64 holds 0 .. 2^64 - 1 (its bit
// pattern kept as the 64-bit integer). Every other integer (Integer, SmallInt, ShortInt, a
// text's length, an untyped result) is Plain: its width follows its value, 32 bits within
// Integer's range and 64 beyond it.
enum class IntType : std::uint8_t { Plain, Byte, Word, Cardinal, Int64, UInt64 };

class Value {
public:
    enum class Kind : std::uint8_t {
        Unassigned,
        Integer,
        Real,
        String,
        Boolean,
        Array,
        Object,
        Set,
        Routine
    };

    Value() = default;
    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    Value& operator=(const Value&) = default;
    Value& operator=(Value&&) noexcept = default;
    // A value that holds values (an array, an object) and is their last holder frees them
    // through a work list rather than one level inside the next (see release).
    ~Value() {
        if (p_ && (kind_ == Kind::Array || kind_ == Kind::Object)) release();
    }
    static Value integer(std::int64_t v, IntType t = IntType::Plain);
    // A UInt64 of the bit pattern v.
    static Value unsignedInteger(std::uint64_t v);
    static Value real(double v);
    static Value string(std::string v);
    static Value boolean(bool v);
    // A new array of 1 or 2 dimensions with bounds lo..hi per dimension, every element set to
    // fill. Throws ScriptError for an empty or too large array.
    static Value array(int dims, const int lo[2], const int hi[2], const Value& fill);
    // A vector [1..n] or an array [1..m, 1..n] of real zeros.
    static Value realVector(int n);
    static Value realMatrix(int m, int n);
    // An empty dynamic array (Length 0, Low 0, High -1) whose new elements are fill.
    static Value dynamicArray(const Value& fill);
    // SetLength of a dynamic array: n elements from 0, the first ones kept, new ones its fill.
    // Throws ScriptError for a value that is no dynamic array or a negative or too large n.
    void setLength(std::int64_t n);
    // An object of the program; a null pointer is nil.
    static Value object(std::shared_ptr<Object> o);
    static Value nil() { return object(nullptr); }
    static Value set(const SetBits& bits);
    // The routine of the script with this index (see Interpreter::callEvent).
    static Value routine(int index);

    Kind kind() const { return kind_; }
    // The integer type of an Integer value; Plain for every other kind.
    IntType intType() const { return kind_ == Kind::Integer ? intType_ : IntType::Plain; }
    // An integer that a Variant holds (one read from an untyped place, or the result of an
    // operation on one), and a value never assigned: its arithmetic goes on in real numbers
    // where the result leaves the 64-bit integers, as the framework's variants do, where an
    // Int64 or a UInt64 of a typed place wraps.
    bool inVariant() const {
        return kind_ == Kind::Unassigned || (kind_ == Kind::Integer && variant_);
    }
    // The value as an untyped place holds it (an integer becomes a Variant's).
    void markVariant() { variant_ = kind_ == Kind::Integer; }
    // The bit pattern of an Integer value (a UInt64's value).
    std::uint64_t bits() const { return std::uint64_t(i_); }
    bool isUnassigned() const { return kind_ == Kind::Unassigned; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isString() const { return kind_ == Kind::String; }
    bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }
    bool isObject() const { return kind_ == Kind::Object; }
    // nil, and a variable never assigned, where an object is expected.
    bool isNil() const { return (kind_ == Kind::Object && !p_) || kind_ == Kind::Unassigned; }
    bool isSet() const { return kind_ == Kind::Set; }
    bool isRoutine() const { return kind_ == Kind::Routine; }
    // The object (null for nil and for values that are not objects).
    std::shared_ptr<Object> objectRef() const {
        return kind_ == Kind::Object ? std::static_pointer_cast<Object>(p_) : nullptr;
    }
    // The elements of a set; throws ScriptError for a value that is not one.
    const SetBits& setBits() const;
    int routineIndex() const { return int(i_); }
    const char* typeName() const;

    // Conversions by the language's rules; they throw ScriptError where there is none (a text
    // that is not a number, an array as a number). Unassigned reads as 0, "" and false.
    double toReal() const;
    std::int64_t toInteger() const;  // reals are rounded (halves to even); a UInt64 wraps
    int toInt() const;               // toInteger within the range of int
    bool toBoolean() const;
    std::string toString() const;  // numbers in the general format of the number formatter
    // The text of a String value in place, without a copy (empty for other kinds).
    const std::string& text() const;
    // s := s + tail and s := head + s on a String value, in place, in the time the added text
    // takes (the value's copies keep their text). Both throw ScriptError for a text that would
    // be longer than maxStringLength.
    void appendText(const std::string& tail);
    void prependText(const std::string& head);
    // The stored form of a String value's text, for the text routines (see scripttext.h); the
    // writable form belongs to this value alone.
    TextRep& textRep() const;
    TextRep& textRepForWrite();

    // Array access. dims() is 0 for a non-array.
    int dims() const;
    int low(int dim) const;   // dim 0 or 1
    int high(int dim) const;  // dim 0 or 1
    // The element at the given indices (one per dimension); throws ScriptError for a wrong
    // number of indices or an index outside the bounds.
    const Value& at(const std::vector<std::int64_t>& index) const;
    Value& atForWrite(const std::vector<std::int64_t>& index);
    const Value& at(const std::int64_t* index, int count) const;
    Value& atForWrite(const std::int64_t* index, int count);
    // An array's Integer elements made Reals, and those of its elements that are arrays, down
    // to `levels` levels of arrays; only the arrays that hold one are copied (the value's
    // other holders keep theirs).
    void integersToReals(int levels);

    // Shorthands for the routines: element i of a vector, element (i, j) of a 2-D array.
    const Value& at(std::int64_t i) const;
    const Value& at(std::int64_t i, std::int64_t j) const;
    Value& atForWrite(std::int64_t i);
    Value& atForWrite(std::int64_t i, std::int64_t j);

    // How reals become text (the program sets its general format with 15 digits in the user's
    // locale; the default writes %.15g with a point). NaN and the infinities are always "NAN",
    // "INF" and "-INF".
    using NumberFormatter = std::string (*)(double);
    static void setNumberFormatter(NumberFormatter f);
    static std::string formatReal(double v);
    // A text as a number by the language's rules (a point as the decimal separator, optional
    // sign and exponent, surrounding blanks ignored); false when it is not one.
    static bool parseNumber(const std::string& text, double& v, bool& isInteger, std::int64_t& iv);

private:
    bool holdsIntegers(int levels) const;
    void release() noexcept;
    std::size_t offset(const std::int64_t* index, int count) const;
    void makeUnique();
    ScriptArray& arr() const { return *static_cast<ScriptArray*>(p_.get()); }

    // 32 bytes, so that a big array of numbers takes no more memory than it must.
    Kind kind_ = Kind::Unassigned;
    IntType intType_ = IntType::Plain;
    bool variant_ = false;  // see inVariant
    union {
        std::int64_t i_ = 0;  // Integer, Routine
        double d_;            // Real
        bool b_;              // Boolean
    };
    // The shared part of an Array (ScriptArray), a Set (SetRep, never changed), a String
    // (TextRep) or an Object.
    std::shared_ptr<void> p_;
};

// An array's elements and bounds. The values it alone holds are freed with it, and theirs, in a
// loop rather than one level inside the next (see Value::release): a list a million cells long
// (each cell an array holding the rest) is freed in the stack a few levels take.
struct ScriptArray {
    ScriptArray() = default;
    ScriptArray(const ScriptArray&) = default;
    ScriptArray& operator=(const ScriptArray&) = delete;

    // The bytes an array of this capacity holds: its elements, this record with its shared
    // count, and the allocator's share of both blocks (an empty array too takes some 128 bytes).
    static std::size_t bytesFor(std::size_t capacity);

    MemoryCharge charge;   // bytesFor the elements' room, charged before they are made
    bool dynamic = false;  // an `array of T`: 0-based, sized by SetLength
    Value fill;            // a dynamic array's new elements (unassigned when the type is unknown)
    int dims = 1;
    int lo[2] = {0, 0};
    int hi[2] = {0, 0};
    std::vector<Value> items;  // row-major
};

// A String value's text, shared by the copies of the value until one of them changes it. The text
// is front (byte order reversed: what was put in front of the text and not yet joined to it)
// followed by utf8; or, when utf8Stale, the units of more. The text routines (scripttext.h) keep
// the UTF-16 units of a text that is indexed, so that s[i] reads and writes in constant time.
struct TextRep {
    struct More {
        std::string front;
        std::u16string units;
        bool hasUnits = false;
        bool utf8Stale = false;  // units changed since utf8 was made
        bool badBytes = false;   // utf8 holds bytes that are not UTF-8 (known with the units)
    };
    TextRep() = default;
    explicit TextRep(std::string s) : utf8(std::move(s)) {}
    TextRep(const TextRep& other);
    TextRep& operator=(const TextRep&) = delete;

    // The UTF-8 text made whole (front joined, changed units written back).
    const std::string& joined();
    // The units forgotten (written back to utf8 first when they changed).
    void dropUnits();
    // The charge made equal to what the text now holds.
    void recharge();
    More& more();
    bool hasUnits() const { return more_ && more_->hasUnits; }
    bool hasFront() const { return more_ && !more_->front.empty(); }

    MemoryCharge charge;
    std::string utf8;
    std::int64_t length = -1;  // in 16-bit units; -1 while unknown

private:
    std::unique_ptr<More> more_;
};

// The largest number of elements one array may hold, and the longest text, so that a script
// cannot exhaust the memory by mistake.
constexpr std::int64_t maxArrayElements = 10'000'000;
constexpr std::size_t maxStringLength = 64u << 20;

}  // namespace script
