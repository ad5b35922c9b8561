// The command line of roster_dump.
#pragma once
#include <cstdio>

#include "archive/record_layout.h"

struct dump_options {
    const char *path = "a.txt";   // "-": standard input
    const record_layout *layout = nullptr; // null: the one the file fits (dump/choosing.h)
    bool csv = false;
    bool utf8 = false;            // set by --utf8 or --bom, or by a UTF-8 terminal
    bool bom = false;
    bool check = false;           // the tears and a summary, no records
    bool repair = false;          // the file written again without its tears
};

enum parse_result { PARSE_OK, PARSE_HELP, PARSE_VERSION, PARSE_BAD };

// Fills `opts` from argv. PARSE_BAD after printing what was wrong and the
// usage on stderr; PARSE_HELP when --help asked for the usage, PARSE_VERSION
// when --version asked for the version.
parse_result parse_options(int argc, char **argv, dump_options &opts);
void print_usage(FILE *to);
// "roster_dump (roster) 1.0": the project's name and version.
void print_version(FILE *to);

// The layout called `name` (full, entry, first), or null.
const record_layout *find_layout(const char *name);
