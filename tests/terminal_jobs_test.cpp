// The program and job control: started in the background and brought to
// the foreground.
#include <gtest/gtest.h>

#include "typing_terminals.h"

namespace {

using namespace typing;

// `roster_full &` stops at its first use of the terminal, before it has
// drawn anything; after `fg` the menu shows once and the keys work.
TEST(terminal_jobs, a_program_started_in_the_background_shows_its_menu_once_after_fg)
{
    terminal_session s;
    s.start = terminal_session::BACKGROUND_JOB;
    ASSERT_TRUE(start_on_terminal(s, ROSTER_FULL));
    ASSERT_TRUE(wait_for(s, menu_shown));
    ASSERT_TRUE(wait_canonical(s, false));
    type(s, "2");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt)));
    size_t paused = s.screen.size();
    type(s, "q");
    ASSERT_TRUE(wait_for(s, menu_shown, paused));
    type(s, "\x1b");
    ASSERT_TRUE(wait_end(s));
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.screen, menu_shown + as_shown(std::string(not_entered) + pause_prompt + menu() + farewell() + "\n"));
    expect_as_found(s);
}

} // namespace
