// Runs a built program in a fresh directory with scripted input, and keeps
// what it printed, how it ended and the archive it left.
#pragma once
#include <functional>
#include <string>

struct run_result {
    std::string out;     // standard output, every byte
    int status = -1;     // exit status, or -1 when ended by a signal
    int signal = 0;
    long max_rss_kb = 0; // the program's peak resident memory
    bool has_archive = false;
    std::string archive; // a.txt, every byte
    std::string dir;     // the working directory; removed with the result
    run_result() = default;
    run_result(const run_result &) = delete;
    run_result &operator=(const run_result &) = delete;
    run_result(run_result &&other) noexcept;
    ~run_result();
};

// `setup` may prepare the directory (an a.txt that is a directory, a link...).
// When ROSTER_WRAPPER is set (words split at spaces, e.g. a memory checker
// and its options), the program is run under it.
run_result run_program(const char *program, const std::string &input,
                       const std::function<void(const std::string &dir)> &setup = {});

std::string read_file(const std::string &path);
void write_file(const std::string &path, const std::string &bytes);
