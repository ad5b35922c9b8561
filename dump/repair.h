// roster_dump --repair: the archive written again without its torn parts.
#pragma once
#include <cstddef>

#include "archive/record_layout.h"
#include "dump/placing.h"

// Writes the whole records of `data` (as `placed` found them) to a
// temporary file beside `path`, flushed to disk, keeps the original as
// `path`.bak and renames the new file to `path`. Refuses when the placing
// is not certain, when `path`.bak exists, or when the file grew meanwhile.
// Says on stderr what it removed; returns the exit status.
int repair_archive(const char *path, const record_layout &layout, const unsigned char *data, size_t size,
                   const placing &placed, bool certain);
