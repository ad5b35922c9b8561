// The I/O table on POSIX: the system calls themselves.
#include "console/platform/io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::ptrdiff_t posix_read(int fd, void *to, std::size_t size)
{
    return ::read(fd, to, size);
}

std::ptrdiff_t posix_write(int fd, const void *from, std::size_t size)
{
    return ::write(fd, from, size);
}

int posix_wait_input(int fd, int ms)
{
    pollfd p = {fd, POLLIN, 0};
    // With one descriptor the result is 1 when it is readable, hung up or in error, 0 when `ms`
    // runs out and -1 on failure; a negative `ms` waits without limit.
    return ::poll(&p, 1, ms);
}

int posix_close(int fd)
{
    return ::close(fd);
}

bool posix_is_terminal(int fd)
{
    return ::isatty(fd) == 1;
}

int posix_open_append(const char *path)
{
    // O_APPEND sends each write to the end of the file, wherever the position stands; the umask
    // narrows 0666.
    return ::open(path, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

long long posix_position(int fd)
{
    // Moves nothing; gives -1 on a pipe, which has no position.
    return ::lseek(fd, 0, SEEK_CUR);
}

long long posix_size(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? (long long)st.st_size : -1;
}

int posix_truncate(int fd, long long size)
{
    return ::ftruncate(fd, off_t(size));
}

// Filled by position, so the entries must keep the order of io_table's members.
constexpr io_table posix = {
    posix_read,        posix_write,    posix_wait_input, posix_close,   posix_is_terminal,
    posix_open_append, posix_position, posix_size,       posix_truncate,
};

} // namespace

// Both set before any code runs: no order of static initialisation to mind.
const io_table system_io = posix;
io_table io = posix;
