#include "scripting/interp/scriptinterp.h"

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

#include "scripting/interp/scriptbuiltins.h"
#include "scripting/interp/scriptcasts.h"
#include "scripting/interp/scriptchecker.h"
#include "scripting/interp/scriptlibrary.h"
#include "scripting/interp/scriptoperators.h"
#include "scripting/interp/scriptparser.h"
#include "scripting/interp/scriptstack.h"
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

// ---- Running --------------------------------------------------------------------------------

namespace {

// What the routines of the program called at the deepest level of a run may use of the stack (a
// modal window's event loop, a message box).
constexpr std::size_t stackReserve = 2u << 20;
static_assert(stackSegment == 0 || stackSegment > 4 * stackReserve, "a segment holds levels");
// The stack a run gets per level of nesting that the depth limit allows. Measured on a routine
// that calls itself (five levels per call): 771 bytes a level (5 453 with AddressSanitizer,
// whose runs go on from stack to stack, see stackSegment).
constexpr std::size_t stackPerLevel = 1024;

// How many event routines may run one inside the other (a handler whose statement sets off a
// handler ...): about as many as the framework's default stack holds.
constexpr int maxEventNesting = 1000;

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
    bool inheritsFrom(const std::string& cls) const override {
        const int c = findExceptionClass(cls);
        return cls == "tobject" || (c >= 0 && isExceptionOf(className_, c));
    }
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
        if (charge_.bytes()) charge();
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
    // One a script makes (Exception.Create) counts against the memory limit as other objects do
    // (the one a handler catches belongs to the error, and takes no room the handler needs).
    void charge() {
        const std::size_t text = message_.size() > 15 ? heapBlock(message_.capacity() + 1) : 0;
        charge_.set(sharedBlock<ExceptionObject>() + text);
    }

private:
    MemoryCharge charge_;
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

// The var parameters of a call: the parameter's position and what it stands for.
using Refs = std::vector<std::pair<std::size_t, Ref>>;

struct Frame {
    std::unordered_map<std::string, Value> vars;
    std::unordered_map<std::string, Value> consts;
    std::unordered_map<std::string, Ref> refs;  // the var parameters
    const Routine* routine = nullptr;
};

}  // namespace

class Runner {
public:
    Runner(Interpreter& in, Program& prog) : in_(in), prog_(prog) {}

    void run() {
        frames_.clear();
        frames_.emplace_back();
        exec(*prog_.main);
    }

    int line() const { return line_; }

    // The operators, for the constant expressions the checker evaluates.

    // An event routine called from the program while a routine of the program waits (see
    // Interpreter::callEvent).
    bool callEvent(int index, std::vector<Value>& args, const Interpreter::EventCheck& check) {
        if (index < 0 || std::size_t(index) >= prog_.routines.size()) return false;
        const Routine& r = *prog_.routines[std::size_t(index)];
        // Set off by the member of an object a statement runs, with no event loop between (a
        // setter raising OnChange): its exception is the statement's. Any other (the window
        // system's input while the script waits) ends the run.
        const bool direct = hostLoops_ >= 0 && hostLoops_ == in_.eventLoops_;
        // A handler that sets itself off (an OnChange that changes its own edit's text) stops
        // where the framework's stack would end it, long before the depth limit of calls: each
        // level may copy a longer text, so that ten thousand levels would take minutes. The
        // error is the statement's that set off the handler one too many.
        if (events_ >= maxEventNesting) {
            auto error = std::make_unique<ScriptError>("Stack overflow", 0, 0, "EStackOverflow");
            (direct ? in_.handlerError_ : in_.pendingError_) = std::move(error);
            return false;
        }
        const int outerHost = hostLoops_;
        hostLoops_ = -1;
        std::unique_ptr<ScriptError> error;
        bool endsRun = !direct;
        struct Nesting {
            explicit Nesting(int& n) : n_(n) { ++n_; }
            ~Nesting() { --n_; }
            int& n_;
        } nesting(events_);
        try {
            std::vector<Value> a;
            for (std::size_t i = 0; i < r.params.size(); ++i)
                a.push_back(i < args.size() ? args[i] : i == 0 ? Value::nil() : Value());
            callScript(r, a, nullptr);
            for (std::size_t i = 0; i < r.params.size() && i < args.size(); ++i)
                if (r.params[i].byRef) args[i] = a[i];
            if (check) check(args);
            hostLoops_ = outerHost;
            return true;
        } catch (ScriptError& e) {
            if (e.line == 0) e.line = r.line;
            if (ending(e)) endsRun = true;
            error = std::make_unique<ScriptError>(e);
        } catch (const StopRun&) {
            in_.stop_ = true;
        } catch (const std::bad_alloc&) {
            error = std::make_unique<ScriptError>(outOfMemoryError(r.line));
        }
        hostLoops_ = outerHost;
        if (error) (endsRun ? in_.pendingError_ : in_.handlerError_) = std::move(error);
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
                stackOverflow();
            }
        }
        ~DepthGuard() { --r_.depth_; }
        Runner& r_;
    };
    // Where stacks come in segments (see stackSegment): true near the end of the current one,
    // where the run goes on on a new one.
    bool segmentEnds() const {
        const char here = 0;
        return stack_.own &&
               reinterpret_cast<std::uintptr_t>(&here) < stack_.low + 2 * stackReserve;
    }
    template <typename F>
    auto onNewSegment(F f) -> decltype(f()) {
        decltype(f()) result{};
        runOnOwnStack(stackSegment, [&](const StackBounds& b) {
            const StackState outer = setStack(b);
            try {
                result = f();
            } catch (...) {
                restoreStack(outer);
                throw;
            }
            restoreStack(outer);
        });
        return result;
    }
    // Out of line, so that the guard of every statement and expression stays small.
    [[noreturn]] __attribute__((noinline, cold)) static void stackOverflow() {
        throw ScriptError("Stack overflow", 0, 0, "EStackOverflow");
    }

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
        if (isClassName(t, in_.classIndex_, in_.constants_)) return Value::nil();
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
        if (t == "char") return Value::string(std::string(1, '\0'));  // #0
        if (t == "string" || t == "ansistring" || t == "widestring" || t == "pchar" ||
            t == "pansichar")
            return Value::string("");
        if (t == "boolean") return Value::boolean(false);
        if (t == "variant" || t == "olevariant") return Value();
        // An integer of a declared type carries that type from the start.
        const Declared d = declaredType(t);
        return d == Declared::None ? Value::integer(0) : toDeclared(d, Value::integer(0));
    }

    void declare(const Node& d) {
        if (d.kind == NodeKind::VarDecl) {
            Value v = d.kids.empty() ? initialValue(d.typeNode.get())
                                     : toDeclared(d.declared, eval(*d.kids[0]));
            frame().vars[d.name] = std::move(v);
        } else {
            // A typed constant holds a value of its type, as a variable does; an untyped one is
            // the value of its expression (a constant, not a Variant).
            Value v = d.declared == Declared::None ? eval(*d.kids[0])
                                                   : toDeclared(d.declared, eval(*d.kids[0]));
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
    // routine's error or a stop ends the run here; the error of a handler that an object's
    // member set off is raised here as the statement's own.
    void afterWaiting() {
        if (in_.pendingError_) {
            const EndingError e(*in_.pendingError_);
            in_.pendingError_.reset();
            throw e;
        }
        if (in_.stop_) throw StopRun{};
        raiseHandlerError();
    }

    void raiseHandlerError() {
        if (!in_.handlerError_) return;
        const ScriptError e(*in_.handlerError_);
        in_.handlerError_.reset();
        throw e;
    }

    // An error takes the line of the innermost statement it arose in (a block has none of its
    // own: an error in a routine's block without a statement of its own goes to the caller).
    Flow exec(const Node& n) {
        if (stackSegment && segmentEnds()) return onNewSegment([&] { return exec(n); });
        const LineGuard at(*this, n);
        try {
            DepthGuard guard(*this);
            return execInner(n);
        } catch (ScriptError& e) {
            if (e.line == 0 && n.kind != NodeKind::Block) e.line = n.line;
            throw;
        } catch (const std::bad_alloc&) {
            throw outOfMemoryError(n.line);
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
                        conform(name, n.declared);
                        return Flow::Normal;
                    }
                }
                if (n.prepend && prependTo(n.kids[0]->name, *n.kids[1])) {
                    conform(n.kids[0]->name, n.declared);
                    return Flow::Normal;
                }
                Place p = evalPlace(*n.kids[0]);
                Value v = toDeclared(n.declared, eval(*n.kids[1]));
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
                const Value first = eval(*n.kids[0]), last = eval(*n.kids[1]);
                // 'a' to 'z', '0' to '9', Low(Char) to High(Char): a loop over characters, by
                // their codes; the variable takes each character, so that `s := s + c` joins.
                char16_t from16 = 0, to16 = 0;
                const bool chars = first.isString() && last.isString() &&
                                   text::singleUnit(first.text(), from16) &&
                                   text::singleUnit(last.text(), to16);
                if (!chars && isIntegerType(n.declared)) return forDeclared(n, first, last);
                const std::int64_t from = chars ? from16 : first.toInteger();
                const std::int64_t to = chars ? to16 : last.toInteger();
                if (n.down ? from < to : from > to) return Flow::Normal;
                std::int64_t i = from;
                while (true) {
                    tick();
                    if (chars) {
                        std::string c;
                        text::appendCodePoint(c, char32_t(i));
                        varForWrite(n.name) = Value::string(std::move(c));
                    } else {
                        // An untyped control variable is a Variant.
                        varForWrite(n.name) = toDeclared(Declared::None, Value::integer(i));
                    }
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
                            hit = compareValues(sel, eval(*label.kids[0])) >= 0 &&
                                  compareValues(sel, eval(*label.kids[1])) <= 0;
                        } else {
                            hit = compareValues(sel, eval(label)) == 0;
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

    static bool isIntegerType(Declared t) {
        return t != Declared::None && t != Declared::Real && t != Declared::String;
    }

    // A for loop whose control variable has a declared integer type: the bounds are converted
    // to it as an assignment converts them, and the variable takes each value of that type
    // between them (a QWord beyond Int64's range, a Cardinal whose not is unsigned).
    Flow forDeclared(const Node& n, const Value& first, const Value& last) {
        const Declared t = n.declared;
        Value i = toDeclared(t, first);
        const Value to = toDeclared(t, last);
        const int order = compareValues(i, to);
        if (n.down ? order < 0 : order > 0) return Flow::Normal;
        while (true) {
            tick();
            varForWrite(n.name) = i;
            const Flow f = exec(*n.kids[2]);
            if (f == Flow::Break) break;
            if (f == Flow::Exit) return f;
            if (i.bits() == to.bits()) break;
            i = stepDeclared(t, i, 1, !n.down);
        }
        return Flow::Normal;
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
            if (isCompound(b)) throw invalidOperation();
            if (b.isNumber()) {
                // A number after the texts: the sum goes on as numbers, from the text so far.
                Value total =
                    binaryOperator(Tok::Plus, Value::string(findVar(name)->text() + tail), b);
                for (std::size_t j = k + 1; j < sum.kids.size(); ++j)
                    total = binaryOperator(Tok::Plus, total, eval(*sum.kids[j]));
                varForWrite(name) = std::move(total);
                return;
            }
            tail += b.toString();
            if (tail.size() > maxStringLength) throw ScriptError("Text too long");
        }
        varForWrite(name).appendText(tail);
    }

    // s := a + b ... + s when s holds a text: the terms before s are added as + adds them, and
    // when that gives a text, it is put in front of s in place. False (nothing done) when s
    // holds no text.
    bool prependTo(const std::string& name, const Node& sum) {
        const Value* cur = findVar(name);
        if (!cur || !cur->isString()) return false;
        Value head = eval(*sum.kids[0]);
        for (std::size_t k = 1; k + 1 < sum.kids.size(); ++k)
            head = binaryOperator(Tok::Plus, head, eval(*sum.kids[k]));
        Value& s = varForWrite(name);
        if (head.isString() && s.isString())
            s.prependText(head.text());
        else
            s = binaryOperator(Tok::Plus, head, s);
        return true;
    }

    // A variable of declared type t after a text was joined to it in place: a text stays as it
    // is, and a sum that went on as numbers takes the type.
    void conform(const std::string& name, Declared t) {
        if (t == Declared::None) return;
        Value& v = varForWrite(name);
        if (!(t == Declared::String && v.isString())) v = toDeclared(t, v);
    }

    // ---- Expressions ----

    Value eval(const Node& n) {
        if (stackSegment && segmentEnds()) return onNewSegment([&] { return eval(n); });
        DepthGuard guard(*this);
        try {
            return evalInner(n);
        } catch (const std::bad_alloc&) {
            throw outOfMemoryError();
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
                if (n.builtin >= 0 && n.builtin == freeAndNilBuiltin) return freeAndNil(n);
                if (n.builtin >= 0 && builtins[n.builtin].byRef) return callWithVarArgs(n);
                std::vector<Value> args;
                Refs refs;
                args.reserve(n.kids.size());
                for (std::size_t i = 0; i < n.kids.size(); ++i) {
                    // A var argument is bound to its variable or element, evaluated once, in
                    // its turn, and never read into a copy (a write through it would copy an
                    // array the copy shares).
                    if (n.routine && i < n.routine->params.size() && n.routine->params[i].byRef) {
                        refs.emplace_back(i, refTo(*n.kids[i]));
                        args.emplace_back();
                    } else {
                        args.push_back(eval(*n.kids[i]));
                    }
                }
                return callResolved(n, args, &refs);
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
                return unaryOperator(n.op, eval(*n.kids[0]));
            case NodeKind::Binary: {
                Value a = eval(*n.kids[0]);
                for (std::size_t k = 1; k < n.kids.size(); ++k) {
                    const Tok op = n.ops[k - 1];
                    if (op == Tok::Is || op == Tok::As) {
                        const std::string& cls = n.kids[k]->value.text();
                        a = op == Tok::Is ? Value::boolean(isInstanceOf(a, cls))
                                          : asInstanceOf(a, cls);
                        continue;
                    }
                    // Boolean and, or: the right side is skipped when the left decides.
                    if (a.kind() == Value::Kind::Boolean) {
                        if (op == Tok::And && !a.toBoolean()) continue;
                        if (op == Tok::Or && a.toBoolean()) continue;
                    }
                    a = binaryOperator(op, a, eval(*n.kids[k]));
                }
                return a;
            }
            case NodeKind::Member:
                return member(n);
            case NodeKind::SetLiteral:
                return setLiteral(n);
            case NodeKind::RoutineRef:
                return n.value;
            case NodeKind::Cast:
                return typecast(eval(*n.kids[0]), n.name);
            default:
                throw ScriptError("Expression expected");
        }
    }

    // ---- Objects and sets ----

    // Runs a member of an object or a class's constructor: the program's errors become the
    // script's, and an event routine's error or a stop raised meanwhile ends the run.
    // A handler the member sets off (not one of an event loop it runs) reaches the statement
    // with its exception, which comes before any error of the member's own.
    template <typename F>
    Value hostCall(F f) {
        Value result;
        struct Host {
            explicit Host(Runner& r) : r_(r), outer_(r.hostLoops_) {
                r.hostLoops_ = r.in_.eventLoops_;
            }
            ~Host() { r_.hostLoops_ = outer_; }
            Runner& r_;
            int outer_;
        };
        try {
            const Host host(*this);
            result = f();
        } catch (const ScriptError&) {
            raiseHandlerError();
            throw;
        } catch (const std::bad_alloc&) {
            raiseHandlerError();
            throw outOfMemoryError();
        } catch (const std::exception& e) {
            raiseHandlerError();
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
            auto e = std::make_shared<ExceptionObject>(c.name, args[0].toString(), 0);
            e->charge();
            return Value::object(std::move(e));
        }
        if (n.classRef >= 0) {
            const auto& c = in_.classes_[std::size_t(n.classRef)];
            return hostCall([&] { return c.create(args); });
        }
        const Value obj = objectValue(*n.kids[0]);
        // Free of nil does nothing: the cleanup of an object that may never have been made.
        if (obj.isNil() && n.name == "free" && args.empty()) return Value();
        Object& o = objectOf(obj, n.name);
        return hostCall([&] {
            Value r;
            if (!n.call && o.getProperty(n.name, r)) return r;
            if (o.callMethod(n.name, args, r)) return r;
            throw ScriptError("Unknown member: " + o.className() + "." + n.name);
        });
    }

    // FreeAndNil(x): x is nil before its object is freed (so that the object's OnDestroy, or
    // an error of its Free, finds it nil), then the object is freed as x.Free frees it. Nil
    // stays nil.
    Value freeAndNil(const Node& n) {
        const Place p = evalPlace(*n.kids[0]);
        Value& var = placeForWrite(p);
        if (!var.isNil() && !var.isObject())
            throw ScriptError(std::string("FreeAndNil takes a variable holding an object, but ") +
                              var.typeName() + " found");
        const Value obj = var;
        var = Value::nil();
        if (obj.isNil()) return Value();
        Object& o = *obj.objectRef();
        return hostCall([&] {
            std::vector<Value> none;
            Value r;
            if (!o.callMethod("free", none, r))
                throw ScriptError("Unknown member: " + o.className() + ".free");
            return Value();
        });
    }
    const int freeAndNilBuiltin = findBuiltin("freeandnil");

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

    Value callResolved(const Node& n, std::vector<Value>& args, Refs* refs) {
        if (n.routine) return callScript(*n.routine, args, refs);
        if (n.registered >= 0) {
            const auto& r = in_.registered_[std::size_t(n.registered)];
            if (int(args.size()) != r.argCount) throw ScriptError("Not enough actual parameters");
            VirtualMachine vm(args);
            try {
                r.proc(vm);
            } catch (const ScriptError&) {
                throw;
            } catch (const std::bad_alloc&) {
                throw outOfMemoryError();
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
            // Inc and Dec of a variable of declared integer type wrap at its bounds.
            if (n.declared != Declared::None)
                args[0] = stepDeclared(n.declared, args[0], argc > 1 ? args[1].toInteger() : 1,
                                       n.name == "inc");
            else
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

    // refs: the var parameters' variables (null when the program calls an event routine: the
    // var parameters are then the arguments themselves, which go back to the program).
    Value callScript(const Routine& r, std::vector<Value>& args, Refs* refs) {
        if (args.size() != r.params.size()) throw ScriptError("Not enough actual parameters");
        if (r.isExternal) return in_.libraries_.call(r, args);
        Refs own;
        if (!refs) {
            for (std::size_t i = 0; i < r.params.size(); ++i) {
                if (!r.params[i].byRef) continue;
                Ref ref;
                ref.base = &args[i];
                own.emplace_back(i, std::move(ref));
            }
            refs = &own;
        }
        frames_.emplace_back();
        Value result;
        try {
            Frame& f = frame();
            f.routine = &r;
            for (std::size_t i = 0; i < r.params.size(); ++i) {
                const Param& p = r.params[i];
                if (p.byRef) continue;
                f.vars[p.name] = p.arrayDims > 0
                                     ? toOpenArray(p.elementDeclared, p.arrayDims, args[i])
                                     : toDeclared(p.declared, args[i]);
            }
            for (auto& [i, ref] : *refs) f.refs[r.params[i].name] = std::move(ref);
            // A result of a declared type starts as its type's empty value (0, '').
            if (r.isFunction)
                f.vars["result"] = r.resultDeclared == Declared::None
                                       ? Value()
                                       : toDeclared(r.resultDeclared, Value());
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
            if (r.isFunction) result = toDeclared(r.resultDeclared, frame().vars["result"]);
        } catch (...) {
            frames_.pop_back();
            throw;
        }
        frames_.pop_back();
        return result;
    }

public:
    // The stack the run is on. The floor is its lowest address plus a reserve for the routines
    // called at the deepest level (0 when the stack is unknown). Returns the stack it replaces.
    struct StackState {
        StackBounds stack;
        std::uintptr_t floor = 0;
    };
    StackState setStack(const StackBounds& b) {
        const StackState outer{stack_, stackFloor_};
        stack_ = b;
        stackFloor_ = b.size > 2 * stackReserve ? b.low + stackReserve : 0;
        return outer;
    }
    void restoreStack(const StackState& s) {
        stack_ = s.stack;
        stackFloor_ = s.floor;
    }

private:
    Interpreter& in_;
    Program& prog_;
    StackBounds stack_;
    std::uintptr_t stackFloor_ = 0;
    std::deque<Frame> frames_;
    std::vector<std::shared_ptr<ExceptionObject>> handling_;  // the exceptions being handled
    int depth_ = 0;
    int events_ = 0;  // event routines running one inside the other
    // Inside a member of an object: the program's event loops running when it was called
    // (-1 outside, and in the handlers it sets off).
    int hostLoops_ = -1;
    int line_ = 0;
    std::uint64_t steps_ = 0;
};

// ---- The interpreter ------------------------------------------------------------------------

Interpreter::Interpreter() {
    // The constants of the language's library.
    addConstant("MaxInt", Value::integer(2147483647));
    addConstant("MinInt", Value::integer(-2147483647 - 1));
    addConstant("MaxLongInt", Value::integer(2147483647));
    addConstant("MaxDouble", Value::real(std::numeric_limits<double>::max()));
    addConstant("MinDouble", Value::real(std::numeric_limits<double>::denorm_min()));
    addConstant("Infinity", Value::real(std::numeric_limits<double>::infinity()));
    addConstant("NegInfinity", Value::real(-std::numeric_limits<double>::infinity()));
    addConstant("NaN", Value::real(std::numeric_limits<double>::quiet_NaN()));
    addConstant("sLineBreak", Value::string("\n"));
    addConstant("rfReplaceAll", Value::integer(0));
    addConstant("rfIgnoreCase", Value::integer(1));
    const char* floatFormats[] = {"ffGeneral", "ffExponent", "ffFixed", "ffNumber"};
    for (int i = 0; i < 4; ++i) addConstant(floatFormats[i], Value::integer(i));
}
Interpreter::~Interpreter() = default;

void Interpreter::addConstant(const std::string& name, Value value) {
    constants_[text::lowerText(name)] = std::move(value);
}

void Interpreter::defineMethod(const std::string& name, int argCount, ResultKind kind,
                               MachineProc proc) {
    const std::string key = text::lowerText(name);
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
    const std::string key = text::lowerText(name);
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
    if (!running_ || !runner_ || stopping() || handlerError_ || !handler.isRoutine()) return false;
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

namespace {

// An outcome's message, or "Out of memory" where there is no room to copy it (a text that short
// takes none).
void setMessage(Interpreter::Outcome& out, const char* text) noexcept {
    try {
        out.message = text;
    } catch (const std::bad_alloc&) {
        out.message = "Out of memory";
    }
}

void setError(Interpreter::Outcome& out, Interpreter::Outcome::Status status,
              const ScriptError& e) noexcept {
    out.status = status;
    setMessage(out, e.what());
    out.line = e.line;
    out.col = e.col;
}

Interpreter::Outcome outOfMemory(Interpreter::Outcome::Status status) noexcept {
    Interpreter::Outcome out;
    out.status = status;
    out.message = "Out of memory";
    return out;
}

}  // namespace

Interpreter::Outcome Interpreter::compile() {
    // An allocation that fails is not the text's fault: it is compiled again at the next run.
    try {
        if (compiled_) return compileOutcome_;
        // The ended run's routines belong to the program replaced now.
        endedRun_.reset();
        compileOutcome_ = Outcome();
        program_.reset();
        try {
            auto prog = parseProgram(source_);
            std::vector<int> args;
            for (const auto& r : registered_) args.push_back(r.argCount);
            checkProgram(*prog, registeredIndex_, args, classIndex_, constants_, allowDLLCalls_);
            program_ = std::move(prog);
        } catch (const ScriptError& e) {
            setError(compileOutcome_, Outcome::Status::CompileError, e);
            // Short of memory (the limit of scripts' values, or no room for the message): the
            // text is compiled again at the next run.
            if (e.className == "EOutOfMemory" || compileOutcome_.message == "Out of memory")
                return compileOutcome_;
        }
        compiled_ = true;
        return compileOutcome_;
    } catch (const std::bad_alloc&) {
        return outOfMemory(Outcome::Status::CompileError);
    }
}

Interpreter::Outcome Interpreter::execute() {
    Outcome out = compile();
    if (!out.ok()) return out;
    if (running_) {
        out.status = Outcome::Status::RuntimeError;
        setMessage(out, "A script is running");
        return out;
    }
    running_ = true;
    stop_ = false;
    pendingError_.reset();
    handlerError_.reset();
    struct Reset {
        ~Reset() {
            in.running_ = false;
            in.runner_ = nullptr;
            in.pendingError_.reset();
            in.handlerError_.reset();
        }
        Interpreter& in;
    } reset{*this};
    endedRun_.reset();
    std::unique_ptr<Runner> runner;
    try {
        runner = std::make_unique<Runner>(*this, *program_);
        runner_ = runner.get();
        runOnOwnStack(runStackSize(), [&](const StackBounds& b) {
            runner->setStack(b);
            runner->run();
        });
    } catch (const ScriptError& e) {
        setError(out, Outcome::Status::RuntimeError, e);
    } catch (const StopRun&) {
        out.status = Outcome::Status::Stopped;
        out.message = "Script stopped";
    } catch (const std::bad_alloc&) {
        // Outside the script's statements (the run's set-up, its stack): the run stopped at its
        // beginning.
        out = outOfMemory(Outcome::Status::RuntimeError);
        out.line = program_->main ? program_->main->line : 0;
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
    handlerError_.reset();
    runner_ = endedRun_.get();
    struct Reset {
        ~Reset() {
            in.running_ = false;
            in.runner_ = nullptr;
            in.pendingError_.reset();
            in.handlerError_.reset();
            in.stop_ = false;
        }
        Interpreter& in;
    } reset{*this};
    // A handler after the run runs on a stack of its own as the run did.
    try {
        runOnOwnStack(runStackSize(), [&](const StackBounds& b) {
            const auto outer = runner_->setStack(b);
            ran = runner_->callEvent(handler.routineIndex(), args, check);
            runner_->restoreStack(outer);
        });
    } catch (const std::bad_alloc&) {
        return outOfMemory(Outcome::Status::RuntimeError);
    }
    if (pendingError_) {
        setError(out, Outcome::Status::RuntimeError, *pendingError_);
    } else if (stop_) {
        out.status = Outcome::Status::Stopped;
        out.message = "Script stopped";
    }
    return out;
}

std::size_t Interpreter::runStackSize() const {
    if (stackSegment) return stackSegment;
    return std::size_t(std::max(maxDepth_, 0)) * stackPerLevel + 2 * stackReserve;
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
