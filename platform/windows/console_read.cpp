// Reading the console. A key read takes events one at a time, so what is
// typed after the key stays in the console's input for the next read; a
// line read is the console's own line input (ReadConsoleW with line input
// and echo, the mode terminal.cpp keeps), which echoes the keys typed ahead
// when it starts and leaves what is typed after Enter in the input as well.
#include "platform/windows/console_io.h"
#include "platform/windows/console_keyboard.h"

#include <cstring>
#include <io.h>
#include <string>

#include "platform/windows/key_events.h"
#include "platform/windows/state.h"
#include "platform/windows/typed_line.h"

namespace {

HANDLE handle_of(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool read_line(HANDLE in, std::string &to)
{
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

windows_console_read &unread = windows_run.read;

} // namespace

bool is_console(HANDLE h)
{
    DWORD mode;
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode);
}

bool console_read_key(int fd, std::string &bytes)
{
    for (;;) {
        INPUT_RECORD r;
        DWORD n = 0;
        if (!ReadConsoleInputW(handle_of(fd), &r, 1, &n) || n == 0)
            return false;
        if (r.EventType == KEY_EVENT && key_event_bytes(r.Event.KeyEvent, bytes))
            return true;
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
