// The console's conversions between GBK and UTF-16, through code page 936.
#include <gtest/gtest.h>

#include "platform/windows/gbk_wide.h"

namespace {

struct to_wide_case {
    const char *what;
    std::string gbk;
    std::wstring wide;
    // Bytes at the end left unconverted because their character is not complete, as the call
    // returns them: "ab\xd5" gives L"ab" and 1. A lead byte followed by a wrong byte is not held
    // but becomes a question mark, and the byte after it is kept.
    size_t held;
};

TEST(windows_gbk_to_wide, shows_every_character_and_holds_a_cut_lead_byte)
{
    const to_wide_case cases[] = {
        {"ASCII unchanged", "Esc.quit\n\f\t", L"Esc.quit\n\f\t", 0},
        {"two-byte characters", "\xd1\xa7\xc9\xfa", L"\u5b66\u751f", 0},
        {"full-width punctuation", "\xa3\xa8\xa3\xac\xa3\xa1", L"\uff08\uff0c\uff01", 0},
        {"mixed", "17\xd5\xc5\xc8\xfd x", L"17\u5f20\u4e09 x", 0},
        {"a lead byte cut off at the end is held", "ab\xd5", L"ab", 1},
        {"a lead byte before a space", "\xd5 a", L"? a", 0},
        {"a byte that leads nothing", "\x80\xff!", L"?" L"?!", 0},
        {"a lead byte before a byte that trails nothing", "\xd5\x7f", L"?\x7f", 0},
    };
    for (const to_wide_case &c : cases) {
        SCOPED_TRACE(c.what);
        // The mark already in the string shows that the conversion appends and leaves earlier text
        // alone.
        std::wstring out = L">";
        EXPECT_EQ(gbk_to_wide(c.gbk.data(), c.gbk.size(), out), c.held);
        EXPECT_EQ(out, L">" + c.wide);
    }
}

TEST(windows_gbk_to_wide, a_character_cut_between_two_writes_is_whole)
{
    std::string text = "\xc7\xeb\xca\xe4\xc8\xeb"; // 请输入
    // Both ends are included, so the first or the second call also gets no bytes at all.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::wstring out;
        size_t held = gbk_to_wide(text.data(), cut, out);
        // The held bytes are sent again in front of the rest. With a cut at 3, the first call
        // converts c7 eb and holds ca, so the rest starts at 2 with ca e4.
        std::string rest = text.substr(cut - held);
        EXPECT_EQ(gbk_to_wide(rest.data(), rest.size(), out), 0u);
        EXPECT_EQ(out, L"\u8bf7\u8f93\u5165");
    }
}

struct to_gbk_case {
    const char *what;
    std::wstring wide;
    std::string gbk;
};

TEST(windows_wide_to_gbk, stores_what_gbk_holds_and_a_question_mark_for_the_rest)
{
    const to_gbk_case cases[] = {
        {"ASCII unchanged", L"Tom Lee\r\n", "Tom Lee\r\n"},
        {"Chinese", L"\u5f20\u4e09", "\xd5\xc5\xc8\xfd"},
        {"full-width digits", L"\uff11\uff17", "\xa3\xb1\xa3\xb7"},
        {"no GBK character, and no best fit", L"\u00c0\uac00x", "??x"},
        {"beyond the first plane: one mark for the pair", L"a\U0001f600b", "a?b"},
        {"a lone surrogate", std::wstring(1, wchar_t(0xd83d)) + L"z", "?z"},
    };
    for (const to_gbk_case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = ">";
        wide_to_gbk(c.wide.data(), c.wide.size(), out);
        EXPECT_EQ(out, ">" + c.gbk);
    }
}

} // namespace
