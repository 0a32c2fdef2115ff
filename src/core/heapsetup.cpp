#include "core/heapsetup.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

void setUpHeap() {
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t mb = std::size_t(1) << 20;
    constexpr std::size_t room = 64 * mb, hugePage = 2 * mb;
    // The heap grows by room beyond each request; large blocks come from it; it shrinks only
    // when more than twice room lies free at its top.
    mallopt(M_TOP_PAD, int(room));
    mallopt(M_MMAP_THRESHOLD, int(32 * mb));
    mallopt(M_TRIM_THRESHOLD, int(2 * room));
    // A block of 16 MB makes the heap grow by it and room (its pages are not written): the
    // whole huge pages from the block to the heap's end are advised, and the block goes back
    // to the heap's free top.
    void* block = std::malloc(16 * mb);
    if (!block) return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t to = end & ~(hugePage - 1);
    if (end != std::uintptr_t(-1) && to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    std::free(block);
#endif
}
