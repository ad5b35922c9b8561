// Reading an archive file: whole, or as a window over a file of known
// size (dump/bytes.h); its records are placed only once every byte of it
// has been looked at (dump/placing.h).
#pragma once
#include <vector>

#include "dump/bytes.h"

enum read_status { READ_DONE, READ_NO_FILE, READ_FAILED, READ_CUT_SHORT };

struct read_outcome {
    read_status status = READ_DONE;
    int error = 0; // errno of an open or read failure
};

// The bytes of `path` ("-": standard input) into `bytes`: of a file, as
// many as its size when it is looked at, holding the archive's write lock
// shared meanwhile, so that no record is seen half appended.
read_outcome read_archive(const char *path, std::vector<unsigned char> &bytes);

// A file whose size is known is read where `bytes` asks, up to the size
// noted while holding the write lock shared (the programs only append
// beyond it); `fd` is its descriptor, for the caller to close. Anything
// else ("-", a pipe, an empty file) is read whole into `whole`, as above.
read_outcome open_archive(const char *path, archive_bytes &bytes, std::vector<unsigned char> &whole, int &fd);

// How reading through `bytes` went.
read_outcome bytes_read(const archive_bytes &bytes);

// Says on stderr what went wrong, if anything; false when something did.
bool report_read(const char *path, const read_outcome &outcome);

// "standard input" for "-".
const char *file_named(const char *path);
