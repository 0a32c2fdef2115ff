#include "scripting/interp/scriptchecker.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <unordered_set>

#include "scripting/interp/scriptbuiltins.h"
#include "scripting/interp/scriptcasts.h"
#include "scripting/interp/scriptexternal.h"
#include "scripting/interp/scriptoperators.h"
#include "scripting/interp/scripttext.h"

namespace script {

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
        globals_ = &globals;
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
            for (auto& p : r->params) {
                p.declared = declaredType(p.type);
                if (p.arrayDims > 0) p.elementDeclared = declaredType(p.element);
            }
            r->resultDeclared = declaredType(r->resultType);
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
            collectTypedVars(r.get());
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
        collectTypedVars(nullptr);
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
        if (!knownTypeName(t.name) && !isClassName(t.name, classes_, constants_))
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
            for (int i = 0; i < argc; ++i) {
                const Param& p = r->second->params[std::size_t(i)];
                NodeP& arg = n.kids[std::size_t(i)];
                if (p.byRef) needVariable(*arg);
                // [a, b] is a set; the language has no array literals.
                if (p.type == "array" && arg->kind == NodeKind::SetLiteral)
                    throw ScriptError(
                        "An array literal as an argument is not supported by this language",
                        arg->line);
                if (!p.byRef && p.type == "char") arg = charConversion(std::move(arg), p.name);
            }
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
            for (int k = 0; k < argc && k < varArgLimit; ++k)
                if ((builtins[b].byRef >> k) & 1u) needVariable(*n.kids[std::size_t(k)]);
            if (n.name == "inc" || n.name == "dec") incDecArgument(n);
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

    // A name of a class where the script declares nothing of that name.
    bool namesClass(const Node& n) const {
        return n.kind == NodeKind::Name && !scriptDeclares(n.name) && !routines_.count(n.name) &&
               isClassName(n.name, classes_, constants_);
    }
    bool scriptDeclares(const std::string& name) const {
        return hidden(name) || (globals_ && globals_->count(name));
    }

    // TClass(x), a call of a class's name with one argument (and no routine of that name): a
    // typecast.
    bool typecast(Node& n) {
        if (n.kids.size() != 1 || routines_.count(n.name) || registered_.count(n.name) ||
            findBuiltin(n.name) >= 0 || scriptDeclares(n.name) ||
            !isClassName(n.name, classes_, constants_))
            return false;
        n.kind = NodeKind::Cast;
        visit(*n.kids[0]);
        return true;
    }

    // x is TClass, x as TClass: the class after the operator, kept as its name.
    void classOperands(Node& n) {
        for (std::size_t k = 1; k < n.kids.size(); ++k) {
            const Tok op = n.ops[k - 1];
            if (op != Tok::Is && op != Tok::As) continue;
            Node& c = *n.kids[k];
            if (!namesClass(c))
                throw ScriptError(
                    std::string("Class type expected after ") + (op == Tok::Is ? "IS" : "AS"),
                    c.line);
            c.kind = NodeKind::Literal;
            c.value = Value::string(c.name);
        }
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
                if (const auto bound =
                        typeBound(n, [&](const std::string& name) { return declared(name); })) {
                    n.kind = NodeKind::Literal;
                    n.value = *bound;
                    n.kids.clear();
                    return;
                }
                if (const auto bound = charVariableBound(n)) {
                    n.kind = NodeKind::Literal;
                    n.value = *bound;
                    n.kids.clear();
                    return;
                }
                if (typecast(n)) return;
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
                    if (n.builtin < 0 && knownTypeName(n.name) && !declared(n.name))
                        throw ScriptError("A type cannot be used as a value: " + n.name, n.line);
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
            case NodeKind::For: {
                if (routines_.count(n.name) && !hidden(n.name))
                    throw ScriptError("Variable required: " + n.name, n.line);
                const auto t = types_.find(n.name);
                if (t != types_.end() && t->second.dims == 0)
                    n.declared = declaredType(t->second.element);
                break;
            }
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
                if (n.typeNode) n.declared = declaredType(n.typeNode->name);
                if (n.kind == NodeKind::VarDecl && isChar(n.typeNode.get()) && !n.kids.empty())
                    n.kids[0] = charConversion(std::move(n.kids[0]), n.name);
                break;
            case NodeKind::Member:
                visitMember(n);
                return;
            case NodeKind::Assign:
                if (n.kids[0]->kind == NodeKind::Member) eventHandler(*n.kids[1]);
                assignable(*n.kids[0], n.line);
                if (n.kids[0]->kind == NodeKind::Name) assignSpecial(n);
                if (n.kids[0]->kind == NodeKind::Index && charArrays_.count(rootName(*n.kids[0])))
                    n.kids[1] = charConversion(std::move(n.kids[1]), rootName(*n.kids[0]));
                if (n.kids[0]->kind == NodeKind::Name || n.kids[0]->kind == NodeKind::Index)
                    n.declared = declaredType(typeOf(*n.kids[0]));
                break;
            case NodeKind::RoutineRef:
                return;
            case NodeKind::Binary:
                classOperands(n);
                break;
            default:
                break;
        }
        for (auto& k : n.kids)
            if (k) visit(*k);
        if (n.elseBranch) visit(*n.elseBranch);
        if (n.typeNode) visit(*n.typeNode);
        if (n.kind == NodeKind::Assign) {
            n.append = appendsOnly(n);
            n.prepend = !n.append && prependsOnly(n);
        }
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

    // s := a + b ... + s, on the same terms.
    static bool prependsOnly(const Node& n) {
        if (n.kind != NodeKind::Assign || n.kids[0]->kind != NodeKind::Name) return false;
        const Node& target = *n.kids[0];
        const Node& value = *n.kids[1];
        if (target.routine || value.kind != NodeKind::Binary) return false;
        const Node& last = *value.kids.back();
        if (last.kind != NodeKind::Name || last.name != target.name) return false;
        for (Tok op : value.ops)
            if (op != Tok::Plus) return false;
        for (std::size_t k = 0; k + 1 < value.kids.size(); ++k)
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
        n.kids[1] = charConversion(std::move(n.kids[1]), name);
    }

    // value as the Char it gives (a code becomes its character); name names the Char in the
    // error for a value that is none.
    static NodeP charConversion(NodeP value, const std::string& name) {
        auto call = std::make_unique<Node>();
        call->kind = NodeKind::Call;
        call->line = value->line;
        call->name = charName;
        auto label = std::make_unique<Node>();
        label->kind = NodeKind::Literal;
        label->line = value->line;
        label->value = Value::string(name);
        call->kids.push_back(std::move(value));
        call->kids.push_back(std::move(label));
        return call;
    }

    static bool isChar(const Node* type) { return type && type->name == "char"; }

    // An array whose elements are Chars (of any dimensions, static or dynamic).
    static bool isCharArray(const Node* type) {
        if (!type || type->name != "array") return false;
        while (type->typeNode && type->name == "array") type = type->typeNode.get();
        return isChar(type);
    }

    // The variable an element of which target is ("" when it is no variable's).
    static std::string rootName(const Node& target) {
        const Node* root = &target;
        while (root->kind == NodeKind::Index) root = root->kids[0].get();
        return root->kind == NodeKind::Name ? root->name : std::string();
    }

    // A name the script declares where it is used (a variable, a constant or a parameter), or a
    // constant of the program: such a name hides a type of the same name.
    bool declared(const std::string& name) const {
        return hidden(name) || (globals_ && globals_->count(name)) || constants_.count(name);
    }

    // High(T) and Low(T) of an ordinal type T (Integer, Byte, Char ...) when call is one: the
    // run-time library's bounds. isDeclared tells a variable of the type's name.
    template <typename Declared>
    std::optional<Value> typeBound(const Node& call, Declared isDeclared) const {
        if (call.kind != NodeKind::Call || call.kids.size() != 1 ||
            (call.name != "high" && call.name != "low") || routines_.count(call.name) ||
            registered_.count(call.name))
            return std::nullopt;
        const Node& arg = *call.kids[0];
        if (arg.kind != NodeKind::Name || isDeclared(arg.name)) return std::nullopt;
        struct Bounds {
            const char* type;
            std::int64_t low;
            std::int64_t high;
        };
        static const Bounds ordinals[] = {
            {"integer", -2147483648LL, 2147483647},
            {"longint", -2147483648LL, 2147483647},
            {"int64", std::numeric_limits<std::int64_t>::min(),
             std::numeric_limits<std::int64_t>::max()},
            {"cardinal", 0, 4294967295LL},
            {"longword", 0, 4294967295LL},
            {"uint64", 0, -1},  // 2^64 - 1 as a UInt64
            {"qword", 0, -1},
            {"smallint", -32768, 32767},
            {"shortint", -128, 127},
            {"byte", 0, 255},
            {"word", 0, 65535},
            {"char", 0, 65535},
            {"boolean", 0, 1},
        };
        for (const Bounds& b : ordinals) {
            if (arg.name != b.type) continue;
            const std::int64_t v = call.name == "high" ? b.high : b.low;
            if (arg.name == "boolean") return Value::boolean(v != 0);
            if (arg.name == "char") {
                std::string c;
                text::appendCodePoint(c, char32_t(v));
                return Value::string(c);
            }
            if (arg.name == "uint64" || arg.name == "qword")
                return Value::unsignedInteger(std::uint64_t(v));
            if (arg.name == "int64") return Value::integer(v, IntType::Int64);
            return Value::integer(v);
        }
        return std::nullopt;
    }

    // High(c) and Low(c) of a variable c of type Char: #65535 and #0, the bounds of its type
    // (not those of a text of one character).
    std::optional<Value> charVariableBound(const Node& call) const {
        if (call.kids.size() != 1 || (call.name != "high" && call.name != "low") ||
            routines_.count(call.name) || registered_.count(call.name))
            return std::nullopt;
        const Node& arg = *call.kids[0];
        if (arg.kind != NodeKind::Name || !charVars_.count(arg.name)) return std::nullopt;
        std::string c;
        text::appendCodePoint(c, call.name == "high" ? 0xFFFF : 0);
        return Value::string(c);
    }

    // The variables of type Char a routine sees (its own, its result when it is a Char, and the
    // program's it does not hide), and likewise its arrays of Chars, its variables of type
    // string and its arrays of strings.
    void collectTypedVars(const Routine* r) {
        charVars_.clear();
        charArrays_.clear();
        stringVars_.clear();
        stringArrays_.clear();
        types_.clear();
        untypedRefs_.clear();
        std::unordered_set<std::string> own;
        auto declaredVar = [&](const Node& d) {
            types_[d.name] = elementType(d.typeNode.get());
            if (isChar(d.typeNode.get())) charVars_.insert(d.name);
            if (isCharArray(d.typeNode.get())) charArrays_.insert(d.name);
            if (d.typeNode && isStringType(d.typeNode->name)) stringVars_.insert(d.name);
            if (const int dims = stringArrayDims(d.typeNode.get())) stringArrays_[d.name] = dims;
        };
        if (r) {
            for (const auto& p : r->params) {
                own.insert(p.name);
                // An open array (array of T) keeps T for its elements, as a declared array
                // does.
                types_[p.name] = {p.arrayDims, p.element.empty() ? p.type : p.element};
                if (p.arrayDims > 0 && p.element == "char") charArrays_.insert(p.name);
                if (p.arrayDims > 0 && isStringType(p.element)) stringArrays_[p.name] = p.arrayDims;
                if (p.byRef && p.type.empty()) untypedRefs_.insert(p.name);
                if (p.type == "char") charVars_.insert(p.name);
                if (isStringType(p.type)) stringVars_.insert(p.name);
            }
            for (const auto& d : r->decls) {
                own.insert(d->name);
                if (d->kind == NodeKind::VarDecl) declaredVar(*d);
            }
            if (r->isFunction) {
                own.insert(r->name);
                own.insert("result");
                for (const std::string& name : {r->name, std::string("result")}) {
                    types_[name] = {0, r->resultType};
                    if (r->resultType == "char") charVars_.insert(name);
                    if (isStringType(r->resultType)) stringVars_.insert(name);
                }
            }
        }
        for (const auto& d : prog_.main->kids)
            if (d->kind == NodeKind::VarDecl && !own.count(d->name)) declaredVar(*d);
    }

    // A variable's type: the dimensions of its arrays (0 for none; of any depth, static or
    // dynamic) and the type of its elements ("" for none).
    struct VarType {
        int dims = 0;
        std::string element;
    };
    static VarType elementType(const Node* type) {
        VarType t;
        for (; type && type->name == "array"; type = type->typeNode.get())
            t.dims += std::max<int>(1, int(type->kids.size() / 2));
        if (type) t.element = type->name;
        return t;
    }
    // The declared type of a variable or of its element target names ("" for none).
    std::string typeOf(const Node& target) const {
        const auto it = types_.find(rootName(target));
        if (it == types_.end()) return {};
        int indices = 0;
        for (const Node* n = &target; n->kind == NodeKind::Index; n = n->kids[0].get())
            indices += int(n->kids.size()) - 1;
        return indices == it->second.dims ? it->second.element : std::string();
    }

    static bool isStringType(const std::string& type) {
        return type == "string" || type == "ansistring" || type == "widestring";
    }

    // The dimensions of an array of strings (of any depth, static or dynamic); 0 for any other
    // type.
    static int stringArrayDims(const Node* type) {
        int dims = 0;
        for (; type && type->name == "array"; type = type->typeNode.get())
            dims += std::max<int>(1, int(type->kids.size() / 2));
        return type && dims > 0 && isStringType(type->name) ? dims : 0;
    }

    // Inc(x) and Dec(x): a variable declared Char (or an element of an array of Chars) moves its
    // code; a variable of type string (or an element of an array of strings) is refused, as the
    // framework refuses it; any other variable (an untyped one, an Integer) is read as a number,
    // a text of any length included.
    void incDecArgument(Node& call) {
        if (call.kids.empty()) return;
        const Node& arg = *call.kids[0];
        const std::string root = rootName(arg);
        int indices = 0;
        for (const Node* n = &arg; n->kind == NodeKind::Index; n = n->kids[0].get())
            indices += int(n->kids.size()) - 1;
        const auto strings = stringArrays_.find(root);
        const bool isCharacter =
            indices == 0 ? charVars_.count(root) > 0 : charArrays_.count(root) > 0;
        const bool isString = indices == 0
                                  ? stringVars_.count(root) > 0
                                  : strings != stringArrays_.end() && indices == strings->second;
        if (isString) throw ScriptError("Incompatible types", arg.line);
        if (isCharacter) {
            call.builtin = findBuiltin(call.name == "inc" ? incCharName : decCharName);
            return;
        }
        // A real, a PChar (a text here) and an untyped var parameter have no ordinal to move.
        const std::string type = typeOf(arg);
        static const std::set<std::string> notOrdinal = {
            "double", "real", "single", "extended", "currency", "pchar", "pansichar"};
        if (notOrdinal.count(type) || (indices == 0 && untypedRefs_.count(root)))
            throw ScriptError("Ordinal type required", arg.line);
        call.declared = declaredType(type);
    }

    std::unordered_set<std::string> charVars_;
    std::unordered_set<std::string> charArrays_;
    std::unordered_set<std::string> stringVars_;
    std::unordered_map<std::string, int> stringArrays_;  // with their dimensions
    std::unordered_map<std::string, VarType> types_;     // every typed variable the routine sees
    std::unordered_set<std::string> untypedRefs_;        // its var parameters without a type
    const std::unordered_set<std::string>* globals_ = nullptr;  // the program's declared names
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
            return unaryOperator(e.op, constValue(*e.kids[0], scope));
        case NodeKind::Binary: {
            for (Tok op : e.ops)
                if (op == Tok::Is || op == Tok::As) return notConstant();
            Value a = constValue(*e.kids[0], scope);
            for (std::size_t k = 1; k < e.kids.size(); ++k)
                a = binaryOperator(e.ops[k - 1], a, constValue(*e.kids[k], scope));
            return a;
        }
        case NodeKind::Call: {
            if (const auto bound =
                    typeBound(e, [&](const std::string& name) { return scope.count(name) > 0; }))
                return *bound;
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

void checkProgram(Program& prog, const std::unordered_map<std::string, int>& registered,
                  const std::vector<int>& registeredArgs,
                  const std::unordered_map<std::string, int>& classes,
                  const std::unordered_map<std::string, Value>& constants, bool allowDLLCalls) {
    Checker(prog, registered, registeredArgs, classes, constants, allowDLLCalls).run();
}

}  // namespace script
