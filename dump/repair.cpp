/*
 * Writes the whole records of an archive to a temporary file and puts that in the archive's place,
 * keeping the damaged file as a backup. The order protects the data: the new file is written,
 * synced and closed before the backup is made, and the rename comes last. Once the temporary file
 * exists, each failure removes it. The result is 0 when the file was repaired or had no tear,
 * otherwise 1.
 */
#include "dump/repair.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "dump/tears.h"
#include "platform/files.h"
#include "platform/io.h"

namespace {

bool put_in_place(const std::string &from, const char *path)
{
    return rename(from.c_str(), path) == 0;
}

int refuse(const char *path, const char *why)
{
    io_error_message("roster_dump: %s: not repaired: %s\n", path, why);
    return 1;
}

int fail(const char *path, const char *step, int error)
{
    io_error_message("roster_dump: %s: not repaired: %s: %s\n", path, step, io_reason(error).c_str());
    return 1;
}

// The -1 equals no real size, so a file that has vanished counts as changed.
long long size_of(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 ? (long long)st.st_size : -1;
}

} // namespace

int repair_archive(const char *path, const record_layout &layout, const unsigned char *data, size_t size,
                   const placing &placed, bool certain)
{
    if (placed.tears == 0) {
        io_error_message("roster_dump: %s: no torn part; nothing to repair\n", path);
        return 0;
    }
    if (!certain || placed.ambiguous) {
        report_tears(path, layout, placed, nullptr);
        return refuse(path, "the torn parts cannot be placed for certain (see --check, or give --layout)");
    }
    const std::string backup = std::string(path) + ".bak";
    struct stat st;
    // Refuses before anything is written. A backup that appears later is still caught by the
    // EEXIST case below.
    if (stat(backup.c_str(), &st) == 0)
        return refuse(path, (backup + " exists").c_str());
    if (stat(path, &st) != 0)
        return fail(path, "stat", errno);

    // Beside the archive, so on the same file system, as rename needs. mkstemp replaces the X's in
    // the string itself.
    std::string temp = std::string(path) + ".XXXXXX";
    int fd = mkstemp(&temp[0]);
    if (fd < 0)
        return fail(path, "cannot make a temporary file", errno);
    // Keeps the first failure: later steps are then skipped, except close, which has to run
    // anyway.
    int error = 0;
    // Pieces of 416 whole, 100 torn and 208 whole bytes give a file of 624.
    for (const file_piece &piece : placed.pieces)
        if (!piece.torn && !error && write_all(fd, data + piece.offset, piece.size) != piece.size)
            error = errno;
    // mkstemp makes a file for its owner alone, so without this other users could lose access to
    // the archive.
    if (!error && copy_permissions(fd, path) != 0)
        error = errno;
    if (!error && sync_to_disk(fd) != 0)
        error = errno;
    if (close(fd) != 0 && !error)
        error = errno;
    if (error) {
        unlink(temp.c_str());
        return fail(temp.c_str(), "cannot write", error);
    }
    // A program that appended since the file was read would lose its record.
    if (size_of(path) != (long long)size) {
        unlink(temp.c_str());
        return refuse(path, "it changed while it was read; run it again when no program writes it");
    }
    // Has to come before the rename, which replaces what `path` names.
    if (!keep_as_backup(path, backup.c_str())) {
        error = errno;
        unlink(temp.c_str());
        return error == EEXIST ? refuse(path, (backup + " exists").c_str()) : fail(path, "cannot keep the backup", error);
    }
    if (!put_in_place(temp, path)) {
        // Saved first, as unlink and undo_backup may change errno.
        error = errno;
        unlink(temp.c_str());
        undo_backup(path, backup.c_str());
        return fail(path, "cannot rename the repaired file", error);
    }
    sync_folder_of(path);
    report_tears(path, layout, placed, "removed ");
    io_error_message("roster_dump: %s: repaired: %zu %s kept; the damaged file is %s\n", path, placed.records,
                 placed.records == 1 ? "record" : "records", backup.c_str());
    return 0;
}
