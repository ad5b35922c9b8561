// What the end of the archive holds when a program is about to append:
// whole records, or part of one that an earlier run left (a tear), which
// the program may complete with zeros so that every later record is in
// step again, for any reader.
#pragma once
#include "archive/record_layout.h"

enum tail_kind {
    TAIL_WHOLE,     // the size is a whole number of records
    TAIL_PAD,       // a tear of its own layout, completed with zeros
    TAIL_TORN,      // a tear that is left as it is
    TAIL_OUT_OF_STEP, // its own records end the file out of step with its size
    TAIL_OTHER,     // another layout's record ends the file
};

struct tail_look {
    tail_kind kind = TAIL_WHOLE;
    long long offset = 0; // of the tear
    long long torn = 0;   // its bytes
};

// The end of the file `fd` of `size` bytes, for a writer of `own` records.
// A tear is completed only when all of this holds: the records just
// before it are its own and as the programs write them, two at least, in
// step with the file's size; the torn bytes can be the start of such a
// record; no other layout reads the file's end as a whole record; the file
// is on a local disk.
tail_look look_at_tail(int fd, long long size, const record_layout &own, bool local);
