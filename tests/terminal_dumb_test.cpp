// A terminal that cannot move the cursor (TERM=dumb: Emacs' shell, the
// consoles of some editors): the program sends it no escape sequence; the
// terminal edits each answer itself, as a line, and a cleared screen is a
// form feed, as through a pipe. Any other name of a terminal is taken as
// one that moves the cursor.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "typing_terminals.h"

namespace {

using namespace typing;

void dumb_terminal()
{
    setenv("TERM", "dumb", 1);
}

// A transcript text as the dumb terminal shows it: the form feed as it is.
std::string plain_shown(const std::string &gbk)
{
    std::string shown;
    for (char c : gbk_to_utf8(gbk))
        shown += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return shown;
}

// One student, each answer typed once its question shows (the first typed
// ahead with the menu key where the keys come as typed), the name edited
// by the terminal (a wrong letter rubbed out with its erase key); menu
// keys still one key each, without Enter.
TEST(terminal_dumb, answers_are_lines_the_terminal_edits_and_no_escape_sequence_is_sent)
{
    for (const terminal_kind &t : {utf8_terminal, gbk_terminal}) {
        SCOPED_TRACE(t.what);
        terminal_session s;
        s.in_child = dumb_terminal;
        ASSERT_TRUE(start(s, t));
        ASSERT_TRUE(wait_for(s, plain_shown(menu())));
        if (t.screen == terminal_kind::LUIT) {
            // luit hands the keys on one at a time: typed ahead, the answer
            // could meet the switch to the terminal's own editing half way.
            type(s, "1");
            ASSERT_TRUE(wait_for(s, plain_shown(ask_num)));
            type(s, "17\r");
        } else {
            type(s, "1"
                    "17\r"); // the first answer typed ahead, at the menu: shown when asked
        }
        ASSERT_TRUE(wait_for(s, plain_shown(std::string(clear) + entry_intro + ask_num) + "17\r\n" +
                                    plain_shown(ask_name)))
            << testing::PrintToString(s.screen);
        const char erase = static_cast<char>(s.found.c_cc[VERASE]);
        const std::string answers[] = {u8"张三x" + std::string(1, erase), "20", "man", "2001/02/03",
                                       "13800000000", "tom@example.com", "Beijing", "0"};
        const char *const next[] = {ask_age, "man/woman", "####", "电话", "邮箱", "地址", ask_next,
                                    pause_prompt};
        for (size_t i = 0; i < std::size(answers); ++i) {
            SCOPED_TRACE(answers[i]);
            size_t from = s.screen.size();
            type(s, answers[i] + "\r");
            ASSERT_TRUE(wait_for(s, plain_shown(next[i]), from));
        }
        size_t paused = s.screen.size();
        type(s, "x");
        ASSERT_TRUE(wait_for(s, plain_shown(menu()), paused));
        type(s, "\x1b");
        ASSERT_TRUE(wait_end(s));
        EXPECT_EQ(s.status, 0);
        EXPECT_EQ(archive_of(s), record_named("张三"));
        EXPECT_EQ(s.screen.find('\x1b'), std::string::npos) << "an escape sequence sent";
        EXPECT_NE(s.screen.find(plain_shown(std::string(ask_name)) + u8"张三x"), std::string::npos)
            << "the answer echoed as typed";
        EXPECT_NE(s.screen.find(plain_shown(farewell())), std::string::npos);
        if (t.screen == terminal_kind::UTF8)
            expect_as_found(s);
    }
}

// Ctrl-Z where no shell is above to resume the run: at the menu its last
// line again, inside an answer its question, as they are, and the
// terminal back in the run's modes: raw at a key read, the terminal's own
// editing in an answer. The terminal drops what was typed of the line at
// the stop's key, as it does for any program that reads lines.
TEST(terminal_dumb, after_ctrl_z_the_line_shows_again_without_escape_sequences)
{
    terminal_session s;
    s.in_child = dumb_terminal;
    s.start = terminal_session::SESSION_LEADER;
    ASSERT_TRUE(start(s, utf8_terminal));
    ASSERT_TRUE(wait_for(s, plain_shown(menu())));
    ASSERT_TRUE(wait_canonical(s, false));
    size_t from = s.screen.size();
    type(s, "\x1a");
    const std::string menu_line = menu().substr(menu().rfind('\n', menu().size() - 2) + 1);
    ASSERT_TRUE(wait_for(s, plain_shown(menu_line), from));
    EXPECT_FALSE(terminal_modes(s).c_lflag & (ICANON | ECHO));
    type(s, "1");
    ASSERT_TRUE(wait_for(s, plain_shown(ask_num), from));
    ASSERT_TRUE(wait_canonical(s, true));
    type(s, "9");
    ASSERT_TRUE(wait_for(s, plain_shown(ask_num) + "9", from));
    from = s.screen.size();
    type(s, "\x1a");
    ASSERT_TRUE(wait_for(s, plain_shown(ask_num), from));
    EXPECT_TRUE(terminal_modes(s).c_lflag & ICANON);
    EXPECT_TRUE(terminal_modes(s).c_lflag & ECHO);
    type(s, "17\r");
    ASSERT_TRUE(wait_for(s, plain_shown(ask_name), from));
    type(s, "Tom\r" + std::string(rest_of_student));
    ASSERT_TRUE(wait_for(s, plain_shown(pause_prompt), from));
    kill(s.program, SIGTERM);
    ASSERT_TRUE(wait_end(s));
    EXPECT_EQ(s.screen.find('\x1b'), std::string::npos) << "an escape sequence sent";
    EXPECT_EQ(archive_of(s), record_named("Tom"));
    expect_as_found(s);
}

// Ctrl-D on an empty answer still ends the input.
TEST(terminal_dumb, ctrl_d_on_an_empty_answer_ends_the_input)
{
    terminal_session s;
    s.in_child = dumb_terminal;
    ASSERT_TRUE(start(s, utf8_terminal));
    ASSERT_TRUE(wait_for(s, plain_shown(menu())));
    type(s, "1");
    ASSERT_TRUE(wait_for(s, plain_shown(ask_num)));
    type(s, "\x04");
    ASSERT_TRUE(wait_end(s));
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.screen, plain_shown(menu() + clear + entry_intro + ask_num) + "\r\n");
    expect_as_found(s);
}

// Other names, known or not, stay terminals that move the cursor.
TEST(terminal_dumb, any_other_terminal_name_gets_the_escape_sequences)
{
    for (const char *name : {"xterm-256color", "vt100", "no-such-terminal", ""}) {
        SCOPED_TRACE(name);
        terminal_session s;
        s.in_child = [name] { setenv("TERM", name, 1); };
        ASSERT_TRUE(start(s, utf8_terminal));
        ASSERT_TRUE(wait_for(s, menu_shown));
        quit_at_menu(s);
        EXPECT_EQ(s.screen.find(menu_shown), 0u);
    }
}

} // namespace
