// The harness's GBK terminal: the program sees a GBK locale on a terminal,
// the test sees UTF-8.
#include <gtest/gtest.h>

#include "archive_bytes.h"
#include "gbk_terminal.h"
#include "transcript.h"

namespace {

using namespace transcript;

TEST(gbk_terminal, the_program_shows_gbk_and_reads_gbk_behind_luit)
{
    ASSERT_TRUE(locale_installed("zh_CN.GBK")) << "tests/make-locales makes it";
    terminal_session s;
    ASSERT_TRUE(start_on_gbk_terminal(s, ROSTER_FULL));
    ASSERT_TRUE(wait_for(s, as_shown(menu())));
    type(s, "1");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_num)));
    // The first eight answers fill the one record expected in the archive; the closing "0" adds
    // none.
    const char *const answers[] = {"17", u8"张三", "20", "man", "2001/02/03", "13800000000",
                                   "tom@example.com", u8"北京", "0"};
    for (const char *answer : answers) {
        // Taken before typing, so that the wait below matches only a line end that comes after
        // this answer, not one left by an earlier one.
        size_t from = s.screen.size();
        type(s, std::string(answer) + "\r");
        ASSERT_TRUE(wait_for(s, "\r\n", from)) << answer;
    }
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt)));
    type(s, "x");
    // The search starts at the pause prompt because the screen text still holds the first menu,
    // which would match at once.
    ASSERT_TRUE(wait_for(s, as_shown(menu()), s.screen.find(gbk_to_utf8(pause_prompt))));
    type(s, "\x1b");
    ASSERT_TRUE(wait_end(s));
    EXPECT_EQ(s.status, 0);
    // Typed as UTF-8 u8 literals, the Chinese answers are expected here as plain literals, in GBK.
    EXPECT_EQ(archive_of(s), full_record({17, "张三", 20, "man", "2001/02/03", "13800000000",
                                          "tom@example.com", "北京"}));
}

} // namespace
