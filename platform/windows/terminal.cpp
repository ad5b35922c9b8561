// The terminal on Windows: the console's input mode as found, the console's
// own line input with echo for answers for the whole run, and the way back
// at exit and when Ctrl-C, Ctrl-Break, closing the window, logging off or
// shutting down ends the program. A key read needs no mode of its own: it
// reads key events, which no input mode changes (console_read.cpp). The
// console, not the program, edits the answers here (platform/keyboard.h).
#include "platform/terminal.h"

#include <cstdlib>
#include <io.h>

#include "platform/io.h"
#include "platform/windows/console_io.h"
#include "platform/windows/state.h"

namespace {

windows_terminal &term = windows_run.terminal;
// The process's: the handler is set before main, for good.
bool restoring_at_exit = false;
volatile LONG interrupted = 0;
SRWLOCK file_writes = SRWLOCK_INIT;

// Runs on a thread of its own. The console's mode comes back, a record
// being written is finished, and the program ends as Windows ends it on
// Ctrl-C; no record is begun after.
BOOL WINAPI on_control(DWORD)
{
    InterlockedExchange(&interrupted, 1);
    terminal_restore();
    AcquireSRWLockExclusive(&file_writes);
    TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

// Set before main, for every program: also when only standard output is
// the console, Ctrl-C must not end a record half-way.
[[maybe_unused]] const bool handling_control = SetConsoleCtrlHandler(on_control, TRUE);

void restore_at_exit()
{
    terminal_restore();
}

} // namespace

bool terminal_open(int fd)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode;
    if (!is_console(h) || !GetConsoleMode(h, &mode))
        return false;
    if (!restoring_at_exit) {
        restoring_at_exit = true;
        atexit(restore_at_exit);
    }
    term.console_in = h;
    term.found = mode;
    term.restore_due = true;
    DWORD line_mode = mode | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
    if (line_mode != mode)
        SetConsoleMode(h, line_mode);
    return true;
}

// The console's own line input keeps its line; a Ctrl-C handler writes nothing.
void terminal_leaving(const char *, int) {}

// No resume or resize is ever noted here.
int terminal_wait(int fd)
{
    return io.wait_input(fd, -1);
}

void terminal_restore()
{
    if (!term.restore_due)
        return;
    SetConsoleMode(term.console_in, term.found);
}

bool terminal_moves_cursor()
{
    return true;
}

void terminal_edit_lines(bool) {}

bool terminal_clears_screen()
{
    return true;
}

void terminal_clear_screen()
{
    console_clear(GetStdHandle(STD_OUTPUT_HANDLE));
}

int terminal_width(int fd)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (!GetConsoleScreenBufferInfo(h, &info))
        return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}

// The console's own line input redraws its answers: no stop and resume, and
// a resize is the console's to follow.
bool terminal_resumed()
{
    return false;
}

bool terminal_resized()
{
    return false;
}

bool console_interrupted()
{
    return interrupted != 0;
}

void file_write_begin()
{
    AcquireSRWLockExclusive(&file_writes);
}

void file_write_end()
{
    ReleaseSRWLockExclusive(&file_writes);
}
