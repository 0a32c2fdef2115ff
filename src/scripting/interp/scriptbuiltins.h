// The language's own routines as the checker and the evaluator find them by name (each with its
// argument counts and its var arguments), the names of the types a declaration may use, and the
// classes of exceptions of the run-time library with their parents.
#pragma once

#include <string>
#include <vector>

#include "scripting/interp/scriptvalue.h"

namespace script {

// Routines of the library that scripts do not call by name (they cannot: the names are no
// identifiers); the checker puts calls of them where they belong.
constexpr const char* setRandSeedName = " randseed:=";
constexpr const char* openArrayName = " [...]";
constexpr const char* charName = " char:=";
constexpr const char* incCharName = " inc char";
constexpr const char* decCharName = " dec char";

struct Builtin {
    const char* name;
    int minArgs;
    int maxArgs;
    unsigned byRef;  // bit k: argument k is a var argument (inc, dec, SetLength, Delete ...)
    Value (*fn)(std::vector<Value>& a);
};

// Only the first arguments can be var arguments (one bit each of byRef); an open array takes
// any number of arguments after them.
constexpr int varArgLimit = int(sizeof(unsigned) * 8);

extern const Builtin builtins[];
// The index of the routine of this (lower-case) name in builtins, or -1.
int findBuiltin(const std::string& name);
// Whether t (lower case) names a type of the language.
bool knownTypeName(const std::string& t);

// The classes of exceptions of the run-time library, each with its parent: the kinds of error a
// script's "on E: EClass do" tells apart, and the classes it raises with EClass.Create(text).
struct ExceptionClass {
    const char* name;
    int parent;  // index in exceptionClasses; -1 for Exception
};

extern const ExceptionClass exceptionClasses[];
// The class of this name (any letter case), or -1.
int findExceptionClass(const std::string& name);
// Whether an exception of class actual is one of class target or of a class derived from it;
// a class the table does not know is one derived from Exception.
bool isExceptionOf(const std::string& actual, int target);

}  // namespace script
