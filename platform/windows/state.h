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

// What io.read took from the console and had no room for.
struct windows_console_read {
    std::string left;
    size_t taken = 0;
};

// The lead byte of a character cut off by the last write to the console.
struct windows_console_write {
    char held = 0;
    bool holding = false;
};

struct windows_state {
    windows_terminal terminal;
    windows_console_read read;
    windows_console_write write;
};
extern windows_state windows_run;
