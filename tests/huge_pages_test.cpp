// Memory asked to be on huge pages keeps what it holds and stays usable,
// whichever pages the system gives it: whole huge pages, a part of one at
// the end, and many requests in a row (after a huge page that was slow to
// come, the next ones are left on small pages).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/memory.h"
#include "records/huge_pages.h"

namespace {

TEST(huge_pages, memory_keeps_its_bytes_when_asked_for_huge_pages)
{
    const std::size_t sizes[] = {huge_page, 3 * huge_page + 4096 + 7, 5 * huge_page};
    for (std::size_t bytes : sizes) {
        SCOPED_TRACE(bytes);
        char *p = static_cast<char *>(::operator new(bytes, std::align_val_t(huge_page)));
        for (std::size_t i = 0; i < bytes; ++i)
            p[i] = char(i * 7 + 1);
        prefer_huge_pages(p, bytes);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            wrong += p[i] != char(i * 7 + 1);
        EXPECT_EQ(wrong, 0u);
        ::operator delete(p, std::align_val_t(huge_page));
    }
}

TEST(huge_pages, many_chunks_in_a_row_are_each_whole_and_apart)
{
    std::vector<char *> chunks;
    for (int c = 0; c < 80; ++c) {
        char *p = static_cast<char *>(huge_allocate(huge_page));
        std::memset(p, c, huge_page);
        chunks.push_back(p);
    }
    for (int c = 0; c < 80; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(chunks[c]) % huge_page, 0u);
        EXPECT_EQ(chunks[c][0], char(c));
        EXPECT_EQ(chunks[c][huge_page - 1], char(c));
        huge_release(chunks[c]);
    }
}

} // namespace
