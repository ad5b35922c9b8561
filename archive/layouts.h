// The three record layouts of the archive file, one table each, shared by
// the editions that write them and by roster_dump that reads them.
#pragma once
#include "archive/record_layout.h"

// The full edition's 208-byte record (student).
extern const record_layout full_layout;

namespace early {

// The early editions' records (early::student): 220 bytes for roster_entry,
// with a trailing zero slot, and 216 bytes for roster_first.
extern const record_layout entry_layout;
extern const record_layout first_layout;

} // namespace early

// Every layout, the full edition's first.
const int layout_count = 3;
extern const record_layout *const every_layout[layout_count];
