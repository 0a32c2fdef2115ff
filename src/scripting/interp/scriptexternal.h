// Routines of dynamic libraries declared by scripts ("function ccos(x: Double): Double;
// external 'libm.so.6' name 'cos';"): the library is opened with dlopen at the first call, the
// routine found with dlsym, and called through libffi with C's calling convention.
//
// Parameter and result types: the integer types (Integer and LongInt are C's int, Cardinal and
// LongWord unsigned int, Int64 and UInt64 64-bit, SmallInt, Word, ShortInt and Byte the short
// and char widths, Boolean one byte), Double and Real (double), Single (float), and PChar,
// PAnsiChar, String and AnsiString (a pointer to the text with a closing zero; a result is
// copied at once, nil reading as the empty text). Var parameters and arrays are not passed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "scripting/interp/scriptvalue.h"

namespace script {

struct Routine;

// True when values of the type (in lower case) can be passed to or returned from an external
// routine.
bool externalTypeSupported(const std::string& type);

// The libraries opened by one interpreter, kept open for its lifetime.
class ExternalLibraries {
public:
    ExternalLibraries() = default;
    ~ExternalLibraries();
    ExternalLibraries(const ExternalLibraries&) = delete;
    ExternalLibraries& operator=(const ExternalLibraries&) = delete;

    // Calls the routine with the arguments (one per parameter); throws ScriptError when the
    // library or the routine cannot be found or an argument does not fit its type.
    Value call(const Routine& r, const std::vector<Value>& args);

private:
    void* symbol(const Routine& r);
    std::map<std::string, void*> handles_;
};

}  // namespace script
