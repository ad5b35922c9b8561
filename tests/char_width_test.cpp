// The one width rule: every character as glibc's wcwidth measures it under a
// UTF-8 locale, a GBK pair by its code point; and the GB18030 terminal's
// answers as GBK. Held against the C library and iconv over every code.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iconv.h>
#include <locale.h>
#include <string>
#include <vector>

#include "encoding/char_width.h"
#include "encoding/typed_chars.h"

namespace {

int library_width(char32_t code)
{
    static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    locale_t was = uselocale(utf8);
    int w = wcwidth(wchar_t(code));
    uselocale(was);
    return w == 0 || w == 2 ? w : 1;
}

// The code point of one character in `charset`; false when iconv has none.
bool code_point(iconv_t cd, const std::string &bytes, char32_t &code)
{
    unsigned char out[8];
    char *in = const_cast<char *>(bytes.data()), *to = reinterpret_cast<char *>(out);
    size_t in_left = bytes.size(), out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &in_left, &to, &out_left) == size_t(-1) || in_left != 0 || out_left != 4)
        return false;
    code = char32_t(out[0]) << 24 | char32_t(out[1]) << 16 | char32_t(out[2]) << 8 | out[3];
    return true;
}

// The ranges of one width, in the form char_width.cpp keeps them.
std::string table_of(int width)
{
    std::string text;
    char32_t first = 0;
    bool in = false;
    for (char32_t c = 0; c <= 0x110000; ++c) {
        bool here = c < 0x110000 && library_width(c) == width;
        if (here && !in)
            first = c;
        if (!here && in) {
            char range[40];
            std::snprintf(range, sizeof range, " {0x%x, 0x%x},", unsigned(first), unsigned(c - 1));
            text += range;
        }
        in = here;
    }
    return text;
}

TEST(char_width, every_code_point_as_the_c_library_measures_it)
{
    int wrong = 0;
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xd800 && c <= 0xdfff)
            continue;
        if (unicode_width(c) != library_width(c) && ++wrong <= 10)
            ADD_FAILURE() << std::hex << "U+" << unsigned(c) << ": " << unicode_width(c) << ", the library "
                          << library_width(c);
    }
    if (wrong > 0)
        ADD_FAILURE() << wrong << " code points differ; the tables for char_width.cpp:\nzero_width:"
                      << table_of(0) << "\nwide:" << table_of(2);
}

TEST(char_width, every_gbk_pair_by_its_code_point)
{
    iconv_t gbk = iconv_open("UTF-32BE", "GBK"), gb18030 = iconv_open("UTF-32BE", "GB18030");
    ASSERT_NE(gbk, reinterpret_cast<iconv_t>(-1));
    ASSERT_NE(gb18030, reinterpret_cast<iconv_t>(-1));
    int pairs = 0, narrow = 0;
    for (int lead = 0x81; lead <= 0xfe; ++lead) {
        for (int trail = 0x40; trail <= 0xfe; ++trail) {
            if (trail == 0x7f)
                continue;
            std::string pair = {char(lead), char(trail)};
            char32_t code;
            // glibc's GBK leaves the user-defined areas out; GB18030 gives
            // them the private use characters code page 936 gives them.
            ASSERT_TRUE(code_point(gbk, pair, code) || code_point(gb18030, pair, code))
                << std::hex << lead << trail;
            ++pairs;
            int w = gbk_pair_width(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            narrow += w == 1;
            EXPECT_EQ(w, library_width(code)) << std::hex << lead << " " << trail << " U+" << unsigned(code);
            EXPECT_EQ(typed_char_width(TYPED_GBK, pair.data(), 2), w);
            EXPECT_EQ(typed_char_width(TYPED_GB18030, pair.data(), 2), w);
        }
    }
    EXPECT_EQ(pairs, 23940);
    EXPECT_GT(narrow, 2000); // the symbols and the user-defined areas
    iconv_close(gbk);
    iconv_close(gb18030);
}

// The characters that a GBK console stores in two bytes and a terminal
// draws one column wide, beside the wide ones, at both kinds of terminal.
TEST(char_width, the_one_column_symbols_of_gbk_at_every_terminal)
{
    struct width_case {
        const char *utf8, *gbk;
        int width;
    };
    const width_case cases[] = {
        {u8"·", "\xa1\xa4", 1}, {u8"—", "\xa1\xaa", 1}, {u8"…", "\xa1\xad", 1},
        {u8"“", "\xa1\xb0", 1}, {u8"”", "\xa1\xb1", 1}, {u8"°", "\xa1\xe3", 1},
        {u8"×", "\xa1\xc1", 1}, {u8"α", "\xa6\xc1", 1}, {u8"я", "\xa7\xf1", 1},
        {u8"①", "\xa2\xd9", 1}, {u8"€", "\xa2\xe3", 1}, {u8"张", "\xd5\xc5", 2},
        {u8"，", "\xa3\xac", 2}, {u8"　", "\xa1\xa1", 2}, {u8"㈠", "\xa2\xe5", 2},
    };
    for (const width_case &c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(typed_char_width(TYPED_UTF8, c.utf8, std::strlen(c.utf8)), c.width);
        EXPECT_EQ(typed_char_width(TYPED_GBK, c.gbk, 2), c.width);
        EXPECT_EQ(typed_char_width(TYPED_GB18030, c.gbk, 2), c.width);
    }
}

// GB18030 -> Unicode -> GBK, 0x80 the euro sign: iconv's answer for every
// pair it converts; the user-defined pairs, which glibc's GBK has no
// characters for, stay the codes they are in code page 936.
TEST(char_width, a_gb18030_answer_becomes_gbk_pair_by_pair)
{
    iconv_t to_gbk = iconv_open("GBK", "GB18030");
    ASSERT_NE(to_gbk, reinterpret_cast<iconv_t>(-1));
    int converted = 0;
    for (int lead = 0x81; lead <= 0xfe; ++lead) {
        for (int trail = 0x40; trail <= 0xfe; ++trail) {
            if (trail == 0x7f)
                continue;
            std::string pair = {char(lead), char(trail)}, mine, theirs(8, '\0');
            gb18030_to_gbk(pair.data(), 2, mine);
            char *in = &pair[0], *out = &theirs[0];
            size_t in_left = 2, out_left = theirs.size();
            iconv(to_gbk, nullptr, nullptr, nullptr, nullptr);
            if (iconv(to_gbk, &in, &in_left, &out, &out_left) == size_t(-1)) {
                EXPECT_EQ(mine, pair) << std::hex << lead << " " << trail;
                continue;
            }
            ++converted;
            theirs.resize(theirs.size() - out_left);
            EXPECT_EQ(mine, theirs) << std::hex << lead << " " << trail;
        }
    }
    EXPECT_EQ(converted, 23940 - 2149 + 1); // all but the user-defined ones, and A2 E3
    iconv_close(to_gbk);
    std::string answer;
    gb18030_to_gbk("a\xa2\xe3\xd5\xc5\xa1\xa2\xe3" "b", 9, answer);
    EXPECT_EQ(answer, "a\x80\xd5\xc5\xa1\xa2\xe3" "b") << "only a whole pair A2 E3 is the euro";
}

} // namespace
