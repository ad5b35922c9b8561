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

// From now on, before each append: a torn record at the end of the archive
// is completed with zeros where that is certain (archive/tail.h), and one
// line on standard error says what was found, once for each new thing:
// "roster_entry: a.txt: ends in 120 bytes of a torn record at offset 880,
// now filled up with zeros to a whole record; roster_dump --check a.txt
// tells what it holds", or "...at offset 880; roster_dump --repair a.txt
// mends it" where it is left as it is; "a.txt: its records lie out of step
// after a torn record; ..."; "a.txt: holds records of another edition; keep
// each edition's archive in a folder of its own". The run goes on; the
// screen is not touched.
void archive_warn_torn(archive &file, size_t record_size);
