// The layout of a file read without --layout. The file has no header, but
// its size and its records tell the editions apart: a layout fits when the
// size is a whole number of its records and each is well-formed.
#pragma once
#include <cstddef>

#include "archive/record_layout.h"
#include "dump/placing.h"

struct layout_choice {
    const record_layout *layout;
    placing placed;
    bool certain; // the only layout that fits, or a placing no other comes close to
};

// One layout fits: that one, read in step; several: the one whose records
// are all as the programs write them, else full. Where the reading in step
// finds damaged slots, or no layout fits (a torn file, or runs of several
// layouts from editions sharing a folder), every layout is placed at once
// and `layout` is the first run's (its columns are printed). Says on stderr
// which was taken whenever the file is not plainly of the full layout.
layout_choice choose_layout(const char *path, archive_bytes &bytes);
// The same of bytes in memory.
layout_choice choose_layout(const char *path, const unsigned char *data, size_t size);
