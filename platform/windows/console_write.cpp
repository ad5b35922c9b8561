// Writing to the console: the stream's text, GBK or UTF-8, turned into
// UTF-16 for WriteConsoleW, so that the console's output code page never
// matters and is never changed.
#include "platform/windows/console_io.h"

#include <string>

#include "platform/windows/gbk_wide.h"
#include "platform/windows/state.h"
#include "platform/windows/utf8_wide.h"

namespace {

// Descriptors outside 0 to 2 share one record, charset and held bytes included.
windows_console_stream &stream_of(int fd)
{
    windows_console_write &w = windows_run.write;
    return fd >= 0 && fd < 3 ? w.streams[fd] : w.other;
}

bool write_wide(HANDLE out, const wchar_t *text, size_t size)
{
    // The loop moves on by what each call took: 40000 units go as 16384, 16384 and 7232 when each
    // part is taken whole.
    while (size > 0) {
        DWORD n = 0;
        DWORD part = DWORD(std::min<size_t>(size, 16384));
        // Success with nothing written counts as failure, or the loop would never end.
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
    windows_console_stream &s = stream_of(fd);
    // Bytes held from the last write go first, so a GBK pair split over two writes is converted
    // whole in the second.
    std::string text = s.held;
    text.append(static_cast<const char *>(from), size);
    std::wstring wide;
    size_t cut = s.utf8 ? utf8_to_wide(text.data(), text.size(), wide) : gbk_to_wide(text.data(), text.size(), wide);
    s.held = text.substr(text.size() - cut);
    // Counts this call's bytes only, including a cut-off start now held for the next call.
    return write_wide(out, wide.data(), wide.size()) ? std::ptrdiff_t(size) : -1;
}

void console_clear(HANDLE out)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info))
        return;
    // The whole buffer, not just the window: 80 by 300 gives 24000 cells.
    DWORD cells = DWORD(info.dwSize.X) * DWORD(info.dwSize.Y), done;
    COORD home = {0, 0};
    FillConsoleOutputCharacterW(out, L' ', cells, home, &done);
    FillConsoleOutputAttribute(out, info.wAttributes, cells, home, &done);
    SetConsoleCursorPosition(out, home);
}
