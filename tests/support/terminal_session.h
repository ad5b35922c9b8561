// A built program run on a pseudo-terminal, as a person at a terminal runs
// it: the test types bytes, reads the screen and inspects the terminal's
// modes. Every wait has a time limit, so a program that hangs fails the test.
#pragma once
#include <functional>
#include <string>
#include <sys/types.h>
#include <termios.h>

#include "temp_dir.h"

struct terminal_session {
    // How the program is started: as a job in the foreground of a small
    // job-control shell; as a background job (`program &`), which that
    // shell brings to the foreground (`fg`) once it has stopped; or as the
    // leader of the terminal's session, with no shell above it, so that its
    // process group is orphaned and the kernel discards the signals that
    // would stop it (as under luit, script or ssh).
    enum { FOREGROUND_JOB, BACKGROUND_JOB, SESSION_LEADER } start = FOREGROUND_JOB;
    pid_t shell = -1;   // the shell that started the program; the program itself as session leader
    pid_t program = -1; // the program
    int master = -1;
    int slave = -1;     // kept open, so the terminal's modes can be read at any time
    temp_dir dir;       // working directory with the archive
    std::string screen; // every byte the terminal showed, as it came
    termios found{};    // the modes before the program started
    std::function<void()> in_child; // run in the program's process just before it starts (a limit...)
    bool ended = false;
    int status = -1;    // exit status, or -1 when ended by a signal
    int signal = 0;
    terminal_session() = default;
    terminal_session(const terminal_session &) = delete;
    terminal_session &operator=(const terminal_session &) = delete;
    ~terminal_session();
};

const char utf8_locale[] = "C.UTF-8";

// How long a wait waits by default: only a program that hangs takes that
// long, so it is ample for a busy machine running under a sanitizer.
const int hang_ms = 30000;

// Starts `program` in a fresh directory under `locale`, TERM=xterm (in_child
// may name another). False on failure.
bool start_on_terminal(terminal_session &s, const char *program, const char *locale = utf8_locale);
// The terminal is now `columns` wide and `rows` high (its programs get SIGWINCH).
void resize_terminal(terminal_session &s, int columns, int rows);
// Types bytes at the keyboard.
void type(terminal_session &s, const std::string &keys);
// Reads the screen until `text` shows at or after `from`; false after the limit.
bool wait_for(terminal_session &s, const std::string &text, size_t from = 0, int ms = hang_ms);
// How many bytes the program (the session's last process: behind luit,
// the program itself) has read so far; -1 where the system does not tell.
long long bytes_read(const terminal_session &s);
// Waits until what was typed since the program had read `read_before`
// bytes has been taken: the program has read more, and each process of
// the session is asleep, waiting, with nothing unread at its terminal;
// false after the limit. A key that shows nothing (an ignored escape
// sequence) is waited for as one that does. What the program wrote in
// answer may still be on its way to the screen: wait_for it.
bool wait_taken(terminal_session &s, long long read_before, int ms = hang_ms);
// How often `text` has shown so far.
size_t count_shown(const terminal_session &s, const std::string &text);
// Waits for the program (and its shell) to end; false after the limit.
bool wait_end(terminal_session &s, int ms = hang_ms);
// Waits until the program is stopped (job control); false after the limit.
bool wait_stopped(terminal_session &s, int ms = hang_ms);
// Waits until the terminal is (or is not) in canonical mode.
bool wait_canonical(terminal_session &s, bool canonical, int ms = hang_ms);
termios terminal_modes(const terminal_session &s);
std::string archive_of(const terminal_session &s);

// The modes the program found are back: canonical, echoing, as before.
void expect_as_found(const terminal_session &s);
// Esc at the main menu: the program ends with status 0 and leaves the
// terminal as it found it.
void quit_at_menu(terminal_session &s);

// A transcript screen ("\f" for a cleared screen) as a terminal shows it,
// the bytes as they are: the clear sequence, and a line feed as CR LF.
std::string on_screen(const std::string &text);
// The same at a UTF-8 terminal, from GBK.
std::string as_shown(const std::string &gbk);
std::string gbk_to_utf8(const std::string &gbk);
std::string utf8_to_gbk(const std::string &utf8);
