// The typing tests' terminals and their shared steps: a UTF-8 terminal, a
// true GBK terminal behind luit, or a terminal whose own bytes the test
// types and sees; the full edition's entry up to a question and after it.
// Plain literals are GBK (the tests are compiled to GBK); u8 literals are
// what the test's UTF-8 terminal sends and shows. Inline: only the test
// binary is compiled to GBK.
#pragma once
#include <gtest/gtest.h>
#include <string>

#include "archive_bytes.h"
#include "console/input/typed_keys.h"
#include "gbk_terminal.h"
#include "terminal_session.h"
#include "transcript.h"

namespace typing {

using namespace transcript;

inline const std::string menu_shown = as_shown(menu());
inline const char ask_name[] = "\t请输入学生姓名:";
inline const char ask_age[] = "\t请输入学生年龄:";
inline const std::string left = "\x1b[D", right = "\x1b[C", up = "\x1b[A", down = "\x1b[B";
inline const std::string home = "\x1b[H", end = "\x1b[F", del = "\x1b[3~", bs = "\x7f";

struct terminal_kind {
    const char *what;
    const char *locale;
    enum { UTF8, LUIT, BYTES } screen;
    // UTF8: the program converts; LUIT: a true GBK terminal behind luit,
    // seen and typed as UTF-8; BYTES: the test types and sees the
    // terminal's own bytes (luit cuts GB18030's four-byte characters short).
};

inline const terminal_kind utf8_terminal = {"UTF-8 terminal", "C.UTF-8", terminal_kind::UTF8};
inline const terminal_kind gbk_terminal = {"GBK terminal", "zh_CN.GBK", terminal_kind::LUIT};

inline bool start(terminal_session &s, const terminal_kind &t, const char *program = ROSTER_FULL)
{
    if (t.screen != terminal_kind::UTF8) {
        EXPECT_TRUE(locale_installed(t.locale)) << "tests/make-locales makes it";
    }
    if (t.screen == terminal_kind::LUIT)
        return start_on_gbk_terminal(s, program, t.locale);
    return start_on_terminal(s, program, t.locale);
}

// A transcript text (GBK, "\f" for a cleared screen) as the test sees it.
inline std::string seen(const terminal_kind &t, const std::string &gbk)
{
    if (t.screen != terminal_kind::BYTES)
        return as_shown(gbk);
    std::string shown;
    for (char c : gbk)
        shown += c == '\f' ? "\x1b[H\x1b[2J\x1b[3J" : c == '\n' ? "\r\n" : std::string(1, c);
    return shown;
}

// The next key in `keys`: an Esc is a lone Esc unless a sequence follows.
inline size_t key_size(const std::string &keys, size_t at)
{
    if (keys[at] == '\x1b' && (at + 1 == keys.size() || (keys[at + 1] != '[' && keys[at + 1] != 'O')))
        return 1;
    typed_key k;
    next_typed_key(TYPED_UTF8, keys.data() + at, keys.size() - at, false, k);
    return k.size;
}

// One key press at a time, as a person types: each read and answered by
// the program, which waits again, before the next is typed. A lone Esc is
// taken only when no sequence follows it in time, so the next key waits
// until it has cleared the answer, else the two would be one key (Alt-x),
// as at any terminal.
inline void type_slowly(terminal_session &s, const std::string &keys)
{
    for (size_t at = 0; at < keys.size();) {
        size_t size = key_size(keys, at), from = s.screen.size();
        long long read_before = bytes_read(s);
        type(s, keys.substr(at, size));
        if (keys.compare(at, size, "\x1b") == 0)
            ASSERT_TRUE(wait_for(s, "\x1b[K", from)) << "Esc cleared nothing";
        else
            ASSERT_TRUE(wait_taken(s, read_before)) << "key " << at << " not taken";
        at += size;
    }
}

inline const char rest_of_student[] = "20\rman\r2001/02/03\r13800000000\rtom@example.com\rBeijing\r0\r";

inline std::string record_named(const char *name)
{
    return full_record({17, name, 20, "man", "2001/02/03", "13800000000", "tom@example.com", "Beijing"});
}

// Starts the full edition and takes item 1, up to its first prompt.
inline void start_entry(terminal_session &s, const terminal_kind &t)
{
    ASSERT_TRUE(start(s, t));
    ASSERT_TRUE(wait_for(s, seen(t, menu())));
    type(s, "1");
    ASSERT_TRUE(wait_for(s, seen(t, ask_num)));
}

// The student's answers after the name, typed ahead; then the pause, and
// Esc at the menu.
inline void finish_entry(terminal_session &s, const terminal_kind &t, size_t from)
{
    type(s, rest_of_student);
    ASSERT_TRUE(wait_for(s, seen(t, pause_prompt), from));
    size_t paused = s.screen.size();
    type(s, "x");
    ASSERT_TRUE(wait_for(s, seen(t, menu()), paused));
    type(s, "\x1b");
    ASSERT_TRUE(wait_end(s));
}

// Item 1 with one student whose name is typed as `name_keys`, Enter
// included. `echo`: what the screen showed between the name prompt and the
// next.
inline void enter_named(terminal_session &s, const terminal_kind &t, const std::string &name_keys, std::string &echo)
{
    ASSERT_NO_FATAL_FAILURE(start_entry(s, t));
    type(s, "17\r");
    const std::string name_shown = seen(t, ask_name), age_shown = seen(t, ask_age);
    ASSERT_TRUE(wait_for(s, name_shown));
    size_t from = s.screen.find(name_shown) + name_shown.size();
    type_slowly(s, name_keys);
    ASSERT_TRUE(wait_for(s, age_shown, from));
    echo = s.screen.substr(from, s.screen.find(age_shown, from) - from);
    finish_entry(s, t, from);
}

} // namespace typing
