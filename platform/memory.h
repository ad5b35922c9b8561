// What the system may be told of memory that the program allocated.
#pragma once
#include <cstddef>

// Asks for [p, p + bytes), aligned to a huge page, to be backed by huge
// pages where the system has them on request (madvise) and hands them out
// quickly, else by small pages; the bytes it holds are kept. Else nothing.
void prefer_huge_pages(void *p, std::size_t bytes);
