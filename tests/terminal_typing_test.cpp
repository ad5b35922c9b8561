// Typing at a terminal as a person does: answers edited in the program, keys
// typed ahead or pasted, every locale. The editing cases run at a UTF-8
// terminal and at a true GBK terminal (luit), where the same keys must store
// the same GBK bytes and show the same screen. Plain literals are GBK (the
// tests are compiled to GBK); u8 literals are what the test's UTF-8
// terminal sends and shows.
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "archive_bytes.h"
#include "early_records.h"
#include "console/input/typed_keys.h"
#include "gbk_terminal.h"
#include "run_program.h"
#include "screen_model.h"
#include "students.h"
#include "terminal_session.h"
#include "transcript.h"
#include "typed_answers.h"
#include "typing_terminals.h"

namespace {

using namespace transcript;
using namespace typing;

struct editing_case {
    const char *what;
    std::string keys;   // the name typed, and the key that ends it
    const char *stored; // GBK
    std::string echo;   // as the test's terminal shows it
};

// The answer before the name is the number, 17: Up brings it back.
const std::vector<editing_case> editing_cases = {
    {"typed and Enter", "Tom\r", "Tom", "Tom\r\n"},
    {"LF ends it as Enter does", "Tom\n", "Tom", "Tom\r\n"},
    {"Left twice and a letter", "Tom" + left + left + "X\r", "TXom",
     "Tom\x1b[1D\x1b[1DXom\x1b[2Dom\r\n"},
    {"Home and End", "bc" + home + "a" + end + "d\r", "abcd", "bc\x1b[2Dabc\x1b[2Dbcd\r\n"},
    {"Ctrl-A and Ctrl-E", "bc\x01" "a\x05" "d\r", "abcd", "bc\x1b[2Dabc\x1b[2Dbcd\r\n"},
    {"Right over a Chinese character", u8"张三" + home + right + "x\r", "张x三",
     u8"张三\x1b[4D张x三\x1b[2D三\r\n"},
    {"Backspace takes a whole Chinese character", u8"张三李" + bs + "\r", "张三",
     u8"张三李\x1b[2D\x1b[K\r\n"},
    {"Delete takes the whole character at the cursor", u8"张三李" + home + right + del + "\r", "张李",
     u8"张三李\x1b[6D张李\x1b[K\x1b[2D李\r\n"},
    {"Ctrl-D inside the answer deletes at the cursor", "ab\x01\x04\r", "b", "ab\x1b[2Db\x1b[K\x1b[1Db\r\n"},
    {"Ctrl-U clears the answer", u8"张三\x15" "Ann\r", "Ann", u8"张三\x1b[4D\x1b[KAnn\r\n"},
    {"Esc clears the answer", "Tom\x1b" "Ann\r", "Ann", "Tom\x1b[3D\x1b[KAnn\r\n"},
    {"Up brings back the answer before", up + bs + "x\r", "1x", "17\x1b[1D\x1b[Kx\r\n"},
    {"Down goes back to the new answer", "A" + up + down + "nn\r", "Ann",
     "A\x1b[1D17\x1b[2DA\x1b[Knn\r\n"},
    {"other escape sequences are ignored, never stored",
     "To\x1bOP\x1b[15~\x1b[1;2D\x1b[5~m\r", "Tom", "Tom\r\n"},
};

void run_editing_cases(const terminal_kind &t, const std::vector<editing_case> &cases)
{
    for (const editing_case &c : cases) {
        SCOPED_TRACE(std::string(t.what) + ": " + c.what);
        terminal_session s;
        std::string echo;
        ASSERT_NO_FATAL_FAILURE(enter_named(s, t, c.keys, echo));
        EXPECT_EQ(echo, c.echo);
        EXPECT_EQ(s.status, 0);
        EXPECT_EQ(archive_of(s), record_named(c.stored));
    }
}

TEST(terminal_typing, each_editing_key_stores_what_a_utf8_terminal_shows)
{
    run_editing_cases(utf8_terminal, editing_cases);
    run_editing_cases(utf8_terminal, {
        {"a character GBK cannot hold is stored and shown as ?", u8"北\U0001F600京\r", "北?京",
         u8"北?京\r\n"},
    });
}

TEST(terminal_typing, each_editing_key_stores_what_a_gbk_terminal_shows)
{
    run_editing_cases(gbk_terminal, editing_cases);
}

// A script typed slowly, each step after the screen shows what it waits
// for, and then all of it in one burst (typed ahead, or pasted): the same
// screen, the same archive.
struct step {
    std::string keys;
    std::string then; // GBK text that shows once the keys are taken
};

struct ahead_case {
    const char *what;
    std::vector<step> steps;
    std::string shown; // UTF-8 text the screen must show
};

struct run {
    std::string screen, archive;
    int status = -1;
};

void run_script(const terminal_kind &t, const std::vector<step> &steps, bool burst, run &r)
{
    terminal_session s;
    ASSERT_TRUE(start(s, t));
    ASSERT_TRUE(wait_for(s, menu_shown));
    std::string all;
    for (const step &st : steps)
        all += st.keys;
    if (burst) {
        type(s, all);
    } else {
        for (const step &st : steps) {
            size_t from = s.screen.size();
            type(s, st.keys);
            ASSERT_TRUE(wait_for(s, as_shown(st.then), from))
                << "after " << testing::PrintToString(st.keys);
        }
    }
    ASSERT_TRUE(wait_end(s));
    r.screen = s.screen;
    r.archive = archive_of(s);
    r.status = s.status;
}

std::vector<step> with_student(std::vector<step> then)
{
    std::vector<step> steps = {{"1", ask_num}, {"17\r", ask_name}, {"Tom\r", ask_age},
                               {rest_of_student, pause_prompt}, {"x", menu()}};
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

const char ask_delete[] = "\n\t请输入你要删除的学生学号";
const char by_name[] = "2.按姓名查询.";
const char ask_query_name[] = "\t请输入你要查找的学生姓名：";

const std::vector<ahead_case> ahead_cases = {
    {"a key and an answer pasted at the menu",
     {{"1" "19\r", ask_name}, {"Ann\r", ask_age}, {rest_of_student, pause_prompt}, {"x", menu()},
      {"\x1b", ""}},
     gbk_to_utf8(ask_num) + "19\r\n"},
    {"the pause key, a menu key and an answer",
     with_student({{"2", pause_prompt}, {"x", menu()}, {"4", ask_delete}, {"17\r", pause_prompt},
                   {"x", menu()}, {"\x1b", ""}}),
     gbk_to_utf8(ask_delete) + "17\r\n"},
    {"the keys of the sub-menu and the start of an answer",
     with_student({{"3", by_name}, {"2", ask_query_name}, {"ab", "ab"}, {"Tom\r", pause_prompt},
                   {"x", menu()}, {"\x1b", ""}}),
     gbk_to_utf8(ask_query_name) + "abTom\r\n"},
    {"editing keys", {{"1", ask_num}, {"17\r", ask_name},
                      {u8"张三" + bs + u8"李" + home + "A" + end + "\r", ask_age},
                      {rest_of_student, pause_prompt}, {"x", menu()}, {"\x1b", ""}},
     u8"A张李\x1b[4D张李\r\n"},
};

TEST(terminal_typing, keys_typed_ahead_or_pasted_give_what_typing_slowly_gives)
{
    for (const terminal_kind &t : {utf8_terminal, gbk_terminal}) {
        for (const ahead_case &c : ahead_cases) {
            SCOPED_TRACE(std::string(t.what) + ": " + c.what);
            run slow, burst;
            run_script(t, c.steps, false, slow);
            run_script(t, c.steps, true, burst);
            EXPECT_EQ(burst.screen, slow.screen);
            EXPECT_EQ(burst.archive, slow.archive);
            EXPECT_FALSE(slow.archive.empty());
            EXPECT_EQ(slow.status, 0);
            EXPECT_EQ(burst.status, 0);
            EXPECT_NE(slow.screen.find(c.shown), std::string::npos) << testing::PrintToString(c.shown);
        }
    }
}

struct locale_case {
    terminal_kind terminal;
    std::string typed; // the name
    const char *stored;
    std::string echo;
};

TEST(terminal_typing, every_locale_shows_chinese_and_stores_gbk)
{
    const locale_case cases[] = {
        {{"C", "C", terminal_kind::UTF8}, u8"张三\r", "张三", u8"张三\r\n"},
        {{"POSIX", "POSIX", terminal_kind::UTF8}, u8"张三\r", "张三", u8"张三\r\n"},
        {{"C.UTF-8", "C.UTF-8", terminal_kind::UTF8}, u8"张三\r", "张三", u8"张三\r\n"},
        {{"a UTF-8 locale not installed", "xx_XX.UTF-8", terminal_kind::UTF8}, u8"张三\r", "张三",
         u8"张三\r\n"},
        {{"zh_CN.GBK", "zh_CN.GBK", terminal_kind::LUIT}, u8"张三\r", "张三", u8"张三\r\n"},
        // GB18030 bytes as they are: GBK shows unchanged, and a four-byte
        // character (U+0E01) has no GBK form.
        {{"zh_CN.GB18030", "zh_CN.GB18030", terminal_kind::BYTES}, "张\x81\x32\xce\x39三\r", "张?三",
         "张?三\r\n"},
        // The codes GBK leaves to the user show as private use characters:
        // typed, they are the codes they show for (the first and last of the
        // first user-defined area, the first of the second and of the third,
        // a code GBK left unassigned); one that no code shows as is "?".
        {utf8_terminal, u8"\uE000\uE233\uE234\uE4C6\uE810\uF8FF\r", "\xaa\xa1\xaf\xfe\xf8\xa1\xa1\x40\xd7\xfa?",
         u8"\uE000\uE233\uE234\uE4C6\uE810?\r\n"},
        // A GB18030 terminal sends the same codes as they are.
        {{"zh_CN.GB18030", "zh_CN.GB18030", terminal_kind::BYTES}, "\xaa\xa1\xf8\xa1\r", "\xaa\xa1\xf8\xa1",
         "\xaa\xa1\xf8\xa1\r\n"},
    };
    for (const locale_case &c : cases) {
        SCOPED_TRACE(c.terminal.what);
        terminal_session s;
        std::string echo;
        ASSERT_NO_FATAL_FAILURE(enter_named(s, c.terminal, c.typed, echo));
        EXPECT_EQ(echo, c.echo);
        EXPECT_EQ(s.status, 0);
        EXPECT_EQ(archive_of(s), record_named(c.stored));
        EXPECT_EQ(s.screen.find(seen(c.terminal, menu())), 0u) << "the menu in Chinese, first";
    }
}

// The run ends at a terminal on a line of its own; Ctrl-D on an empty
// answer ends it at once, with status 0.
TEST(terminal_typing, the_run_ends_with_the_cursor_at_the_start_of_a_line)
{
    for (const terminal_kind &t : {utf8_terminal, gbk_terminal}) {
        SCOPED_TRACE(t.what);
        terminal_session quit;
        ASSERT_TRUE(start(quit, t));
        ASSERT_TRUE(wait_for(quit, menu_shown));
        type(quit, "\x1b");
        ASSERT_TRUE(wait_end(quit));
        EXPECT_EQ(quit.screen, menu_shown + as_shown(farewell()) + "\r\n");

        terminal_session ended;
        ASSERT_NO_FATAL_FAILURE(start_entry(ended, t));
        type(ended, "\x04");
        ASSERT_TRUE(wait_end(ended));
        EXPECT_EQ(ended.status, 0);
        EXPECT_EQ(ended.screen, menu_shown + as_shown(std::string(clear) + entry_intro + ask_num) + "\r\n");
    }
}

TEST(terminal_typing, ctrl_c_in_an_answer_restores_the_terminal_and_ends_by_the_signal)
{
    terminal_session s;
    ASSERT_NO_FATAL_FAILURE(start_entry(s, utf8_terminal));
    type(s, "1");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_num) + "1"));
    type(s, "\x03");
    ASSERT_TRUE(wait_end(s));
    EXPECT_EQ(s.signal, SIGINT);
    expect_as_found(s);
}

TEST(terminal_typing, ctrl_z_in_an_answer_suspends_and_the_answer_goes_on_after_resume)
{
    terminal_session s;
    ASSERT_NO_FATAL_FAILURE(start_entry(s, utf8_terminal));
    type(s, "17\rTo");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_name) + "To"));
    type(s, "\x1a");
    ASSERT_TRUE(wait_stopped(s));
    expect_as_found(s);
    kill(s.program, SIGCONT);
    ASSERT_TRUE(wait_canonical(s, false)) << "raw again after the resume";
    type(s, "m\r");
    ASSERT_NO_FATAL_FAILURE(finish_entry(s, utf8_terminal, s.screen.size()));
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(archive_of(s), record_named("Tom"));
    expect_as_found(s);
}

// A long answer at an 80-column terminal, wrapping after the address
// prompt. The screen is drawn by a model terminal from every byte shown.
const char ask_addr[] = "\t请输入学生地址:";
const char before_address[] = "17\rTom\r20\rman\r2001/02/03\r13800000000\rtom@example.com\r";
const int rows_high = 40;

std::string address_of(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += char('a' + i % 26);
    return text;
}

// The closing 0, the pause and Esc at the menu.
void finish_address(terminal_session &s, size_t from)
{
    type(s, "0\r");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(pause_prompt), from));
    size_t paused = s.screen.size();
    type(s, "x");
    ASSERT_TRUE(wait_for(s, menu_shown, paused));
    type(s, "\x1b");
    ASSERT_TRUE(wait_end(s));
}

// The rows the last prompt `prompt` and its answer take on the screen, and
// the same drawn afresh by themselves, as typing them straight gives.
void expect_answer_rows(const terminal_session &s, int columns, const char *prompt, const std::string &answer)
{
    screen_model m = make_screen(columns, rows_high);
    feed(m, s.screen);
    screen_model fresh = make_screen(columns, rows_high);
    feed(fresh, gbk_to_utf8(prompt) + answer);
    std::string start = screen_row(fresh, 0);
    start = start.substr(0, start.find(':') + 1);
    int at = -1;
    for (int r = 0; r < rows_high; ++r)
        if (screen_row(m, r).compare(0, start.size(), start) == 0)
            at = r;
    ASSERT_GE(at, 0) << screen_text(m);
    for (int r = 0; r <= fresh.row; ++r)
        EXPECT_EQ(screen_row(m, at + r), screen_row(fresh, r)) << screen_text(m);
    std::string last = answer.substr(answer.size() < 5 ? 0 : answer.size() - 5);
    EXPECT_EQ(screen_row(m, at + fresh.row + 1).find(last), std::string::npos)
        << "nothing of the answer below it\n" << screen_text(m);
}

struct wrapped_case {
    const char *what;
    std::string keys, stored;
};

std::string times(int n, const std::string &key)
{
    std::string keys;
    for (int i = 0; i < n; ++i)
        keys += key;
    return keys;
}

TEST(terminal_typing, an_answer_wrapping_past_the_right_edge_is_edited_in_its_rows)
{
    const std::string typed = address_of(90); // 57 columns fit after the prompt's 23
    std::string edited = typed;
    edited.insert(3, "X");                  // Home, Right three times
    edited.erase(4, 1);                     // Delete
    edited.pop_back();                      // End, Backspace
    edited.insert(edited.size() - 40, "Y"); // 40 to the left: back in the first row
    const std::vector<wrapped_case> cases = {
        {"typed straight", typed + "\r", typed},
        {"edits in the first row and the second",
         typed + home + times(3, right) + "X" + del + end + bs + times(40, left) + "Y\r", edited},
        {"Ctrl-U, and Up brings an earlier answer back", typed + "\x15" "q" + bs + up + "\r",
         "tom@example.com"},
        {"Backspace from the second row into the first", typed + times(40, bs) + "\r",
         typed.substr(0, 50)},
        {"the first row filled to its end, Left and Right over the edge",
         typed.substr(0, 57) + left + right + "\r", typed.substr(0, 57)},
    };
    for (const wrapped_case &c : cases) {
        SCOPED_TRACE(c.what);
        terminal_session s;
        ASSERT_NO_FATAL_FAILURE(start_entry(s, utf8_terminal));
        resize_terminal(s, 80, rows_high);
        type(s, before_address);
        ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_addr)));
        size_t from = s.screen.size();
        type_slowly(s, c.keys);
        ASSERT_TRUE(wait_for(s, as_shown(ask_next), from));
        expect_answer_rows(s, 80, ask_addr, c.stored);
        ASSERT_NO_FATAL_FAILURE(finish_address(s, from));
        EXPECT_EQ(s.status, 0);
        EXPECT_EQ(archive_of(s), full_record({17, "Tom", 20, "man", "2001/02/03", "13800000000",
                                              "tom@example.com", c.stored.c_str()}));
    }
}

// After a resume the prompt and the answer so far are drawn again, the
// cursor where it was: the next key goes in before the "x".
TEST(terminal_typing, after_ctrl_z_and_resume_the_answer_shows_again_with_its_cursor)
{
    terminal_session s;
    ASSERT_NO_FATAL_FAILURE(start_entry(s, utf8_terminal));
    type(s, "17\rTox" + left);
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_name) + "Tox" + "\x1b[1D"));
    type(s, "\x1a");
    ASSERT_TRUE(wait_stopped(s));
    size_t stopped = s.screen.size();
    kill(s.program, SIGCONT);
    ASSERT_TRUE(wait_for(s, "\r\x1b[J" + gbk_to_utf8(ask_name) + "Tox\x1b[1D", stopped))
        << "the prompt and the answer again";
    type(s, "m\r");
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_age), stopped));
    expect_answer_rows(s, 160, ask_name, "Tomx");
    ASSERT_NO_FATAL_FAILURE(finish_entry(s, utf8_terminal, stopped));
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(archive_of(s), record_named("Tomx"));
}

// Made narrower than the answer while it is typed: drawn again below, at
// the new width, and edited there.
TEST(terminal_typing, a_terminal_made_narrower_while_typing_draws_the_answer_again_at_its_width)
{
    const std::string typed = address_of(90);
    terminal_session s;
    ASSERT_NO_FATAL_FAILURE(start_entry(s, utf8_terminal));
    type(s, before_address);
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_addr)));
    type(s, typed);
    ASSERT_TRUE(wait_for(s, typed));
    size_t typed_at = s.screen.size();
    resize_terminal(s, 80, rows_high);
    ASSERT_TRUE(wait_for(s, gbk_to_utf8(ask_addr) + typed, typed_at)) << "drawn again";
    type_slowly(s, home + "Z" + end + bs + "\r");
    const std::string stored = "Z" + typed.substr(0, 89);
    ASSERT_TRUE(wait_for(s, as_shown(ask_next), typed_at));
    expect_answer_rows(s, 80, ask_addr, stored);
    ASSERT_NO_FATAL_FAILURE(finish_address(s, typed_at));
    EXPECT_EQ(archive_of(s), full_record({17, "Tom", 20, "man", "2001/02/03", "13800000000",
                                          "tom@example.com", stored.c_str()}));
}

// The early editions' single-character reads take their bytes from edited
// answers too: what is typed ahead at a terminal, with a correction, is
// archived as the same answers through a pipe.
TEST(terminal_typing, the_early_editions_archive_at_a_terminal_what_a_pipe_gives)
{
    struct early_case {
        const char *program;
        std::string menu, piped, typed;
    };
    const std::string answers = early_expect::typed(early_expect::tommy);
    std::string corrected = answers;
    corrected.replace(corrected.find("Tommy"), 5, "Tomx\x7fmy" + left + right);
    const early_case cases[] = {
        {ROSTER_ENTRY, early_expect::entry_menu(), "1" + answers + "n\nx\x1b", "1" + corrected + "n\nx\x1b"},
        {ROSTER_FIRST, early_expect::first_menu(), "1\n" + answers + "n\n", "1\n" + corrected + "n\n"},
    };
    for (const early_case &c : cases) {
        SCOPED_TRACE(c.program);
        run_result piped = run_program(c.program, c.piped);
        terminal_session s;
        ASSERT_TRUE(start_on_terminal(s, c.program));
        ASSERT_TRUE(wait_for(s, as_shown(c.menu)));
        type(s, c.typed);
        ASSERT_TRUE(wait_end(s));
        EXPECT_EQ(s.status, piped.status);
        EXPECT_EQ(archive_of(s), piped.archive);
        EXPECT_EQ(archive_of(s).substr(20, 6), std::string("Tommy\0", 6));
    }
}

} // namespace
