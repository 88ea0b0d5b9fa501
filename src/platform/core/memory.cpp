#include "platform/core/memory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace core {

bool preferLargePages(void* block, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Where large pages are given only on request, this is the request; the first write then faults in a whole one.
    return madvise(block, bytes, MADV_HUGEPAGE) == 0;
#else
    (void)block;
    (void)bytes;
    return false;
#endif
}

}  // namespace core
