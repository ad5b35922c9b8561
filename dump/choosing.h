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
    bool certain; // the only layout that fits, or the one a tear leaves
};

// One layout fits: that one; several: the one whose records are all as
// the programs write them, else full; none (a torn file): the one that
// places the most of the file in records. Says on stderr which was taken
// whenever the file is not plainly of the full layout.
layout_choice choose_layout(const char *path, const unsigned char *data, size_t size);
