#include "platform/os/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <thread>
#endif

namespace platform::os {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    // Freed memory at the top of the heap up to 64 MB is kept, and blocks up
    // to 32 MB come from the heap rather than from a mapping of their own
    // that is unmapped when freed (setting one threshold fixes the other).
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // Every thread takes from the one heap below: a thread beside (a list's
    // second connection) would otherwise grow an arena of its own in fresh
    // 4 KB pages at each first read.
    mallopt(M_ARENA_MAX, 1);
#if defined(MADV_HUGEPAGE)
    // The heap reserved ahead in one piece that the system may back with
    // huge pages: a list's first read fills tens of megabytes of fresh
    // memory (its rows, hash tables, names), a fault for every 4 KB page
    // otherwise.  Only what is touched is ever backed.
    constexpr size_t kAhead = 256u * 1024 * 1024;
    constexpr uintptr_t kHuge = 2u * 1024 * 1024;
    mallopt(M_TOP_PAD, int(kAhead));
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    if (void* grow = std::malloc(1024 * 1024))   // more than the heap has free: it grows by the pad
        std::free(grow);
    const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t from = (before + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t to = after & ~(kHuge - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
    // The start of that heap backed in a thread beside while the program
    // starts: the first list read would otherwise wait while the system
    // clears every fresh page it fills (some 1.5 ms a megabyte on a virtual
    // machine).  Backing a page changes nothing in it, whoever uses it
    // meanwhile; a system without the advice just leaves it to the first use.
    constexpr uintptr_t kBacked = 32u * 1024 * 1024;
    if (to > from)
        std::thread([from, size = std::min(to - from, kBacked)] {
            madvise(reinterpret_cast<void*>(from), size, MADV_POPULATE_WRITE);
        }).detach();
#endif
#endif
#endif
}

}  // namespace platform::os
