#include "scripting/interp/scriptinterp.h"

#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <set>
#include <unordered_set>

#include "scripting/interp/scriptlibrary.h"
#include "scripting/interp/scriptparser.h"
#include "scripting/interp/scripttext.h"

namespace script {

// ---- Arguments of registered routines -------------------------------------------------------

const Value& VirtualMachine::getInputArg(int index) const {
    if (index < 0 || index >= int(args_.size())) throw ScriptError("Argument index out of range");
    return args_[std::size_t(index)];
}

std::string VirtualMachine::getInputArgAsString(int index) const {
    return getInputArg(index).toString();
}

int VirtualMachine::getInputArgAsInteger(int index) const {
    return getInputArg(index).toInt();
}

double VirtualMachine::getInputArgAsFloat(int index) const {
    return getInputArg(index).toReal();
}

bool VirtualMachine::getInputArgAsBoolean(int index) const {
    return getInputArg(index).toBoolean();
}

// ---- The language's own routines ------------------------------------------------------------

namespace {

// A real result, or the floating-point error the run-time library raises.
double checkedReal(double v) {
    if (std::isnan(v)) throw ScriptError("Invalid floating point operation", 0, 0, "EInvalidOp");
    if (std::isinf(v)) throw ScriptError("Floating point overflow", 0, 0, "EOverflow");
    return v;
}

std::int64_t realToInt64(double v) {
    if (!(std::fabs(v) < 9.2e18))
        throw ScriptError("Invalid floating point operation", 0, 0, "EInvalidOp");
    return std::int64_t(v);
}

std::string lowerText(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Routines of the library that scripts do not call by name (they cannot: the names are no
// identifiers); the checker puts calls of them where they belong.
constexpr const char* setRandSeedName = " randseed:=";
constexpr const char* openArrayName = " [...]";
constexpr const char* charName = " char:=";

struct Builtin {
    const char* name;
    int minArgs;
    int maxArgs;
    unsigned byRef;  // bit k: argument k is a var argument (inc, dec, SetLength, Delete ...)
    Value (*fn)(std::vector<Value>& a);
};

Value numberOf(const Value& v, double (*f)(double)) {
    return Value::real(checkedReal(f(v.toReal())));
}

const Builtin builtins[] = {
    {"abs", 1, 1, false,
     [](std::vector<Value>& a) {
         if (a[0].kind() == Value::Kind::Integer) {
             const std::int64_t i = a[0].toInteger();
             if (i == std::numeric_limits<std::int64_t>::min()) return Value::real(-double(i));
             return Value::integer(i < 0 ? -i : i);
         }
         return Value::real(std::fabs(a[0].toReal()));
     }},
    {"sqr", 1, 1, false,
     [](std::vector<Value>& a) {
         if (a[0].kind() == Value::Kind::Integer) {
             std::int64_t r = 0;
             const std::int64_t i = a[0].toInteger();
             if (!__builtin_mul_overflow(i, i, &r)) return Value::integer(r);
         }
         const double x = a[0].toReal();
         return Value::real(checkedReal(x * x));
     }},
    {"sqrt", 1, 1, false, [](std::vector<Value>& a) { return numberOf(a[0], std::sqrt); }},
    {"sin", 1, 1, false, [](std::vector<Value>& a) { return numberOf(a[0], std::sin); }},
    {"cos", 1, 1, false, [](std::vector<Value>& a) { return numberOf(a[0], std::cos); }},
    {"arctan", 1, 1, false, [](std::vector<Value>& a) { return numberOf(a[0], std::atan); }},
    {"exp", 1, 1, false, [](std::vector<Value>& a) { return numberOf(a[0], std::exp); }},
    {"ln", 1, 1, false,
     [](std::vector<Value>& a) {
         const double x = a[0].toReal();
         if (x <= 0) throw ScriptError("Invalid floating point operation", 0, 0, "EInvalidOp");
         return Value::real(std::log(x));
     }},
    {"power", 2, 2, false,
     [](std::vector<Value>& a) {
         return Value::real(checkedReal(std::pow(a[0].toReal(), a[1].toReal())));
     }},
    {"round", 1, 1, false,
     [](std::vector<Value>& a) {
         return Value::integer(realToInt64(std::nearbyint(a[0].toReal())));
     }},
    {"trunc", 1, 1, false,
     [](std::vector<Value>& a) { return Value::integer(realToInt64(a[0].toReal())); }},
    {"int", 1, 1, false,
     [](std::vector<Value>& a) { return Value::real(std::trunc(a[0].toReal())); }},
    {"frac", 1, 1, false,
     [](std::vector<Value>& a) {
         const double x = a[0].toReal();
         return Value::real(x - std::trunc(x));
     }},
    {"odd", 1, 1, false,
     [](std::vector<Value>& a) { return Value::boolean((a[0].toInteger() & 1) != 0); }},
    {"length", 1, 1, 0, library::length},
    {"high", 1, 1, 0, library::high},
    {"low", 1, 1, 0, library::low},
    {"inttostr", 1, 1, false,
     [](std::vector<Value>& a) { return Value::string(std::to_string(a[0].toInteger())); }},
    {"floattostr", 1, 1, false,
     [](std::vector<Value>& a) { return Value::string(Value::formatReal(a[0].toReal())); }},
    {"strtoint", 1, 1, 0, library::strToInt},
    {"strtofloat", 1, 1, 0, library::strToFloat},
    {"copy", 2, 3, 0, library::copy},
    {"pos", 2, 3, 0, library::pos},
    {"uppercase", 1, 1, 0, library::upperCase},
    {"lowercase", 1, 1, 0, library::lowerCase},
    {"trim", 1, 1, false,
     [](std::vector<Value>& a) {
         const std::string s = a[0].toString();
         std::size_t b = 0, e = s.size();
         while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
         while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
         return Value::string(s.substr(b, e - b));
     }},
    {"chr", 1, 1, 0, library::chr},
    {"ord", 1, 1, 0, library::ord},
    {"inc", 1, 2, true,
     [](std::vector<Value>& a) {
         const std::int64_t by = a.size() > 1 ? a[1].toInteger() : 1;
         std::int64_t r = 0;
         if (__builtin_add_overflow(a[0].toInteger(), by, &r))
             throw ScriptError("Integer overflow");
         a[0] = Value::integer(r);
         return Value();
     }},
    {"dec", 1, 2, true,
     [](std::vector<Value>& a) {
         const std::int64_t by = a.size() > 1 ? a[1].toInteger() : 1;
         std::int64_t r = 0;
         if (__builtin_sub_overflow(a[0].toInteger(), by, &r))
             throw ScriptError("Integer overflow");
         a[0] = Value::integer(r);
         return Value();
     }},
    // Texts.
    {"ansiuppercase", 1, 1, 0, library::ansiUpperCase},
    {"ansilowercase", 1, 1, 0, library::ansiLowerCase},
    {"comparetext", 2, 2, 0, library::compareText},
    {"sametext", 2, 2, 0, library::sameText},
    {"stringofchar", 2, 2, 0, library::stringOfChar},
    {"delete", 3, 3, 1, library::deleteText},
    {"insert", 3, 3, 2, library::insertText},
    {"stringreplace", 4, 4, 0, library::stringReplace},
    {"quotedstr", 1, 1, 0, library::quotedStr},
    {"inttohex", 1, 2, 0, library::intToHex},
    {"format", 2, 2, 0, library::format},
    {"formatfloat", 2, 2, 0, library::formatFloat},
    {"floattostrf", 4, 4, 0, library::floatToStrF},
    // Conversions.
    {"trystrtoint", 2, 2, 2, library::tryStrToInt},
    {"trystrtofloat", 2, 2, 2, library::tryStrToFloat},
    {"strtointdef", 2, 2, 0, library::strToIntDef},
    {"strtofloatdef", 2, 2, 0, library::strToFloatDef},
    // Arithmetic.
    {"max", 2, 2, 0, library::max},
    {"min", 2, 2, 0, library::min},
    {"floor", 1, 1, 0, library::floor},
    {"ceil", 1, 1, 0, library::ceil},
    {"log10", 1, 1, 0, library::log10},
    {"assigned", 1, 1, 0, library::assigned},
    {"setlength", 2, 2, 1, library::setLength},
    // Random numbers; RandSeed reads as this routine, and RandSeed := s calls the next.
    {"random", 0, 1, 0, library::random},
    {"randomize", 0, 0, 0, library::randomize},
    {"randseed", 0, 0, 0, library::randSeed},
    {setRandSeedName, 1, 1, 0, library::setRandSeed},
    // The open array [a, b, c] a call passes to Format, and the conversion of a value assigned
    // to a variable of type Char (the variable's name is the second argument, for the error).
    {openArrayName, 0, 1 << 20, 0, library::openArray},
    {charName, 2, 2, 0,
     [](std::vector<Value>& a) { return Value::string(library::charText(a[0], a[1].toString())); }},
};
constexpr int builtinCount = int(sizeof builtins / sizeof builtins[0]);

int findBuiltin(const std::string& name) {
    for (int i = 0; i < builtinCount; ++i)
        if (name == builtins[i].name) return i;
    return -1;
}

bool knownTypeName(const std::string& t) {
    static const std::set<std::string> names = {
        "integer",    "int64",    "longint",  "cardinal",   "longword", "uint64",    "qword",
        "byte",       "word",     "smallint", "shortint",   "double",   "real",      "single",
        "extended",   "currency", "string",   "char",       "pchar",    "pansichar", "ansistring",
        "widestring", "boolean",  "variant",  "olevariant", "tobject"};
    return names.count(t) > 0;
}

}  // namespace

// ---- Exceptions -----------------------------------------------------------------------------

namespace {

// The classes of exceptions of the run-time library, each with its parent: the kinds of error a
// script's "on E: EClass do" tells apart, and the classes it raises with EClass.Create(text).
struct ExceptionClass {
    const char* name;
    int parent;  // index in exceptionClasses; -1 for Exception
};

const ExceptionClass exceptionClasses[] = {
    {"Exception", -1},                     // 0
    {"EAbort", 0},                         // 1
    {"EConvertError", 0},                  // 2
    {"EExternal", 0},                      // 3
    {"EMathError", 3},                     // 4
    {"EInvalidOp", 4},                     // 5
    {"EZeroDivide", 4},                    // 6
    {"EOverflow", 4},                      // 7
    {"EUnderflow", 4},                     // 8
    {"EIntError", 3},                      // 9
    {"EDivByZero", 9},                     // 10
    {"ERangeError", 9},                    // 11
    {"EIntOverflow", 9},                   // 12
    {"EAccessViolation", 3},               // 13
    {"EStackOverflow", 3},                 // 14
    {"EHeapException", 0},                 // 15
    {"EOutOfMemory", 15},                  // 16
    {"EInOutError", 0},                    // 17
    {"EVariantError", 0},                  // 18
    {"EVariantTypeCastError", 18},         // 19
    {"EVariantInvalidOpError", 18},        // 20
    {"EArgumentException", 0},             // 21
    {"EArgumentOutOfRangeException", 21},  // 22
};
constexpr int exceptionClassCount = int(sizeof exceptionClasses / sizeof exceptionClasses[0]);

// The class of this name (any letter case), or -1.
int findExceptionClass(const std::string& name) {
    static const std::unordered_map<std::string, int> index = [] {
        std::unordered_map<std::string, int> m;
        for (int i = 0; i < exceptionClassCount; ++i) m[lowerText(exceptionClasses[i].name)] = i;
        return m;
    }();
    // Every class's name starts with E.
    if (name.empty() || (name[0] != 'e' && name[0] != 'E')) return -1;
    const auto it = index.find(lowerText(name));
    return it == index.end() ? -1 : it->second;
}

// Whether an exception of class actual is one of class target or of a class derived from it;
// a class the table does not know is one derived from Exception.
bool isExceptionOf(const std::string& actual, int target) {
    int c = findExceptionClass(actual);
    if (c < 0) return target == 0;
    for (; c >= 0; c = exceptionClasses[c].parent)
        if (c == target) return true;
    return false;
}

}  // namespace

// ---- Compile-time check ---------------------------------------------------------------------

namespace {

class Checker {
public:
    Checker(Program& prog, const std::unordered_map<std::string, int>& registered,
            const std::vector<int>& registeredArgs,
            const std::unordered_map<std::string, int>& classes,
            const std::unordered_map<std::string, Value>& constants, bool allowDLLCalls)
        : prog_(prog),
          registered_(registered),
          registeredArgs_(registeredArgs),
          classes_(classes),
          constants_(constants),
          allowDLLCalls_(allowDLLCalls) {
        for (std::size_t i = 0; i < prog_.routines.size(); ++i) {
            routines_[prog_.routines[i]->name] = prog_.routines[i].get();
            routineIndex_[prog_.routines[i].get()] = int(i);
        }
    }

    void run() {
        std::unordered_set<std::string> globals;
        // The constants that array bounds may use: the program's, then the script's in order.
        ConstScope globalConsts;
        for (const auto& [name, v] : constants_) globalConsts[name] = v;
        for (auto& k : prog_.main->kids) {
            declare(*k, globals);
            // A global variable or constant beside a routine of the same name.
            if ((k->kind == NodeKind::VarDecl || k->kind == NodeKind::ConstDecl) &&
                routines_.count(k->name))
                throw ScriptError("Identifier redeclared: " + k->name,
                                  std::max(k->line, routines_[k->name]->line));
            declareConst(*k, globalConsts);
        }
        for (auto& r : prog_.routines) {
            std::unordered_set<std::string> locals;
            ConstScope consts = globalConsts;
            for (const auto& p : r->params) {
                if (!locals.insert(p.name).second)
                    throw ScriptError("Identifier redeclared: " + p.name, r->line);
                consts[p.name] = std::nullopt;
            }
            if (r->isExternal) {
                checkExternal(*r);
                continue;
            }
            collectCharVars(r.get());
            for (auto& d : r->decls) {
                declare(*d, locals);
                declareConst(*d, consts);
                visit(*d);
            }
            routine_ = r.get();
            locals_ = &locals;
            visit(*r->body);
            routine_ = nullptr;
            locals_ = nullptr;
        }
        collectCharVars(nullptr);
        visit(*prog_.main);
    }

private:
    // What a name means in a constant expression: its value, or none for a variable (which may
    // hide a constant of the same name).
    using ConstScope = std::unordered_map<std::string, std::optional<Value>>;

    void declare(Node& n, std::unordered_set<std::string>& scope) {
        if (n.kind != NodeKind::VarDecl && n.kind != NodeKind::ConstDecl) return;
        if (!scope.insert(n.name).second)
            throw ScriptError("Identifier redeclared: " + n.name, n.line);
    }

    // A declaration in its scope: the bounds of its array type evaluated now (a compile error
    // when one is not a constant integer expression), and a constant's value when it is one.
    void declareConst(Node& n, ConstScope& scope) {
        if (n.kind != NodeKind::VarDecl && n.kind != NodeKind::ConstDecl) return;
        if (n.typeNode) foldBounds(*n.typeNode, scope);
        if (n.kind == NodeKind::VarDecl) {
            scope[n.name] = std::nullopt;
            return;
        }
        std::optional<Value> v;
        try {
            v = constValue(*n.kids[0], scope);
        } catch (const ScriptError&) {
            // Not a constant expression (a constant may be any expression, evaluated when the
            // declaration runs), or one that fails: it fails at run time as before.
        }
        scope[n.name] = v;
    }

    void foldBounds(Node& type, const ConstScope& scope) {
        if (type.kind != NodeKind::TypeSpec) return;
        for (auto& bound : type.kids) {
            Value v;
            try {
                v = constValue(*bound, scope);
            } catch (ScriptError& e) {
                if (e.line == 0) e.line = bound->line;
                throw;
            }
            if (v.kind() != Value::Kind::Integer)
                throw ScriptError("Integer constant expected in an array bound", bound->line);
            if (v.toInteger() < std::numeric_limits<int>::min() ||
                v.toInteger() > std::numeric_limits<int>::max())
                throw ScriptError("Array bound out of range", bound->line);
            auto lit = std::make_unique<Node>();
            lit->kind = NodeKind::Literal;
            lit->line = bound->line;
            lit->value = v;
            bound = std::move(lit);
        }
        if (type.typeNode) foldBounds(*type.typeNode, scope);
    }

    // The value of a constant expression: literals, constants, operators and a few routines of
    // the language's own whose result depends on their arguments alone. Anything else throws
    // "Constant expression expected".
    Value constValue(const Node& e, const ConstScope& scope);

    void checkType(const Node& t) {
        if (t.name == "array") {
            if (t.typeNode) checkType(*t.typeNode);
            return;
        }
        if (!knownTypeName(t.name) && !classes_.count(t.name) && findExceptionClass(t.name) < 0)
            throw ScriptError("Unknown type: " + t.name, t.line);
    }

    void checkExternal(const Routine& r) {
        if (!allowDLLCalls_)
            throw ScriptError("Routines of dynamic libraries are not allowed", r.line);
        for (const auto& p : r.params) {
            if (p.byRef)
                throw ScriptError("A var parameter cannot be passed to a routine of a library",
                                  r.line);
            if (!externalTypeSupported(p.type))
                throw ScriptError("Parameter " + p.name + " of " + r.name +
                                      (p.type.empty() ? " needs a type"
                                                      : ": type " + p.type +
                                                            " cannot be passed to a routine of a "
                                                            "library"),
                                  r.line);
        }
        if (r.isFunction && !externalTypeSupported(r.resultType))
            throw ScriptError("Result of " + r.name +
                                  (r.resultType.empty() ? " needs a type"
                                                        : ": type " + r.resultType +
                                                              " cannot be returned by a routine "
                                                              "of a library"),
                              r.line);
    }

    // obj.member: a constructor call when obj names a class; any other member is that of the
    // constant of the class's name (its class reference), when the program defines one.
    void visitMember(Node& n) {
        const Node& obj = *n.kids[0];
        if (obj.kind == NodeKind::Name && !routines_.count(obj.name)) {
            if (auto c = classes_.find(obj.name); c != classes_.end()) {
                if (n.name != "create" && constants_.count(obj.name)) {
                    for (auto& k : n.kids) visit(*k);
                    return;
                }
                if (n.name != "create")
                    throw ScriptError("Unknown class member: " + obj.name + "." + n.name, n.line);
                n.classRef = c->second;
                for (std::size_t k = 1; k < n.kids.size(); ++k) visit(*n.kids[k]);
                return;
            }
            // Exception.Create('text'), EConvertError.Create(...): a new exception object.
            if (const int e = findExceptionClass(obj.name); e >= 0 && !hidden(obj.name)) {
                if (n.name != "create")
                    throw ScriptError("Unknown class member: " + obj.name + "." + n.name, n.line);
                if (n.kids.size() < 2) throw ScriptError("Not enough actual parameters", n.line);
                if (n.kids.size() > 2) throw ScriptError("Too many actual parameters", n.line);
                n.exceptionClass = e;
                visit(*n.kids[1]);
                return;
            }
        }
        for (auto& k : n.kids) visit(*k);
    }

    // obj.OnClick := Handler: the routine itself, not a call of it, when Handler is a script
    // procedure or takes parameters (so that it could not be called without arguments). The
    // object checks that the handler's parameters fit its event (Interpreter::eventParams).
    void eventHandler(Node& value) {
        if (value.kind != NodeKind::Name) return;
        auto r = routines_.find(value.name);
        if (r == routines_.end()) return;
        const Routine& routine = *r->second;
        if (routine.isFunction && routine.params.empty()) return;
        if (routine.params.size() > 8 || routine.isExternal)
            throw ScriptError(
                "An event handler is a procedure of the script with the parameters of its "
                "event (Sender, and var parameters for some): " +
                    value.name,
                value.line);
        value.kind = NodeKind::RoutineRef;
        value.routine = &routine;
        value.value = Value::routine(routineIndex_[&routine]);
    }

    void resolveCall(Node& n) {
        const int argc = int(n.kids.size());
        auto tooFew = [&] { throw ScriptError("Not enough actual parameters", n.line); };
        auto tooMany = [&] { throw ScriptError("Too many actual parameters", n.line); };
        // The script's own routines first, then the program's, then the language's.
        if (auto r = routines_.find(n.name); r != routines_.end()) {
            n.routine = r->second;
            const int want = int(r->second->params.size());
            if (argc < want) tooFew();
            if (argc > want) tooMany();
            for (int i = 0; i < argc; ++i)
                if (r->second->params[std::size_t(i)].byRef) needVariable(*n.kids[std::size_t(i)]);
            return;
        }
        if (auto g = registered_.find(n.name); g != registered_.end()) {
            n.registered = g->second;
            const int want = registeredArgs_[std::size_t(g->second)];
            if (argc < want) tooFew();
            if (argc > want) tooMany();
            return;
        }
        const int b = findBuiltin(n.name);
        if (b >= 0) {
            n.builtin = b;
            if (argc < builtins[b].minArgs) tooFew();
            if (argc > builtins[b].maxArgs) tooMany();
            for (int k = 0; k < argc; ++k)
                if ((builtins[b].byRef >> k) & 1u) needVariable(*n.kids[std::size_t(k)]);
            // Format(fmt, [a, b]): the brackets are an open array of any values, not a set.
            if (n.name == "format" && argc == 2 && n.kids[1]->kind == NodeKind::SetLiteral) {
                Node& list = *n.kids[1];
                for (const auto& k : list.kids)
                    if (k->kind == NodeKind::Range)
                        throw ScriptError("A range is no argument of Format", k->line);
                list.kind = NodeKind::Call;
                list.name = openArrayName;
            }
            return;
        }
        throw ScriptError("Unknown routine: " + n.name, n.line);
    }

    void needVariable(const Node& arg) {
        if (arg.kind != NodeKind::Name && arg.kind != NodeKind::Index)
            throw ScriptError("Variable required", arg.line);
    }

    // A name of a script routine where a variable or a value is wanted: only a function has a
    // value, and only a function's own body assigns to its name. A parameter or a local of the
    // routine being checked hides a routine of the same name.
    bool hidden(const std::string& name) const { return locals_ && locals_->count(name); }

    void noProcedureValue(const Node& n) {
        if (n.routine && !n.routine->isFunction && !hidden(n.name))
            throw ScriptError("A procedure cannot be used as a value: " + n.name, n.line);
    }

    void assignable(const Node& target, int line) {
        const Node* root = &target;
        while (root->kind == NodeKind::Index) root = root->kids[0].get();
        if (root->kind != NodeKind::Name || hidden(root->name)) return;
        const auto r = routines_.find(root->name);
        if (r != routines_.end() && r->second != routine_)
            throw ScriptError("Left side cannot be assigned to", line);
    }

    void visit(Node& n) {
        switch (n.kind) {
            case NodeKind::Call:
                resolveCall(n);
                noProcedureValue(n);
                break;
            case NodeKind::Name:
                if (routines_.count(n.name)) {
                    n.routine = routines_[n.name];
                    noProcedureValue(n);
                } else if (auto g = registered_.find(n.name); g != registered_.end()) {
                    n.registered = g->second;
                } else {
                    n.builtin = findBuiltin(n.name);
                }
                break;
            case NodeKind::CallStmt: {
                Node& c = *n.kids[0];
                if (c.kind == NodeKind::Name) {
                    // A routine called without parentheses.
                    c.kind = NodeKind::Call;
                    resolveCall(c);
                    return;
                }
                if (c.kind == NodeKind::Call) {
                    // A call as a statement: a procedure too.
                    resolveCall(c);
                    for (auto& k : c.kids) visit(*k);
                    return;
                }
                break;
            }
            case NodeKind::For:
                if (routines_.count(n.name) && !hidden(n.name))
                    throw ScriptError("Variable required: " + n.name, n.line);
                break;
            case NodeKind::OnHandler: {
                const int c = findExceptionClass(n.value.text());
                if (c < 0)
                    throw ScriptError("Exception class expected but " + n.value.text() + " found",
                                      n.line);
                n.value = Value::integer(c);
                break;
            }
            case NodeKind::VarDecl:
            case NodeKind::ConstDecl:
                if (n.typeNode) checkType(*n.typeNode);
                break;
            case NodeKind::Member:
                visitMember(n);
                return;
            case NodeKind::Assign:
                if (n.kids[0]->kind == NodeKind::Member) eventHandler(*n.kids[1]);
                assignable(*n.kids[0], n.line);
                if (n.kids[0]->kind == NodeKind::Name) assignSpecial(n);
                break;
            case NodeKind::RoutineRef:
                return;
            default:
                break;
        }
        for (auto& k : n.kids)
            if (k) visit(*k);
        if (n.elseBranch) visit(*n.elseBranch);
        if (n.typeNode) visit(*n.typeNode);
        if (n.kind == NodeKind::Assign) n.append = appendsOnly(n);
    }

    // s := s + a + b ...: the right side after s calls nothing that could change s meanwhile
    // (no routine of the script or the program, no member of an object, no routine of the
    // language's that changes its argument).
    static bool appendsOnly(const Node& n) {
        if (n.kind != NodeKind::Assign || n.kids[0]->kind != NodeKind::Name) return false;
        const Node& target = *n.kids[0];
        const Node& value = *n.kids[1];
        if (target.routine || value.kind != NodeKind::Binary) return false;
        if (value.kids[0]->kind != NodeKind::Name || value.kids[0]->name != target.name)
            return false;
        for (Tok op : value.ops)
            if (op != Tok::Plus) return false;
        for (std::size_t k = 1; k < value.kids.size(); ++k)
            if (!callsNothing(*value.kids[k])) return false;
        return true;
    }

    static bool callsNothing(const Node& n) {
        if (n.kind == NodeKind::Member || n.routine || n.registered >= 0) return false;
        if (n.builtin >= 0 && builtins[n.builtin].byRef != 0) return false;
        for (const auto& k : n.kids)
            if (k && !callsNothing(*k)) return false;
        return true;
    }

    // RandSeed := s sets the seed of the generator (a call, not a variable); a value assigned to
    // a variable of type Char (a parameter such as KeyChar, or one the script declares) becomes
    // a character there, so that the error of a value that is none names this line.
    void assignSpecial(Node& n) {
        const std::string& name = n.kids[0]->name;
        if (name == "randseed" && !routines_.count(name)) {
            auto call = std::make_unique<Node>();
            call->kind = NodeKind::Call;
            call->line = n.line;
            call->name = setRandSeedName;
            call->kids.push_back(std::move(n.kids[1]));
            n.kids.clear();
            n.kids.push_back(std::move(call));
            n.kind = NodeKind::CallStmt;
            return;
        }
        if (!charVars_.count(name)) return;
        auto call = std::make_unique<Node>();
        call->kind = NodeKind::Call;
        call->line = n.line;
        call->name = charName;
        call->kids.push_back(std::move(n.kids[1]));
        auto label = std::make_unique<Node>();
        label->kind = NodeKind::Literal;
        label->line = n.line;
        label->value = Value::string(name);
        call->kids.push_back(std::move(label));
        n.kids[1] = std::move(call);
    }

    static bool isChar(const Node* type) { return type && type->name == "char"; }

    // The variables of type Char a routine sees: its own, and the program's it does not hide.
    void collectCharVars(const Routine* r) {
        charVars_.clear();
        std::unordered_set<std::string> own;
        if (r) {
            for (const auto& p : r->params) {
                own.insert(p.name);
                if (p.type == "char") charVars_.insert(p.name);
            }
            for (const auto& d : r->decls) {
                own.insert(d->name);
                if (d->kind == NodeKind::VarDecl && isChar(d->typeNode.get()))
                    charVars_.insert(d->name);
            }
            if (r->isFunction) own.insert(r->name);
        }
        for (const auto& d : prog_.main->kids)
            if (d->kind == NodeKind::VarDecl && isChar(d->typeNode.get()) && !own.count(d->name))
                charVars_.insert(d->name);
    }

    std::unordered_set<std::string> charVars_;
    Program& prog_;
    const std::unordered_map<std::string, int>& registered_;
    const std::vector<int>& registeredArgs_;
    const std::unordered_map<std::string, int>& classes_;
    const std::unordered_map<std::string, Value>& constants_;
    bool allowDLLCalls_;
    std::unordered_map<std::string, const Routine*> routines_;
    std::unordered_map<const Routine*, int> routineIndex_;
    const Routine* routine_ = nullptr;                         // the routine being checked
    const std::unordered_set<std::string>* locals_ = nullptr;  // its parameters and locals
};

}  // namespace

// ---- Running --------------------------------------------------------------------------------

namespace {

// Raised by a stop request; not a script error.
struct StopRun {};

// An error that ends the run wherever it arises, which no try ... except catches and for which
// no finally part runs: an event routine's error or the program's (see afterWaiting).
struct EndingError : ScriptError {
    explicit EndingError(const ScriptError& e) : ScriptError(e) {}
};

bool ending(const ScriptError& e) {
    return dynamic_cast<const EndingError*>(&e) != nullptr;
}

// An exception as a script sees it (E in "on E: Exception do", Exception.Create(text)): its
// class, its Message and ClassName.
class ExceptionObject : public Object {
public:
    ExceptionObject(std::string className, std::string message, int line)
        : className_(std::move(className)), message_(std::move(message)), line_(line) {}
    std::string className() const override { return className_; }
    bool getProperty(const std::string& name, Value& result) override {
        if (name == "message") {
            result = Value::string(message_);
            return true;
        }
        if (name == "classname") {
            result = Value::string(className_);
            return true;
        }
        return false;
    }
    bool setProperty(const std::string& name, const Value& value) override {
        if (name != "message") return false;
        message_ = value.toString();
        return true;
    }
    bool callMethod(const std::string& name, std::vector<Value>& args, Value& result) override {
        if (!args.empty()) return false;
        if (name == "free") return true;
        return name == "classname" && getProperty(name, result);
    }
    // The error that raising it throws (at the raise's line when line is 0).
    ScriptError error(int line) const { return ScriptError(message_, line, 0, className_); }
    int line() const { return line_; }

private:
    std::string className_;
    std::string message_;
    int line_;
};

enum class Flow { Normal, Break, Continue, Exit };

// An assignable place: a variable and the indices into it, evaluated once.
struct Place {
    std::string name;
    std::vector<std::vector<std::int64_t>> indices;  // outermost variable first
};

// A var parameter: the caller's variable itself (a variable of an outer frame, whose storage
// stays where it is while the call runs) and the indices of the element, applied at every use,
// so that an array the routine resizes or copies meanwhile is never read through a stale
// pointer.
struct Ref {
    Value* base = nullptr;
    std::vector<std::vector<std::int64_t>> indices;
};

struct Frame {
    std::unordered_map<std::string, Value> vars;
    std::unordered_map<std::string, Value> consts;
    std::unordered_map<std::string, Ref> refs;  // the var parameters
    const Routine* routine = nullptr;
};

}  // namespace

class Runner {
public:
    Runner(Interpreter& in, Program& prog) : in_(in), prog_(prog), stackFloor_(stackFloor()) {}

    void run() {
        frames_.clear();
        frames_.emplace_back();
        exec(*prog_.main);
    }

    int line() const { return line_; }

    // The operators, for the constant expressions the checker evaluates.
    static Value unaryOperator(Tok op, const Value& v) { return unary(op, v); }
    static Value binaryOperator(Tok op, const Value& a, const Value& b) { return binary(op, a, b); }

    // An event routine called from the program while a routine of the program waits (see
    // Interpreter::callEvent).
    bool callEvent(int index, std::vector<Value>& args, const Interpreter::EventCheck& check) {
        if (index < 0 || std::size_t(index) >= prog_.routines.size()) return false;
        const Routine& r = *prog_.routines[std::size_t(index)];
        std::vector<Value> a;
        for (std::size_t i = 0; i < r.params.size(); ++i)
            a.push_back(i < args.size() ? args[i] : i == 0 ? Value::nil() : Value());
        try {
            callScript(r, a, nullptr);
            for (std::size_t i = 0; i < r.params.size() && i < args.size(); ++i)
                if (r.params[i].byRef) args[i] = a[i];
            if (check) check(args);
            return true;
        } catch (ScriptError& e) {
            if (e.line == 0) e.line = r.line;
            in_.pendingError_ = std::make_unique<ScriptError>(e);
        } catch (const StopRun&) {
            in_.stop_ = true;
        } catch (const std::bad_alloc&) {
            in_.pendingError_ = std::make_unique<ScriptError>("Out of memory", r.line);
        }
        return false;
    }

private:
    // Nesting stops at maxDepth_ levels, or earlier when the thread's stack runs low (a build
    // with larger frames, such as a sanitizer's, or a thread with a small stack).
    struct DepthGuard {
        explicit DepthGuard(Runner& r) : r_(r) {
            const char here = 0;
            if (++r_.depth_ > r_.in_.maxDepth_ ||
                (r_.stackFloor_ && reinterpret_cast<std::uintptr_t>(&here) < r_.stackFloor_)) {
                --r_.depth_;
                throw ScriptError("Stack overflow", 0, 0, "EStackOverflow");
            }
        }
        ~DepthGuard() { --r_.depth_; }
        Runner& r_;
    };

    // The statement running: its line while it runs, the outer one's again once it ends.
    struct LineGuard {
        LineGuard(Runner& r, const Node& n) : r_(r), outer_(r.line_) {
            if (n.kind != NodeKind::Block) r_.line_ = n.line;
        }
        ~LineGuard() { r_.line_ = outer_; }
        Runner& r_;
        int outer_;
    };

    Frame& frame() { return frames_.back(); }
    Frame& globals() { return frames_.front(); }

    // ---- Names ----

    // The variable, or null when none of that name is visible.
    const Value* findVar(const std::string& name) {
        Frame& f = frame();
        if (auto it = f.vars.find(name); it != f.vars.end()) return &it->second;
        if (!f.refs.empty()) {
            if (auto it = f.refs.find(name); it != f.refs.end()) {
                const Value* v = it->second.base;
                for (const auto& ix : it->second.indices) {
                    if (!v->isArray()) throw ScriptError("Variable is not an array: " + name);
                    v = &v->at(ix);
                }
                return v;
            }
        }
        if (frames_.size() > 1) {
            if (auto it = globals().vars.find(name); it != globals().vars.end()) return &it->second;
        }
        return nullptr;
    }

    const Value* findConst(const std::string& name) {
        Frame& f = frame();
        if (auto it = f.consts.find(name); it != f.consts.end()) return &it->second;
        if (frames_.size() > 1) {
            if (auto it = globals().consts.find(name); it != globals().consts.end())
                return &it->second;
        }
        if (auto it = in_.constants_.find(name); it != in_.constants_.end()) return &it->second;
        return nullptr;
    }

    // The variable to assign to: an existing one, the function's result, or (variables need
    // no declaration) a new one in the current routine or the main program.
    Value& varForWrite(const std::string& name) {
        Frame& f = frame();
        if (auto it = f.vars.find(name); it != f.vars.end()) return it->second;
        if (!f.refs.empty()) {
            if (auto it = f.refs.find(name); it != f.refs.end()) {
                Value* v = it->second.base;
                for (const auto& ix : it->second.indices) {
                    if (!v->isArray()) throw ScriptError("Variable is not an array: " + name);
                    v = &v->atForWrite(ix);
                }
                return *v;
            }
        }
        if (f.consts.count(name)) throw ScriptError("Cannot assign to a constant: " + name);
        if (f.routine && f.routine->isFunction && f.routine->name == name) return f.vars["result"];
        if (frames_.size() > 1) {
            if (auto it = globals().vars.find(name); it != globals().vars.end()) return it->second;
        }
        if (findConst(name)) throw ScriptError("Cannot assign to a constant: " + name);
        return f.vars[name];
    }

    Value& placeForWrite(const Place& p) {
        Value* v = &varForWrite(p.name);
        for (const auto& ix : p.indices) {
            if (!v->isArray()) throw ScriptError("Variable is not an array: " + p.name);
            v = &v->atForWrite(ix);
        }
        return *v;
    }

    static ScriptError indexOutOfBounds() {
        return ScriptError("Index out of bounds", 0, 0, "ERangeError");
    }

    // place := v, where the place may also be a character of a text (s[i] := c).
    void store(const Place& p, Value v) {
        Value* t = &varForWrite(p.name);
        const std::size_t levels = p.indices.size();
        for (std::size_t k = 0; k < levels; ++k) {
            const auto& ix = p.indices[k];
            if (k + 1 == levels && ix.size() == 1 && t->isString()) {
                char16_t unit = 0;
                const std::string c = library::charText(v, "A character of a text");
                if (!text::singleUnit(c, unit) || !text::setUnitAt(*t, ix[0], unit))
                    throw indexOutOfBounds();
                return;
            }
            if (!t->isArray()) throw ScriptError("Variable is not an array: " + p.name);
            t = &t->atForWrite(ix);
        }
        *t = std::move(v);
    }

    Place evalPlace(const Node& n) {
        Place p;
        const Node* cur = &n;
        std::vector<const Node*> chain;
        while (cur->kind == NodeKind::Index) {
            chain.push_back(cur);
            cur = cur->kids[0].get();
        }
        if (cur->kind != NodeKind::Name) throw ScriptError("Variable required");
        p.name = cur->name;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            std::vector<std::int64_t> ix;
            for (std::size_t k = 1; k < (*it)->kids.size(); ++k)
                ix.push_back(eval(*(*it)->kids[k]).toInteger());
            p.indices.push_back(std::move(ix));
        }
        return p;
    }

    // ---- Declarations ----

    Value initialValue(const Node* type) {
        if (!type) return Value();
        const std::string& t = type->name;
        if (t == "tobject" || in_.classIndex_.count(t) || findExceptionClass(t) >= 0)
            return Value::nil();
        if (t == "array") {
            // A dynamic array (array of T) starts empty; the elements SetLength makes start as
            // T's do.
            if (type->kids.empty()) return Value::dynamicArray(initialValue(type->typeNode.get()));
            int lo[2] = {0, 0}, hi[2] = {0, 0};
            const int dims = int(type->kids.size() / 2);
            for (int d = 0; d < dims; ++d) {
                lo[d] = eval(*type->kids[std::size_t(2 * d)]).toInt();
                hi[d] = eval(*type->kids[std::size_t(2 * d + 1)]).toInt();
            }
            return Value::array(dims, lo, hi, initialValue(type->typeNode.get()));
        }
        if (t == "double" || t == "real" || t == "single" || t == "extended" || t == "currency")
            return Value::real(0);
        if (t == "string" || t == "char" || t == "ansistring" || t == "widestring" ||
            t == "pchar" || t == "pansichar")
            return Value::string("");
        if (t == "boolean") return Value::boolean(false);
        if (t == "variant" || t == "olevariant") return Value();
        return Value::integer(0);
    }

    void declare(const Node& d) {
        if (d.kind == NodeKind::VarDecl) {
            Value v = d.kids.empty() ? initialValue(d.typeNode.get()) : eval(*d.kids[0]);
            frame().vars[d.name] = std::move(v);
        } else {
            Value v = eval(*d.kids[0]);
            frame().consts[d.name] = std::move(v);
        }
    }

    // ---- Statements ----

    void tick() {
        if (in_.stop_) throw StopRun{};
        if (++steps_ % std::uint64_t(in_.pollInterval_) == 0 && in_.poll_ && in_.poll_())
            throw StopRun{};
        afterWaiting();
    }

    // After the program had control (the poll, a routine, an object's member): an event
    // routine's error or a stop ends the run here.
    void afterWaiting() {
        if (in_.pendingError_) {
            const EndingError e(*in_.pendingError_);
            in_.pendingError_.reset();
            throw e;
        }
        if (in_.stop_) throw StopRun{};
    }

    // An error takes the line of the innermost statement it arose in (a block has none of its
    // own: an error in a routine's block without a statement of its own goes to the caller).
    Flow exec(const Node& n) {
        const LineGuard at(*this, n);
        try {
            DepthGuard guard(*this);
            return execInner(n);
        } catch (ScriptError& e) {
            if (e.line == 0 && n.kind != NodeKind::Block) e.line = n.line;
            throw;
        } catch (const std::bad_alloc&) {
            throw ScriptError("Out of memory", n.line, 0, "EOutOfMemory");
        }
    }

    Flow execInner(const Node& n) {
        switch (n.kind) {
            case NodeKind::Block:
                for (const auto& k : n.kids) {
                    const Flow f = exec(*k);
                    if (f != Flow::Normal) return f;
                }
                return Flow::Normal;
            case NodeKind::VarDecl:
            case NodeKind::ConstDecl:
                declare(n);
                return Flow::Normal;
            case NodeKind::Empty:
                return Flow::Normal;
            case NodeKind::Assign: {
                tick();
                if (n.kids[0]->kind == NodeKind::Member) {
                    assignMember(*n.kids[0], eval(*n.kids[1]));
                    return Flow::Normal;
                }
                if (n.append) {
                    // s := s + t: appended in place, in the time t takes, when s is a text.
                    const std::string& name = n.kids[0]->name;
                    const Value* cur = findVar(name);
                    if (cur && cur->isString()) {
                        appendTo(name, *n.kids[1]);
                        return Flow::Normal;
                    }
                }
                Place p = evalPlace(*n.kids[0]);
                Value v = eval(*n.kids[1]);
                store(p, std::move(v));
                return Flow::Normal;
            }
            case NodeKind::CallStmt: {
                tick();
                eval(*n.kids[0]);
                return Flow::Normal;
            }
            case NodeKind::If: {
                tick();
                if (eval(*n.kids[0]).toBoolean()) return exec(*n.kids[1]);
                if (n.kids.size() > 2) return exec(*n.kids[2]);
                return Flow::Normal;
            }
            case NodeKind::While:
                while (true) {
                    tick();
                    if (!eval(*n.kids[0]).toBoolean()) break;
                    const Flow f = exec(*n.kids[1]);
                    if (f == Flow::Break) break;
                    if (f == Flow::Exit) return f;
                }
                return Flow::Normal;
            case NodeKind::Repeat:
                while (true) {
                    tick();
                    Flow f = Flow::Normal;
                    for (std::size_t k = 1; k < n.kids.size(); ++k) {
                        f = exec(*n.kids[k]);
                        if (f != Flow::Normal) break;
                    }
                    if (f == Flow::Break) break;
                    if (f == Flow::Exit) return f;
                    if (eval(*n.kids[0]).toBoolean()) break;
                }
                return Flow::Normal;
            case NodeKind::For: {
                tick();
                const std::int64_t from = eval(*n.kids[0]).toInteger();
                const std::int64_t to = eval(*n.kids[1]).toInteger();
                if (n.down ? from < to : from > to) return Flow::Normal;
                std::int64_t i = from;
                while (true) {
                    tick();
                    varForWrite(n.name) = Value::integer(i);
                    const Flow f = exec(*n.kids[2]);
                    if (f == Flow::Break) break;
                    if (f == Flow::Exit) return f;
                    if (i == to) break;
                    i += n.down ? -1 : 1;
                }
                return Flow::Normal;
            }
            case NodeKind::Case: {
                tick();
                const Value sel = eval(*n.kids[0]);
                for (std::size_t b = 1; b < n.kids.size(); ++b) {
                    const Node& branch = *n.kids[b];
                    for (std::size_t k = 0; k + 1 < branch.kids.size(); ++k) {
                        const Node& label = *branch.kids[k];
                        bool hit = false;
                        if (label.kind == NodeKind::Range) {
                            hit = compare(sel, eval(*label.kids[0])) >= 0 &&
                                  compare(sel, eval(*label.kids[1])) <= 0;
                        } else {
                            hit = compare(sel, eval(label)) == 0;
                        }
                        if (hit) return exec(*branch.kids.back());
                    }
                }
                if (n.elseBranch) return exec(*n.elseBranch);
                return Flow::Normal;
            }
            case NodeKind::Break:
                return Flow::Break;
            case NodeKind::Continue:
                return Flow::Continue;
            case NodeKind::Exit:
                return Flow::Exit;
            case NodeKind::TryExcept:
                return tryExcept(n);
            case NodeKind::TryFinally:
                return tryFinally(n);
            case NodeKind::Raise:
                tick();
                raise(n);
            default:
                throw ScriptError("Statement expected");
        }
    }

    // ---- Exceptions ----

    // try ... except: an exception of the guarded statements (a run-time error of the script,
    // of a routine, of a conversion, or one it raised) goes to the first handler of its class,
    // to the else part, or to the statements that handle all; without one it goes on up. A
    // stop and an ending error are no exceptions.
    Flow tryExcept(const Node& n) {
        std::optional<ScriptError> caught;
        try {
            return exec(*n.kids[0]);
        } catch (const ScriptError& e) {
            if (ending(e)) throw;
            caught = e;
        }
        const ScriptError& e = *caught;
        auto object = std::make_shared<ExceptionObject>(e.className, e.what(), e.line);
        const Node* handler = nullptr;
        std::string name;
        if (n.kids.size() > 1 && n.kids[1]->kind != NodeKind::OnHandler) {
            handler = n.kids[1].get();
        } else {
            for (std::size_t k = 1; k < n.kids.size() && !handler; ++k) {
                const Node& h = *n.kids[k];
                if (isExceptionOf(e.className, int(h.value.toInteger()))) {
                    handler = h.kids[0].get();
                    name = h.name;
                }
            }
            if (!handler) handler = n.elseBranch.get();
        }
        if (!handler) throw e;
        // The handler's name for the exception (E) lasts as long as the handler.
        struct Handling {
            Handling(Runner& r, std::shared_ptr<ExceptionObject> o, const std::string& name)
                : r_(r), name_(name) {
                r_.handling_.push_back(o);
                if (name_.empty()) return;
                auto& vars = r_.frame().vars;
                if (auto it = vars.find(name_); it != vars.end()) saved_ = it->second;
                vars[name_] = Value::object(std::move(o));
            }
            ~Handling() {
                r_.handling_.pop_back();
                if (name_.empty()) return;
                auto& vars = r_.frame().vars;
                if (saved_) {
                    vars[name_] = std::move(*saved_);
                } else {
                    vars.erase(name_);
                }
            }
            Runner& r_;
            std::string name_;
            std::optional<Value> saved_;
        } handling(*this, object, name);
        return exec(*handler);
    }

    // try ... finally: the final statements run however the guarded ones end (normally, by
    // exit, break or continue, or by an exception, which then goes on up).
    Flow tryFinally(const Node& n) {
        std::optional<ScriptError> caught;
        Flow f = Flow::Normal;
        try {
            f = exec(*n.kids[0]);
        } catch (const ScriptError& e) {
            if (ending(e)) throw;
            caught = e;
        }
        const Flow g = exec(*n.kids[1]);
        if (caught) throw *caught;
        return g != Flow::Normal ? g : f;
    }

    // raise E: the exception object E; a bare raise: the exception being handled, again.
    [[noreturn]] void raise(const Node& n) {
        if (n.kids.empty()) {
            if (handling_.empty())
                throw ScriptError(
                    "Re-raising an exception is only allowed in an exception handler");
            throw handling_.back()->error(handling_.back()->line());
        }
        const Value v = eval(*n.kids[0]);
        auto* e = v.isObject() ? dynamic_cast<ExceptionObject*>(v.objectRef().get()) : nullptr;
        if (!e)
            throw ScriptError(std::string("Exception object expected but ") + v.typeName() +
                              " found");
        throw e->error(0);
    }

    // The terms after the first of s + a + b ..., joined as + joins them to a text, then
    // appended to s.
    void appendTo(const std::string& name, const Node& sum) {
        std::string tail;
        for (std::size_t k = 1; k < sum.kids.size(); ++k) {
            const Value b = eval(*sum.kids[k]);
            if (compound(b)) throw invalidOperation();
            tail += b.toString();
            if (tail.size() > maxStringLength) throw ScriptError("Text too long");
        }
        std::string& s = varForWrite(name).textForWrite();
        if (s.size() + tail.size() > maxStringLength) throw ScriptError("Text too long");
        s += tail;
    }

    // ---- Expressions ----

    Value eval(const Node& n) {
        DepthGuard guard(*this);
        try {
            return evalInner(n);
        } catch (const std::bad_alloc&) {
            throw ScriptError("Out of memory", 0, 0, "EOutOfMemory");
        }
    }

    Value evalInner(const Node& n) {
        switch (n.kind) {
            case NodeKind::Literal:
                return n.value;
            case NodeKind::Name: {
                if (const Value* v = findVar(n.name)) return *v;
                if (const Value* c = findConst(n.name)) return *c;
                if (n.routine || n.registered >= 0 || n.builtin >= 0) {
                    std::vector<Value> none;
                    return callResolved(n, none, nullptr);
                }
                // Variables need no declaration: one read before any assignment is empty.
                return Value();
            }
            case NodeKind::Call: {
                if (n.builtin >= 0 && builtins[n.builtin].byRef) return callWithVarArgs(n);
                std::vector<Value> args;
                args.reserve(n.kids.size());
                for (const auto& k : n.kids) args.push_back(eval(*k));
                return callResolved(n, args, &n);
            }
            case NodeKind::Index: {
                // The parser allows one or two indices per bracket.
                std::int64_t ix[2] = {0, 0};
                const int count = int(n.kids.size()) - 1;
                for (int k = 0; k < count && k < 2; ++k)
                    ix[k] = eval(*n.kids[std::size_t(k) + 1]).toInteger();
                // A variable's element is read in place, without a copy of the variable.
                const Value* v =
                    n.kids[0]->kind == NodeKind::Name ? findVar(n.kids[0]->name) : nullptr;
                Value base;
                if (!v) {
                    base = eval(*n.kids[0]);
                    v = &base;
                }
                if (v->isObject() && v->objectRef()) {
                    Object& o = *v->objectRef();
                    Value item;
                    bool found = false;
                    hostCall([&] {
                        found = o.getItem(ix, count, item);
                        return Value();
                    });
                    if (found) return item;
                }
                if (v->isString() && count == 1) {
                    char16_t unit = 0;
                    if (!text::unitAt(*v, ix[0], unit)) throw indexOutOfBounds();
                    std::string c;
                    text::appendCodePoint(c, unit);
                    return Value::string(std::move(c));
                }
                if (!v->isArray()) throw ScriptError("Array type required");
                return v->at(ix, count);
            }
            case NodeKind::Unary:
                return unary(n.op, eval(*n.kids[0]));
            case NodeKind::Binary: {
                Value a = eval(*n.kids[0]);
                for (std::size_t k = 1; k < n.kids.size(); ++k) {
                    const Tok op = n.ops[k - 1];
                    // Boolean and, or: the right side is skipped when the left decides.
                    if (a.kind() == Value::Kind::Boolean) {
                        if (op == Tok::And && !a.toBoolean()) continue;
                        if (op == Tok::Or && a.toBoolean()) continue;
                    }
                    a = binary(op, a, eval(*n.kids[k]));
                }
                return a;
            }
            case NodeKind::Member:
                return member(n);
            case NodeKind::SetLiteral:
                return setLiteral(n);
            case NodeKind::RoutineRef:
                return n.value;
            default:
                throw ScriptError("Expression expected");
        }
    }

    // ---- Objects and sets ----

    // Runs a member of an object or a class's constructor: the program's errors become the
    // script's, and an event routine's error or a stop raised meanwhile ends the run.
    template <typename F>
    Value hostCall(F f) {
        Value result;
        try {
            result = f();
        } catch (const ScriptError&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw ScriptError("Out of memory", 0, 0, "EOutOfMemory");
        } catch (const std::exception& e) {
            throw ScriptError(e.what());
        }
        afterWaiting();
        return result;
    }

    Object& objectOf(const Value& v, const std::string& member) {
        if (v.isObject() && v.objectRef()) return *v.objectRef();
        if (v.isNil())
            throw ScriptError("Object is nil: cannot use its member " + member, 0, 0,
                              "EAccessViolation");
        throw ScriptError(std::string("Object expected before .") + member + " but " +
                          v.typeName() + " found");
    }

    // The object before a dot. A name that is no variable, constant or routine names nothing
    // the script can reach (an empty value has no members), so it is reported by its name.
    Value objectValue(const Node& n) {
        if (n.kind == NodeKind::Name && !n.routine && n.registered < 0 && n.builtin < 0 &&
            !findVar(n.name) && !findConst(n.name))
            throw ScriptError("Unknown identifier: " + n.name);
        return eval(n);
    }

    Value member(const Node& n) {
        std::vector<Value> args;
        for (std::size_t k = 1; k < n.kids.size(); ++k) args.push_back(eval(*n.kids[k]));
        if (n.exceptionClass >= 0) {
            const ExceptionClass& c = exceptionClasses[n.exceptionClass];
            return Value::object(std::make_shared<ExceptionObject>(c.name, args[0].toString(), 0));
        }
        if (n.classRef >= 0) {
            const auto& c = in_.classes_[std::size_t(n.classRef)];
            return hostCall([&] { return c.create(args); });
        }
        const Value obj = objectValue(*n.kids[0]);
        Object& o = objectOf(obj, n.name);
        return hostCall([&] {
            Value r;
            if (!n.call && o.getProperty(n.name, r)) return r;
            if (o.callMethod(n.name, args, r)) return r;
            throw ScriptError("Unknown member: " + o.className() + "." + n.name);
        });
    }

    void assignMember(const Node& target, const Value& v) {
        const Value obj = objectValue(*target.kids[0]);
        Object& o = objectOf(obj, target.name);
        hostCall([&] {
            if (!o.setProperty(target.name, v))
                throw ScriptError("Unknown property: " + o.className() + "." + target.name);
            return Value();
        });
    }

    // An element of a set: an ordinal 0..255 or a character.
    int setElement(const Value& v) {
        std::int64_t k = 0;
        if (v.isString()) {
            char16_t c = 0;
            if (!text::singleUnit(v.text(), c))
                throw ScriptError("Set element expected but '" + v.text() + "' found");
            k = c;
        } else {
            k = v.toInteger();
        }
        if (k < 0 || k > 255) throw ScriptError("Set element out of range 0..255");
        return int(k);
    }

    Value setLiteral(const Node& n) {
        SetBits bits;
        for (const auto& k : n.kids) {
            if (k->kind == NodeKind::Range) {
                const int lo = setElement(eval(*k->kids[0]));
                const int hi = setElement(eval(*k->kids[1]));
                for (int e = lo; e <= hi; ++e) bits.add(e);
            } else {
                bits.add(setElement(eval(*k)));
            }
        }
        return Value::set(bits);
    }

    // ---- Calls ----

    Value callResolved(const Node& n, std::vector<Value>& args, const Node* callNode) {
        if (n.routine) return callScript(*n.routine, args, callNode);
        if (n.registered >= 0) {
            const auto& r = in_.registered_[std::size_t(n.registered)];
            if (int(args.size()) != r.argCount) throw ScriptError("Not enough actual parameters");
            VirtualMachine vm(args);
            try {
                r.proc(vm);
            } catch (const ScriptError&) {
                throw;
            } catch (const std::bad_alloc&) {
                throw ScriptError("Out of memory", 0, 0, "EOutOfMemory");
            } catch (const std::exception& e) {
                throw ScriptError(e.what());
            }
            afterWaiting();
            const Value& res = vm.result();
            if (res.isUnassigned()) return res;
            switch (r.kind) {
                case ResultKind::None:
                    return Value();
                case ResultKind::Integer:
                    return Value::integer(res.toInteger());
                case ResultKind::Float:
                    return Value::real(res.toReal());
                case ResultKind::String:
                    return Value::string(res.toString());
                case ResultKind::Variant:
                    return res;
            }
            return res;
        }
        const Builtin& b = builtins[n.builtin];
        if (int(args.size()) < b.minArgs) throw ScriptError("Not enough actual parameters");
        return b.fn(args);
    }

    // A routine of the library with var arguments (Inc, SetLength, Delete ...): each such
    // argument's variable lends its value to the call and takes it back changed, without a
    // copy (SetLength that grows an array by one element costs no copy of the array).
    Value callWithVarArgs(const Node& n) {
        const Builtin& b = builtins[n.builtin];
        const std::size_t argc = n.kids.size();
        std::vector<Value> args(argc);
        std::vector<Place> places(argc);
        for (std::size_t k = 0; k < argc; ++k) {
            if ((b.byRef >> k) & 1u)
                places[k] = evalPlace(*n.kids[k]);
            else
                args[k] = eval(*n.kids[k]);
        }
        std::vector<Value*> vars(argc, nullptr);
        for (std::size_t k = 0; k < argc; ++k) {
            if (!((b.byRef >> k) & 1u)) continue;
            vars[k] = &placeForWrite(places[k]);
            args[k] = std::move(*vars[k]);
            *vars[k] = Value();
        }
        Value r;
        try {
            r = b.fn(args);
        } catch (...) {
            for (std::size_t k = 0; k < argc; ++k)
                if (vars[k]) *vars[k] = std::move(args[k]);
            throw;
        }
        for (std::size_t k = 0; k < argc; ++k)
            if (vars[k]) *vars[k] = std::move(args[k]);
        return r;
    }

    // The caller's variable (or element) that a var parameter stands for.
    Ref refTo(const Node& arg) {
        Place p = evalPlace(arg);
        Ref ref;
        Frame& f = frame();
        if (auto it = f.refs.find(p.name); it != f.refs.end() && !f.vars.count(p.name)) {
            ref = it->second;  // a var parameter passed on: the variable it stands for
        } else {
            ref.base = &varForWrite(p.name);
        }
        for (auto& ix : p.indices) ref.indices.push_back(std::move(ix));
        return ref;
    }

    Value callScript(const Routine& r, std::vector<Value>& args, const Node* callNode) {
        if (args.size() != r.params.size()) throw ScriptError("Not enough actual parameters");
        if (r.isExternal) return in_.libraries_.call(r, args);
        // Var parameters: the caller's variables themselves (called by the program, an event:
        // the arguments, which go back to the program).
        std::vector<std::pair<std::size_t, Ref>> refs;
        for (std::size_t i = 0; i < r.params.size(); ++i) {
            if (!r.params[i].byRef) continue;
            if (callNode) {
                refs.emplace_back(i, refTo(*callNode->kids[i]));
            } else {
                Ref ref;
                ref.base = &args[i];
                refs.emplace_back(i, std::move(ref));
            }
        }
        frames_.emplace_back();
        Value result;
        try {
            Frame& f = frame();
            f.routine = &r;
            for (std::size_t i = 0; i < r.params.size(); ++i)
                if (!r.params[i].byRef) f.vars[r.params[i].name] = args[i];
            for (auto& [i, ref] : refs) f.refs[r.params[i].name] = std::move(ref);
            if (r.isFunction) f.vars["result"] = Value();
            for (const auto& d : r.decls) {
                DepthGuard guard(*this);
                try {
                    declare(*d);
                } catch (ScriptError& e) {
                    if (e.line == 0) e.line = d->line;
                    throw;
                }
            }
            exec(*r.body);
            if (r.isFunction) result = frame().vars["result"];
        } catch (...) {
            frames_.pop_back();
            throw;
        }
        frames_.pop_back();
        return result;
    }

    // ---- Operators ----

    static bool intLike(const Value& v) {
        return v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Unassigned;
    }

    // Arrays, objects, sets and routines take part in no arithmetic.
    static bool compound(const Value& v) {
        return v.isArray() || v.isObject() || v.isSet() || v.isRoutine();
    }

    static void noArrays(const Value& a, const Value& b) {
        if (compound(a) || compound(b)) throw invalidOperation();
    }

    // = and <> of objects (the same object, nil), sets (the same elements) and routines; false
    // when the values are not of these kinds.
    static bool sameReference(const Value& a, const Value& b, bool& equal) {
        // An event holds a routine or nil: a routine is never nil.
        if (a.isRoutine() != b.isRoutine() && (a.isRoutine() ? b : a).isNil()) {
            equal = false;
            return true;
        }
        // A dynamic array is nil while it is empty.
        if ((a.isArray() && b.isObject() && !b.objectRef()) ||
            (b.isArray() && a.isObject() && !a.objectRef())) {
            const Value& arr = a.isArray() ? a : b;
            equal = false;
            for (int d = 0; d < arr.dims(); ++d)
                if (arr.high(d) < arr.low(d)) equal = true;
            return true;
        }
        if (a.isObject() || b.isObject()) {
            if (!(a.isObject() || a.isUnassigned()) || !(b.isObject() || b.isUnassigned()))
                throw invalidOperation();
            equal = a.objectRef() == b.objectRef();
            return true;
        }
        if (a.isSet() && b.isSet()) {
            const SetBits &x = a.setBits(), &y = b.setBits();
            equal = std::equal(std::begin(x.words), std::end(x.words), std::begin(y.words));
            return true;
        }
        if (a.isRoutine() && b.isRoutine()) {
            equal = a.routineIndex() == b.routineIndex();
            return true;
        }
        return false;
    }

    static ScriptError invalidOperation() {
        return ScriptError("Invalid variant operation", 0, 0, "EVariantInvalidOpError");
    }

    // A real result of an operator, or the floating-point error the run-time library raises.
    static double arithmetic(double v) {
        if (std::isnan(v))
            throw ScriptError("Invalid floating point operation", 0, 0, "EInvalidOp");
        if (std::isinf(v)) throw ScriptError("Floating point overflow", 0, 0, "EOverflow");
        return v;
    }

    static Value unary(Tok op, const Value& v) {
        if (compound(v)) throw invalidOperation();
        switch (op) {
            case Tok::Minus:
                if (intLike(v)) {
                    const std::int64_t i = v.toInteger();
                    if (i == std::numeric_limits<std::int64_t>::min())
                        return Value::real(-double(i));
                    return Value::integer(-i);
                }
                return Value::real(-v.toReal());
            case Tok::Plus:
                if (intLike(v)) return Value::integer(v.toInteger());
                return Value::real(v.toReal());
            case Tok::Not:
                if (v.kind() == Value::Kind::Integer) return Value::integer(~v.toInteger());
                return Value::boolean(!v.toBoolean());
            default:
                throw ScriptError("Invalid operator");
        }
    }

    // -1, 0 or 1; texts with texts (or unassigned) as texts, Booleans as Booleans, everything
    // else as numbers.
    static int compare(const Value& a, const Value& b) {
        noArrays(a, b);
        const bool sa = a.isString() || a.isUnassigned();
        const bool sb = b.isString() || b.isUnassigned();
        if ((a.isString() || b.isString()) && sa && sb) {
            const std::string x = a.toString(), y = b.toString();
            return x < y ? -1 : (x == y ? 0 : 1);
        }
        if (intLike(a) && intLike(b)) {
            const std::int64_t x = a.toInteger(), y = b.toInteger();
            return x < y ? -1 : (x == y ? 0 : 1);
        }
        if (a.kind() == Value::Kind::Boolean && b.kind() == Value::Kind::Boolean) {
            const int x = a.toBoolean() ? 1 : 0, y = b.toBoolean() ? 1 : 0;
            return x < y ? -1 : (x == y ? 0 : 1);
        }
        const double x = a.toReal(), y = b.toReal();
        if (std::isnan(x) || std::isnan(y))
            throw ScriptError("Invalid floating point operation", 0, 0, "EInvalidOp");
        return x < y ? -1 : (x == y ? 0 : 1);
    }

    static Value binary(Tok op, const Value& a, const Value& b) {
        if (op == Tok::Eq || op == Tok::NotEq) {
            bool equal = false;
            if (sameReference(a, b, equal)) return Value::boolean(equal == (op == Tok::Eq));
        }
        if (op == Tok::In) {
            if (!b.isSet()) throw ScriptError("Set expected after IN");
            if (a.isString()) {
                char16_t c = 0;
                return Value::boolean(text::singleUnit(a.text(), c) && b.setBits().has(c));
            }
            if (compound(a)) throw invalidOperation();
            return Value::boolean(b.setBits().has(a.toInteger()));
        }
        noArrays(a, b);
        switch (op) {
            case Tok::Plus: {
                if (a.isString() || b.isString()) {
                    std::string s = a.toString();
                    const std::string t = b.toString();
                    if (s.size() + t.size() > maxStringLength) throw ScriptError("Text too long");
                    return Value::string(s + t);
                }
                if (intLike(a) && intLike(b)) {
                    std::int64_t r = 0;
                    if (!__builtin_add_overflow(a.toInteger(), b.toInteger(), &r))
                        return Value::integer(r);
                }
                return Value::real(arithmetic(a.toReal() + b.toReal()));
            }
            case Tok::Minus: {
                if (intLike(a) && intLike(b)) {
                    std::int64_t r = 0;
                    if (!__builtin_sub_overflow(a.toInteger(), b.toInteger(), &r))
                        return Value::integer(r);
                }
                return Value::real(arithmetic(a.toReal() - b.toReal()));
            }
            case Tok::Star: {
                if (intLike(a) && intLike(b)) {
                    std::int64_t r = 0;
                    if (!__builtin_mul_overflow(a.toInteger(), b.toInteger(), &r))
                        return Value::integer(r);
                }
                return Value::real(arithmetic(a.toReal() * b.toReal()));
            }
            case Tok::Slash: {
                const double x = a.toReal(), y = b.toReal();
                if (y == 0) {
                    if (x == 0 || std::isnan(x))
                        throw ScriptError("Invalid floating point operation", 0, 0, "EInvalidOp");
                    throw ScriptError("Floating point division by zero", 0, 0, "EZeroDivide");
                }
                return Value::real(arithmetic(x / y));
            }
            case Tok::Div:
            case Tok::Mod: {
                const std::int64_t x = a.toInteger(), y = b.toInteger();
                if (y == 0) throw ScriptError("Division by zero", 0, 0, "EDivByZero");
                if (y == -1) {
                    if (op == Tok::Mod) return Value::integer(0);
                    if (x == std::numeric_limits<std::int64_t>::min())
                        throw ScriptError("Integer overflow", 0, 0, "EIntOverflow");
                    return Value::integer(-x);
                }
                return Value::integer(op == Tok::Div ? x / y : x % y);
            }
            case Tok::And:
            case Tok::Or:
            case Tok::Xor: {
                const bool logical =
                    a.kind() == Value::Kind::Boolean || b.kind() == Value::Kind::Boolean;
                if (logical) {
                    const bool x = a.toBoolean(), y = b.toBoolean();
                    return Value::boolean(op == Tok::And  ? (x && y)
                                          : op == Tok::Or ? (x || y)
                                                          : (x != y));
                }
                const std::int64_t x = a.toInteger(), y = b.toInteger();
                return Value::integer(op == Tok::And ? (x & y) : op == Tok::Or ? (x | y) : (x ^ y));
            }
            case Tok::Shl:
            case Tok::Shr: {
                const std::uint64_t x = std::uint64_t(a.toInteger());
                const std::int64_t s = b.toInteger() & 63;
                return Value::integer(std::int64_t(op == Tok::Shl ? x << s : x >> s));
            }
            case Tok::Eq:
                return Value::boolean(compare(a, b) == 0);
            case Tok::NotEq:
                return Value::boolean(compare(a, b) != 0);
            case Tok::Less:
                return Value::boolean(compare(a, b) < 0);
            case Tok::Greater:
                return Value::boolean(compare(a, b) > 0);
            case Tok::LessEq:
                return Value::boolean(compare(a, b) <= 0);
            case Tok::GreaterEq:
                return Value::boolean(compare(a, b) >= 0);
            default:
                throw ScriptError("Invalid operator");
        }
    }

    // The lowest address of this thread's stack plus a reserve for the routines called at the
    // deepest level (0 when the stack is unknown).
    static std::uintptr_t stackFloor() {
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
        void* low = nullptr;
        std::size_t size = 0;
        const bool known = pthread_attr_getstack(&attr, &low, &size) == 0;
        pthread_attr_destroy(&attr);
        constexpr std::size_t reserve = 512 * 1024;
        if (!known || size <= 2 * reserve) return 0;
        return reinterpret_cast<std::uintptr_t>(low) + reserve;
    }

    Interpreter& in_;
    Program& prog_;
    std::uintptr_t stackFloor_ = 0;
    std::deque<Frame> frames_;
    std::vector<std::shared_ptr<ExceptionObject>> handling_;  // the exceptions being handled
    int depth_ = 0;
    int line_ = 0;
    std::uint64_t steps_ = 0;
};

namespace {

Value Checker::constValue(const Node& e, const ConstScope& scope) {
    auto notConstant = [&]() -> Value {
        throw ScriptError("Constant expression expected", e.line);
    };
    switch (e.kind) {
        case NodeKind::Literal:
            return e.value;
        case NodeKind::Name: {
            const auto c = scope.find(e.name);
            if (c == scope.end() || !c->second) return notConstant();
            return *c->second;
        }
        case NodeKind::Unary:
            return Runner::unaryOperator(e.op, constValue(*e.kids[0], scope));
        case NodeKind::Binary: {
            Value a = constValue(*e.kids[0], scope);
            for (std::size_t k = 1; k < e.kids.size(); ++k)
                a = Runner::binaryOperator(e.ops[k - 1], a, constValue(*e.kids[k], scope));
            return a;
        }
        case NodeKind::Call: {
            static const std::set<std::string> pure = {"abs", "sqr", "round", "trunc",
                                                       "odd", "ord", "chr",   "length"};
            const int b = findBuiltin(e.name);
            if (b < 0 || !pure.count(e.name) || routines_.count(e.name) ||
                registered_.count(e.name) || int(e.kids.size()) < builtins[b].minArgs ||
                int(e.kids.size()) > builtins[b].maxArgs)
                return notConstant();
            std::vector<Value> args;
            for (const auto& k : e.kids) args.push_back(constValue(*k, scope));
            return builtins[b].fn(args);
        }
        default:
            return notConstant();
    }
}

}  // namespace

// ---- The interpreter ------------------------------------------------------------------------

Interpreter::Interpreter() {
    // The constants of the language's library.
    addConstant("MaxInt", Value::integer(2147483647));
    addConstant("sLineBreak", Value::string("\n"));
    addConstant("rfReplaceAll", Value::integer(0));
    addConstant("rfIgnoreCase", Value::integer(1));
    const char* floatFormats[] = {"ffGeneral", "ffExponent", "ffFixed", "ffNumber"};
    for (int i = 0; i < 4; ++i) addConstant(floatFormats[i], Value::integer(i));
}
Interpreter::~Interpreter() = default;

void Interpreter::addConstant(const std::string& name, Value value) {
    constants_[lowerText(name)] = std::move(value);
}

void Interpreter::defineMethod(const std::string& name, int argCount, ResultKind kind,
                               MachineProc proc) {
    const std::string key = lowerText(name);
    Registered r{key, argCount, kind, std::move(proc)};
    if (auto it = registeredIndex_.find(key); it != registeredIndex_.end()) {
        registered_[std::size_t(it->second)] = std::move(r);
    } else {
        registeredIndex_[key] = int(registered_.size());
        registered_.push_back(std::move(r));
    }
    compiled_ = false;
}

void Interpreter::defineClass(const std::string& name, ClassConstructor create) {
    const std::string key = lowerText(name);
    Class c{key, std::move(create)};
    if (auto it = classIndex_.find(key); it != classIndex_.end()) {
        classes_[std::size_t(it->second)] = std::move(c);
    } else {
        classIndex_[key] = int(classes_.size());
        classes_.push_back(std::move(c));
    }
    compiled_ = false;
}

void Interpreter::setAllowDLLCalls(bool allow) {
    if (allow != allowDLLCalls_) compiled_ = false;
    allowDLLCalls_ = allow;
}

bool Interpreter::callEvent(const Value& handler, std::vector<Value>& args,
                            const EventCheck& check) {
    if (!running_ || !runner_ || stopping() || !handler.isRoutine()) return false;
    return runner_->callEvent(handler.routineIndex(), args, check);
}

bool Interpreter::callEvent(const Value& handler, const std::vector<Value>& args) {
    std::vector<Value> copy = args;
    return callEvent(handler, copy);
}

std::vector<bool> Interpreter::eventParams(const Value& handler) const {
    std::vector<bool> byRef;
    if (!handler.isRoutine() || !program_) return byRef;
    const auto index = std::size_t(handler.routineIndex());
    if (index >= program_->routines.size()) return byRef;
    for (const Param& p : program_->routines[index]->params) byRef.push_back(p.byRef);
    return byRef;
}

void Interpreter::setSourceCode(const std::string& source) {
    if (source != source_ || !compiled_) {
        source_ = source;
        compiled_ = false;
    }
}

void Interpreter::setPoll(std::function<bool()> poll, int interval) {
    poll_ = std::move(poll);
    pollInterval_ = interval > 0 ? interval : 1;
}

bool Interpreter::pollNow() {
    if (!stop_ && poll_ && poll_()) stop_ = true;
    return stop_;
}

Interpreter::Outcome Interpreter::compile() {
    if (compiled_) return compileOutcome_;
    // The ended run's routines belong to the program replaced now.
    endedRun_.reset();
    compileOutcome_ = Outcome();
    program_.reset();
    try {
        auto prog = parseProgram(source_);
        std::vector<int> args;
        for (const auto& r : registered_) args.push_back(r.argCount);
        Checker(*prog, registeredIndex_, args, classIndex_, constants_, allowDLLCalls_).run();
        program_ = std::move(prog);
    } catch (const ScriptError& e) {
        compileOutcome_.status = Outcome::Status::CompileError;
        compileOutcome_.message = e.what();
        compileOutcome_.line = e.line;
        compileOutcome_.col = e.col;
    } catch (const std::bad_alloc&) {
        compileOutcome_.status = Outcome::Status::CompileError;
        compileOutcome_.message = "Out of memory";
    }
    compiled_ = true;
    return compileOutcome_;
}

Interpreter::Outcome Interpreter::execute() {
    Outcome out = compile();
    if (!out.ok()) return out;
    if (running_) {
        out.status = Outcome::Status::RuntimeError;
        out.message = "A script is running";
        return out;
    }
    running_ = true;
    stop_ = false;
    pendingError_.reset();
    struct Reset {
        ~Reset() {
            in.running_ = false;
            in.runner_ = nullptr;
            in.pendingError_.reset();
        }
        Interpreter& in;
    } reset{*this};
    endedRun_.reset();
    auto runner = std::make_unique<Runner>(*this, *program_);
    try {
        runner_ = runner.get();
        runner->run();
    } catch (const ScriptError& e) {
        out.status = Outcome::Status::RuntimeError;
        out.message = e.what();
        out.line = e.line;
        out.col = e.col;
    } catch (const StopRun&) {
        out.status = Outcome::Status::Stopped;
        out.message = "Script stopped";
    }
    endedRun_ = std::move(runner);
    stop_ = false;
    return out;
}

Interpreter::Outcome Interpreter::callEventAfterRun(const Value& handler, std::vector<Value>& args,
                                                    bool& ran, const EventCheck& check) {
    Outcome out;
    ran = false;
    if (running_) {
        ran = callEvent(handler, args, check);
        return out;
    }
    if (!endedRun_ || !handler.isRoutine()) return out;
    running_ = true;
    stop_ = false;
    pendingError_.reset();
    runner_ = endedRun_.get();
    struct Reset {
        ~Reset() {
            in.running_ = false;
            in.runner_ = nullptr;
            in.pendingError_.reset();
            in.stop_ = false;
        }
        Interpreter& in;
    } reset{*this};
    ran = runner_->callEvent(handler.routineIndex(), args, check);
    if (pendingError_) {
        out.status = Outcome::Status::RuntimeError;
        out.message = pendingError_->what();
        out.line = pendingError_->line;
        out.col = pendingError_->col;
    } else if (stop_) {
        out.status = Outcome::Status::Stopped;
        out.message = "Script stopped";
    }
    return out;
}

int Interpreter::currentLine() const {
    return running_ && runner_ ? runner_->line() : 0;
}

void Interpreter::raiseError(const ScriptError& e) {
    if (running_ && !pendingError_) pendingError_ = std::make_unique<ScriptError>(e);
}

void Interpreter::dropEndedRun() {
    if (!running_) endedRun_.reset();
}

}  // namespace script
