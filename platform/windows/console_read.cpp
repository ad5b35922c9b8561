// Reading the console. A key read takes events one at a time, so what is
// typed after the key stays in the console's input for the next read; a
// line read is the console's own line input (ReadConsoleW with line input
// and echo, the mode terminal.cpp keeps), which echoes the keys typed ahead
// when it starts and leaves what is typed after Enter in the input as well.
// A held key comes as one event with a repeat count: n presses, each taken
// by the read that comes next.
#include "platform/windows/console_io.h"
#include "platform/keyboard.h"

#include <cstring>
#include <io.h>
#include <string>
#include <vector>

#include "platform/windows/key_events.h"
#include "platform/windows/state.h"
#include "platform/windows/typed_line.h"

namespace {

HANDLE handle_of(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

windows_console_read &unread = windows_run.read;

// A line read after a key read of a held key: its other presses go back in
// front of what was typed after them, where the console's line input takes
// them as typed ahead.
void give_back_held_presses(HANDLE in)
{
    if (unread.held_presses == 0)
        return;
    // One event a press: wine's line input reads a repeat count as one.
    std::vector<INPUT_RECORD> queue(unread.held_presses);
    for (INPUT_RECORD &r : queue) {
        r.EventType = KEY_EVENT;
        r.Event.KeyEvent = unread.held_key;
        r.Event.KeyEvent.wRepeatCount = 1;
    }
    size_t held = queue.size();
    unread.held_presses = 0;
    DWORD waiting = 0, n = 0;
    if (GetNumberOfConsoleInputEvents(in, &waiting) && waiting > 0) {
        queue.resize(held + waiting);
        if (!ReadConsoleInputW(in, &queue[held], waiting, &n))
            n = 0;
        queue.resize(held + n);
    }
    WriteConsoleInputW(in, queue.data(), DWORD(queue.size()), &n);
}

bool read_line(HANDLE in, std::string &to)
{
    give_back_held_presses(in);
    std::wstring line;
    wchar_t chunk[4096];
    // A line longer than the chunk comes in more than one read.
    while (line.empty() || line.back() != L'\n') {
        DWORD n = 0;
        if (!ReadConsoleW(in, chunk, DWORD(sizeof chunk / sizeof chunk[0]), &n, nullptr) || n == 0) {
            // Ctrl-C ends a line read this way too: the program is ending, not the input.
            if (console_interrupted())
                Sleep(INFINITE);
            break;
        }
        line.append(chunk, n);
    }
    return typed_line_to_gbk(line, to);
}

} // namespace

bool is_console(HANDLE h)
{
    DWORD mode;
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode);
}

bool terminal_edits_lines()
{
    return true;
}

bool console_read_key(int fd, std::string &bytes)
{
    if (unread.held_presses > 0) {
        --unread.held_presses;
        return key_event_bytes(unread.held_key, bytes);
    }
    for (;;) {
        INPUT_RECORD r;
        DWORD n = 0;
        if (!ReadConsoleInputW(handle_of(fd), &r, 1, &n) || n == 0)
            return false;
        if (r.EventType == KEY_EVENT && key_event_bytes(r.Event.KeyEvent, bytes)) {
            WORD presses = r.Event.KeyEvent.wRepeatCount;
            if (presses > 1) {
                unread.held_key = r.Event.KeyEvent;
                unread.held_presses = WORD(presses - 1);
            }
            return true;
        }
    }
}

bool console_read_line(int fd, std::string &to)
{
    return read_line(handle_of(fd), to);
}

std::ptrdiff_t console_read(HANDLE in, void *to, std::size_t size)
{
    if (unread.taken == unread.left.size()) {
        unread.left.clear();
        unread.taken = 0;
        if (!read_line(in, unread.left))
            return 0;
    }
    size_t n = std::min(size, unread.left.size() - unread.taken);
    std::memcpy(to, unread.left.data() + unread.taken, n);
    unread.taken += n;
    return std::ptrdiff_t(n);
}
