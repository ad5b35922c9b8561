// roster_dump: the records of an archive file as text lines.
#pragma once
#include "dump/options.h"

// Prints the whole records of the file named in `opts` on standard output
// and its torn parts on standard error (or checks or repairs it); returns
// the exit status: 0, or 1 when the file cannot be read, holds a torn part,
// or the output cannot be written.
int dump_archive(const dump_options &opts);
