// The parser of the script language, a Pascal dialect: an optional "program" heading, then in
// any order "var" and "const" sections, procedures and functions (value and var parameters,
// local var and const sections, Result), and statements, optionally wrapped in a main
// begin ... end. block. Statements: assignments to variables, array elements and object
// properties, calls, begin/end, if, for (to/downto), while, repeat, case, break, continue, exit,
// try ... except (with "on [E:] EClass do" handlers and an else part) ... end, try ... finally
// ... end and raise (bare within a handler). Array types: array[lo..hi] (bounds are constant
// expressions), array of T.
// Operators with Pascal's precedence: not and unary signs; * / div mod shl shr and as; + - or
// xor; comparisons, in and is. Objects: obj.Member, obj.Method(args), TClass.Create(owner), nil,
// obj is TClass, obj as TClass and the typecast TClass(obj) (a call of the class's name, which
// the checker tells apart), with selections after parentheses: (Sender as TButton).Caption. Set
// literals [a, b, c..d]. Routines of dynamic libraries: a heading followed by
// "external 'library' [name 'entry'];" (optionally cdecl or stdcall). Comments: // to the end
// of the line, { ... } and (* ... *). Letter case does not matter.
// "array" is a reserved word of type declarations and also the name of a routine: followed by
// "(" in an expression it is a call.
#pragma once

#include <memory>
#include <string>

#include "scripting/interp/scriptast.h"

namespace script {

// Throws ScriptError with the line of the offending token.
std::unique_ptr<Program> parseProgram(const std::string& source);

}  // namespace script
