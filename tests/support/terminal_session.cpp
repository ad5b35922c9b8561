#include "terminal_session.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iconv.h>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <vector>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "run_program.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Not below zero, since poll takes a negative limit as no limit at all.
int ms_left(clock_type::time_point until)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - clock_type::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

clock_type::time_point after(int ms)
{
    return clock_type::now() + std::chrono::milliseconds(ms);
}

// Takes in what the terminal shows, waiting at most `ms`; false when nothing came.
bool read_screen(terminal_session &s, int ms)
{
    pollfd p = {s.master, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0)
        return false;
    char buf[4096];
    ssize_t n = read(s.master, buf, sizeof buf);
    if (n <= 0)
        return false;
    s.screen.append(buf, size_t(n));
    return true;
}

// The session's processes, the shell first and each before those it started.
std::vector<pid_t> session_processes(pid_t shell)
{
    std::vector<pid_t> all = {shell};
    for (size_t i = 0; i < all.size(); ++i) {
        std::string id = std::to_string(all[i]);
        std::ifstream children("/proc/" + id + "/task/" + id + "/children");
        for (pid_t child; children >> child;)
            all.push_back(child);
    }
    return all;
}

// The state of process `pid` as /proc shows it (R running, S asleep, T
// stopped...); 0 when it is gone.
char process_state(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    size_t close_paren = line.rfind(')');
    if (close_paren == std::string::npos || close_paren + 2 >= line.size())
        return 0;
    return line[close_paren + 2];
}

// Whether `pid` is asleep (or stopped, or gone): not running, nor about to.
bool asleep(pid_t pid)
{
    char state = process_state(pid);
    return state == 0 || state == 'S' || state == 'T' || state == 't' || state == 'Z' || state == 'X';
}

// Whether the terminal on `pid`'s standard input holds typed bytes not yet read.
bool input_unread(pid_t pid)
{
    int fd = open(("/proc/" + std::to_string(pid) + "/fd/0").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int n = 0;
    bool unread = isatty(fd) && ioctl(fd, FIONREAD, &n) == 0 && n > 0;
    close(fd);
    return unread;
}

// Runs the program in this process.
[[noreturn]] void exec_program(const char *program, const std::function<void()> &in_child)
{
    if (in_child)
        in_child();
    execl(program, program, static_cast<char *>(nullptr));
    _exit(127);
}

// The program's own process group, which a shell with job control makes
// the terminal's foreground, so that Ctrl-Z can stop it; a background job
// stays behind.
[[noreturn]] void run_program_job(const char *program, bool foreground, const std::function<void()> &in_child)
{
    setpgid(0, 0);
    if (foreground) {
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(STDIN_FILENO, getpgrp());
        signal(SIGTTOU, SIG_DFL);
    }
    exec_program(program, in_child);
}

// The session leader: starts the program, tells its pid and passes on how
// it ended. A background job that stops (at its first use of the terminal)
// is brought to the foreground and continued, as `fg` does.
[[noreturn]] void run_shell(const char *program, bool foreground, int report, const std::function<void()> &in_child)
{
    pid_t pid = fork();
    if (pid == 0) {
        close(report);
        run_program_job(program, foreground, in_child);
    }
    setpgid(pid, pid);
    (void)!write(report, &pid, sizeof pid);
    close(report);
    int st = 0, options = foreground ? 0 : WUNTRACED;
    for (;;) {
        pid_t r = waitpid(pid, &st, options);
        if (r < 0 && errno == EINTR)
            continue;
        if (r == pid && WIFSTOPPED(st)) {
            tcsetpgrp(STDIN_FILENO, pid);
            kill(-pid, SIGCONT);
            options = 0;
            continue;
        }
        break;
    }
    _exit(WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st));
}

} // namespace

terminal_session::~terminal_session()
{
    // The program has a process group of its own and is killed by its own pid. Once ended is set
    // both pids have been collected and might belong to others, so no signal is sent.
    if (program > 0 && !ended)
        kill(program, SIGKILL);
    if (shell > 0 && !ended) {
        kill(shell, SIGKILL);
        waitpid(shell, nullptr, 0);
    }
    if (master >= 0)
        close(master);
    if (slave >= 0)
        close(slave);
}

bool start_on_terminal(terminal_session &s, const char *program, const char *locale)
{
    winsize size = {};
    size.ws_row = 40;
    size.ws_col = 160;
    if (openpty(&s.master, &s.slave, nullptr, nullptr, &size) != 0)
        return false;
    tcgetattr(s.slave, &s.found);
    int report[2];
    if (pipe(report) != 0)
        return false;
    s.shell = fork();
    if (s.shell == 0) {
        close(report[0]);
        close(s.master);
        setsid();
        ioctl(s.slave, TIOCSCTTY, 0);
        dup2(s.slave, 0);
        dup2(s.slave, 1);
        dup2(s.slave, 2);
        if (s.slave > 2)
            close(s.slave);
        if (chdir(s.dir.path.c_str()) != 0)
            _exit(127);
        setenv("LC_ALL", locale, 1);
        setenv("LANG", locale, 1);
        setenv("TERM", "xterm", 1); // whatever terminal the tests were started from
        if (s.start == terminal_session::SESSION_LEADER) {
            close(report[1]);
            exec_program(program, s.in_child);
        }
        run_shell(program, s.start == terminal_session::FOREGROUND_JOB, report[1], s.in_child);
    }
    close(report[1]);
    if (s.start == terminal_session::SESSION_LEADER) {
        close(report[0]);
        s.program = s.shell;
        return s.shell > 0;
    }
    pollfd p = {report[0], POLLIN, 0};
    bool told = poll(&p, 1, hang_ms) > 0 && read(report[0], &s.program, sizeof s.program) == sizeof s.program;
    close(report[0]);
    return told;
}

void resize_terminal(terminal_session &s, int columns, int rows)
{
    winsize size = {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(s.master, TIOCSWINSZ, &size);
}

void type(terminal_session &s, const std::string &keys)
{
    (void)!write(s.master, keys.data(), keys.size());
}

bool wait_for(terminal_session &s, const std::string &text, size_t from, int ms)
{
    auto until = after(ms);
    for (;;) {
        // Everything after from is searched again after each read, so a text that came in two
        // pieces is found.
        if (s.screen.size() > from && s.screen.find(text, from) != std::string::npos)
            return true;
        int left = ms_left(until);
        if (left == 0 || !read_screen(s, left))
            return false;
    }
}

long long bytes_read(const terminal_session &s)
{
    std::ifstream in("/proc/" + std::to_string(session_processes(s.shell).back()) + "/io");
    std::string name;
    long long n = -1;
    while (in >> name >> n && name != "rchar:")
        n = -1;
    return n;
}

bool wait_taken(terminal_session &s, long long read_before, int ms)
{
    auto until = after(ms);
    for (;;) {
        // The typed bytes reach the program's terminal a moment after they
        // are written: until it has read some, it may look as if waiting.
        // They go down the chain of processes (luit, then the program), so
        // each one's input is looked at before the process itself.
        bool taken = read_before < 0 || bytes_read(s) > read_before; // < 0: no count to go by
        std::vector<pid_t> chain = session_processes(s.shell);
        for (size_t i = 0; taken && i < chain.size(); ++i)
            taken = !input_unread(chain[i]) && asleep(chain[i]);
        if (taken)
            return true;
        int left = ms_left(until);
        if (left == 0)
            return false;
        read_screen(s, 1); // the screen read on, so that no write waits for room
    }
}

size_t count_shown(const terminal_session &s, const std::string &text)
{
    size_t n = 0;
    // The search goes on behind each match, so matches do not overlap: "aa" in "aaaa" counts 2.
    // The text must not be empty, or the search would not advance.
    for (size_t at = s.screen.find(text); at != std::string::npos; at = s.screen.find(text, at + text.size()))
        ++n;
    return n;
}

bool wait_end(terminal_session &s, int ms)
{
    auto until = after(ms);
    while (!s.ended) {
        int st = 0;
        pid_t r = waitpid(s.shell, &st, WNOHANG);
        if (r == s.shell) {
            s.ended = true;
            int code = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : 255;
            if (code >= 128)
                s.signal = code - 128;
            else
                s.status = code;
            break;
        }
        int left = ms_left(until);
        if (left == 0)
            return false;
        read_screen(s, left < 20 ? left : 20);
    }
    while (read_screen(s, 0))
        ;
    return true;
}

bool wait_stopped(terminal_session &s, int ms)
{
    auto until = after(ms);
    for (;;) {
        if (process_state(s.program) == 'T')
            return true;
        int left = ms_left(until);
        if (left == 0)
            return false;
        read_screen(s, left < 20 ? left : 20);
    }
}

termios terminal_modes(const terminal_session &s)
{
    termios t{};
    tcgetattr(s.slave, &t);
    return t;
}

bool wait_canonical(terminal_session &s, bool canonical, int ms)
{
    auto until = after(ms);
    for (;;) {
        // The program may change the modes at any moment and nothing announces it, so they are
        // read anew in each round.
        if (bool(terminal_modes(s).c_lflag & ICANON) == canonical)
            return true;
        int left = ms_left(until);
        if (left == 0)
            return false;
        read_screen(s, left < 20 ? left : 20);
    }
}

std::string archive_of(const terminal_session &s)
{
    return read_file(s.dir.path + "/a.txt");
}

void expect_as_found(const terminal_session &s)
{
    termios now = terminal_modes(s);
    EXPECT_TRUE(now.c_lflag & ICANON);
    EXPECT_TRUE(now.c_lflag & ECHO);
    EXPECT_EQ(now.c_lflag, s.found.c_lflag);
    EXPECT_EQ(now.c_iflag, s.found.c_iflag);
    EXPECT_EQ(now.c_cc[VMIN], s.found.c_cc[VMIN]);
    EXPECT_EQ(now.c_cc[VTIME], s.found.c_cc[VTIME]);
}

void quit_at_menu(terminal_session &s)
{
    type(s, "\x1b");
    // A failed ASSERT leaves this function, so the status and the modes are checked only once the
    // program has ended.
    ASSERT_TRUE(wait_end(s));
    EXPECT_EQ(s.status, 0);
    expect_as_found(s);
}

namespace {

std::string converted(const char *to, const char *from, const std::string &text)
{
    iconv_t cd = iconv_open(to, from);
    // Room for the whole result in one call: three bytes for each input byte, as a two-byte GBK
    // character can take three in UTF-8, and 16 to spare.
    std::string out(text.size() * 3 + 16, '\0');
    char *in = const_cast<char *>(text.data()), *o = &out[0];
    size_t in_left = text.size(), out_left = out.size();
    iconv(cd, &in, &in_left, &o, &out_left);
    iconv_close(cd);
    // out_left is the part iconv did not fill. Ten bytes of input give room for 46; with 31 left,
    // 15 are kept.
    out.resize(out.size() - out_left);
    return out;
}

} // namespace

std::string utf8_to_gbk(const std::string &utf8)
{
    return converted("GBK", "UTF-8", utf8);
}

std::string gbk_to_utf8(const std::string &gbk)
{
    return converted("UTF-8", "GBK", gbk);
}

std::string on_screen(const std::string &text)
{
    std::string shown;
    for (char c : text) {
        if (c == '\f')
            shown += "\x1b[H\x1b[2J\x1b[3J";
        else if (c == '\n')
            shown += "\r\n";
        else
            shown += c;
    }
    return shown;
}

std::string as_shown(const std::string &gbk)
{
    return on_screen(gbk_to_utf8(gbk));
}
