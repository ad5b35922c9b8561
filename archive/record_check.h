// Whether the bytes of a slot look like a record as the programs write it,
// shared by the writer (which completes a torn record of its own only when
// the records before it are plainly its own) and roster_dump's placing.
#pragma once
#include <cstddef>

#include "archive/record_layout.h"

// Each text field holds its NUL inside the field.
bool well_formed(const record_layout &layout, const unsigned char *record);

// How unlike the programs' own records the record at `r` is: an empty
// text (a typed word has a byte at least), odd bytes in its texts; for the
// full layout, which starts every record zeroed, bytes after a text's NUL;
// a slot that is not zero; an age no one types. Out of step, fields fall
// across one another and such bytes come up at once. 0: as written.
unsigned record_flaws(const record_layout &layout, const unsigned char *r);

// Whether the `size` bytes at `r` (fewer than a record) can be the start of
// a record as the programs write it, as a write cut short leaves one: every
// field wholly inside is without flaws, and the one cut holds no odd byte.
bool record_prefix(const record_layout &layout, const unsigned char *r, size_t size);

// Every byte of the slot zero: what a crash can leave of a page or block.
bool zero_slot(const record_layout &layout, const unsigned char *r);

// What a slot holds, looked at field by field, giving up once `enough`
// flaws are counted (then `flaws` is at least that).
struct record_shape {
    unsigned empty_texts = 0; // texts whose first byte is their NUL
    unsigned flaws = 0;       // the other flaws
    bool well_formed = true;
    bool zeros = true;        // every byte zero
};
record_shape shape_of(const record_layout &layout, const unsigned char *r, unsigned enough = ~0u);

// A record as the programs write it: no flaw, no empty text, every text
// ended inside its field, not all zeros.
bool clean_record(const record_layout &layout, const unsigned char *r);

// shape_of, wholly, of the records at each of r, r + 1, ... r + count - 1
// (count + layout.size - 1 bytes), in time linear in count: each field's
// counts from running sums, not byte by byte, as placing every offset of
// a damaged stretch needs.
void shapes_of(const record_layout &layout, const unsigned char *r, size_t count, record_shape *shapes);

// The longest start of a record that the `size` bytes at `r` can be, as
// record_prefix tells, and less than a record.
size_t prefix_length(const record_layout &layout, const unsigned char *r, size_t size);
