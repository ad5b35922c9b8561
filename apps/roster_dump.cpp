// roster_dump: prints the records of an archive file.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "dump/dump.h"
#include "platform/io.h"

namespace {

// The help and the version are output like the records: a write that
// fails (a full disk, a closed pipe) is said and ends the run with status 1.
int written(void (*print)(FILE *))
{
    print(stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    io_error_message("roster_dump: cannot write the output: %s\n", io_reason(errno).c_str());
    return 1;
}

// Memory that cannot be had ends the run as a failure does, without an
// abort; the line takes no memory.
[[noreturn]] void out_of_memory()
{
    const char line[] = "roster_dump: out of memory\n";
    io.write(2, line, sizeof line - 1);
    std::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    io_start(); // before anything is opened
    std::set_new_handler(out_of_memory);
    dump_options opts;
    argv = io_arguments(argc, argv);
    switch (parse_options(argc, argv, opts)) {
    case PARSE_HELP:
        return written(print_usage);
    case PARSE_VERSION:
        return written(print_version);
    case PARSE_BAD:
        return 2;
    case PARSE_OK:
        break;
    }
    return dump_archive(opts);
}
