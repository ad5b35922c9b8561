/*
 * Turns the command line into a dump_options and words the errors in it. parse_options runs
 * getopt_long with its own messages switched off; when an option is refused, say_bad_option works
 * out the reason from the optind and optopt left behind. The operand and the conflicts between
 * options are checked after the loop, once everything has been read. Help and version come back as
 * results, and printing them is left to the caller.
 */
#include "dump/options.h"

#include <cstdio>
#include <cstring>
#include <getopt.h>

#include "archive/layouts.h"
#include "platform/io.h"

namespace {

// The layout names and sizes are written out by hand, so a change to the layouts has to be made
// here too.
const char usage[] =
    "Usage: roster_dump [--layout full|entry|first] [--csv] [--utf8] [--bom] [FILE]\n"
    "       roster_dump [--layout full|entry|first] --check|--repair [FILE]\n"
    "Prints the records of a roster archive (default FILE: a.txt; -: standard\n"
    "input), one per line.\n"
    "\n"
    "  --layout NAME  record layout of the file: full (208 bytes), entry (220\n"
    "                 bytes) or first (216 bytes); by default the one the file\n"
    "                 fits, full when it fits more than one\n"
    "  --csv          comma-separated values (RFC 4180) instead of tab-separated\n"
    "  --utf8         convert the GBK text to UTF-8 (done anyway at a UTF-8 terminal)\n"
    "  --bom          begin with a UTF-8 byte order mark (implies --utf8)\n"
    "  --check        print only the torn parts and a summary\n"
    "  --repair       write FILE again without its torn parts, keeping FILE.bak\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n";

// What getopt_long found wrong on the command line, in glibc's words and
// with the program's own name on every platform (getopt itself would name
// the path it was started by, and mingw-w64's words are BSD's).
void say_bad_option(char **argv, const option *longs)
{
    // getopt_long has already stepped past a long option it refused, so the argument before optind
    // is the one typed.
    const char *arg = argv[optind - 1];
    // A value below 256 is a character, hence a short option; the long ones are numbered from 256
    // to keep the two apart.
    if (optopt > 0 && optopt < 256) {
        io_error_message("roster_dump: invalid option -- '%c'\n", optopt);
        return;
    }
    // A long option that was recognized but misused leaves its own value in optopt; 0 is left for
    // a name that is unknown or ambiguous.
    if (optopt != 0) {
        const option *o = longs;
        while (o->name && o->val != optopt)
            ++o;
        // An option that takes no argument was given one; one that needs
        // an argument was given none.
        io_error_message("roster_dump: option '--%s' %s\n", o->name ? o->name : "",
                         o->has_arg == no_argument ? "doesn't allow an argument" : "requires an argument");
        return;
    }
    const char *typed = arg + 2;
    // Only the name before a "=" is compared, so "--c=x" is looked up as "c".
    size_t length = std::strcspn(typed, "=");
    int matches = 0;
    for (const option *o = longs; o->name; ++o)
        matches += std::strncmp(o->name, typed, length) == 0;
    // A prefix of exactly one name would have been accepted as that option, so fewer than two
    // matches means an unknown name. "--c" begins both csv and check and is reported as ambiguous.
    if (matches < 2) {
        io_error_message("roster_dump: unrecognized option '%s'\n", arg);
        return;
    }
    io_error_message("roster_dump: option '%s' is ambiguous; possibilities:", arg);
    for (const option *o = longs; o->name; ++o)
        if (std::strncmp(o->name, typed, length) == 0)
            io_error_message(" '--%s'", o->name);
    io_error_message("\n");
}

} // namespace

// The match is exact: neither a prefix nor other letter case is taken.
const record_layout *find_layout(const char *name)
{
    for (const record_layout *l : every_layout)
        if (std::strcmp(l->name, name) == 0)
            return l;
    return nullptr;
}

void print_usage(FILE *to)
{
    std::fputs(usage, to);
}

void print_version(FILE *to)
{
    std::fprintf(to, "roster_dump (%s) %s\n", ROSTER_PROJECT, ROSTER_VERSION);
}

parse_result parse_options(int argc, char **argv, dump_options &opts)
{
    enum { OPT_LAYOUT = 256, OPT_CSV, OPT_UTF8, OPT_BOM, OPT_CHECK, OPT_REPAIR, OPT_HELP, OPT_VERSION };
    static const option longs[] = {
        {"layout", required_argument, nullptr, OPT_LAYOUT},
        {"csv", no_argument, nullptr, OPT_CSV},
        {"utf8", no_argument, nullptr, OPT_UTF8},
        {"bom", no_argument, nullptr, OPT_BOM},
        {"check", no_argument, nullptr, OPT_CHECK},
        {"repair", no_argument, nullptr, OPT_REPAIR},
        {"help", no_argument, nullptr, OPT_HELP},
        {"version", no_argument, nullptr, OPT_VERSION},
        {nullptr, 0, nullptr, 0},
    };
    // Only the layout is reset; the other fields keep what the caller passed in, so opts should
    // arrive with its defaults.
    opts.layout = nullptr;
    optind = 0; // a fresh scan, also when called more than once
    opterr = 0; // say_bad_option says what was wrong
    for (;;) {
        // The empty string declares no short options, so "-x" ends in the default case, while a
        // lone "-" is an operand.
        int c = getopt_long(argc, argv, "", longs, nullptr);
        if (c == -1)
            break;
        switch (c) {
        case OPT_LAYOUT:
            // A repeated --layout overrides the one before it.
            opts.layout = find_layout(optarg);
            if (!opts.layout) {
                io_error_message("roster_dump: unknown layout '%s'\n", optarg);
                print_usage(stderr);
                return PARSE_BAD;
            }
            break;
        case OPT_CSV:
            opts.csv = true;
            break;
        case OPT_UTF8:
            opts.utf8 = true;
            break;
        case OPT_BOM:
            opts.bom = opts.utf8 = true;
            break;
        case OPT_CHECK:
            opts.check = true;
            break;
        case OPT_REPAIR:
            opts.repair = true;
            break;
        // Help and version return at once: what follows them is not looked at, nor are the checks
        // below made.
        case OPT_HELP:
            return PARSE_HELP;
        case OPT_VERSION:
            return PARSE_VERSION;
        default:
            say_bad_option(argv, longs);
            print_usage(stderr);
            return PARSE_BAD;
        }
    }
    // getopt_long has moved the operands behind the options, so those from optind on are file
    // names.
    if (argc - optind > 1) {
        io_error_message("roster_dump: only one file at a time\n");
        print_usage(stderr);
        return PARSE_BAD;
    }
    // Without an operand the default path stays. Otherwise path points into argv, which must
    // outlive opts.
    if (optind < argc)
        opts.path = argv[optind];
    if (opts.check && opts.repair) {
        io_error_message("roster_dump: --check and --repair exclude each other\n");
        print_usage(stderr);
        return PARSE_BAD;
    }
    // This has to follow the operand, as path holds only the default before it.
    if (opts.repair && std::strcmp(opts.path, "-") == 0) {
        io_error_message("roster_dump: --repair needs a file; standard input cannot be written again\n");
        print_usage(stderr);
        return PARSE_BAD;
    }
    return PARSE_OK;
}
