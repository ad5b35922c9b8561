/*
 * Appends encoded records to a file through the I/O table, with the archive struct owning the
 * descriptor between archive_open and archive_close. A failed open, append or close returns false
 * and leaves its errno in the struct for the caller.
 */
#include "archive/writer.h"

#include <cerrno>
#include <vector>

#include "platform/io.h"

const char archive_file_name[] = "a.txt";

archive::~archive()
{
    if (fd >= 0)
        io.close(fd);
}

bool archive_open(archive &a, const char *path)
{
    a.path = path;
    a.fd = io.open_append(path);
    a.error = a.fd < 0 ? errno : 0;
    return a.fd >= 0;
}

long long archive_torn_tail(const archive &a, size_t record_size)
{
    long long size = io.size(a.fd);
    // With 208-byte records a file of 500 bytes gives 84, the part after two whole records.
    return size > 0 ? size % (long long)record_size : 0;
}

bool archive_append(archive &a, const void *block, size_t size)
{
    size_t done = write_all(a.fd, block, size);
    if (done == size)
        return true;
    // Saved first, since the calls below may change errno.
    a.error = errno;
    if (done > 0) {
        // Take a torn record back, unless another writer has appended since.
        long long end = io.position(a.fd);
        // If 100 bytes of a record went out after 416, end is 516 and the file is cut back to 416.
        if (end >= 0 && io.size(a.fd) == end)
            (void)io.truncate(a.fd, end - (long long)done);
    }
    return false;
}

bool archive_append_record(archive &a, const record_layout &layout, const void *record)
{
    std::vector<unsigned char> block(layout.size);
    encode_record(layout, record, block.data());
    return archive_append(a, block.data(), block.size());
}

bool archive_close(archive &a)
{
    int fd = a.fd;
    // Cleared before the close, so that the destructor does not close the descriptor a second
    // time, even after a failure.
    a.fd = -1;
    if (io.close(fd) == 0)
        return true;
    a.error = errno;
    return false;
}
