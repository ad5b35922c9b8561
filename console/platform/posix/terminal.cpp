// The terminal on POSIX: termios for the modes, sigaction for the way back.
#include "console/platform/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/ioctl.h>
#include <termios.h>

namespace {

int tty = -1;
termios found, raw;
// Whether the terminal is in raw mode now, for the resume handler.
volatile sig_atomic_t is_raw = 0;
bool catching_suspend = false;
volatile sig_atomic_t resumed = 0, resized = 0;

// Every signal whose default action ends the program, SIGKILL aside: the
// terminal comes back before any of them ends it. SIGPIPE too: standard
// output may be a pipe whose reader has gone while the keyboard is raw.
const int ending_signals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU,   SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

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

// Only a signal left to its default is caught: one the program was started
// with ignored (nohup, a background job) stays ignored, SIGXFSZ that
// io_start ignores too, and one that has a handler already (the profiler's
// SIGPROF in roster_full, a sanitizer's SIGSEGV) keeps it.
bool catch_if_default(int sig, void (*handler)(int))
{
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)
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
            catch_if_default(sig, on_signal);
        for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
            catch_if_default(sig, on_signal);
        catching_suspend = catch_if_default(SIGTSTP, on_signal);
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

void terminal_restore()
{
    if (tty < 0)
        return;
    is_raw = 0;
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
