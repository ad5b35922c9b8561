// The full edition at a UTF-8 terminal: key reads, line reads, the terminal
// left as found, and the GBK dialogue converted both ways.
#include <gtest/gtest.h>
#include <csignal>

#include "archive_bytes.h"
#include "terminal_session.h"
#include "transcript.h"

namespace {

using namespace transcript;

const std::string menu_shown = as_shown(menu());

// A key refused before any entry, one key at the pause prompt, then Esc;
// the run ends the farewell's line.
std::string refused_then_farewell()
{
    return menu_shown + as_shown(std::string(not_entered) + pause_prompt + menu() + farewell() + "\n");
}

// Types one key at the main menu and waits for the menu to be drawn again.
void press_at_menu(terminal_session &s, const std::string &key)
{
    size_t shown = count_shown(s, menu_shown);
    type(s, key);
    size_t from = s.screen.size();
    ASSERT_TRUE(wait_for(s, menu_shown, from)) << "no menu after key " << testing::PrintToString(key);
    EXPECT_EQ(count_shown(s, menu_shown), shown + 1) << testing::PrintToString(key);
}

// Item 1 at the keyboard: answers typed as lines, with Enter, each once the
// one before has shown.
void enter_students(terminal_session &s, const char *const answers[], size_t count)
{
    ASSERT_TRUE(wait_for(s, menu_shown));
    type(s, "1");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_num)));
    for (size_t i = 0; i < count; ++i) {
        size_t from = s.screen.size();
        type(s, std::string(answers[i]) + "\r");
        ASSERT_TRUE(wait_for(s, "\r\n", from)) << answers[i];
    }
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt)));
}

// Item 1 with a first number 0, which leaves an empty list, so that later
// keys without an item are ignored rather than refused. Returns where the
// menu after it ends.
size_t enter_nobody(terminal_session &s)
{
    const char *const answers[] = {"0", "A", "1", "m", "b", "t", "e", "a"};
    enter_students(s, answers, std::size(answers));
    if (testing::Test::HasFatalFailure())
        return 0;
    size_t from = s.screen.size();
    type(s, "k");
    if (!wait_for(s, menu_shown, from))
        return 0;
    return s.screen.find(menu_shown, from) + menu_shown.size();
}

TEST(terminal, keys_without_an_item_redraw_the_menu_unechoed_and_a_lone_esc_quits)
{
    terminal_session s;
    ASSERT_TRUE(start_on_terminal(s, ROSTER_FULL));
    size_t mark = enter_nobody(s);
    ASSERT_NE(mark, 0u);
    EXPECT_FALSE(terminal_modes(s).c_lflag & (ICANON | ECHO)) << "a key read is raw";
    // A letter, Enter, arrows, Home, Delete, F1, F5, Alt-x and a Chinese
    // character: one key each, none of them an item.
    const char *const keys[] = {"x", "\r", "\x1b[A", "\x1b[D", "\x1bOH", "\x1b[3~", "\x1bOP",
                                "\x1b[15~", "\x1b[1;5C", "\x1bx", u8"张"};
    for (const char *key : keys)
        press_at_menu(s, key);
    quit_at_menu(s);
    std::string expected;
    for (size_t i = 0; i < std::size(keys); ++i)
        expected += menu_shown;
    EXPECT_EQ(s.screen.substr(mark), expected + as_shown(farewell() + "\n"));
}

TEST(terminal, a_key_before_any_entry_is_refused_and_the_program_runs_on)
{
    terminal_session s;
    ASSERT_TRUE(start_on_terminal(s, ROSTER_FULL));
    ASSERT_TRUE(wait_for(s, menu_shown));
    type(s, "\x1b[B");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt)));
    type(s, "q");
    ASSERT_TRUE(wait_for(s, menu_shown, s.screen.size()));
    quit_at_menu(s);
    EXPECT_EQ(s.screen, refused_then_farewell());
}

TEST(terminal, the_pause_prompt_returns_on_one_key)
{
    terminal_session s;
    ASSERT_TRUE(start_on_terminal(s, ROSTER_FULL));
    ASSERT_TRUE(wait_for(s, menu_shown));
    type(s, "2");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt)));
    EXPECT_FALSE(terminal_modes(s).c_lflag & (ICANON | ECHO));
    type(s, "q");
    ASSERT_TRUE(wait_for(s, menu_shown, s.screen.size()));
    quit_at_menu(s);
    EXPECT_EQ(s.screen, refused_then_farewell());
}

TEST(terminal, typed_chinese_lands_in_the_archive_as_gbk)
{
    terminal_session s;
    ASSERT_TRUE(start_on_terminal(s, ROSTER_FULL));
    // Backspace takes back a whole typed character; the emoji has no GBK form.
    const char *const answers[] = {"17", u8"张三李\x7f", "20", "man", "2001/02/03",
                                   "13800000000", "tom@example.com", u8"北京\U0001F600", "0"};
    enter_students(s, answers, std::size(answers));
    type(s, "x");
    ASSERT_TRUE(wait_for(s, menu_shown, s.screen.find(gbk_to_utf8(pause_prompt))));
    quit_at_menu(s);
    EXPECT_EQ(archive_of(s), full_record({17, "张三", 20, "man", "2001/02/03", "13800000000",
                                          "tom@example.com", "北京?"}));
}

TEST(terminal, end_of_input_in_a_line_read_ends_the_run_and_restores_the_terminal)
{
    terminal_session s;
    ASSERT_TRUE(start_on_terminal(s, ROSTER_FULL));
    ASSERT_TRUE(wait_for(s, menu_shown));
    type(s, "1");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_num)));
    EXPECT_FALSE(terminal_modes(s).c_lflag & (ICANON | ECHO)) << "a line read is raw too: the program edits";
    type(s, "\x04"); // Ctrl-D on an empty line
    ASSERT_TRUE(wait_end(s));
    EXPECT_EQ(s.status, 0);
    expect_as_found(s);
}

TEST(terminal, a_signal_during_a_key_read_restores_the_terminal_then_ends_the_program)
{
    struct ending {
        int sig;
        const char *typed; // the key that raises it, or null to send it
    };
    const ending endings[] = {{SIGINT, "\x03"},  {SIGQUIT, nullptr}, {SIGTERM, nullptr}, {SIGHUP, nullptr},
                              {SIGALRM, nullptr}, {SIGUSR1, nullptr}, {SIGUSR2, nullptr}};
    for (const ending &e : endings) {
        SCOPED_TRACE(strsignal(e.sig));
        terminal_session s;
        ASSERT_TRUE(start_on_terminal(s, ROSTER_FULL));
        ASSERT_TRUE(wait_for(s, menu_shown));
        ASSERT_TRUE(wait_canonical(s, false));
        if (e.typed)
            type(s, e.typed);
        else
            kill(s.program, e.sig);
        ASSERT_TRUE(wait_end(s));
        EXPECT_EQ(s.signal, e.sig);
        expect_as_found(s);
    }
}

TEST(terminal, a_suspended_program_gives_the_terminal_back_and_reads_keys_again_when_resumed)
{
    terminal_session s;
    ASSERT_TRUE(start_on_terminal(s, ROSTER_FULL));
    ASSERT_TRUE(wait_for(s, menu_shown));
    ASSERT_TRUE(wait_canonical(s, false));
    type(s, "\x1a"); // Ctrl-Z
    ASSERT_TRUE(wait_stopped(s));
    expect_as_found(s);
    kill(s.program, SIGCONT);
    ASSERT_TRUE(wait_canonical(s, false)) << "key mode again after the resume";
    type(s, "2");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt)));
    press_at_menu(s, "q");
    quit_at_menu(s);
    // On resume the menu's last line again, where the cursor was.
    const std::string last_line = as_shown(menu().substr(menu().rfind('\n', menu().size() - 2) + 1));
    std::string expected = refused_then_farewell();
    expected.insert(menu_shown.size(), "\r\x1b[J" + last_line);
    EXPECT_EQ(s.screen, expected);
}

} // namespace
