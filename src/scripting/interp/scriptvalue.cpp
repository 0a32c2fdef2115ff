#include "scripting/interp/scriptvalue.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include <locale.h>
#include <sys/resource.h>
#include <unistd.h>

#include "scripting/interp/scripttext.h"

namespace script {

namespace {

std::string defaultFormatReal(double v) {
    // %.15g with a point whatever the C library's locale says (to_chars knows no locale).
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    // 1e+20 -> 1E20, 1e-07 -> 1E-7, as the program's general format writes exponents.
    std::string s(buf, r.ptr);
    const auto e = s.find('e');
    if (e == std::string::npos) return s;
    std::string mant = s.substr(0, e);
    std::string ex = s.substr(e + 1);
    std::string sign;
    if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) {
        if (ex[0] == '-') sign = "-";
        ex.erase(0, 1);
    }
    while (ex.size() > 1 && ex[0] == '0') ex.erase(0, 1);
    return mant + "E" + sign + ex;
}

Value::NumberFormatter numberFormatter = &defaultFormatReal;

// ---- The memory of the values ----

// What the program maps now of one of the lines of /proc/self/status ("VmSize:", "VmData:"), in
// bytes; 0 when it cannot be read.
std::size_t mappedNow(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    unsigned long long kb = 0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0) kb = std::strtoull(line + n, nullptr, 10);
    std::fclose(f);
    return std::size_t(kb) * 1024;
}

// The room a cap on the program's address space or data (ulimit -v, prlimit --as or --data)
// leaves beyond what it maps now; unbounded without a cap.
std::size_t cappedRoom(int resource, const char* field) {
    rlimit cap{};
    if (getrlimit(resource, &cap) != 0 || cap.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::size_t>::max();
    const std::size_t mapped = mappedNow(field);
    return cap.rlim_cur > mapped ? std::size_t(cap.rlim_cur) - mapped : 0;
}

std::size_t defaultMemoryLimit() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    const std::size_t machine = pages <= 0 || pageSize <= 0
                                    ? std::size_t(1) << 32
                                    : std::size_t(pages) / 2 * std::size_t(pageSize);
    // Under a cap, the room it leaves counts as the machine's memory: scripts' values take half
    // of it, so that the window system still finds the other half when they have taken theirs
    // (an allocation refused inside it leaves it broken, a thread it cannot start hangs it).
    const std::size_t room =
        std::min(cappedRoom(RLIMIT_AS, "VmSize:"), cappedRoom(RLIMIT_DATA, "VmData:"));
    return std::min(machine, room / 2);
}

// Values are made and freed on the one thread that runs scripts.
std::size_t memoryLimit = 0;  // 0: the default
std::size_t memoryInUse = 0;

// Whether a text of a bytes and one of b bytes together are within the longest text, without a
// sum that could wrap around.
bool fitsBeside(std::size_t a, std::size_t b) {
    return a <= maxStringLength && b <= maxStringLength - a;
}

const ScriptError outOfMemoryMadeAhead("Out of memory", 0, 0, "EOutOfMemory");

}  // namespace

ScriptError outOfMemoryError(int line) noexcept {
    ScriptError e(outOfMemoryMadeAhead);
    e.line = line;
    return e;
}

std::size_t valueMemoryLimit() {
    static const std::size_t machine = defaultMemoryLimit();
    return memoryLimit ? memoryLimit : machine;
}

std::size_t valueMemoryInUse() {
    return memoryInUse;
}

void setValueMemoryLimit(std::size_t bytes) {
    memoryLimit = bytes;
}

MemoryCharge::~MemoryCharge() {
    memoryInUse -= bytes_;
}

void MemoryCharge::set(std::size_t bytes) {
    if (bytes > bytes_) {
        const std::size_t more = bytes - bytes_;
        // Written without a sum that could wrap around.
        if (more > valueMemoryLimit() || memoryInUse > valueMemoryLimit() - more)
            throw outOfMemoryError();
        memoryInUse += more;
    } else {
        memoryInUse -= bytes_ - bytes;
    }
    bytes_ = bytes;
}

// ---- Texts ----

TextRep::TextRep(const TextRep& other)
    : charge(other.charge),
      utf8(other.utf8),
      length(other.length),
      more_(other.more_ ? std::make_unique<More>(*other.more_) : nullptr) {}

TextRep::More& TextRep::more() {
    if (!more_) more_ = std::make_unique<More>();
    return *more_;
}

const std::string& TextRep::joined() {
    if (!more_) return utf8;
    if (more_->utf8Stale) {
        utf8 = text::fromUtf16(more_->units);
        more_->utf8Stale = false;
        recharge();
    } else if (!more_->front.empty()) {
        std::string whole;
        whole.reserve(more_->front.size() + utf8.size());
        whole.append(more_->front.rbegin(), more_->front.rend());
        whole += utf8;
        utf8.swap(whole);
        std::string().swap(more_->front);
        recharge();
    }
    return utf8;
}

void TextRep::dropUnits() {
    if (!hasUnits()) return;
    joined();
    more_->hasUnits = false;
    std::u16string().swap(more_->units);
}

void TextRep::recharge() {
    std::size_t bytes = sizeof(TextRep) + utf8.capacity();
    if (more_)
        bytes +=
            sizeof(More) + more_->front.capacity() + more_->units.capacity() * sizeof(char16_t);
    charge.set(bytes);
}

const std::string& Value::text() const {
    static const std::string empty;
    return kind_ == Kind::String ? textRep().joined() : empty;
}

TextRep& Value::textRep() const {
    return *static_cast<TextRep*>(p_.get());
}

TextRep& Value::textRepForWrite() {
    if (p_.use_count() > 1) {
        auto copy = std::make_shared<TextRep>(textRep());
        p_ = std::move(copy);
    }
    return textRep();
}

void Value::appendText(const std::string& tail) {
    TextRep& r = textRepForWrite();
    r.dropUnits();
    const std::string& s = r.joined();
    if (!fitsBeside(s.size(), tail.size())) throw ScriptError("Text too long");
    r.utf8 += tail;
    // Where the two meet, bytes may join into one character: counted again when asked.
    r.length = -1;
    r.recharge();
}

void Value::prependText(const std::string& head) {
    TextRep& r = textRepForWrite();
    r.dropUnits();
    const std::size_t size = r.utf8.size() + (r.hasFront() ? r.more().front.size() : 0);
    if (!fitsBeside(size, head.size())) throw ScriptError("Text too long");
    // Whole characters in front cannot join with what follows: the length stays known.
    if (r.length >= 0) r.length = text::isUtf8(head) ? r.length + text::unitCount(head) : -1;
    // The front is kept reversed, so that it grows at its back, with room to spare as any
    // text does: a million prepends take the time of their bytes, not of the text each time.
    r.more().front.append(head.rbegin(), head.rend());
    r.recharge();
}

static_assert(sizeof(Value) <= 32, "an element of a big array takes a Value");

// ---- Arrays ----

namespace {

// Values being freed one inside the other on this thread's stack (an array in an array, an
// object in an object's member, ...), and the work list of the outermost one, where values
// deeper than freeNesting wait for their turn.
constexpr int freeNesting = 64;
thread_local int freeing = 0;
thread_local std::vector<std::shared_ptr<void>>* freeLater = nullptr;

}  // namespace

void Value::release() noexcept {
    // Another value still holds it: only the count goes down.
    if (p_.use_count() != 1) return;
    if (freeing >= freeNesting) {
        // Deep inside a value: the outermost value being freed frees this one later.
        try {
            freeLater->push_back(std::move(p_));
            return;
        } catch (const std::bad_alloc&) {
            // No room for the list: freed here, one level deeper.
        }
    }
    std::vector<std::shared_ptr<void>> later;
    const bool outermost = freeing == 0;
    if (outermost) freeLater = &later;
    ++freeing;
    p_.reset();
    if (outermost) {
        while (!later.empty()) {
            std::shared_ptr<void> next = std::move(later.back());
            later.pop_back();
            next.reset();
        }
        freeLater = nullptr;
    }
    --freeing;
}

std::size_t ScriptArray::bytesFor(std::size_t capacity) {
    // make_shared puts the record beside its two counts in one block.
    return sharedBlock<ScriptArray>() + (capacity ? heapBlock(capacity * sizeof(Value)) : 0);
}

Value Value::integer(std::int64_t v, IntType t) {
    Value r;
    r.kind_ = Kind::Integer;
    r.intType_ = t;
    r.i_ = v;
    return r;
}

Value Value::unsignedInteger(std::uint64_t v) {
    return integer(std::int64_t(v), IntType::UInt64);
}

Value Value::real(double v) {
    Value r;
    r.kind_ = Kind::Real;
    r.d_ = v;
    return r;
}

Value Value::string(std::string v) {
    if (v.size() > maxStringLength) throw ScriptError("Text too long");
    auto rep = std::make_shared<TextRep>(std::move(v));
    rep->recharge();
    Value r;
    r.kind_ = Kind::String;
    r.p_ = std::move(rep);
    return r;
}

Value Value::boolean(bool v) {
    Value r;
    r.kind_ = Kind::Boolean;
    r.b_ = v;
    return r;
}

Value Value::array(int dims, const int lo[2], const int hi[2], const Value& fill) {
    if (dims < 1 || dims > 2) throw ScriptError("Arrays have one or two dimensions");
    std::int64_t count = 1;
    for (int d = 0; d < dims; ++d) {
        const std::int64_t len = std::int64_t(hi[d]) - lo[d] + 1;
        if (len < 0) throw ScriptError("Invalid array bounds");
        count *= len;
        if (count > maxArrayElements) throw ScriptError("Array too large");
    }
    auto a = std::make_shared<ScriptArray>();
    a->dims = dims;
    for (int d = 0; d < dims; ++d) {
        a->lo[d] = lo[d];
        a->hi[d] = hi[d];
    }
    a->charge.set(ScriptArray::bytesFor(std::size_t(count)));
    a->items.assign(std::size_t(count), fill);
    Value r;
    r.kind_ = Kind::Array;
    r.p_ = std::move(a);
    return r;
}

Value Value::realVector(int n) {
    const int lo[2] = {1, 1};
    const int hi[2] = {n, 0};
    return array(1, lo, hi, real(0));
}

Value Value::realMatrix(int m, int n) {
    const int lo[2] = {1, 1};
    const int hi[2] = {m, n};
    return array(2, lo, hi, real(0));
}

Value Value::dynamicArray(const Value& fill) {
    auto a = std::make_shared<ScriptArray>();
    a->charge.set(ScriptArray::bytesFor(0));
    a->dynamic = true;
    a->fill = fill;
    a->hi[0] = -1;
    Value r;
    r.kind_ = Kind::Array;
    r.p_ = std::move(a);
    return r;
}

void Value::setLength(std::int64_t n) {
    if (kind_ == Kind::Unassigned) *this = dynamicArray(Value());
    if (kind_ != Kind::Array || !arr().dynamic || arr().dims != 1)
        throw ScriptError("SetLength needs a dynamic array (array of ...)");
    if (n < 0) throw ScriptError("Range check error", 0, 0, "ERangeError");
    if (n > maxArrayElements) throw ScriptError("Array too large");
    if (p_.use_count() > 1) {
        // Shared with another value: this one gets an array of its own that holds only the
        // elements it keeps, so that shrinking it copies nothing it drops.
        const ScriptArray& shared = arr();
        const std::size_t keep = std::min(std::size_t(n), shared.items.size());
        auto own = std::make_shared<ScriptArray>();
        own->dynamic = true;
        own->fill = shared.fill;
        own->charge.set(ScriptArray::bytesFor(std::size_t(n)));
        own->items.reserve(std::size_t(n));
        own->items.assign(shared.items.begin(), shared.items.begin() + std::ptrdiff_t(keep));
        p_ = std::move(own);
    }
    ScriptArray& a = arr();
    // Charged before the elements are made (at least the new size; the room a growing vector
    // keeps in reserve once it is there).
    if (std::size_t(n) > a.items.capacity()) a.charge.set(ScriptArray::bytesFor(std::size_t(n)));
    a.items.resize(std::size_t(n), a.fill);
    a.charge.set(ScriptArray::bytesFor(a.items.capacity()));
    a.hi[0] = int(n) - 1;
}

Value Value::object(std::shared_ptr<Object> o) {
    Value r;
    r.kind_ = Kind::Object;
    r.p_ = std::move(o);
    return r;
}

namespace {

// A set's elements with their charge against the memory limit.
struct SetRep {
    explicit SetRep(const SetBits& b) : bits(b) { charge.set(sharedBlock<SetRep>()); }
    MemoryCharge charge;
    SetBits bits;
};

}  // namespace

Value Value::set(const SetBits& bits) {
    Value r;
    r.kind_ = Kind::Set;
    r.p_ = std::make_shared<SetRep>(bits);
    return r;
}

Value Value::routine(int index) {
    Value r;
    r.kind_ = Kind::Routine;
    r.i_ = index;
    return r;
}

const SetBits& Value::setBits() const {
    if (kind_ != Kind::Set)
        throw ScriptError(std::string("Set expected but ") + typeName() + " found");
    return static_cast<const SetRep*>(p_.get())->bits;
}

const char* Value::typeName() const {
    switch (kind_) {
        case Kind::Unassigned:
            return "Unassigned";
        case Kind::Integer:
            return "Integer";
        case Kind::Real:
            return "Double";
        case Kind::String:
            return "String";
        case Kind::Boolean:
            return "Boolean";
        case Kind::Array:
            return "Array";
        case Kind::Object:
            return "Object";
        case Kind::Set:
            return "Set";
        case Kind::Routine:
            return "Procedure";
    }
    return "";
}

void Value::setNumberFormatter(NumberFormatter f) {
    numberFormatter = f ? f : &defaultFormatReal;
}

std::string Value::formatReal(double v) {
    // As the run-time library writes them, whatever the formatter makes of other values.
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    return numberFormatter(v);
}

bool Value::parseNumber(const std::string& text, double& v, bool& isInteger, std::int64_t& iv) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    if (b == e) return false;
    const std::string t = text.substr(b, e - b);
    // Only digits, one point, a sign and an exponent: strtod would also take "inf", "nan" and
    // hexadecimal numbers.
    std::size_t k = 0;
    if (t[k] == '+' || t[k] == '-') ++k;
    std::size_t digits = 0;
    bool point = false, exponent = false;
    for (; k < t.size(); ++k) {
        const char c = t[k];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && !exponent && digits > 0) {
            exponent = true;
            if (k + 1 < t.size() && (t[k + 1] == '+' || t[k + 1] == '-')) ++k;
            if (k + 1 >= t.size()) return false;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    errno = 0;
    char* end = nullptr;
    // In the C locale: the program's own locale (a decimal comma) must not change how a point
    // is read.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    v = strtod_l(t.c_str(), &end, cLocale);
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return false;
    isInteger = false;
    if (!point && !exponent) {
        errno = 0;
        const long long x = std::strtoll(t.c_str(), &end, 10);
        if (errno == 0) {
            isInteger = true;
            iv = x;
        }
    }
    return true;
}

double Value::toReal() const {
    switch (kind_) {
        case Kind::Unassigned:
            return 0;
        case Kind::Integer:
            return intType_ == IntType::UInt64 ? double(bits()) : double(i_);
        case Kind::Real:
            return d_;
        case Kind::Boolean:
            return b_ ? -1 : 0;
        case Kind::String: {
            double v = 0;
            bool isInt = false;
            std::int64_t iv = 0;
            if (!text::readNumber(text(), v, isInt, iv))
                throw ScriptError("Could not convert variant of type (String) into type (Double)",
                                  0, 0, "EVariantTypeCastError");
            return v;
        }
        case Kind::Array:
        case Kind::Object:
        case Kind::Set:
        case Kind::Routine:
            throw ScriptError(std::string("Could not convert variant of type (") + typeName() +
                                  ") into type (Double)",
                              0, 0, "EVariantTypeCastError");
    }
    return 0;
}

std::int64_t Value::toInteger() const {
    switch (kind_) {
        case Kind::Unassigned:
            return 0;
        case Kind::Integer:
            return i_;
        case Kind::Boolean:
            return b_ ? -1 : 0;
        case Kind::String: {
            double v = 0;
            bool isInt = false;
            std::int64_t iv = 0;
            if (!text::readNumber(text(), v, isInt, iv))
                throw ScriptError("Could not convert variant of type (String) into type (Integer)",
                                  0, 0, "EVariantTypeCastError");
            if (isInt) return iv;
            return Value::real(v).toInteger();
        }
        case Kind::Real: {
            if (!(std::fabs(d_) < 9.2e18))
                throw ScriptError("Could not convert variant of type (Double) into type (Integer)",
                                  0, 0, "EVariantTypeCastError");
            return std::int64_t(std::nearbyint(d_));
        }
        case Kind::Array:
        case Kind::Object:
        case Kind::Set:
        case Kind::Routine:
            throw ScriptError(std::string("Could not convert variant of type (") + typeName() +
                                  ") into type (Integer)",
                              0, 0, "EVariantTypeCastError");
    }
    return 0;
}

int Value::toInt() const {
    const std::int64_t v = toInteger();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw ScriptError("Integer out of range");
    return int(v);
}

bool Value::toBoolean() const {
    switch (kind_) {
        case Kind::Unassigned:
            return false;
        case Kind::Boolean:
            return b_;
        case Kind::Integer:
            return i_ != 0;
        case Kind::Real:
            return d_ != 0;
        case Kind::String: {
            std::string t;
            const std::string& s = text();
            for (char c : s) t += char(std::tolower(static_cast<unsigned char>(c)));
            if (t == "true") return true;
            if (t == "false") return false;
            double v = 0;
            bool isInt = false;
            std::int64_t iv = 0;
            if (text::readNumber(s, v, isInt, iv)) return v != 0;
            throw ScriptError("Could not convert variant of type (String) into type (Boolean)", 0,
                              0, "EVariantTypeCastError");
        }
        case Kind::Array:
        case Kind::Object:
        case Kind::Set:
        case Kind::Routine:
            throw ScriptError(std::string("Could not convert variant of type (") + typeName() +
                                  ") into type (Boolean)",
                              0, 0, "EVariantTypeCastError");
    }
    return false;
}

std::string Value::toString() const {
    switch (kind_) {
        case Kind::Unassigned:
            return std::string();
        case Kind::Integer:
            return intType_ == IntType::UInt64 ? std::to_string(bits()) : std::to_string(i_);
        case Kind::Real:
            return formatReal(d_);
        case Kind::Boolean:
            return b_ ? "True" : "False";
        case Kind::String:
            return text();
        case Kind::Array:
        case Kind::Object:
        case Kind::Set:
        case Kind::Routine:
            throw ScriptError(std::string("Could not convert variant of type (") + typeName() +
                                  ") into type (String)",
                              0, 0, "EVariantTypeCastError");
    }
    return std::string();
}

int Value::dims() const {
    return kind_ == Kind::Array ? arr().dims : 0;
}

int Value::low(int dim) const {
    if (kind_ != Kind::Array || dim < 0 || dim >= arr().dims)
        throw ScriptError("Array dimension out of range");
    return arr().lo[dim];
}

int Value::high(int dim) const {
    if (kind_ != Kind::Array || dim < 0 || dim >= arr().dims)
        throw ScriptError("Array dimension out of range");
    return arr().hi[dim];
}

std::size_t Value::offset(const std::int64_t* index, int count) const {
    if (kind_ != Kind::Array) throw ScriptError("Not an array");
    const ScriptArray& a = arr();
    if (count != a.dims) throw ScriptError("Wrong number of array indices");
    std::size_t off = 0;
    for (int d = 0; d < a.dims; ++d) {
        const std::int64_t i = index[d];
        if (i < a.lo[d] || i > a.hi[d])
            throw ScriptError("Index out of bounds", 0, 0, "ERangeError");
        off = off * std::size_t(std::int64_t(a.hi[d]) - a.lo[d] + 1) + std::size_t(i - a.lo[d]);
    }
    return off;
}

void Value::makeUnique() {
    if (p_.use_count() > 1) p_ = std::make_shared<ScriptArray>(arr());
}

bool Value::holdsIntegers(int levels) const {
    if (kind_ != Kind::Array || levels <= 0) return false;
    const std::vector<Value>& items = arr().items;
    const bool integer = std::any_of(items.begin(), items.end(),
                                     [](const Value& e) { return e.kind_ == Kind::Integer; });
    if (integer || levels == 1) return integer;
    return std::any_of(items.begin(), items.end(),
                       [levels](const Value& e) { return e.holdsIntegers(levels - 1); });
}

void Value::integersToReals(int levels) {
    if (!holdsIntegers(levels)) return;
    makeUnique();
    for (Value& e : arr().items) {
        if (e.kind_ == Kind::Integer)
            e = real(e.toReal());
        else
            e.integersToReals(levels - 1);
    }
}

const Value& Value::at(const std::int64_t* index, int count) const {
    return arr().items[offset(index, count)];
}

Value& Value::atForWrite(const std::int64_t* index, int count) {
    const std::size_t off = offset(index, count);
    makeUnique();
    return arr().items[off];
}

const Value& Value::at(const std::vector<std::int64_t>& index) const {
    return at(index.data(), int(index.size()));
}

Value& Value::atForWrite(const std::vector<std::int64_t>& index) {
    return atForWrite(index.data(), int(index.size()));
}

const Value& Value::at(std::int64_t i) const {
    return at(&i, 1);
}

const Value& Value::at(std::int64_t i, std::int64_t j) const {
    const std::int64_t ix[2] = {i, j};
    return at(ix, 2);
}

Value& Value::atForWrite(std::int64_t i) {
    return atForWrite(&i, 1);
}

Value& Value::atForWrite(std::int64_t i, std::int64_t j) {
    const std::int64_t ix[2] = {i, j};
    return atForWrite(ix, 2);
}

}  // namespace script
