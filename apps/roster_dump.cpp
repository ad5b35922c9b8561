// roster_dump: prints the records of an archive file.
#include <cstdlib>
#include <new>

#include "platform/io.h"
#include "dump/dump.h"

namespace {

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
        print_usage(stdout);
        return 0;
    case PARSE_VERSION:
        print_version(stdout);
        return 0;
    case PARSE_BAD:
        return 2;
    case PARSE_OK:
        break;
    }
    return dump_archive(opts);
}
