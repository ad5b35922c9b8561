// What the I/O table's users share, on every platform.
#include "platform/io.h"

#include <cerrno>

std::size_t write_all(int fd, const void *from, std::size_t size)
{
    const char *p = static_cast<const char *>(from);
    std::size_t done = 0;
    while (done < size) {
        std::ptrdiff_t n = io.write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 sets no errno, so the caller would otherwise read a stale reason.
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    return done;
}

std::ptrdiff_t read_some(int fd, void *to, std::size_t size)
{
    std::ptrdiff_t n;
    // Only EINTR repeats the call; a short read is returned as it is, unlike write_all, which goes
    // on.
    do
        n = io.read(fd, to, size);
    while (n < 0 && errno == EINTR);
    return n;
}
