// The I/O table on POSIX: the system calls themselves.
#include "platform/io.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/ending_signals.h"

namespace {

std::ptrdiff_t posix_read(int fd, void *to, std::size_t size)
{
    return ::read(fd, to, size);
}

// Linux ends a write to a file at a page boundary when a fatal signal is
// pending, which would leave a record cut in two. The signals that end a
// run are held while a file is written (a write to a file never waits
// long), so they take effect between records.
std::ptrdiff_t posix_write(int fd, const void *from, std::size_t size)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return ::write(fd, from, size);
    sigset_t ending, was;
    sigemptyset(&ending);
    each_ending_signal([&ending](int sig) { sigaddset(&ending, sig); });
    sigprocmask(SIG_BLOCK, &ending, &was);
    std::ptrdiff_t n = ::write(fd, from, size);
    int saved = errno;
    sigprocmask(SIG_SETMASK, &was, nullptr);
    errno = saved;
    return n;
}

int posix_wait_input(int fd, int ms)
{
    pollfd p = {fd, POLLIN, 0};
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
    return ::open(path, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

int posix_open_read(const char *path)
{
    return ::open(path, O_RDONLY | O_CLOEXEC);
}

long long posix_position(int fd)
{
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

constexpr io_table posix = {
    posix_read,      posix_write,    posix_wait_input, posix_close,    posix_is_terminal, posix_open_append,
    posix_open_read, posix_position, posix_size,       posix_truncate,
};

} // namespace

// Both set before any code runs: no order of static initialisation to mind.
const io_table system_io = posix;
io_table io = posix;

void io_start()
{
    // The lowest free number is the one taken: each closed one in turn.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    std::signal(SIGXFSZ, SIG_IGN);
}

std::size_t stream_write(const void *from, std::size_t size, FILE *to)
{
    return fwrite_unlocked(from, 1, size, to);
}

std::string io_reason(int error)
{
    return std::strerror(error);
}

char **io_arguments(int &, char **argv)
{
    return argv;
}

void io_writes_utf8(int) {}

void io_error_message(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(stderr, fmt, ap);
    va_end(ap);
}
