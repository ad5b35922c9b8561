// Where the whole records of an archive lie. A run killed in the middle of
// a write, a copy cut short or a full disk leaves part of a record (a
// tear); every later run appends whole records after it, so from there on
// the records lie out of step with the file's start. A crash can also
// leave a page or block of zeros in place. And every edition writes a.txt
// in the folder it runs in, so one file may hold runs of records of
// several layouts. The records are placed anew after each tear, wherever
// whole, well-formed records of any layout start again.
#pragma once
#include <cstddef>
#include <vector>

#include "archive/record_check.h"
#include "archive/record_layout.h"
#include "dump/bytes.h"

enum piece_kind {
    PIECE_RECORDS,     // whole records of `layout`
    PIECE_TORN,        // bytes in no record
    PIECE_ZEROS,       // slots of zeros
    PIECE_EMPTY_TEXT,  // slots in step with a text empty, as no program stores one
};

// A stretch of the file: whole records of one layout, torn bytes, or
// damaged slots. Record pieces may overlap where two placings are as good
// as each other (both are printed; a repair refuses).
struct file_piece {
    size_t offset;
    size_t size;
    bool torn; // not records: a tear or damaged slots
    piece_kind kind = PIECE_TORN;
    const record_layout *layout = nullptr; // of the records or slots
};

// Records of one layout one after another, as --check names them.
struct record_run {
    const record_layout *layout;
    size_t offset;
    size_t records;
};

struct placing {
    std::vector<file_piece> pieces; // in file order
    std::vector<record_run> runs;
    size_t records = 0;
    size_t tears = 0;      // torn pieces and damaged ones
    size_t torn_bytes = 0; // bytes in no record
    // Records read whole by one good placing and not by another, which
    // overlap: both printed, neither repaired from. Their offsets.
    std::vector<size_t> doubtful;
    // A tear, and some record kept that is unlike what the programs write:
    // it may be made of two records' parts. Printed, not repaired from.
    bool ambiguous = false;
    // How unlike the programs' writing the best placing is: a byte in no
    // record 1, a tear as much as a record's bytes more (half that when it
    // is the start of a record, as a cut write leaves), a damaged slot half
    // a record, a record with flaws a little more than its bytes.
    unsigned long long cost = 0;
};

// The layouts a file is read with: one given, or all three.
struct layout_set {
    const record_layout *const *layouts;
    size_t count;
};

// The placings that leave the fewest bytes out of records and take the
// fewest records unlike the programs' own; a file of whole, well-formed
// records of one layout is one piece, whatever their flaws. Every record
// that some placing within a little of the best reads whole is in
// `pieces`.
placing place_layouts(layout_set layouts, archive_bytes &bytes);
// The same with the one layout.
placing place_records(const record_layout &layout, archive_bytes &bytes);
// The same of bytes in memory.
placing place_layouts(layout_set layouts, const unsigned char *data, size_t size);
placing place_records(const record_layout &layout, const unsigned char *data, size_t size);

// The largest record of any layout.
const size_t largest_record = 220;
