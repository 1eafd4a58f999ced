#include "platform/os/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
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
#endif
}

}  // namespace platform::os
