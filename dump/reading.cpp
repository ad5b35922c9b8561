#include "dump/reading.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/io.h"
#include "platform/locks.h"

namespace {

// Standard input grows by at least 4 MiB a read: few system calls.
const size_t block_bytes = 4u << 20;

} // namespace

const char *file_named(const char *path)
{
    return std::strcmp(path, "-") == 0 ? "standard input" : path;
}

namespace {

// The bytes of `fd`, whose size was `known` when looked at, under the
// write lock when `locked`.
read_outcome read_whole(int fd, bool locked, long long known, std::vector<unsigned char> &bytes)
{
    read_outcome r;
    if (known > 0)
        bytes.resize(static_cast<size_t>(known) + 1); // the last read finds the end without growing
    size_t have = 0;
    for (;;) {
        if (locked && known >= 0 && have == static_cast<size_t>(known))
            break;
        if (bytes.size() == have)
            bytes.resize(have + std::max(block_bytes, have / 2));
        std::ptrdiff_t n = read_some(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            r.status = READ_FAILED;
            r.error = errno;
            bytes.clear();
            return r;
        }
        if (n == 0)
            break;
        have += static_cast<size_t>(n);
    }
    bytes.resize(have);
    return r;
}

int open_named(const char *path, bool &standard_input)
{
    standard_input = std::strcmp(path, "-") == 0;
    return standard_input ? duplicate_descriptor(0) : io.open_read(path);
}

} // namespace

read_outcome read_archive(const char *path, std::vector<unsigned char> &bytes)
{
    bool standard_input;
    fd_closer file{open_named(path, standard_input)};
    if (file.fd < 0)
        return {READ_NO_FILE, errno};
    // No program appends while the size is noted and read up to: no
    // record is seen half written. A file system without locks reads as ever.
    bool locked = !standard_input && lock_archive(file.fd, WRITE_LOCK, false, LOCK_WAIT) == 0;
    long long known = io.size(file.fd); // none for a pipe
    return read_whole(file.fd, locked, known, bytes);
}

read_outcome open_archive(const char *path, archive_bytes &bytes, std::vector<unsigned char> &whole, int &fd)
{
    bool standard_input;
    fd_closer file{open_named(path, standard_input)};
    if (file.fd < 0)
        return {READ_NO_FILE, errno};
    bool locked = !standard_input && lock_archive(file.fd, WRITE_LOCK, false, LOCK_WAIT) == 0;
    long long known = io.size(file.fd);
    if (standard_input || known <= 0) {
        read_outcome r = read_whole(file.fd, locked, known, whole);
        bytes = bytes_in_memory(whole.data(), whole.size());
        return r;
    }
    // Once the size is noted, the programs only append beyond it, each
    // append whole under the lock: the bytes before it stay as they are.
    if (locked)
        unlock_archive(file.fd, WRITE_LOCK);
    bytes = archive_bytes{};
    bytes.size = static_cast<size_t>(known);
    bytes.fd = fd = file.fd;
    file.fd = -1;
    return {};
}

read_outcome bytes_read(const archive_bytes &bytes)
{
    if (!bytes.failed)
        return {};
    return {bytes.error ? READ_FAILED : READ_CUT_SHORT, bytes.error};
}

bool report_read(const char *path, const read_outcome &outcome)
{
    switch (outcome.status) {
    case READ_DONE:
        return true;
    case READ_NO_FILE:
        io_error_message("roster_dump: cannot open %s: %s\n", file_named(path), io_reason(outcome.error).c_str());
        break;
    case READ_FAILED:
        io_error_message("roster_dump: cannot read %s: %s\n", file_named(path), io_reason(outcome.error).c_str());
        break;
    case READ_CUT_SHORT:
        io_error_message("roster_dump: cannot read %s: it was cut short while it was read\n", file_named(path));
        break;
    }
    return false;
}
