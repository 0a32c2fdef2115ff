// The check of a parsed script before it runs: every name declared once in its scope, every call
// against the routines the script, the language and the program know (with their argument
// counts), var arguments that are variables, no routine used as a value, array bounds folded to
// constants, the types of declarations and of external routines. It also rewrites what the
// evaluator takes in another form: the open array of a Format call, assignments to RandSeed and
// to variables of type Char, typecasts (a class's name called with one argument) and the
// classes after is and as (a compile error when they name none), and marks the s := s + ...
// appends it may do in place.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "scripting/interp/scriptast.h"
#include "scripting/interp/scriptvalue.h"

namespace script {

// Throws ScriptError with the line of the first fault. registered maps the program's routines
// (lower case) to their index in registeredArgs (their argument counts); classes and constants
// are the program's, by lower-case name.
void checkProgram(Program& prog, const std::unordered_map<std::string, int>& registered,
                  const std::vector<int>& registeredArgs,
                  const std::unordered_map<std::string, int>& classes,
                  const std::unordered_map<std::string, Value>& constants, bool allowDLLCalls);

}  // namespace script
