// What an edition says when the archive fails it: the step's line, and the
// run stopped with status 1. Apart from the writer, so that roster_dump
// links the archive format without the console.
#pragma once

enum archive_step { ARCHIVE_OPEN, ARCHIVE_WRITE, ARCHIVE_CLOSE };

// Passes `ok` through; when false, reports the failed step and stops the run.
bool archive_checked(bool ok, archive_step step);
