/*
 * Answers class tests and casts by asking the object itself through inheritsFrom, so both share
 * one idea of ancestry; the name lookup beside them works on tables alone and needs no object.
 */
#include "scripting/interp/scriptcasts.h"

#include "scripting/interp/scriptbuiltins.h"
#include "scripting/interp/scriptobject.h"
#include "scripting/interp/scripttext.h"

namespace script {

// Only the object's own name is lowered, so cls must come in lower case: className TFoo matches
// "tfoo", never "TFoo". No ancestor but TObject is known here.
bool Object::inheritsFrom(const std::string& cls) const {
    return cls == "tobject" || text::lowerText(className()) == cls;
}

bool isClassName(const std::string& name, const std::unordered_map<std::string, int>& classes,
                 const std::unordered_map<std::string, Value>& constants) {
    if (name == "tobject" || classes.count(name) || findExceptionClass(name) >= 0) return true;
    const auto c = constants.find(name);
    if (c == constants.end()) return false;
    // A constant of another kind, such as a number, is no class even though its name is found.
    const auto ref = c->second.objectRef();
    return ref && ref->className() == "TClass";
}

namespace {

ScriptError invalidCast() {
    return ScriptError("Invalid class typecast", 0, 0, "EInvalidCast");
}

}  // namespace

bool isInstanceOf(const Value& obj, const std::string& cls) {
    // Nil is answered before the operand check, so it never raises that error.
    if (obj.isNil()) return false;
    if (!obj.isObject()) throw ScriptError("Operator not applicable to this operand type");
    return obj.objectRef()->inheritsFrom(cls);
}

Value asInstanceOf(const Value& obj, const std::string& cls) {
    if (obj.isNil()) return Value::nil();
    // The kind is tested first, so a number raises EInvalidCast without being asked for its class.
    if (!obj.isObject() || !obj.objectRef()->inheritsFrom(cls)) throw invalidCast();
    return obj;
}

Value typecast(const Value& obj, const std::string& cls) {
    return asInstanceOf(obj, cls);
}

}  // namespace script
