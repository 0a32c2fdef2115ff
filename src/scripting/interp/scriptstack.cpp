#include "scripting/interp/scriptstack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <exception>

#ifdef SCRIPT_STACK_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace script {

StackBounds threadStack() {
    StackBounds b;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return b;
    void* low = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attr, &low, &size) == 0) {
        b.low = reinterpret_cast<std::uintptr_t>(low);
        b.size = size;
    }
    pthread_attr_destroy(&attr);
    return b;
}

namespace {

// What the fiber's entry needs; makecontext passes only ints, so it goes through a pointer
// split in two.
struct Fiber {
    const std::function<void(const StackBounds&)>* work = nullptr;
    StackBounds bounds;
    ucontext_t caller{};
    ucontext_t self{};
    std::exception_ptr error;
#ifdef SCRIPT_STACK_ASAN
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
#endif
};

void fiberEntry(unsigned hi, unsigned lo) {
    auto* f = reinterpret_cast<Fiber*>((std::uintptr_t(hi) << 32) | std::uintptr_t(lo));
#ifdef SCRIPT_STACK_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &f->callerBottom, &f->callerSize);
#endif
    // No exception may leave the fiber's first frame: it goes to the caller's side.
    try {
        (*f->work)(f->bounds);
    } catch (...) {
        f->error = std::current_exception();
    }
#ifdef SCRIPT_STACK_ASAN
    // The fiber ends: its fake frames go with it.
    __sanitizer_start_switch_fiber(nullptr, f->callerBottom, f->callerSize);
#endif
    // Returning resumes the caller (uc_link).
}

// Runs the fiber to its end. getcontext returns twice, so this frame keeps nothing across it
// that it changes afterwards.
bool runFiber(Fiber& f) {
    if (getcontext(&f.self) != 0) return false;
    f.self.uc_stack.ss_sp = reinterpret_cast<void*>(f.bounds.low);
    f.self.uc_stack.ss_size = f.bounds.size;
    f.self.uc_link = &f.caller;
    const auto p = reinterpret_cast<std::uintptr_t>(&f);
    makecontext(&f.self, reinterpret_cast<void (*)()>(fiberEntry), 2, unsigned(p >> 32),
                unsigned(p & 0xffffffffu));
#ifdef SCRIPT_STACK_ASAN
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, reinterpret_cast<const void*>(f.bounds.low),
                                   f.bounds.size);
#endif
    swapcontext(&f.caller, &f.self);
#ifdef SCRIPT_STACK_ASAN
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
    return true;
}

}  // namespace

void runOnOwnStack(std::size_t size, const std::function<void(const StackBounds&)>& work) {
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = (size + page - 1) / page * page;
    // One guard page below, so that running past the end faults rather than writing elsewhere.
    void* map = mmap(nullptr, bytes + page, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (map == MAP_FAILED) {
        work(threadStack());
        return;
    }
    struct Unmap {
        ~Unmap() {
#ifdef SCRIPT_STACK_ASAN
            // Frames an exception left keep their poison; memory mapped here later must not.
            __asan_unpoison_memory_region(map, size);
#endif
            munmap(map, size);
        }
        void* map;
        std::size_t size;
    } unmap{map, bytes + page};
    mprotect(map, page, PROT_NONE);

    Fiber f;
    f.work = &work;
    f.bounds.low = reinterpret_cast<std::uintptr_t>(map) + page;
    f.bounds.size = bytes;
    f.bounds.own = true;
    if (!runFiber(f)) {
        work(threadStack());
        return;
    }
    if (f.error) std::rethrow_exception(f.error);
}

}  // namespace script
