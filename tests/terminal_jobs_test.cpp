// The program and job control: started in the background and brought to
// the foreground; Ctrl-Z where no shell is above it to resume it.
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

// The key read's modes: what the terminal is in while the program waits.
void expect_modes(const terminal_session &s, const termios &kept)
{
    termios now = terminal_modes(s);
    EXPECT_FALSE(now.c_lflag & (ICANON | ECHO));
    EXPECT_EQ(now.c_lflag, kept.c_lflag);
    EXPECT_EQ(now.c_iflag, kept.c_iflag);
    EXPECT_EQ(now.c_cc[VMIN], kept.c_cc[VMIN]);
    EXPECT_EQ(now.c_cc[VTIME], kept.c_cc[VTIME]);
}

// Ctrl-Z in a process group that no shell above can resume (the program the
// leader of the terminal's session here; under luit, as script and ssh -t
// run it): the kernel discards the stop, and the run goes on at once in
// its own modes, the line drawn again, at the menu and inside an answer;
// what is typed on is stored as typed. Behind luit the modes seen are
// luit's, so there only the screen and the archive tell.
TEST(terminal_jobs, ctrl_z_with_no_shell_above_gives_the_run_its_terminal_back_and_draws_again)
{
    const std::string menu_line = menu().substr(menu().rfind('\n', menu().size() - 2) + 1);
    for (const terminal_kind &t : {utf8_terminal, gbk_terminal}) {
        SCOPED_TRACE(t.what);
        terminal_session s;
        bool modes_seen = t.screen == terminal_kind::UTF8;
        if (modes_seen)
            s.start = terminal_session::SESSION_LEADER;
        ASSERT_TRUE(start(s, t));
        ASSERT_TRUE(wait_for(s, seen(t, menu())));
        ASSERT_TRUE(wait_canonical(s, false));
        const termios kept = terminal_modes(s);
        size_t before = s.screen.size();
        type(s, "\x1a");
        ASSERT_TRUE(wait_for(s, seen(t, menu_line), before)) << "the menu's line not drawn again";
        if (modes_seen)
            expect_modes(s, kept);
        type(s, "1");
        ASSERT_TRUE(wait_for(s, seen(t, ask_num), before));
        type(s, "17\r");
        ASSERT_TRUE(wait_for(s, seen(t, ask_name), before));
        type(s, u8"张三");
        ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_name) + u8"张三", before));
        before = s.screen.size();
        type(s, "\x1a");
        ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_name) + u8"张三", before)) << "the answer not drawn again";
        if (modes_seen)
            expect_modes(s, kept);
        type(s, u8"李四\r");
        ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_age), before));
        ASSERT_NO_FATAL_FAILURE(finish_entry(s, t, before));
        EXPECT_EQ(s.status, 0);
        EXPECT_EQ(archive_of(s), record_named("张三李四"));
        if (modes_seen)
            expect_as_found(s);
    }
}

} // namespace
