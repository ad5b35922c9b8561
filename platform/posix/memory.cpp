#include "platform/memory.h"

#include <sys/mman.h>
#include <time.h>

namespace {

// A huge page is made of a free block of 2 MB. A virtual machine may give its
// free blocks back to the host, which then faults in each small page of one
// again as the system clears it: such a huge page takes milliseconds to come,
// where one at hand takes a tenth of one. Each huge page is touched here and
// timed; after a slow one the rest of the request, and the next requests up
// to 64 MB, stay on small pages, which the system still has at hand then.
const std::size_t huge_page_bytes = std::size_t(2) << 20;
const long long slow_nanoseconds = 1000000;
const std::size_t small_after_slow = std::size_t(64) << 20;
std::size_t small_left = 0;

long long cpu_nanoseconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

} // namespace

void prefer_huge_pages(void *p, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    char *begin = static_cast<char *>(p);
    if (small_left > 0) {
        small_left -= bytes < small_left ? bytes : small_left;
        madvise(begin, bytes, MADV_NOHUGEPAGE);
        return;
    }
    madvise(begin, bytes, MADV_HUGEPAGE);
    for (std::size_t at = 0; at < bytes; at += huge_page_bytes) {
        long long from = cpu_nanoseconds();
        // A write that keeps the byte: the page comes as a huge page at once.
        __atomic_fetch_add(begin + at, 0, __ATOMIC_RELAXED);
        if (cpu_nanoseconds() - from > slow_nanoseconds) {
            small_left = small_after_slow;
            if (at + huge_page_bytes < bytes)
                madvise(begin + at + huge_page_bytes, bytes - at - huge_page_bytes, MADV_NOHUGEPAGE);
            return;
        }
    }
#else
    (void)p, (void)bytes;
#endif
}
