// UTF-8 to and from UTF-16: file names, messages and roster_dump --utf8's
// text on their way to the system's wide calls.
#include <gtest/gtest.h>

#include "platform/windows/utf8_wide.h"

namespace {

// Checks the conversions between UTF-8 and UTF-16 on whole, broken and cut characters. The form
// that takes a length appends to its output and returns how many bytes of an unfinished last
// character it left unconverted; bytes that can't begin or continue a character become U+FFFD at
// once.
struct to_wide_case {
    const char *what;
    std::string utf8;
    std::wstring wide;
    size_t held;
};

TEST(windows_utf8_to_wide, shows_every_character_and_holds_one_cut_at_the_end)
{
    const to_wide_case cases[] = {
        {"ASCII unchanged", "Esc.quit\n\f\t", L"Esc.quit\n\f\t", 0},
        {"two- and three-byte characters", "\xc3\xa9\xe5\xad\xa6\xe7\x94\x9f", L"\u00e9\u5b66\u751f", 0},
        {"beyond the first plane: a surrogate pair", "\xf0\x9f\x98\x80", L"\xd83d\xde00", 0},
        {"a lead byte cut off at the end is held", "ab\xe5", L"ab", 1},
        {"two bytes of three held", "ab\xe5\xad", L"ab", 2},
        {"three bytes of four held", "\xf0\x9f\x98", L"", 3},
        {"a byte that begins nothing", "a\xff" "b", L"a\xfffd" L"b", 0},
        {"a continuation byte alone at the end is no cut character", "a\x80", L"a\xfffd", 0},
    };
    for (const to_wide_case &c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring out = L">";
        // For "ab\xe5\xad" the output grows to ">ab" and the result is 2, the bytes a caller has
        // to put before its next piece.
        EXPECT_EQ(utf8_to_wide(c.utf8.data(), c.utf8.size(), out), c.held);
        EXPECT_EQ(out, L">" + c.wide);
    }
}

TEST(windows_utf8_to_wide, a_name_and_back)
{
    const std::string name = "\xe5\xad\xa6\xe7\x94\x9f.txt";
    std::wstring wide = utf8_to_wide(name.c_str());
    EXPECT_EQ(wide, L"\u5b66\u751f.txt");
    EXPECT_EQ(wide_to_utf8(wide.data(), wide.size()), name);
    // The form for a whole string has no way to report held bytes, so a cut character shows as
    // U+FFFD.
    EXPECT_EQ(utf8_to_wide("cut \xe5"), L"cut \xfffd");
}

} // namespace
