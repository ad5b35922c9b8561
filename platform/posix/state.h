// The POSIX backend's state for a run, all of it in one record:
// platform_reset (state.cpp) gives the terminal back, closes the
// conversions and starts from a fresh one. What belongs to the process
// rather than to a run (the signal handlers, once installed) is kept by the
// file that installs it.
#pragma once
#include <csignal>
#include <iconv.h>
#include <string>
#include <termios.h>

#include "platform/terminal.h"

const iconv_t no_iconv = reinterpret_cast<iconv_t>(-1);

// What a signal that ends or stops the run writes first (terminal_leaving).
struct posix_leaving {
    char bytes[terminal_leaving_limit];
    int size = 0;
};

struct posix_terminal {
    int tty = -1;
    termios found = {}, raw = {}, lines = {}; // lines: the terminal edits them (terminal_edit_lines)
    // Read and written by the signal handlers.
    volatile sig_atomic_t is_raw = 0; // the terminal is in raw mode now, for the resume handler
    volatile sig_atomic_t editing_lines = 0; // in `lines` mode in place of raw
    volatile sig_atomic_t resumed = 0, resized = 0;
    // Two copies, so that a handler never reads one half written: the
    // other is filled, then made the one in use.
    posix_leaving leavings[2];
    volatile sig_atomic_t leaving_in_use = 0;
};

// Typed input to GBK, for the answers and for the line editor's test of
// each character typed; the same input measured character by character.
struct posix_conversions {
    iconv_t to_gbk = no_iconv;
    iconv_t measure = no_iconv;
    std::string held; // a character cut off at the end of the last input
    bool from_utf8 = false; // typed in UTF-8: the screen's private use characters stand for GBK codes
};

// What a descriptor is, and so what its reads and writes need, found at its
// first read or write (io.cpp) and kept until it is closed or opened again.
enum fd_kind : unsigned char { KIND_UNKNOWN, KIND_FILE, KIND_OTHER };
const int kept_kinds = 64;

struct posix_state {
    posix_terminal terminal;
    posix_conversions conversions;
    fd_kind fd_kinds[kept_kinds] = {};
};
extern posix_state posix_run;

// A descriptor was opened, or is about to be closed, outside the I/O table:
// whatever was known of its number is forgotten.
void forget_kind(int fd);
