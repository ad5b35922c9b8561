// The archive file: created when missing, only ever appended to, one whole
// record per write, so concurrent writers never interleave and a failure
// never leaves part of a record behind. Every call goes through the I/O
// table (platform/io.h).
#pragma once
#include <cstddef>

#include "archive/record_layout.h"

// The archive every edition writes, in the working directory.
extern const char archive_file_name[];

struct archive {
    int fd = -1;
    const char *path = "";
    int error = 0; // errno of the last step that failed
    archive() = default;
    archive(const archive &) = delete;
    archive &operator=(const archive &) = delete;
    ~archive();
};

bool archive_open(archive &a, const char *path);
// The bytes after the last whole record of `record_size`: a torn record
// that an earlier run left; 0 when the size cannot be had.
long long archive_torn_tail(const archive &a, size_t record_size);
// True once the whole block has reached the file.
bool archive_append(archive &a, const void *block, size_t size);
// `record` encoded in `layout` and appended as one block.
bool archive_append_record(archive &a, const record_layout &layout, const void *record);
bool archive_close(archive &a);
