// The terminal on POSIX: termios for the modes, sigaction for the way back.
#include "console/platform/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

int tty = -1;
termios found, raw;
// Whether the terminal is in raw mode now, for the resume handler.
volatile sig_atomic_t is_raw = 0;
bool catching_suspend = false;
volatile sig_atomic_t resumed = 0, resized = 0;

// Two copies, so that a handler never reads one half written: the other is
// filled, then made the one in use.
struct leaving_bytes {
    char bytes[terminal_leaving_limit];
    int size = 0;
};
leaving_bytes leavings[2];
volatile sig_atomic_t leaving_in_use = 0;

void write_leaving()
{
    const leaving_bytes &l = leavings[leaving_in_use];
    for (int done = 0; done < l.size;) {
        ssize_t n = write(tty, l.bytes + done, size_t(l.size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += int(n);
    }
}

const int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void set_handler(int sig, void (*handler)(int))
{
    struct sigaction sa = {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

// Handlers only put the terminal back and let the signal do what it does
// (end the program, or stop it): it is delivered again, by default, once
// the handler returns.
void on_signal(int sig)
{
    int saved_errno = errno;
    if (is_raw)
        write_leaving();
    tcsetattr(tty, TCSANOW, &found);
    set_handler(sig, SIG_DFL);
    raise(sig);
    errno = saved_errno;
}

void on_resume(int)
{
    int saved_errno = errno;
    if (catching_suspend)
        set_handler(SIGTSTP, on_signal);
    if (is_raw) {
        tcsetattr(tty, TCSANOW, &raw);
        resumed = 1;
    }
    errno = saved_errno;
}

void on_resize(int)
{
    resized = 1;
}

// A signal the program was started with ignored (nohup, a background job)
// stays ignored.
bool catch_unless_ignored(int sig, void (*handler)(int))
{
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
        return false;
    set_handler(sig, handler);
    return true;
}

void restore_at_exit()
{
    terminal_restore();
}

} // namespace

bool terminal_open(int fd)
{
    if (tcgetattr(fd, &found) != 0)
        return false;
    bool first = tty < 0;
    tty = fd;
    raw = found;
    raw.c_lflag &= ~(ICANON | ECHO); // ISIG stays as found
    raw.c_iflag &= ~(ICRNL | INLCR | IGNCR); // Enter reads as 13, as on the console
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (first) {
        for (int sig : ending_signals)
            catch_unless_ignored(sig, on_signal);
        catching_suspend = catch_unless_ignored(SIGTSTP, on_signal);
        set_handler(SIGCONT, on_resume);
        set_handler(SIGWINCH, on_resize);
        atexit(restore_at_exit);
    }
    is_raw = 1;
    tcsetattr(tty, TCSANOW, &raw);
    return true;
}

bool terminal_clears_screen()
{
    return false; // the terminal takes the ANSI codes
}

void terminal_clear_screen() {}

void terminal_leaving(const char *bytes, int size)
{
    int next = 1 - leaving_in_use;
    if (size > terminal_leaving_limit)
        size = terminal_leaving_limit;
    std::memcpy(leavings[next].bytes, bytes, size_t(size));
    leavings[next].size = size;
    leaving_in_use = next;
}

void terminal_restore()
{
    if (tty < 0)
        return;
    is_raw = 0;
    terminal_leaving("", 0);
    tcsetattr(tty, TCSANOW, &found);
}

int terminal_width(int fd)
{
    winsize size = {};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

bool terminal_resumed()
{
    bool was = resumed != 0;
    resumed = 0;
    return was;
}

bool terminal_resized()
{
    bool was = resized != 0;
    resized = 0;
    return was;
}
