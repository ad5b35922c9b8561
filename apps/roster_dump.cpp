// roster_dump: prints the records of an archive file.
#include "platform/io.h"
#include "dump/dump.h"

int main(int argc, char **argv)
{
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
