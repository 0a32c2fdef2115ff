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

// How many times larger the frames of a build with AddressSanitizer are (its red zones around
// every local, about seven times): the stacks are sized by it, so that the same depth fits in
// either build.
#ifdef SCRIPT_STACK_ASAN
inline constexpr std::size_t stackScale = 8;
#else
inline constexpr std::size_t stackScale = 1;
#endif

struct StackBounds {
    std::uintptr_t low = 0;  // the lowest usable address; 0 when not known
    std::size_t size = 0;
};

// The bounds of the calling thread's own stack.
StackBounds threadStack();

// Runs work on a fresh stack of size bytes and returns when it has ended; an exception of work
// comes out of this call. work receives the bounds of the stack it runs on: its own, or the
// caller's when no stack could be made (the address space is short), so that the depth check
// can still find the end of the stack.
void runOnOwnStack(std::size_t size, const std::function<void(const StackBounds&)>& work);

}  // namespace script
