// Answers from the console's line input as the lines the readers take.
#include <gtest/gtest.h>

#include "platform/windows/typed_line.h"

namespace {

// Feeds typed console text, as UTF-16, to typed_line_to_gbk and checks both the GBK bytes it
// produces and whether it reports a line or the end of input. A null expected line stands for the
// end, which keeps it apart from an empty answer, "\n".
struct line_case {
    const char *what;
    std::wstring typed;
    const char *line; // null: the end of input
};

TEST(windows_typed_line, an_answer_becomes_a_gbk_line_and_ctrl_z_ends_the_input)
{
    const line_case cases[] = {
        {"Enter ends the line with a line feed", L"Tom\r\n", "Tom\n"},
        {"Chinese as GBK", L"\u5f20\u4e09\r\n", "\xd5\xc5\xc8\xfd\n"},
        {"two words stay one line", L"Tom Lee\r\n", "Tom Lee\n"},
        {"a character GBK cannot hold", L"\uac00x\r\n", "?x\n"},
        {"an empty answer", L"\r\n", "\n"},
        {"a line without its end (the console closed)", L"17", "17"},
        {"a lone CR inside stays", L"a\rb\r\n", "a\rb\n"},
        {"Ctrl-Z at the start is the end of input", L"\x1a\r\n", nullptr},
        {"also with more after it", L"\x1a" L"abc\r\n", nullptr},
        {"Ctrl-Z later is a character", L"a\x1a\r\n", "a\x1a\n"},
        {"nothing at all", L"", nullptr},
    };
    for (const line_case &c : cases) {
        SCOPED_TRACE(c.what);
        // The text already there must survive: L"17" gives ">17", and at the end of input the
        // string stays ">".
        std::string to = ">";
        EXPECT_EQ(typed_line_to_gbk(c.typed, to), c.line != nullptr);
        EXPECT_EQ(to, std::string(">") + (c.line ? c.line : ""));
    }
}

} // namespace
