// The backend at a real console: text shown from its stream's own charset,
// held keys and Esc as the console's input gives them. These need a
// console, which wine gives a program on a terminal: tests/windows/
// CMakeLists.txt runs them in a pseudo-terminal (script); elsewhere they
// are skipped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

#include <windows.h>

#include "console/console.h"
#include "console/input/keyboard.h"
#include "console/input/keys.h"
#include "platform/io.h"
#include "platform/keyboard.h"
#include "shell/screens.h"

namespace {

int console_fd(const wchar_t *name, int flags)
{
    HANDLE h = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    return _open_osfhandle(reinterpret_cast<intptr_t>(h), flags);
}

HANDLE handle(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

struct windows_console : ::testing::Test {
    int out = -1, in = -1;
    void SetUp() override
    {
        out = console_fd(L"CONOUT$", _O_WRONLY | _O_BINARY);
        in = console_fd(L"CONIN$", _O_RDONLY | _O_BINARY);
        if (out < 0 || in < 0)
            GTEST_SKIP() << "no console";
        FlushConsoleInputBuffer(handle(in));
    }
    void TearDown() override
    {
        if (out >= 0)
            _close(out);
        if (in >= 0)
            _close(in);
    }
    // What a write of `parts`, one after another, puts on the screen's line.
    std::wstring shown(const std::vector<std::string> &parts)
    {
        std::string line_end = "\r\n";
        io.write(out, line_end.data(), line_end.size());
        CONSOLE_SCREEN_BUFFER_INFO info;
        EXPECT_TRUE(GetConsoleScreenBufferInfo(handle(out), &info));
        for (const std::string &p : parts)
            EXPECT_EQ(io.write(out, p.data(), p.size()), std::ptrdiff_t(p.size()));
        wchar_t cells[16] = {};
        DWORD n = 0;
        COORD start = {0, info.dwCursorPosition.Y};
        EXPECT_TRUE(ReadConsoleOutputCharacterW(handle(out), cells, 16, start, &n));
        std::wstring text;
        // A wide character may take two cells, both holding it.
        for (DWORD i = 0; i < n && cells[i] != L' '; ++i)
            if (text.empty() || text.back() != cells[i] || cells[i] < 0x80)
                text += cells[i];
        return text;
    }
    void type(const std::vector<KEY_EVENT_RECORD> &keys)
    {
        std::vector<INPUT_RECORD> events;
        for (const KEY_EVENT_RECORD &k : keys) {
            INPUT_RECORD r = {};
            r.EventType = KEY_EVENT;
            r.Event.KeyEvent = k;
            events.push_back(r);
        }
        DWORD n = 0;
        ASSERT_TRUE(WriteConsoleInputW(handle(in), events.data(), DWORD(events.size()), &n));
        ASSERT_EQ(n, events.size());
    }
};

KEY_EVENT_RECORD press(WORD key, wchar_t c, WORD repeats = 1)
{
    KEY_EVENT_RECORD k = {};
    k.bKeyDown = TRUE;
    k.wRepeatCount = repeats;
    k.wVirtualKeyCode = key;
    k.uChar.UnicodeChar = c;
    return k;
}

// The ordered pair 李四 in each charset.
const std::string gbk_li_si = "\xc0\xee\xcb\xc4", utf8_li_si = "\xe6\x9d\x8e\xe5\x9b\x9b";

TEST_F(windows_console, each_stream_is_shown_from_its_own_charset)
{
    EXPECT_EQ(shown({gbk_li_si}), L"\u674e\u56db") << "GBK, the system's own";
    EXPECT_EQ(shown({"\xc0", "\xee\xcb\xc4"}), L"\u674e\u56db") << "GBK cut inside a character";
    io_writes_utf8(out);
    EXPECT_EQ(shown({utf8_li_si}), L"\u674e\u56db") << "UTF-8, as roster_dump --utf8 writes";
    EXPECT_EQ(shown({"\xe6\x9d", "\x8e\xe5", "\x9b\x9b"}), L"\u674e\u56db") << "UTF-8 cut inside characters";
}

TEST_F(windows_console, a_held_key_is_as_many_key_presses_as_its_repeat_count)
{
    keyboard_reset(in, TYPED_GBK, nullptr, false);
    type({press('1', L'1', 3), press('2', L'2')});
    for (int key : {'1', '1', '1', '2'})
        EXPECT_EQ(keyboard_key(), key);
}

TEST_F(windows_console, the_presses_a_key_read_left_go_to_the_line_read_after_it)
{
    keyboard_reset(in, TYPED_GBK, nullptr, false);
    type({press('7', L'7', 3), press('8', L'8'), press(VK_RETURN, L'\r')});
    EXPECT_EQ(keyboard_key(), '7');
    std::string line;
    ASSERT_TRUE(keyboard_line(line));
    EXPECT_EQ(line, "778\n");
}

TEST_F(windows_console, esc_is_esc_by_its_key_whatever_its_character)
{
    keyboard_reset(in, TYPED_GBK, nullptr, false);
    type({press(VK_ESCAPE, 0), press(VK_ESCAPE, 0x1b)});
    EXPECT_EQ(keyboard_key(), KEY_ESC);
    EXPECT_EQ(keyboard_key(), KEY_ESC);
}

// The whole full edition at the console: the Esc that wine's terminal
// console sends ends the run; a second Esc, there should the first be
// ignored, is still waiting after it.
TEST_F(windows_console, esc_without_its_character_quits_the_full_edition)
{
    DWORD mode = 0;
    if (!GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode))
        GTEST_SKIP() << "standard input is no console";
    FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
    type({press(VK_ESCAPE, 0), press(VK_ESCAPE, 0x1b)});
    int kept_output = _dup(1); // the run closes standard output at its end
    con_open("roster_full");
    EXPECT_EQ(full::run_full(table_layout_a), 0);
    _dup2(kept_output, 1);
    _close(kept_output);
    DWORD waiting = 0;
    EXPECT_TRUE(GetNumberOfConsoleInputEvents(GetStdHandle(STD_INPUT_HANDLE), &waiting));
    EXPECT_EQ(waiting, 1u);
    FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
}

} // namespace
