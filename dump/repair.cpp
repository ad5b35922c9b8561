/*
 * Replaces a damaged archive with a copy made of the pieces not marked torn, and returns 0 when
 * that is done or nothing is torn, else 1. repair_archive first rules out what the placing alone
 * can settle, then what the opened file shows, and only then starts a temporary file. That file is
 * filled, synced and closed before the backup is made and the name replaced, so a failure on the
 * way is undone by removing what was added. The bytes come from `data`, read before the lock was
 * taken, so the file's size is compared with `size` before the copy and again after it.
 */
#include "dump/repair.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "archive/layouts.h"
#include "archive/record_check.h"
#include "dump/tears.h"
#include "platform/file_status.h"
#include "platform/files.h"
#include "platform/io.h"
#include "platform/locks.h"

namespace {

int refuse(const char *path, const std::string &why)
{
    io_error_message("roster_dump: %s: not repaired: %s\n", path, why.c_str());
    return 1;
}

int fail(const char *path, const char *step, int error)
{
    io_error_message("roster_dump: %s: not repaired: %s: %s\n", path, step, io_reason(error).c_str());
    return 1;
}


// Where the bytes to be removed hold a whole record as the programs write
// it, of any layout: its offset and layout; false when none.
bool whole_record_in(const placing &placed, const unsigned char *data, size_t &at, const record_layout *&which)
{
    for (const file_piece &piece : placed.pieces) {
        if (!piece.torn)
            continue;
        // A record may start at any byte of a torn piece, so each offset is tried for each layout.
        // In 300 torn bytes at offset 880, a 220-byte layout is tried at 880 to 960; a piece
        // shorter than the layout is not tried at all.
        for (const record_layout *l : every_layout)
            for (size_t q = piece.offset; q + l->size <= piece.offset + piece.size; ++q) {
                if (clean_record(*l, data + q)) {
                    at = q;
                    which = l;
                    return true;
                }
            }
    }
    return false;
}

std::string offsets(const std::vector<size_t> &at)
{
    std::string s;
    // Offsets 0, 220 and 440 come out as "0, 220 and 440"; the last separator is the word.
    for (size_t i = 0; i < at.size(); ++i)
        s += (i == 0 ? "" : i + 1 == at.size() ? " and " : ", ") + std::to_string(at[i]);
    return s;
}

} // namespace

int repair_archive(const char *path, const record_layout &layout, const unsigned char *data, size_t size,
                   const placing &placed, bool certain)
{
    if (placed.tears == 0) {
        io_error_message("roster_dump: %s: no torn part; nothing to repair\n", path);
        return 0;
    }
    if (!placed.doubtful.empty()) {
        report_tears(path, layout, placed, nullptr);
        return refuse(path, "the records at offsets " + offsets(placed.doubtful) +
                                " overlap, and each is whole in a reading as good as the other's; which bytes are "
                                "torn is not certain (see --check)");
    }
    if (!certain || placed.ambiguous) {
        report_tears(path, layout, placed, nullptr);
        return refuse(path, "the torn parts cannot be placed for certain (see --check, or give --layout)");
    }
    if (placed.records == 0)
        return refuse(path, "it would keep no record (see --check, or give --layout)");
    // Both are set only when whole_record_in returns true, and are read only then.
    size_t at;
    const record_layout *which;
    if (whole_record_in(placed, data, at, which))
        return refuse(path, std::string("what it would remove holds a whole ") + which->name + " record at offset " +
                                std::to_string(at) + " (see --check, or give --layout " + which->name + ")");

    // A symbolic link stays; the file it names is repaired beside itself.
    std::string target;
    if (!final_target(path, target))
        return fail(path, "cannot follow the symbolic link", errno);
    const std::string backup = target + ".bak";
    fd_closer held{open_to_lock(target.c_str())};
    if (held.fd < 0)
        return fail(path, "cannot open", errno);
    // Held until the new file has the name: no session appends to a file
    // that is being replaced. Older builds take no lock.
    if (lock_archive(held.fd, SESSION_LOCK, true, LOCK_TRY) != 0 && errno == EAGAIN)
        return refuse(path, std::string(path) + " is open in another program");
    file_status st;
    if (!status_of_open(held.fd, st))
        return fail(path, "cannot see the file's status", errno);
    if (st.links > 1)
        return refuse(path, "the file has other names (hard links), which would keep the damage");
    // Only ENOENT shows that the backup's name is free; any other failure to look refuses as well.
    file_status seen;
    if (status_of_path(backup.c_str(), seen) || errno != ENOENT)
        return refuse(path, backup + " exists");
    // A program that appended since the file was read would lose its record.
    if (st.size != (long long)size)
        return refuse(path, "it changed while it was read; run it again when no program writes it");

    std::string temp;
    // Beside the target means on the same file system, which a rename needs.
    int fd = create_temp_beside(target.c_str(), temp);
    if (fd < 0)
        return fail(path, "cannot make a temporary file", errno);
    // Holds the first failure: later steps are skipped once it is set, but the close still runs,
    // so one cleanup below serves them all.
    int error = 0;
    // Pieces are joined in file order: 880 bytes of records, a 120-byte tear and a 220-byte record
    // give a file of 1100 bytes.
    for (const file_piece &piece : placed.pieces)
        if (!piece.torn && !error && write_all(fd, data + piece.offset, piece.size) != piece.size)
            error = errno;
    bool owner_kept = true;
    if (!error && copy_owner_and_mode(fd, st, owner_kept) != 0)
        error = errno;
    // Synced before the rename, or a crash could leave the archive's name on a file whose bytes
    // never reached the disk.
    if (!error && sync_to_disk(fd) != 0)
        error = errno;
    if (io.close(fd) != 0 && !error)
        error = errno;
    if (error) {
        remove_file(temp.c_str());
        return fail(temp.c_str(), "cannot write", error);
    }
    if (!owner_kept) {
        remove_file(temp.c_str());
        return refuse(path, "the repaired file could not be given the owner and group of the archive");
    }
    // A program that takes no lock may have appended during the copy, and its record would be
    // missing from the new file.
    if (!status_of_open(held.fd, st) || st.size != (long long)size) {
        remove_file(temp.c_str());
        return refuse(path, "it changed while it was read; run it again when no program writes it");
    }
    // The name was free above but may have been taken since, hence EEXIST here. errno is saved
    // before remove_file, which may change it.
    if (!keep_as_backup(target.c_str(), backup.c_str())) {
        error = errno;
        remove_file(temp.c_str());
        return error == EEXIST ? refuse(path, backup + " exists") : fail(path, "cannot keep the backup", error);
    }
    if (replace_held(temp.c_str(), target.c_str(), held.fd) != 0) {
        error = errno;
        remove_file(temp.c_str());
        undo_backup(target.c_str(), backup.c_str());
        return fail(path, "cannot rename the repaired file", error);
    }
    sync_folder_of(target.c_str());
    // Reported only now, because before the rename nothing had been removed from the archive.
    report_tears(path, layout, placed, "removed ");
    io_error_message("roster_dump: %s: repaired: %zu %s kept; the damaged file is %s\n", path, placed.records,
                     placed.records == 1 ? "record" : "records", backup.c_str());
    return 0;
}
