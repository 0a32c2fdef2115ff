// Objects of the program that scripts work with through their members: the interpreter knows
// only this interface, and the program supplies the objects (its windows and controls) and the
// classes that make them (Interpreter::defineClass). A script reads and writes an object's
// properties (obj.Caption := 'OK'), calls its methods (obj.ShowModal, obj.Free) and makes new
// objects with a class's constructor (TButton.Create(owner)).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scripting/interp/scriptvalue.h"

namespace script {

class Object {
public:
    virtual ~Object() = default;
    // The class name as scripts write it (for messages). A class reference (TButton as a value,
    // x.ClassType) is an object whose class name is "TClass".
    virtual std::string className() const = 0;
    // Whether the object is of the class cls (its name in lower case) or of a class derived from
    // it, as the operators is and as ask: by default its own class and TObject.
    virtual bool inheritsFrom(const std::string& cls) const;
    // Member names arrive in lower case. Each returns false when the class has no member of that
    // kind and name; other failures (a freed object, a value of the wrong kind) throw
    // ScriptError.
    virtual bool getProperty(const std::string& name, Value& result) = 0;
    virtual bool setProperty(const std::string& name, const Value& value) = 0;
    virtual bool callMethod(const std::string& name, std::vector<Value>& args, Value& result) = 0;
    // The object's default indexed property (list[i]): false when it has none.
    virtual bool getItem(const std::int64_t* index, int count, Value& result) {
        (void)index;
        (void)count;
        (void)result;
        return false;
    }
};

// A class's constructor: the arguments of Create, the new object as the result.
using ClassConstructor = std::function<Value(std::vector<Value>& args)>;

}  // namespace script
