// A call stack of the interpreter's own: a run walks the syntax tree recursively, so a deep
// recursion of the script is a deep recursion of the evaluator. The run gets a large stack of its
// own on the calling thread (a fiber switched to and back with ucontext), so that the windows
// it touches stay on the thread that owns them and event loops the script waits in nest as they
// do on the thread's own stack. The stack's pages are reserved, not committed: only what a run
// reaches is used, and it is given back when the run ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#define SCRIPT_STACK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCRIPT_STACK_ASAN 1
#endif
#endif

namespace script {

struct StackBounds {
    std::uintptr_t low = 0;  // the lowest usable address; 0 when not known
    std::size_t size = 0;
    bool own = false;  // a stack of runOnOwnStack's
};

// The bounds of the calling thread's own stack.
StackBounds threadStack();

// A build with AddressSanitizer clears the poison of the frames an exception leaves only where
// the stack from the throw up to the stack's top is at most 64 MB; deeper, the dead frames keep
// it and later calls there are taken for overflows. There a run gets a stack of this size and
// goes on, where it runs short, on a further one of the same size (0: one stack for the whole
// run). Unwinding a deep stack stays slow under the sanitizer (it clears the shadow of the
// stack at every frame).
#ifdef SCRIPT_STACK_ASAN
inline constexpr std::size_t stackSegment = 12u << 20;
#else
inline constexpr std::size_t stackSegment = 0;
#endif

// Runs work on a fresh stack of size bytes and returns when it has ended; an exception of work
// comes out of this call. work receives the bounds of the stack it runs on: its own, or the
// caller's when no stack could be made (the address space is short), so that the depth check
// can still find the end of the stack.
void runOnOwnStack(std::size_t size, const std::function<void(const StackBounds&)>& work);

}  // namespace script
