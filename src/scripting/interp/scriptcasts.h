// The class tests and casts of the script language: obj is TClass, obj as TClass and the
// typecast TClass(obj), on the objects of the program's classes (with the ancestors the program
// gives them) and on exceptions (E in "on E: Exception do"), whose classes derive as the
// run-time library derives them. Every class derives from TObject.
#pragma once

#include <string>
#include <unordered_map>

#include "scripting/interp/scriptvalue.h"

namespace script {

// Whether name (lower case) names a class: one the program defines (classes), one whose
// class reference the program gives as a constant (an object whose className is "TClass",
// such as TControl), TObject, or a class of exceptions.
bool isClassName(const std::string& name, const std::unordered_map<std::string, int>& classes,
                 const std::unordered_map<std::string, Value>& constants);

// obj is cls: false for nil, true for an object of cls or of a class derived from it. A value
// that is no object raises "Operator not applicable to this operand type".
bool isInstanceOf(const Value& obj, const std::string& cls);
// obj as cls: nil stays nil, an object of cls or of a class derived from it is itself;
// anything else raises EInvalidCast "Invalid class typecast".
Value asInstanceOf(const Value& obj, const std::string& cls);
// The typecast cls(obj). The framework checks nothing there and reads an object of another
// class as if it were of cls; here such a cast raises EInvalidCast "Invalid class typecast", as
// as does, so that a member is never used on an object that has no such member.
Value typecast(const Value& obj, const std::string& cls);

}  // namespace script
