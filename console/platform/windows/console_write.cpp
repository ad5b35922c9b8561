// Writing to the console: the stream's text, GBK or UTF-8, turned into
// UTF-16 for WriteConsoleW, so that the console's output code page never
// matters and is never changed.
#include "console/platform/windows/console_io.h"

#include <string>

#include "console/platform/windows/gbk_wide.h"
#include "console/platform/windows/utf8_wide.h"

namespace {

// What each stream shows on the console: GBK, the system's own, unless the
// program said UTF-8 (standard error's messages always are); the start of
// a character cut off by the last write waits for the next.
struct console_stream {
    bool utf8 = false;
    std::string held;
};

console_stream streams[3] = {{}, {}, {true, {}}};
console_stream other_stream;

console_stream &stream_of(int fd)
{
    return fd >= 0 && fd < 3 ? streams[fd] : other_stream;
}

bool write_wide(HANDLE out, const wchar_t *text, size_t size)
{
    while (size > 0) {
        DWORD n = 0;
        DWORD part = DWORD(std::min<size_t>(size, 16384));
        if (!WriteConsoleW(out, text, part, &n, nullptr) || n == 0)
            return false;
        text += n;
        size -= n;
    }
    return true;
}

} // namespace

void console_writes_utf8(int fd)
{
    stream_of(fd).utf8 = true;
}

std::ptrdiff_t console_write(int fd, HANDLE out, const void *from, std::size_t size)
{
    console_stream &s = stream_of(fd);
    std::string text = s.held;
    text.append(static_cast<const char *>(from), size);
    std::wstring wide;
    size_t cut = s.utf8 ? utf8_to_wide(text.data(), text.size(), wide) : gbk_to_wide(text.data(), text.size(), wide);
    s.held = text.substr(text.size() - cut);
    return write_wide(out, wide.data(), wide.size()) ? std::ptrdiff_t(size) : -1;
}

void console_clear(HANDLE out)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info))
        return;
    DWORD cells = DWORD(info.dwSize.X) * DWORD(info.dwSize.Y), done;
    COORD home = {0, 0};
    FillConsoleOutputCharacterW(out, L' ', cells, home, &done);
    FillConsoleOutputAttribute(out, info.wAttributes, cells, home, &done);
    SetConsoleCursorPosition(out, home);
}
