// The Windows backend's state for a run, all of it in one record:
// platform_reset (state.cpp) gives the console its mode back and starts
// from a fresh one. What belongs to the process rather than to a run (the
// Ctrl-C handler, the lock that keeps it from ending a file write half-way)
// is kept by terminal.cpp.
#pragma once
#include <cstddef>
#include <string>

#include <windows.h>

struct windows_terminal {
    HANDLE console_in = INVALID_HANDLE_VALUE;
    DWORD found = 0; // the input mode as found
    bool restore_due = false;
};

// What io.read took from the console and had no room for; the presses of a
// held key (one event with its repeat count) that key reads have not taken.
struct windows_console_read {
    std::string left;
    size_t taken = 0;
    KEY_EVENT_RECORD held_key = {};
    WORD held_presses = 0;
};

// What a stream shows on the console: GBK, the system's own, unless the
// program said UTF-8 (standard error's messages always are); the start of a
// character cut off by the last write, waiting for the next.
struct windows_console_stream {
    bool utf8 = false;
    std::string held;
};

struct windows_console_write {
    windows_console_stream streams[3] = {{}, {}, {true, {}}}; // by descriptor
    windows_console_stream other;
};

// The failure the I/O table reported last: its errno and the Windows error
// behind it (0 where the errno is the whole story), for io_reason.
struct windows_failure {
    int error = 0;
    DWORD code = 0;
};

struct windows_state {
    windows_terminal terminal;
    windows_console_read read;
    windows_console_write write;
    windows_failure failure;
};
extern windows_state windows_run;
