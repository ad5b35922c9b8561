// What the I/O table's users share, on every platform.
#include "platform/io.h"

#include <cerrno>

std::size_t write_all(int fd, const void *from, std::size_t size)
{
    const char *p = static_cast<const char *>(from);
    std::size_t done = 0;
    while (done < size) {
        // After a short write of 300 out of 1000 bytes, the next turn offers the 700 from byte 300
        // on.
        std::ptrdiff_t n = io.write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A return of zero sets no errno of its own.
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    return done;
}
