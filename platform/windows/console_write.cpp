// Writing to the console: GBK turned into UTF-16 for WriteConsoleW, so that
// the console's output code page never matters and is never changed.
#include "platform/windows/console_io.h"

#include <string>

#include "platform/windows/gbk_wide.h"
#include "platform/windows/state.h"

namespace {

windows_console_write &cut_off = windows_run.write;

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

std::ptrdiff_t console_write(HANDLE out, const void *from, std::size_t size)
{
    std::string gbk;
    if (cut_off.holding)
        gbk += cut_off.held;
    gbk.append(static_cast<const char *>(from), size);
    std::wstring wide;
    size_t cut = gbk_to_wide(gbk.data(), gbk.size(), wide);
    cut_off.holding = cut > 0;
    if (cut_off.holding)
        cut_off.held = gbk.back();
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
