// What an edition says when the archive fails it: the step's line of the
// dialogue, and on standard error the program, the file and the reason
// ("roster_full: a.txt: Is a directory"); the run stopped with status 1.
// Apart from the writer, so that roster_dump links the archive format
// without the console.
#pragma once

#include "archive/writer.h"

enum archive_step { ARCHIVE_OPEN, ARCHIVE_WRITE, ARCHIVE_CLOSE };

// Passes `ok` through; when false, reports the step of `file` that failed
// and stops the run.
bool archive_checked(bool ok, archive_step step, const archive &file);

// An archive just opened that ends in part of a record: one line on
// standard error ("roster_entry: a.txt: ends in 120 bytes of a torn record;
// roster_dump --repair a.txt mends it"). The run goes on and appends as
// ever; the screen and the file are not touched.
void archive_warn_torn(const archive &file, size_t record_size);
