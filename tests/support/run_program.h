// The process runner: starts a built program with its standard streams on
// files, and runs one in a fresh directory with scripted input, keeping
// what it printed, how it ended and the archive it left.
#pragma once
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "temp_dir.h"

// How a program is started; the streams are paths of files.
struct launch {
    std::string dir;                // the working directory
    std::string in = "/dev/null";   // standard input
    std::string out = "/dev/null";  // standard output
    std::string err;                // standard error; empty: the test's own
    std::vector<std::string> args;  // after the program
    bool wrapped = false;           // under ROSTER_WRAPPER, see run_program
    std::function<void()> in_child; // run in the child just before the program (a limit...)
};

// The child's pid; it ends with status 127 when it cannot be set up.
pid_t start_program(const char *program, const launch &how);

// In `dir`, reading the file `input`, output dropped.
inline launch reading(const std::string &dir, const std::string &input)
{
    launch how;
    how.dir = dir;
    how.in = input;
    return how;
}

struct run_result {
    std::string out;     // standard output, every byte
    std::string err;     // standard error
    int status = -1;     // exit status, or -1 when ended by a signal
    int signal = 0;
    long max_rss_kb = 0; // the program's peak resident memory
    bool has_archive = false;
    std::string archive; // a.txt, every byte
    temp_dir dir;        // holds work/, the working directory; removed with the result
};

// `setup` may prepare the directory (an a.txt that is a directory, a link...);
// `in_child` runs in the program's process before it starts (see launch).
// When ROSTER_WRAPPER is set (words split at spaces, e.g. a memory checker
// and its options), the program is run under it.
run_result run_program(const char *program, const std::string &input,
                       const std::function<void(const std::string &dir)> &setup = {},
                       const std::function<void()> &in_child = {});

std::string read_file(const std::string &path);
void write_file(const std::string &path, const std::string &bytes);
