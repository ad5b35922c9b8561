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
