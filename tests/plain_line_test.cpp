// The answer at a terminal that edits its lines itself: taken through its
// line end, and what GBK does not hold marked as the line editor marks it.
#include <gtest/gtest.h>

#include "console/input/plain_line.h"

namespace {

struct take_case {
    std::string bytes;
    size_t taken;
    std::string answer;
    char end;
};

TEST(plain_line, takes_the_bytes_through_the_first_line_end)
{
    const take_case cases[] = {
        {"17\rTom\r", 3, "17", '\r'},
        {"17\nTom\n", 3, "17", '\n'},
        {"\r\n", 1, "", '\r'},
        {"Tom", 3, "Tom", 0}, // no line end yet: all of it
        {"", 0, "", 0},
    };
    for (const take_case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        std::string answer = "x";
        char end = 'y';
        EXPECT_EQ(take_plain_line(c.bytes.data(), c.bytes.size(), answer, end), c.taken);
        EXPECT_EQ(answer, "x" + c.answer);
        EXPECT_EQ(end, c.end);
    }
}

TEST(plain_line, a_character_gbk_does_not_hold_is_marked)
{
    std::string answer = "\xd5\xc5\x81\x30\x81\x30\xc8\xfd"; // GB18030: 张, a four-byte character, 三
    mark_unheld(TYPED_GB18030, gb18030_char_in_gbk, answer);
    EXPECT_EQ(answer, "\xd5\xc5?\xc8\xfd");
    std::string kept = "\xd5\xc5";
    mark_unheld(TYPED_GBK, nullptr, kept); // every character held
    EXPECT_EQ(kept, "\xd5\xc5");
}

} // namespace
