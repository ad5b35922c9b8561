// Typing at a terminal, the keys beside the first ones: words, kills,
// Ctrl-T, Ctrl-L and Insert at a UTF-8 and a GBK terminal, the screen after
// every key judged on a model terminal; widths by code point; Esc and a
// letter at once; signals, resizes, CR LF pasted, the euro sign at a GB18030
// terminal, a character typed slowly, Ctrl-Z at a key read.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "archive_bytes.h"
#include "early_records.h"
#include "gbk_terminal.h"
#include "run_program.h"
#include "screen_model.h"
#include "terminal_session.h"
#include "transcript.h"
#include "typing_terminals.h"

namespace {

using namespace transcript;
using namespace typing;

const int rows_high = 40;
const std::string ctrl_left = "\x1b[1;5D", ctrl_right = "\x1b[1;5C", alt_b = "\x1b" "b", alt_f = "\x1b" "f",
                  alt_d = "\x1b" "d", alt_bs = "\x1b\x7f", insert = "\x1b[2~";

// The screen as a model terminal draws every byte shown; `widths`: the
// places in the screen's bytes where the terminal took a new width.
struct width_change {
    size_t at;
    int columns;
};

screen_model model_of(const terminal_session &s, int columns, const std::vector<width_change> &widths = {})
{
    screen_model m = make_screen(columns, rows_high);
    size_t fed = 0;
    for (const width_change &w : widths) {
        feed(m, s.screen.substr(fed, w.at - fed));
        resize(m, w.columns, rows_high);
        fed = w.at;
    }
    feed(m, s.screen.substr(fed));
    return m;
}

// The last row that starts as `prompt` drawn by itself starts; -1: none.
int prompt_row(const screen_model &m, const std::string &prompt)
{
    screen_model fresh = make_screen(m.width, rows_high);
    feed(fresh, prompt);
    std::string start = screen_row(fresh, 0);
    int at = -1;
    for (int r = 0; r < m.height; ++r)
        if (!start.empty() && screen_row(m, r).compare(0, start.size(), start) == 0)
            at = r;
    return at;
}

// Whether the model shows `prompt` and the answer `state` ("|" where the
// cursor is) as they would be drawn afresh, nothing of the answer below,
// the cursor in its cell.
bool drawn_as(const screen_model &m, const std::string &prompt, const std::string &state, std::string &why)
{
    size_t bar = state.find('|');
    std::string line = state.substr(0, bar) + state.substr(bar + 1);
    screen_model fresh = make_screen(m.width, rows_high), upto = make_screen(m.width, rows_high);
    feed(fresh, prompt + line);
    feed(upto, prompt + state.substr(0, bar));
    int at = prompt_row(m, prompt);
    why = screen_text(m);
    if (at < 0)
        return false;
    for (int r = 0; r <= fresh.row; ++r)
        if (at + r >= m.height || screen_row(m, at + r) != screen_row(fresh, r))
            return false;
    if (at + fresh.row + 1 < m.height && !screen_row(m, at + fresh.row + 1).empty())
        return false;
    int row, column, want_row, want_column;
    next_cell(upto, want_row, want_column);
    if (bar < line.size() && !upto.wrap_pending) {
        screen_model next = upto;
        feed(next, line.substr(bar, line.compare(bar, 1, "\x80") < 0 ? 1 : 3));
        if (next.row > upto.row) { // a wide character that does not fit goes below
            ++want_row;
            want_column = 0;
        }
    }
    next_cell(m, row, column);
    why += "cursor at row " + std::to_string(row - at) + " column " + std::to_string(column) + ", not " +
           std::to_string(want_row) + " " + std::to_string(want_column);
    return row == at + want_row && column == want_column;
}

// Reads the screen until the model shows the state; false after the limit.
bool wait_drawn(terminal_session &s, int columns, const std::vector<width_change> &widths,
                const std::string &prompt, const std::string &state, std::string &why)
{
    for (int tries = 0; tries < 250; ++tries) {
        if (drawn_as(model_of(s, columns, widths), prompt, state, why))
            return true;
        wait_for(s, "\x01 nothing shows this", s.screen.size(), 20); // more of the screen, if any
    }
    return false;
}

struct key_step {
    std::string key;
    std::string state; // the answer after the key, "|" where the cursor is
};

struct key_case {
    const char *what;
    std::string typed; // typed at once first, then shown as typed
    std::vector<key_step> steps;
};

const std::string names = u8"张三 li si";

// Every case ends with an answer of one word, as the name is read.
const std::vector<key_case> key_cases = {
    {"Ctrl-B and Ctrl-F: one character back and forward", u8"a张b",
     {{"\x02", u8"a张|b"}, {"\x02", u8"a|张b"}, {"X", u8"aX|张b"}, {"\x06", u8"aX张|b"}, {"Y", u8"aX张Y|b"}}},
    {"Alt-b and Alt-f: one word back and forward", names,
     {{alt_b, u8"张三 li |si"}, {alt_b, u8"张三 |li si"}, {bs, u8"张三|li si"}, {alt_f, u8"张三li| si"},
      {del, u8"张三li|si"}, {"Y", u8"张三liY|si"}}},
    {"Ctrl-Left and Ctrl-Right; a Chinese character is a letter", u8"张三李四 王五",
     {{ctrl_left, u8"张三李四 |王五"}, {bs, u8"张三李四|王五"}, {ctrl_left, u8"|张三李四王五"}, {"X", u8"X|张三李四王五"},
      {ctrl_right, u8"X张三李四王五|"}}},
    {"Ctrl-W: the word before the cursor", names,
     {{"\x17", u8"张三 li |"}, {"\x17", u8"张三 |"}, {bs, u8"张三|"}, {"X", u8"张三X|"}}},
    {"Alt-Backspace: the word before the cursor", u8"ab 张三",
     {{alt_bs, u8"ab |"}, {alt_bs, u8"|"}, {"Z", u8"Z|"}}},
    {"Alt-d: the word after the cursor", names,
     {{home, u8"|张三 li si"}, {alt_d, u8"| li si"}, {alt_d, u8"| si"}, {del, u8"|si"}, {"X", u8"X|si"}}},
    {"Ctrl-K: to the end", u8"张三李四",
     {{"\x01", u8"|张三李四"}, {right, u8"张|三李四"}, {"\x0b", u8"张|"}, {"X", u8"张X|"}}},
    {"Ctrl-T: the two whole characters before the cursor", u8"ab张",
     {{"\x14", u8"a张b|"}, {left, u8"a张|b"}, {"\x14", u8"张a|b"}}},
    {"Insert: overwriting whole characters, and inserting again", u8"张三李",
     {{"\x01", u8"|张三李"}, {insert, u8"|张三李"}, {"a", u8"a|三李"}, {"b", u8"ab|李"}, {insert, u8"ab|李"},
      {u8"王", u8"ab王|李"}}},
    {"Ctrl-L: the screen cleared, the question and the answer drawn again", u8"张三",
     {{left, u8"张|三"}, {"\x0c", u8"张|三"}, {"X", u8"张X|三"}, {"\x0c" "Y", u8"张XY|三"}}},
    {"Esc and a letter at once: Esc, then the letter", "zhang\x1bwang", {}},
    {"one-column symbols: Home and End land where the terminal draws", u8"约翰·史密斯",
     {{home, u8"|约翰·史密斯"}, {end, u8"约翰·史密斯|"}, {left, u8"约翰·史密|斯"}, {left, u8"约翰·史|密斯"},
      {left, u8"约翰·|史密斯"}, {left, u8"约翰|·史密斯"}, {bs, u8"约|·史密斯"}}},
};

// The state once `typed` has been taken: Esc and a letter typed at once
// are Esc, clearing, and the letter.
std::string typed_state(const key_case &c)
{
    std::string typed = c.typed;
    size_t esc = typed.rfind('\x1b');
    return (esc == std::string::npos ? typed : typed.substr(esc + 1)) + "|";
}

void run_key_cases(const terminal_kind &t, int columns)
{
    const std::string prompt = gbk_to_utf8(ask_name);
    for (const key_case &c : key_cases) {
        SCOPED_TRACE(std::string(t.what) + ", " + std::to_string(columns) + " columns: " + c.what);
        terminal_session s;
        ASSERT_TRUE(start(s, t));
        ASSERT_TRUE(wait_for(s, menu_shown));
        std::vector<width_change> widths;
        if (columns != 160) {
            widths.push_back({s.screen.size(), columns});
            resize_terminal(s, columns, rows_high);
        }
        type(s, "1");
        ASSERT_TRUE(wait_for(s, seen(t, ask_num)));
        type(s, "17\r");
        ASSERT_TRUE(wait_for(s, prompt));
        std::string why, state = typed_state(c);
        type(s, c.typed);
        ASSERT_TRUE(wait_drawn(s, columns, widths, prompt, state, why)) << why;
        for (const key_step &st : c.steps) {
            SCOPED_TRACE(testing::PrintToString(st.key));
            type(s, st.key);
            ASSERT_TRUE(wait_drawn(s, columns, widths, prompt, st.state, why)) << why;
            state = st.state;
        }
        size_t from = s.screen.size();
        type(s, "\r");
        ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_age), from));
        ASSERT_NO_FATAL_FAILURE(finish_entry(s, t, from));
        EXPECT_EQ(s.status, 0);
        std::string stored = utf8_to_gbk(state.substr(0, state.find('|')) + state.substr(state.find('|') + 1));
        EXPECT_EQ(archive_of(s), record_named(stored.c_str()));
    }
}

TEST(terminal_editing, each_key_at_a_utf8_terminal_on_one_row_and_wrapped)
{
    run_key_cases(utf8_terminal, 160);
    run_key_cases(utf8_terminal, 30);
}

TEST(terminal_editing, each_key_at_a_gbk_terminal_on_one_row_and_wrapped)
{
    run_key_cases(gbk_terminal, 160);
    run_key_cases(gbk_terminal, 30);
}

// The cursor's moves over a one-column symbol, byte for byte: the same at
// both terminals.
TEST(terminal_editing, a_one_column_symbol_is_one_column_at_both_terminals)
{
    for (const terminal_kind &t : {utf8_terminal, gbk_terminal}) {
        SCOPED_TRACE(t.what);
        terminal_session s;
        std::string echo;
        ASSERT_NO_FATAL_FAILURE(enter_named(s, t, u8"a·b" + home + "\r", echo));
        EXPECT_EQ(echo, u8"a·b\x1b[3Da·b\r\n");
        EXPECT_EQ(archive_of(s), record_named("a\xa1\xa4" "b"));
    }
}

// A long answer after the address prompt at 80 columns: 57 columns fit in
// its first row, the rest goes to the second.
const char ask_addr[] = "\t请输入学生地址:";
const char before_address[] = "17\rTom\r20\rman\r2001/02/03\r13800000000\rtom@example.com\r";

std::string address_of(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += char('a' + i % 26);
    return text;
}

// Up to a 90-character address typed at 80 columns, the cursor in its
// first row.
void type_long_address(terminal_session &s, std::vector<width_change> &widths)
{
    ASSERT_TRUE(start(s, utf8_terminal));
    ASSERT_TRUE(wait_for(s, menu_shown));
    widths.push_back({s.screen.size(), 80});
    resize_terminal(s, 80, rows_high);
    type(s, "1");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_num)));
    type(s, before_address);
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_addr)));
    const std::string typed = address_of(90);
    type(s, typed + home);
    std::string why;
    ASSERT_TRUE(wait_drawn(s, 80, widths, gbk_to_utf8(ask_addr), "|" + typed, why)) << why;
}

// Whatever ends or stops the run inside an answer, the cursor goes below the
// answer's last row first, so that the shell's next line overwrites none of
// it.
TEST(terminal_editing, a_signal_inside_a_wrapped_answer_leaves_the_cursor_below_it)
{
    struct ending {
        int sig;
        const char *typed; // the key that raises it, or null to send it
    };
    const ending endings[] = {{SIGINT, "\x03"}, {SIGQUIT, "\x1c"}, {SIGTERM, nullptr}, {SIGHUP, nullptr},
                              {SIGTSTP, "\x1a"}};
    for (const ending &e : endings) {
        SCOPED_TRACE(strsignal(e.sig));
        terminal_session s;
        std::vector<width_change> widths;
        ASSERT_NO_FATAL_FAILURE(type_long_address(s, widths));
        size_t before = s.screen.size();
        if (e.typed)
            type(s, e.typed);
        else
            kill(s.program, e.sig);
        if (e.sig == SIGTSTP) {
            ASSERT_TRUE(wait_stopped(s));
            ASSERT_TRUE(wait_for(s, "\r\n", before));
        } else {
            ASSERT_TRUE(wait_end(s));
            EXPECT_EQ(s.signal, e.sig);
        }
        expect_as_found(s);
        screen_model m = model_of(s, 80, widths);
        int at = prompt_row(m, gbk_to_utf8(ask_addr));
        ASSERT_GE(at, 0);
        EXPECT_EQ(screen_row(m, at + 1), address_of(90).substr(57)) << screen_text(m);
        EXPECT_EQ(m.row, at + 2) << screen_text(m);
        EXPECT_EQ(m.column, 0);
        if (e.sig == SIGTSTP) { // and on resume the answer goes on, drawn below
            size_t stopped = s.screen.size();
            kill(s.program, SIGCONT);
            ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_addr) + address_of(90), stopped));
            type(s, "\r0\r");
            ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt), stopped));
            kill(s.program, SIGTERM);
            ASSERT_TRUE(wait_end(s));
            EXPECT_EQ(archive_of(s), full_record({17, "Tom", 20, "man", "2001/02/03", "13800000000",
                                                  "tom@example.com", address_of(90).c_str()}));
        }
    }
}

// Made narrower and wider again while a wrapped answer shows: each time the
// question and the answer are drawn once, from the question's first row,
// at the new width, and nothing of the old drawing is left.
TEST(terminal_editing, a_resize_redraws_the_answer_once_in_place)
{
    terminal_session s;
    std::vector<width_change> widths;
    ASSERT_NO_FATAL_FAILURE(type_long_address(s, widths));
    const std::string prompt = gbk_to_utf8(ask_addr), typed = address_of(90);
    std::string why;
    for (int columns : {60, 100, 80, 30}) {
        SCOPED_TRACE(columns);
        widths.push_back({s.screen.size(), columns});
        resize_terminal(s, columns, rows_high);
        ASSERT_TRUE(wait_drawn(s, columns, widths, prompt, "|" + typed, why)) << why;
        screen_model m = model_of(s, columns, widths);
        int copies = 0;
        for (int r = 0; r < m.height; ++r)
            copies += screen_row(m, r).find(gbk_to_utf8("地址")) != std::string::npos;
        EXPECT_EQ(copies, 1) << screen_text(m);
    }
    type(s, "Z" + end + bs);
    ASSERT_TRUE(wait_drawn(s, 30, widths, prompt, "Z" + typed.substr(0, 89) + "|", why)) << why;
    type(s, "\r");
    ASSERT_TRUE(wait_for(s, as_shown(ask_next), widths.back().at));
    type(s, "0\r");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt), widths.back().at));
    kill(s.program, SIGTERM);
    ASSERT_TRUE(wait_end(s));
    EXPECT_EQ(archive_of(s), full_record({17, "Tom", 20, "man", "2001/02/03", "13800000000", "tom@example.com",
                                          ("Z" + typed.substr(0, 89)).c_str()}));
}

// A whole session pasted with CR LF line ends gives what it gives with CR:
// the LF after each answer's CR belongs to that line end, and the key read
// after the closing 0 takes the pause key, not the LF.
TEST(terminal_editing, answers_pasted_with_cr_lf_give_what_cr_gives)
{
    const std::string answers[] = {"17", "Tom", "20", "man", "2001/02/03", "13800000000", "tom@example.com",
                                   "Beijing", "0"};
    for (const terminal_kind &t : {utf8_terminal, gbk_terminal}) {
        SCOPED_TRACE(t.what);
        std::string screens[2], archives[2];
        for (int crlf = 0; crlf < 2; ++crlf) {
            terminal_session s;
            ASSERT_TRUE(start(s, t));
            ASSERT_TRUE(wait_for(s, menu_shown));
            std::string keys = "1";
            for (const std::string &a : answers)
                keys += a + (crlf ? "\r\n" : "\r");
            type(s, keys + "x\x1b");
            ASSERT_TRUE(wait_end(s));
            EXPECT_EQ(s.status, 0);
            screens[crlf] = s.screen;
            archives[crlf] = archive_of(s);
        }
        EXPECT_EQ(screens[1], screens[0]);
        EXPECT_EQ(archives[1], archives[0]);
        EXPECT_EQ(archives[0], record_named("Tom"));
        EXPECT_NE(screens[0].find(as_shown(farewell())), std::string::npos);
    }
}

// The LF may come in a later read than its CR: still the same line end, so
// the pause after the closing 0 takes the key after it.
TEST(terminal_editing, a_line_feed_read_after_its_return_still_ends_that_line)
{
    terminal_session s;
    ASSERT_NO_FATAL_FAILURE(start_entry(s, utf8_terminal));
    type(s, "17\rTom\r" + std::string(rest_of_student));
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt)));
    size_t paused = s.screen.find(gbk_to_utf8(pause_prompt)) + gbk_to_utf8(pause_prompt).size();
    type(s, "\n2");
    ASSERT_TRUE(wait_for(s, menu_shown, paused));
    type(s, "\x1b");
    ASSERT_TRUE(wait_end(s));
    EXPECT_EQ(s.screen.substr(paused), as_shown(menu() + farewell()) + "\r\n");
    EXPECT_EQ(archive_of(s), record_named("Tom"));
}

// GB18030 -> Unicode -> GBK: the euro sign typed at a GB18030 terminal is
// stored as code page 936 has it, 0x80; shown as typed.
TEST(terminal_editing, the_euro_sign_at_a_gb18030_terminal_is_stored_as_0x80)
{
    const terminal_kind gb18030 = {"GB18030 terminal", "zh_CN.GB18030", terminal_kind::BYTES};
    terminal_session s;
    std::string echo;
    ASSERT_NO_FATAL_FAILURE(enter_named(s, gb18030, "\xa2\xe3" "5\xd5\xc5\r", echo));
    EXPECT_EQ(echo, "\xa2\xe3" "5\xd5\xc5\r\n");
    EXPECT_EQ(archive_of(s), record_named("\x80" "5\xd5\xc5"));
}

// The stored 0x80 shown at a GB18030 terminal is GB18030's euro, A2 E3
// (0x80 is no character there); every other byte of the browse table is
// the one a pipe gets.
TEST(terminal_editing, a_stored_euro_sign_shows_as_a2_e3_at_a_gb18030_terminal)
{
    const std::string name = "\x80" "5\xd5\xc5", shown_name = "\xa2\xe3" "5\xd5\xc5";
    std::string rest = rest_of_student;
    std::replace(rest.begin(), rest.end(), '\r', '\n');
    run_result r = run_program(ROSTER_FULL, "1" "17\n" + name + "\n" + rest + "x2x\x1b");
    const std::string menu_text = menu();
    size_t table_at = r.out.find(menu_text, r.out.find(pause_prompt)) + menu_text.size();
    std::string table = r.out.substr(table_at, r.out.find(pause_prompt, table_at) - table_at);
    size_t name_at = table.find(name);
    ASSERT_NE(name_at, std::string::npos) << r.out;
    table.replace(name_at, name.size(), shown_name);

    const terminal_kind gb18030 = {"GB18030 terminal", "zh_CN.GB18030", terminal_kind::BYTES};
    const std::string menu_seen = seen(gb18030, menu()), pause_seen = seen(gb18030, pause_prompt);
    terminal_session s;
    ASSERT_NO_FATAL_FAILURE(start_entry(s, gb18030));
    type(s, "17\r");
    ASSERT_TRUE(wait_for(s, seen(gb18030, ask_name)));
    size_t from = s.screen.size();
    type_slowly(s, shown_name + "\r");
    ASSERT_TRUE(wait_for(s, seen(gb18030, ask_age), from));
    type(s, rest);
    ASSERT_TRUE(wait_for(s, pause_seen, from));
    size_t paused = s.screen.size();
    type(s, "x");
    ASSERT_TRUE(wait_for(s, menu_seen, paused));
    size_t browse_at = s.screen.find(menu_seen, paused) + menu_seen.size();
    type(s, "2");
    ASSERT_TRUE(wait_for(s, pause_seen, browse_at));
    std::string browse = s.screen.substr(browse_at, s.screen.find(pause_seen, browse_at) - browse_at);
    paused = s.screen.size();
    type(s, "x");
    ASSERT_TRUE(wait_for(s, menu_seen, paused));
    type(s, "\x1b");
    ASSERT_TRUE(wait_end(s));

    EXPECT_EQ(browse, seen(gb18030, table));
    EXPECT_EQ(archive_of(s), record_named(name.c_str()));
}

// A slow link: the bytes of one character far apart are still one.
TEST(terminal_editing, a_utf8_character_split_by_300_ms_is_one_character)
{
    terminal_session s;
    ASSERT_NO_FATAL_FAILURE(start_entry(s, utf8_terminal));
    type(s, "17\r");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_name)));
    size_t from = s.screen.size();
    const std::string zhang = u8"张";
    type(s, zhang.substr(0, 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the delay under test
    type(s, zhang.substr(2) + "\r");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_age), from));
    EXPECT_EQ(s.screen.substr(from, s.screen.find(gbk_to_utf8(ask_age), from) - from), zhang + "\r\n");
    ASSERT_NO_FATAL_FAILURE(finish_entry(s, utf8_terminal, from));
    EXPECT_EQ(archive_of(s), record_named("张"));
}

// Ctrl-Z and resume at a key read: the screen's last line is drawn again
// where the shell left the cursor (the menu's last line and its line end;
// the pause prompt), and the key read goes on.
TEST(terminal_editing, after_ctrl_z_at_a_key_read_its_line_shows_again)
{
    terminal_session s;
    ASSERT_TRUE(start(s, utf8_terminal));
    ASSERT_TRUE(wait_for(s, menu_shown));
    ASSERT_TRUE(wait_canonical(s, false));
    type(s, "\x1a");
    ASSERT_TRUE(wait_stopped(s));
    size_t stopped = s.screen.size();
    kill(s.program, SIGCONT);
    const std::string menu_line = as_shown(menu().substr(menu().rfind('\n', menu().size() - 2) + 1));
    ASSERT_TRUE(wait_for(s, "\r\x1b[J" + menu_line, stopped));
    EXPECT_EQ(s.screen.substr(stopped), "\r\x1b[J" + menu_line);
    type(s, "2");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt), stopped));
    ASSERT_TRUE(wait_canonical(s, false));
    size_t paused = s.screen.size();
    type(s, "\x1a");
    ASSERT_TRUE(wait_stopped(s));
    ASSERT_TRUE(wait_for(s, "\r\n", paused))
        << "the pause prompt's line ended before the stop: " << testing::PrintToString(s.screen.substr(stopped));
    EXPECT_EQ(s.screen.substr(paused), "\r\n");
    paused = s.screen.size();
    kill(s.program, SIGCONT);
    // the line: the refusal and the pause prompt after it
    ASSERT_TRUE(wait_for(s, "\r\x1b[J" + gbk_to_utf8(std::string(not_entered).substr(1) + pause_prompt), paused));
    type(s, "q");
    ASSERT_TRUE(wait_for(s, menu_shown, paused));
    quit_at_menu(s);
}

// At 5 columns the prompt "学号：" takes two rows: its full-width colon
// does not fit after "学号" and leaves the first row's last cell empty,
// which the answer's start column counts.
TEST(terminal_editing, the_start_column_counts_the_cell_a_wrapping_wide_character_left)
{
    terminal_session s;
    ASSERT_TRUE(start_on_terminal(s, ROSTER_ENTRY));
    ASSERT_TRUE(wait_for(s, as_shown(early_expect::entry_menu())));
    std::vector<width_change> widths = {{s.screen.size(), 5}};
    resize_terminal(s, 5, rows_high);
    type(s, "1");
    const std::string prompt = u8"学号：";
    ASSERT_TRUE(wait_for(s, prompt));
    std::string why;
    type(s, "abc");
    ASSERT_TRUE(wait_drawn(s, 5, widths, prompt, "abc|", why)) << why;
    type(s, home);
    ASSERT_TRUE(wait_drawn(s, 5, widths, prompt, "|abc", why)) << why;
    type(s, "X");
    ASSERT_TRUE(wait_drawn(s, 5, widths, prompt, "X|abc", why)) << why;
    kill(s.program, SIGTERM);
    ASSERT_TRUE(wait_end(s));
}

} // namespace
