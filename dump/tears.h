// What roster_dump says about the torn parts of a file, one line each on
// standard error, and the summary of --check.
#pragma once
#include <string>

#include "archive/record_layout.h"
#include "dump/placing.h"

// "roster_dump: a.txt: 120 bytes of a torn record at offset 880; 1 whole
// record follows" for each torn piece ("220 bytes of zeros", "220 bytes of
// a record with an empty text" for damaged slots); `verb` leads the line when not null
// ("removed").
void report_tears(const char *path, const record_layout &layout, const placing &p, const char *verb);

// "a.txt: 5 records of the entry layout, 1 tear, 120 bytes in no record";
// for a file of runs of several layouts "a.txt: 7 records in 2 runs, ..."
// and a line for each run ("a.txt: 3 records of the full layout at offset 0").
// Damaged slots count as tears, their bytes as bytes in no record.
std::string summary(const char *path, const record_layout &layout, const placing &p);

// Whether the records placed are of more than one layout.
bool several_layouts(const placing &p);
