// The archive file: created when missing, only ever appended to, one whole
// record per write(2), so concurrent writers never interleave and a failure
// never leaves part of a record behind.
#pragma once
#include <cstddef>

struct archive {
    int fd = -1;
    archive() = default;
    archive(const archive &) = delete;
    archive &operator=(const archive &) = delete;
    ~archive();
};

bool archive_open(archive &a, const char *path);
// True once the whole block has reached the file.
bool archive_append(archive &a, const void *block, size_t size);
bool archive_close(archive &a);
