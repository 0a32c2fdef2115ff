/*
 * Turns a script's call of a library routine into a native call through libffi. The lower-case
 * type names of the declaration are mapped to C types, and that one mapping decides what is
 * supported, how each argument is stored and how the result is read back. A call first resolves
 * the routine's address, then converts the arguments into slots, describes the signature to
 * libffi, and wraps the raw result in a script value. Library handles are the only state kept
 * between calls; the slots, texts and type lists live for one call.
 */
#include "scripting/interp/scriptexternal.h"

#include <dlfcn.h>
#include <ffi.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "scripting/interp/scriptast.h"

namespace script {

namespace {

// None does double duty: an argument of it is refused, while as a result it means that nothing is
// returned.
enum class CType { None, S8, U8, S16, U16, S32, U32, S64, U64, Bool, Float, Double, Text };

// Matches exact lower-case names, so a name in another case gives None, as do names not listed,
// such as extended or char.
CType ctypeOf(const std::string& t) {
    if (t == "integer" || t == "longint") return CType::S32;
    if (t == "cardinal" || t == "longword") return CType::U32;
    if (t == "int64") return CType::S64;
    if (t == "uint64" || t == "qword") return CType::U64;
    if (t == "smallint") return CType::S16;
    if (t == "word") return CType::U16;
    if (t == "shortint") return CType::S8;
    if (t == "byte") return CType::U8;
    if (t == "boolean") return CType::Bool;
    if (t == "double" || t == "real") return CType::Double;
    if (t == "single") return CType::Float;
    if (t == "pchar" || t == "pansichar" || t == "string" || t == "ansistring") return CType::Text;
    return CType::None;
}

// Bool shares the unsigned byte with U8, and None becomes void, which fits a result only; call
// throws for such an argument before libffi sees it.
ffi_type* ffiType(CType t) {
    switch (t) {
        case CType::S8:
            return &ffi_type_sint8;
        case CType::U8:
        case CType::Bool:
            return &ffi_type_uint8;
        case CType::S16:
            return &ffi_type_sint16;
        case CType::U16:
            return &ffi_type_uint16;
        case CType::S32:
            return &ffi_type_sint32;
        case CType::U32:
            return &ffi_type_uint32;
        case CType::S64:
            return &ffi_type_sint64;
        case CType::U64:
            return &ffi_type_uint64;
        case CType::Float:
            return &ffi_type_float;
        case CType::Double:
            return &ffi_type_double;
        case CType::Text:
            return &ffi_type_pointer;
        case CType::None:
            break;
    }
    return &ffi_type_void;
}

// Storage for one argument or the result: every C type passed here fits, and libffi widens
// small integer results to a whole ffi_arg.
union Slot {
    std::int8_t s8;
    std::uint8_t u8;
    std::int16_t s16;
    std::uint16_t u16;
    std::int32_t s32;
    std::uint32_t u32;
    std::int64_t s64;
    std::uint64_t u64;
    float f;
    double d;
    const char* p;
    // Small integer results are read through these two members, because libffi writes a full
    // ffi_arg: reading s8 directly would pick the wrong byte on a big-endian machine.
    ffi_arg widened;
    ffi_sarg swidened;
};

// An integer argument, refused when it lies outside the C type's range.
template <typename T>
T integerArg(const Value& v, const Routine& r, std::size_t index) {
    const std::int64_t x = v.toInteger();
    // For a byte, 255 passes while 256 and -1 are refused. With an 8-byte type the upper test is
    // skipped, since x is itself an int64 and cannot exceed it.
    const bool fits =
        std::is_signed<T>::value
            ? x >= std::int64_t(std::numeric_limits<T>::min()) &&
                  (sizeof(T) == 8 || x <= std::int64_t(std::numeric_limits<T>::max()))
            : x >= 0 && (sizeof(T) == 8 ||
                         std::uint64_t(x) <= std::uint64_t(std::numeric_limits<T>::max()));
    if (!fits)
        throw ScriptError("Argument " + std::to_string(index + 1) + " of " + r.name + " (" +
                          std::to_string(x) + ") lies outside the range of its type " +
                          r.params[index].type);
    return T(x);
}

}  // namespace

// Uses the same mapping as call, so each type accepted here has a conversion there.
bool externalTypeSupported(const std::string& type) {
    return ctypeOf(type) != CType::None;
}

ExternalLibraries::~ExternalLibraries() {
    for (auto& h : handles_) dlclose(h.second);
}

void* ExternalLibraries::symbol(const Routine& r) {
    void* handle = nullptr;
    // Handles are keyed by the name as the script spells it. Two spellings of one library get two
    // entries, which is harmless to dlclose because dlopen counts its references.
    if (auto it = handles_.find(r.library); it != handles_.end()) {
        handle = it->second;
    } else {
        dlerror();
        // RTLD_NOW makes unresolved functions fail here, as a script error, instead of in the
        // middle of a call; RTLD_LOCAL keeps the library's symbols from resolving those of
        // libraries loaded later.
        handle = dlopen(r.library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            throw ScriptError("Cannot load the library '" + r.library + "'" +
                              (why ? std::string(": ") + why : std::string()));
        }
        // Stored only after a successful open, so a failed load is tried again at the next call.
        handles_[r.library] = handle;
    }
    // Clears an older error, so that the dlerror after dlsym speaks of this lookup alone.
    dlerror();
    void* fn = dlsym(handle, r.entry.c_str());
    if (!fn || dlerror())
        throw ScriptError("The routine '" + r.entry + "' is not in the library '" + r.library +
                          "'");
    return fn;
}

Value ExternalLibraries::call(const Routine& r, const std::vector<Value>& args) {
    if (args.size() != r.params.size()) throw ScriptError("Not enough actual parameters");
    void* fn = symbol(r);
    const std::size_t n = args.size();
    // All vectors get their full size before the loop, because pointers keeps addresses of slots
    // and the slots keep addresses into texts; growing either vector later would leave them
    // dangling.
    std::vector<CType> types(n);
    std::vector<ffi_type*> ffiTypes(n);
    std::vector<Slot> slots(n);
    std::vector<std::string> texts(n);  // kept alive until the call returns
    std::vector<void*> pointers(n);
    for (std::size_t i = 0; i < n; ++i) {
        types[i] = ctypeOf(r.params[i].type);
        ffiTypes[i] = ffiType(types[i]);
        Slot& s = slots[i];
        const Value& v = args[i];
        switch (types[i]) {
            case CType::S8:
                s.s8 = integerArg<std::int8_t>(v, r, i);
                break;
            case CType::U8:
                s.u8 = integerArg<std::uint8_t>(v, r, i);
                break;
            case CType::S16:
                s.s16 = integerArg<std::int16_t>(v, r, i);
                break;
            case CType::U16:
                s.u16 = integerArg<std::uint16_t>(v, r, i);
                break;
            case CType::S32:
                s.s32 = integerArg<std::int32_t>(v, r, i);
                break;
            case CType::U32:
                s.u32 = integerArg<std::uint32_t>(v, r, i);
                break;
            case CType::S64:
                s.s64 = integerArg<std::int64_t>(v, r, i);
                break;
            case CType::U64:
                s.u64 = std::uint64_t(integerArg<std::int64_t>(v, r, i));
                // The signed conversion above lets negative numbers through, so they are refused
                // here; -1 would otherwise reach the routine as 18446744073709551615.
                if (v.toInteger() < 0)
                    throw ScriptError("Argument " + std::to_string(i + 1) + " of " + r.name +
                                      " lies outside the range of its type " + r.params[i].type);
                break;
            case CType::Bool:
                s.u8 = v.toBoolean() ? 1 : 0;
                break;
            case CType::Float:
                s.f = float(v.toReal());
                break;
            case CType::Double:
                s.d = v.toReal();
                break;
            case CType::Text:
                texts[i] = v.toString();
                // The pointer is valid only until this call returns, so the routine must not keep
                // it. C code reads the text up to its first zero character.
                s.p = texts[i].c_str();
                break;
            case CType::None:
                throw ScriptError("Type " + r.params[i].type +
                                  " cannot be passed to a routine of a library");
        }
        pointers[i] = &s;
    }
    const CType resultType = r.isFunction ? ctypeOf(r.resultType) : CType::None;
    ffi_cif cif;
    // The cif refers to the ffiTypes array without copying it, so the array must stay unchanged
    // until ffi_call has returned.
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, unsigned(n), ffiType(resultType), ffiTypes.data()) !=
        FFI_OK)
        throw ScriptError("Cannot call the routine '" + r.entry + "'");
    Slot result;
    std::memset(&result, 0, sizeof result);
    ffi_call(&cif, FFI_FN(fn), &result, pointers.data());
    switch (resultType) {
        case CType::None:
            return Value();
        case CType::S8:
            // The narrowing cast restores the declared width and sign: a byte with all bits set
            // gives -1 here and 255 in the U8 case.
            return Value::integer(std::int8_t(result.swidened));
        case CType::U8:
            return Value::integer(std::uint8_t(result.widened));
        case CType::S16:
            return Value::integer(std::int16_t(result.swidened));
        case CType::U16:
            return Value::integer(std::uint16_t(result.widened));
        case CType::S32:
            return Value::integer(std::int32_t(result.swidened));
        case CType::U32:
            return Value::integer(std::uint32_t(result.widened));
        case CType::S64:
            return Value::integer(result.s64);
        case CType::U64:
            // Script integers are signed 64-bit, so a result from 9223372036854775808 up is
            // returned as a real, which may lose its last digits.
            if (result.u64 > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                return Value::real(double(result.u64));
            return Value::integer(std::int64_t(result.u64));
        case CType::Bool:
            // Only the low byte counts, and any nonzero value in it is true.
            return Value::boolean(std::uint8_t(result.widened) != 0);
        case CType::Float:
            return Value::real(double(result.f));
        case CType::Double:
            return Value::real(result.d);
        case CType::Text:
            // The memory remains the library's; nothing here frees it.
            return Value::string(result.p ? std::string(result.p) : std::string());
    }
    return Value();
}

}  // namespace script
