#include "platform/memory.h"

#include <sys/mman.h>

void prefer_huge_pages(void *p, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    madvise(p, bytes, MADV_HUGEPAGE);
#else
    (void)p, (void)bytes;
#endif
}
