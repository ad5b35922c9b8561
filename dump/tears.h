// What roster_dump says about the torn parts of a file, one line each on
// standard error, and the summary of --check.
#pragma once
#include <cstdio>

#include "archive/record_layout.h"
#include "dump/placing.h"

// "roster_dump: a.txt: 120 bytes of a torn record at offset 880; 1 whole
// record follows", for each torn piece; `verb` leads the line when not null
// ("removed").
void report_tears(const char *path, const record_layout &layout, const placing &p, const char *verb);

// "a.txt: 5 records of the entry layout, 1 tear, 120 bytes in no record".
void print_summary(FILE *to, const char *path, const record_layout &layout, const placing &p);
