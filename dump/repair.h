// roster_dump --repair: the archive written again without its torn parts.
#pragma once
#include <cstddef>

#include "archive/record_layout.h"
#include "dump/placing.h"

// Writes the whole records of `data` (as `placed` found them) to a
// temporary file beside the file `path` names (through symbolic links),
// with its owner, group and mode, flushed to disk, keeps the original as
// its .bak and renames the new file over it, holding the archive's session
// lock from before its size is checked until the rename is done. Refuses,
// changing nothing, when the placing is not certain (overlapping records
// are named by offset), when it would keep no record, when the bytes it
// would remove hold a whole record of any layout, while another program
// has the archive open, when the file has other hard links, when the .bak
// exists, or when the file grew meanwhile. Says on stderr what it removed;
// returns the exit status.
int repair_archive(const char *path, const record_layout &layout, const unsigned char *data, size_t size,
                   const placing &placed, bool certain);
