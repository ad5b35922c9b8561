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
#include "platform/posix/state.h"

namespace {

// A pipe, read or written, is asked to hold 1 MB (as much as a user may ask
// for by default): a session piped in then arrives in reads as large as a
// file's, a table piped out leaves in as few writes, and the program at the
// other end is woken as seldom. A run reads and writes the same few
// descriptors hundreds of times: what each is, is asked once.
fd_kind kind_of(int fd)
{
    fd_kind *fd_kinds = posix_run.fd_kinds;
    bool kept = fd >= 0 && fd < kept_kinds;
    if (kept && fd_kinds[fd] != KIND_UNKNOWN)
        return fd_kinds[fd];
    struct stat st;
    fd_kind kind = KIND_OTHER;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        kind = KIND_FILE;
#ifdef F_SETPIPE_SZ
    else if (S_ISFIFO(st.st_mode))
        (void)::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
#endif
    if (kept)
        fd_kinds[fd] = kind;
    return kind;
}

std::ptrdiff_t posix_read(int fd, void *to, std::size_t size)
{
    kind_of(fd);
    return ::read(fd, to, size);
}

// Linux ends a write to a file at a page boundary when a fatal signal is
// pending, which would leave a record cut in two. The signals that end a
// run are held while a file is written (a write to a file never waits
// long), so they take effect between records.
const sigset_t &ending_set()
{
    static const sigset_t ending = [] {
        sigset_t set;
        sigemptyset(&set);
        each_ending_signal([&set](int sig) { sigaddset(&set, sig); });
        return set;
    }();
    return ending;
}

std::ptrdiff_t posix_write(int fd, const void *from, std::size_t size)
{
    if (kind_of(fd) != KIND_FILE)
        return ::write(fd, from, size);
    sigset_t was;
    sigprocmask(SIG_BLOCK, &ending_set(), &was);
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
    forget_kind(fd);
    return ::close(fd);
}

bool posix_is_terminal(int fd)
{
    return ::isatty(fd) == 1;
}

int posix_open_append(const char *path)
{
    int fd = ::open(path, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    forget_kind(fd);
    return fd;
}

int posix_open_read(const char *path)
{
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    forget_kind(fd);
    return fd;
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

void forget_kind(int fd)
{
    if (fd >= 0 && fd < kept_kinds)
        posix_run.fd_kinds[fd] = KIND_UNKNOWN;
}
