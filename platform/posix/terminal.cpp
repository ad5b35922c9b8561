// The terminal on POSIX: termios for the modes, sigaction for the way back.
#include "platform/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/posix/ending_signals.h"
#include "platform/posix/state.h"

namespace {

posix_terminal &term = posix_run.terminal;
// The process's: the handlers are installed at the first open, for good.
bool handlers_installed = false;

void write_leaving()
{
    const posix_leaving &l = term.leavings[term.leaving_in_use];
    for (int done = 0; done < l.size;) {
        ssize_t n = write(term.tty, l.bytes + done, size_t(l.size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += int(n);
    }
}

void set_handler(int sig, void (*handler)(int))
{
    struct sigaction sa = {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

// The terminal as found, and `sig` left to its default action.
void give_terminal_back(int sig)
{
    if (term.is_raw)
        write_leaving();
    tcsetattr(term.tty, TCSANOW, &term.found);
    set_handler(sig, SIG_DFL);
}

// Handlers only put the terminal back and let the signal do what it does,
// end the program: it is delivered again, by default, once the handler
// returns.
void on_signal(int sig)
{
    int saved_errno = errno;
    give_terminal_back(sig);
    raise(sig);
    errno = saved_errno;
}

// After a stop the terminal as the run keeps it, and a note for the reads
// to draw their line again.
void back_after_stop()
{
    if (term.is_raw) {
        tcsetattr(term.tty, TCSANOW, term.editing_lines ? &term.lines : &term.raw);
        term.resumed = 1;
    }
}

void on_resume(int)
{
    int saved_errno = errno;
    back_after_stop();
    errno = saved_errno;
}

// Ctrl-Z: the terminal as found, then the stop itself, let through at once
// so that it happens inside the handler. Once it returns the run goes on,
// whether it was stopped and resumed or never stopped: with no shell above
// the program (luit, script, ssh -t) its process group is orphaned, the
// kernel discards the stop and no resume ever comes.
void on_suspend(int sig)
{
    int saved_errno = errno;
    give_terminal_back(sig);
    sigset_t own, before;
    sigemptyset(&own);
    sigaddset(&own, sig);
    sigprocmask(SIG_UNBLOCK, &own, &before);
    raise(sig);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    set_handler(sig, on_suspend);
    back_after_stop();
    errno = saved_errno;
}

void on_resize(int)
{
    term.resized = 1;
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
    if (tcgetattr(fd, &term.found) != 0)
        return false;
    term.tty = fd;
    term.raw = term.found;
    term.raw.c_lflag &= ~(ICANON | ECHO); // ISIG stays as found
    term.raw.c_iflag &= ~(ICRNL | INLCR | IGNCR); // Enter reads as 13, as on the console
    term.raw.c_cc[VMIN] = 1;
    term.raw.c_cc[VTIME] = 0;
    term.lines = term.found;
    term.lines.c_lflag |= ICANON | ECHO;
    if (!handlers_installed) {
        handlers_installed = true;
        each_ending_signal([](int sig) { catch_if_default(sig, on_signal); });
        catch_if_default(SIGTSTP, on_suspend);
        set_handler(SIGCONT, on_resume);
        set_handler(SIGWINCH, on_resize);
        atexit(restore_at_exit);
    }
    term.is_raw = 1;
    // Started in the background (`program &`) it stops here until `fg`:
    // nothing has been drawn yet, so the resume has nothing to draw again.
    while (tcsetattr(term.tty, TCSANOW, &term.raw) != 0 && errno == EINTR)
        ;
    term.resumed = 0;
    return true;
}

bool terminal_moves_cursor()
{
    const char *name = getenv("TERM");
    return !name || std::strcmp(name, "dumb") != 0;
}

void terminal_edit_lines(bool on)
{
    if (term.tty < 0 || bool(term.editing_lines) == on)
        return;
    term.editing_lines = on;
    tcsetattr(term.tty, TCSANOW, on ? &term.lines : &term.raw);
}

bool terminal_clears_screen()
{
    return false; // the terminal takes the ANSI codes
}

void terminal_clear_screen() {}

void terminal_leaving(const char *bytes, int size)
{
    int next = 1 - term.leaving_in_use;
    if (size > terminal_leaving_limit)
        size = terminal_leaving_limit;
    std::memcpy(term.leavings[next].bytes, bytes, size_t(size));
    term.leavings[next].size = size;
    term.leaving_in_use = next;
}

void terminal_restore()
{
    if (term.tty < 0)
        return;
    term.is_raw = 0;
    terminal_leaving("", 0);
    tcsetattr(term.tty, TCSANOW, &term.found);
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
    bool was = term.resumed != 0;
    term.resumed = 0;
    return was;
}

// The two signals are held from the look at their notes until the wait has
// begun, so that neither can come in between unseen.
int terminal_wait(int fd)
{
    sigset_t notes, old;
    sigemptyset(&notes);
    sigaddset(&notes, SIGCONT);
    sigaddset(&notes, SIGWINCH);
    sigprocmask(SIG_BLOCK, &notes, &old);
    int r;
    if (term.resumed || term.resized) {
        r = -1;
        errno = EINTR;
    } else {
        pollfd p = {fd, POLLIN, 0};
        r = ppoll(&p, 1, nullptr, &old);
    }
    int saved_errno = errno;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    errno = saved_errno;
    return r;
}

bool terminal_resized()
{
    bool was = term.resized != 0;
    term.resized = 0;
    return was;
}
