// roster_dump: the records of an archive file as text lines.
#pragma once
#include "dump/options.h"

// Prints the file named in `opts` on standard output; returns the exit
// status: 0, or 1 when the file cannot be read, ends in a part record, or
// the output cannot be written.
int dump_archive(const dump_options &opts);
