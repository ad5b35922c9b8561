// The codes GBK leaves to the user show as private use characters
// (U+E000 on); typed, those characters are stored as the codes they show
// for, so that what is shown is what is stored.
#include <csignal>
#include <gtest/gtest.h>

#include "typing_terminals.h"

namespace {

using namespace typing;

// Typed (terminal_typing's locale cases store them), the characters show
// again as they were typed in the table of item 2.
TEST(terminal_private_use, typed_private_use_characters_show_again_as_typed)
{
    const std::string typed = u8"\uE000\uE810";
    terminal_session s;
    ASSERT_NO_FATAL_FAILURE(start_entry(s, utf8_terminal));
    type(s, "17\r");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_name)));
    size_t from = s.screen.size();
    type(s, typed + "\r" + rest_of_student);
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt), from));
    from = s.screen.size();
    type(s, "x");
    ASSERT_TRUE(wait_for(s, menu_shown, from));
    from = s.screen.size();
    type(s, "2");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt), from));
    EXPECT_NE(s.screen.find(typed, from), std::string::npos);
    kill(s.program, SIGTERM);
    ASSERT_TRUE(wait_end(s));
}

} // namespace
