// The interpreter of the script language (see scriptparser.h for the language): compiles a
// script once per source text, checks every call against the routines it knows (the script's
// own, the language's library and the routines the program registers, each with a fixed
// argument count), and runs it by walking the syntax tree. One interpreter serves any number of
// runs; every run starts with fresh variables. Variables need no declaration: one read before
// it is assigned is empty (0, the empty text, false).
//
// What a script can reach is what the program registers (routines, constants, classes whose
// objects it reaches through their members, see scriptobject.h), and, when the program allows
// it, the routines of dynamic libraries that the script declares (see scriptexternal.h). Errors
// carry the message and the line. A run can be stopped from outside (requestStop, or the poll
// callback, which is also where the program keeps its windows responsive during long runs).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "scripting/interp/scriptast.h"
#include "scripting/interp/scriptexternal.h"
#include "scripting/interp/scriptobject.h"
#include "scripting/interp/scriptvalue.h"

namespace script {

class Runner;

// The arguments of one call of a registered routine and its result.
class VirtualMachine {
public:
    explicit VirtualMachine(std::vector<Value>& args) : args_(args) {}
    int argCount() const { return int(args_.size()); }
    // Argument index (0 is the first) as it is, or converted; the conversions throw a
    // ScriptError that stops the run.
    const Value& getInputArg(int index) const;
    std::string getInputArgAsString(int index) const;
    int getInputArgAsInteger(int index) const;
    double getInputArgAsFloat(int index) const;
    bool getInputArgAsBoolean(int index) const;
    // The routine's result; a routine that never calls it leaves the result unassigned.
    void returnOutputArg(Value v) { result_ = std::move(v); }
    const Value& result() const { return result_; }

private:
    std::vector<Value>& args_;
    Value result_;
};

// How the result of a registered routine is handed to the script.
enum class ResultKind { None, Integer, Float, String, Variant };

using MachineProc = std::function<void(VirtualMachine&)>;

class Interpreter {
public:
    Interpreter();
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // A named constant visible to every script.
    void addConstant(const std::string& name, Value value);
    // A routine of the program, called with exactly argCount arguments (checked when the script
    // is compiled). A later definition of the same name replaces the earlier.
    void defineMethod(const std::string& name, int argCount, ResultKind kind, MachineProc proc);
    // A class of the program: scripts make its objects with Name.Create(args) and may declare
    // variables of its type (nil at first). A later definition of the same name replaces the
    // earlier.
    void defineClass(const std::string& name, ClassConstructor create);
    // Whether scripts may declare routines of dynamic libraries (off until the program allows
    // it; a declaration is then a compile error).
    void setAllowDLLCalls(bool allow);
    bool allowDLLCalls() const { return allowDLLCalls_; }

    // The script text; it is compiled again at the next execute when it changed.
    void setSourceCode(const std::string& source);
    const std::string& sourceCode() const { return source_; }

    struct Outcome {
        enum class Status { Ok, CompileError, RuntimeError, Stopped };
        Status status = Status::Ok;
        std::string message;
        int line = 0;  // from 1; 0 when not known
        int col = 0;
        bool ok() const { return status == Status::Ok; }
    };
    // Compiles the source when needed, then runs it to its end, its first error or a stop.
    Outcome execute();
    // Compiles only (a compile error or Ok).
    Outcome compile();
    bool running() const { return running_; }

    // Asks the running script to stop at its next statement.
    void requestStop() { stop_ = true; }
    // Called about every pollInterval statements during a run (and by routines that wait, see
    // pollNow); a true result stops the run.
    void setPoll(std::function<bool()> poll, int interval = 1024);
    // Runs the poll callback now (for registered routines that wait): true when the run is to
    // stop.
    bool pollNow();

    // Calls the script routine that handler refers to (a Value::routine a script assigned to an
    // event property) from the program's event handling while a routine of the program waits
    // (a modal window, sleep) or while a member of an object runs (e.Text := ... raises
    // OnChange), with the arguments it takes of args (none, the sender, or the sender and those
    // after it, such as OnClose's Action or OnKeyDown's Key, KeyChar and Shift); a var
    // parameter's final value comes back in args.
    // Returns false when nothing ran: no run, not a routine, or the run is stopping. An error in
    // the routine stops the run: it is reported, with its line, when the waiting routine
    // returns, and the call returns false. Event routines run one inside the other at most
    // 1 000 deep: a call beyond that runs nothing and fails as if the routine had raised
    // "Stack overflow" (EStackOverflow).
    // check, when given, sees the arguments once the routine has ended and may convert or
    // refuse what it left in a var parameter (a ScriptError it throws is the routine's error).
    using EventCheck = std::function<void(std::vector<Value>& args)>;
    bool callEvent(const Value& handler, std::vector<Value>& args, const EventCheck& check = {});
    bool callEvent(const Value& handler, const std::vector<Value>& args);
    // After a run: the routines of the run that ended, with its variables, stay until the next
    // run or a new source replaces them, so that the event handlers of the windows it left open
    // still run them. callEventAfterRun runs one such handler as a small run of its own: its
    // error or stop comes back in the outcome (Ok when it ran to its end); ran tells whether a
    // routine ran. Inside a run (a handler of a window waiting in a handler) it is callEvent.
    bool hasEndedRun() const { return endedRun_ != nullptr; }
    Outcome callEventAfterRun(const Value& handler, std::vector<Value>& args, bool& ran,
                              const EventCheck& check = {});
    // Drops the routines of the ended run (before a new run).
    void dropEndedRun();

    // The parameters of the routine a handler refers to, true for a var parameter; empty for a
    // value that is no routine of the compiled script.
    std::vector<bool> eventParams(const Value& handler) const;
    // True once a stop or an error of an event routine ends the run (waiting routines return).
    bool stopping() const { return stop_ || pendingError_ != nullptr; }
    // An event routine that a member of an object set off while a statement ran it (e.Text :=
    // ... raising OnChange) hands its exception to that statement, where the script's try
    // takes it; the member returns at once (no further event routine runs until it has). Event
    // routines of the program's event loops are the window system's: their errors end the run.
    // The program marks the event loops a member runs (ShowModal's, a wait) with this guard.
    class EventLoop {
    public:
        explicit EventLoop(Interpreter& in) : in_(in) { ++in_.eventLoops_; }
        ~EventLoop() { --in_.eventLoops_; }
        EventLoop(const EventLoop&) = delete;
        EventLoop& operator=(const EventLoop&) = delete;

    private:
        Interpreter& in_;
    };
    // True while the error of an event routine waits to reach the statement that set it off.
    bool handlerFailed() const { return handlerError_ != nullptr; }
    // The line of the statement running (0 outside a run).
    int currentLine() const;
    // An error of the program outside the script's statements (a timer's, while the script
    // waits): the run stops with it at its next statement, as with an event routine's error.
    // Nothing outside a run.
    void raiseError(const ScriptError& e);

    // The deepest recursion of calls and nested statements and expressions, counted together, a
    // run may reach before it stops with "Stack overflow" (a routine of one statement that calls
    // itself takes five levels a call). The evaluator recurses on a stack of its own, sized for
    // this depth; a run stops with the same error where the stack runs short all the same (deep
    // in the program's own routines, such as nested modal windows).
    void setMaxDepth(int depth) { maxDepth_ = depth; }

private:
    struct Class {
        std::string name;
        ClassConstructor create;
    };
    struct Registered {
        std::string name;
        int argCount = 0;
        ResultKind kind = ResultKind::Variant;
        MachineProc proc;
    };
    friend class Runner;
    std::size_t runStackSize() const;

    std::string source_;
    bool compiled_ = false;
    Outcome compileOutcome_;
    std::unique_ptr<Program> program_;
    std::unordered_map<std::string, Value> constants_;
    std::vector<Registered> registered_;
    std::unordered_map<std::string, int> registeredIndex_;
    std::vector<Class> classes_;
    std::unordered_map<std::string, int> classIndex_;
    bool allowDLLCalls_ = false;
    ExternalLibraries libraries_;
    Runner* runner_ = nullptr;                   // the run in progress
    std::unique_ptr<Runner> endedRun_;           // the last run, once it has ended
    std::unique_ptr<ScriptError> pendingError_;  // the error of an event routine
    std::unique_ptr<ScriptError> handlerError_;  // the error of one a member set off
    int eventLoops_ = 0;                         // the program's event loops inside members
    std::function<bool()> poll_;
    int pollInterval_ = 1024;
    int maxDepth_ = 100000;
    std::atomic<bool> stop_{false};
    bool running_ = false;
};

}  // namespace script
