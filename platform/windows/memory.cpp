// Large pages on Windows need a privilege that a console program is not
// given: the memory stays on small pages.
#include "platform/memory.h"

void prefer_huge_pages(void *, std::size_t) {}
