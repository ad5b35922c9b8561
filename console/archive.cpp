/*
 * Appends blocks to a file by direct system calls, with the archive struct owning the descriptor
 * until archive_close or its destructor. A failed append tries to restore the file's earlier
 * length.
 */
#include "archive.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

archive::~archive()
{
    if (fd >= 0)
        ::close(fd);
}

bool archive_open(archive &a, const char *path)
{
    // O_APPEND puts each write at the file's current end, wherever the position was.
    a.fd = ::open(path, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    return a.fd >= 0;
}

bool archive_append(archive &a, const void *block, size_t size)
{
    const char *p = static_cast<const char *>(block);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(a.fd, p + done, size - done);
        // Interrupted before any byte was written, so the same piece is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // A write may take only part of the block; the next one goes on from there.
        done += size_t(n);
    }
    if (done == size)
        return true;
    if (done > 0) {
        // Take a torn record back, unless another writer has appended since.
        off_t end = ::lseek(a.fd, 0, SEEK_CUR);
        struct stat st;
        if (end >= 0 && ::fstat(a.fd, &st) == 0 && st.st_size == end)
            (void)!::ftruncate(a.fd, end - off_t(done));
    }
    return false;
}

bool archive_close(archive &a)
{
    int fd = a.fd;
    // Given up before the close, so the destructor cannot close it again.
    a.fd = -1;
    return ::close(fd) == 0;
}
