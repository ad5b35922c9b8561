// The one GBK rule every reader, conversion and measure goes by: how many
// bytes the character at a place takes.
#include <gtest/gtest.h>

#include <string>

#include "encoding/gbk.h"

namespace {

struct size_case {
    const char *what;
    std::string bytes;
    size_t at, size;
};

TEST(gbk_char_size, a_lead_and_a_trail_are_one_character_and_every_other_byte_stands_alone)
{
    const size_case cases[] = {
        {"ASCII", "a", 0, 1},
        {"a Chinese character", "\xd5\xc5", 0, 2},
        {"the lowest trail", "\x81\x40", 0, 2},
        {"the highest lead and trail", "\xfe\xfe", 0, 2},
        {"a lead byte as a trail", "\x81\x81", 0, 2},
        {"a lead at the end", "\xd5", 0, 1},
        {"a lead before the gap 0x7F", "\xd5\x7f", 0, 1},
        {"a lead before 0xFF", "\xd5\xff", 0, 1},
        {"a lead before ASCII below the trails", "\xd5" "9", 0, 1},
        {"0x80 is no lead", "\x80\x40", 0, 1},
        {"0xFF is no lead", "\xff\x40", 0, 1},
        {"the trail of a pair read on its own", "\xd5\xc5", 1, 1},
        {"a pair after ASCII", "a\xd5\xc5", 1, 2},
    };
    for (const size_case &c : cases) {
        EXPECT_EQ(gbk_char_size(c.bytes.data(), c.bytes.size(), c.at), c.size) << c.what;
        const unsigned char *u = reinterpret_cast<const unsigned char *>(c.bytes.data());
        EXPECT_EQ(gbk_char_size(u, c.bytes.size(), c.at), c.size) << c.what;
    }
    // The text's end is where the size says, not where its bytes end.
    EXPECT_EQ(gbk_char_size("\xd5\xc5", 1, 0), 1u);
}

} // namespace
