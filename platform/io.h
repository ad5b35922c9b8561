// The system calls the console, the archive and roster_dump make, through
// one table that a platform fills in and a test can replace entry by entry
// (a failing close, a short write, EINTR). Each entry behaves as its POSIX
// namesake: -1 with errno set on failure.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

struct io_table {
    std::ptrdiff_t (*read)(int fd, void *to, std::size_t size);
    std::ptrdiff_t (*write)(int fd, const void *from, std::size_t size);
    // Waits at most `ms` (forever when negative) for input on `fd`: 1 when
    // some is there, 0 when the time ran out, as poll(2) on POLLIN.
    int (*wait_input)(int fd, int ms);
    int (*close)(int fd);
    bool (*is_terminal)(int fd);
    // Opens or creates `path` for appending (mode 0666 less the umask);
    // every write goes to the end, as O_APPEND.
    int (*open_append)(const char *path);
    // Opens `path` for reading, its bytes as they are (no line-end
    // translation), not inherited by programs it starts. A folder opens,
    // and its read fails with EISDIR, as on Linux.
    int (*open_read)(const char *path);
    // Where the next write of `fd` lands (lseek SEEK_CUR), and its size (fstat).
    long long (*position)(int fd);
    long long (*size)(int fd);
    int (*truncate)(int fd, long long size);
};

// What the process needs before its first call, and before it opens
// anything. Each of the standard descriptors 0, 1, 2 that the program was
// started without is opened on the null device, so that no file of the
// program's takes its number (a message for standard error would land in
// the archive), and the wrong way round, so that it still fails as a
// closed one does: a read of standard input or a write of standard output
// with EBADF, a write of standard error silently. And a write past the
// file-size limit (ulimit -f) then fails with EFBIG, so that the archive
// writer takes a torn record back and the failure is reported, instead of
// the program being killed with SIGXFSZ on POSIX.
void io_start();

// The table in use; starts as the platform's.
extern io_table io;
// The platform's own table, to put back what a test replaced.
extern const io_table system_io;

// Writes all `size` bytes through the table, again after a short write or
// EINTR. Returns how many bytes were written: fewer when a write failed,
// errno saying why; a write that takes no byte at all fails with EIO, as it
// would take none however often it were tried.
std::size_t write_all(int fd, const void *from, std::size_t size);
// Reads at most `size` bytes through the table, again after EINTR; else as
// the table's read: the bytes read, 0 at end of input, -1 with errno.
std::ptrdiff_t read_some(int fd, void *to, std::size_t size);

// A descriptor closed through the table when it goes out of scope.
struct fd_closer {
    int fd = -1;
    ~fd_closer()
    {
        if (fd >= 0)
            io.close(fd);
    }
};

// fwrite, without taking the stream's lock where the C library lets it be
// left: a stream of the console is written by one thread.
std::size_t stream_write(const void *from, std::size_t size, FILE *to);

// What a failure of the I/O table whose errno is `error` is, in words:
// strerror on POSIX; on Windows the system's own message for the error of
// the call that failed (FormatMessage, the user's language) in UTF-8, or
// strerror where POSIX's word is the truer one (a folder named as a file:
// "Is a directory").
std::string io_reason(int error);

// The program's command line. On POSIX `argv` as given; on Windows the
// arguments again as the system holds them (UTF-16), in UTF-8, so that any
// file name survives whatever the ANSI code page. File names passed to the
// table are in that same form.
char **io_arguments(int &argc, char **argv);

// From now on the text written to `fd` is UTF-8, not the system's GBK.
// Where the platform shows a console itself (Windows), it shows the text
// from that charset; elsewhere nothing changes.
void io_writes_utf8(int fd);

// A message for the user on standard error, written at once: ASCII, or
// UTF-8 where it names a file or gives io_reason's words; shown right
// where the platform shows a console itself.
#ifdef __MINGW32__ // its own C99 formats, not msvcrt's
void io_error_message(const char *fmt, ...) __attribute__((format(gnu_printf, 1, 2)));
#else
void io_error_message(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
#endif
