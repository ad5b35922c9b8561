// The archive file: created when missing, only ever appended to, one whole
// record per write, so concurrent writers never interleave and a failure
// never leaves part of a record behind. Every call goes through the I/O
// table (platform/io.h).
//
// A program holds the archive's session lock shared while it has it open
// (a repair, which replaces the file, takes it exclusive), and its write
// lock exclusive around each append: the look at the size, the completion
// of a torn record at the end (archive/tail.h), the write and the take-back
// of a write cut short. A reader holds the write lock shared while it
// reads. Where the file system keeps no locks, the archive is written as
// before them.
#pragma once
#include <cstddef>

#include "archive/record_layout.h"
#include "archive/tail.h"

// The archive every edition writes, in the working directory.
extern const char archive_file_name[];

struct archive;

// Told once for each new thing the look before an append finds at the end
// of the file (a tear, and whether it was completed).
typedef void (*tail_teller)(const archive &a, const tail_look &look);

struct archive {
    int fd = -1;
    const char *path = "";
    int error = 0; // errno of the last step that failed
    const record_layout *layout = nullptr; // its own records, once known
    tail_teller tell = nullptr;
    tail_look told;   // what was told last; TAIL_WHOLE before anything was
    archive() = default;
    archive(const archive &) = delete;
    archive &operator=(const archive &) = delete;
    ~archive();
};

bool archive_open(archive &a, const char *path);
// From now on the look before each append completes a torn record of
// `layout` where that is certain, and tells `tell` what it found.
void archive_watch_tail(archive &a, const record_layout &layout, tail_teller tell);
// True once the whole block has reached the file.
bool archive_append(archive &a, const void *block, size_t size);
// `record` encoded in `layout` and appended as one block.
bool archive_append_record(archive &a, const record_layout &layout, const void *record);
bool archive_close(archive &a);
