// Reading an archive file whole: its records are placed only once every
// byte of it is known (dump/placing.h).
#pragma once
#include <vector>

enum read_status { READ_DONE, READ_NO_FILE, READ_FAILED };

struct read_outcome {
    read_status status = READ_DONE;
    int error = 0; // errno of an open or read failure
};

// The bytes of `path` ("-": standard input) into `bytes`: of a file, as
// many as its size when it is looked at, holding the archive's write lock
// shared meanwhile, so that no record is seen half appended.
read_outcome read_archive(const char *path, std::vector<unsigned char> &bytes);

// Says on stderr what went wrong, if anything; false when something did.
bool report_read(const char *path, const read_outcome &outcome);

// "standard input" for "-".
const char *file_named(const char *path);
