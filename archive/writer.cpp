#include "archive/writer.h"

#include <cerrno>
#include <vector>

#include "console/platform/io.h"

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
    return size > 0 ? size % (long long)record_size : 0;
}

bool archive_append(archive &a, const void *block, size_t size)
{
    const char *p = static_cast<const char *>(block);
    size_t done = 0;
    while (done < size) {
        std::ptrdiff_t n = io.write(a.fd, p + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            a.error = n < 0 ? errno : EIO;
            break;
        }
        done += size_t(n);
    }
    if (done == size)
        return true;
    if (done > 0) {
        // Take a torn record back, unless another writer has appended since.
        long long end = io.position(a.fd);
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
    a.fd = -1;
    if (io.close(fd) == 0)
        return true;
    a.error = errno;
    return false;
}
