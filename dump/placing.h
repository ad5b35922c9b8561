// Where the whole records of an archive lie. A run killed in the middle of
// a write, a copy cut short or a full disk leaves part of a record (a
// tear); every later run appends whole records after it, so from there on
// the records lie out of step with the file's start. The records are placed
// anew after each tear, wherever whole, well-formed records start again.
#pragma once
#include <cstddef>
#include <vector>

#include "archive/record_check.h"
#include "archive/record_layout.h"

// A stretch of the file: whole records, or torn bytes that are in none.
struct file_piece {
    size_t offset;
    size_t size;
    bool torn;
};

struct placing {
    std::vector<file_piece> pieces; // in file order, covering the file
    size_t records = 0;
    size_t tears = 0;
    size_t torn_bytes = 0;
    // A tear, and some record kept that is unlike what the programs write:
    // it may be made of two records' parts, and another placing be the
    // true one. The pieces are printed, but not repaired from.
    bool ambiguous = false;
    // How unlike the programs' writing the placing is: a byte in no record
    // 1, a tear as much as a record's bytes more, a record with flaws a
    // little more than its bytes.
    unsigned long long cost = 0;
};

// The placing that leaves the fewest bytes out of records and takes the
// fewest records unlike the programs' own; a file of whole, well-formed
// records is one piece, whatever their flaws. A record that is not
// well-formed is kept only in step with the records around it, where it is
// whole all the same.
// Gives up, with a cost of ~0 and no pieces, once the cost is sure to
// pass `give_up_above`.
placing place_records(const record_layout &layout, const unsigned char *data, size_t size,
                      unsigned long long give_up_above = ~0ull);
