// The I/O table on Windows: the C runtime's file descriptors over Win32
// handles, standard input and output in binary mode, the console through
// its wide calls (console_io.h), and the archive opened for appending only
// (FILE_APPEND_DATA), so that each write lands whole at the end of the file
// even with other programs appending at once.
#include "platform/io.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <string>

#include "platform/windows/console_io.h"
#include "platform/windows/gbk_wide.h"

namespace {

HANDLE handle_of(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

int fail(int error)
{
    errno = error;
    return -1;
}

int errno_of_last_error()
{
    switch (GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    default:
        return EIO;
    }
}

std::ptrdiff_t windows_read(int fd, void *to, std::size_t size)
{
    HANDLE h = handle_of(fd);
    if (is_console(h))
        return console_read(h, to, size);
    DWORD n = 0;
    if (ReadFile(h, to, DWORD(std::min<std::size_t>(size, 1u << 30)), &n, nullptr))
        return n;
    // The other end of a pipe has closed: the end of input, as on POSIX.
    if (GetLastError() == ERROR_BROKEN_PIPE || GetLastError() == ERROR_HANDLE_EOF)
        return 0;
    return fail(errno_of_last_error());
}

std::ptrdiff_t windows_write(int fd, const void *from, std::size_t size)
{
    HANDLE h = handle_of(fd);
    if (is_console(h))
        return console_write(h, from, size);
    bool file = GetFileType(h) == FILE_TYPE_DISK;
    if (file)
        file_write_begin();
    DWORD n = 0;
    BOOL ok = WriteFile(h, from, DWORD(std::min<std::size_t>(size, 1u << 30)), &n, nullptr);
    int error = ok ? 0 : errno_of_last_error();
    if (file)
        file_write_end();
    return ok ? std::ptrdiff_t(n) : fail(error);
}

// The console's input handle is signalled while events wait in it; a file
// or a pipe is taken as ready.
int windows_wait_input(int fd, int ms)
{
    HANDLE h = handle_of(fd);
    if (!is_console(h))
        return 1;
    return WaitForSingleObject(h, ms < 0 ? INFINITE : DWORD(ms)) == WAIT_OBJECT_0 ? 1 : 0;
}

int windows_close(int fd)
{
    return _close(fd) == 0 ? 0 : -1;
}

bool windows_is_terminal(int fd)
{
    return is_console(handle_of(fd));
}

int windows_open_append(const char *path)
{
    std::wstring name;
    gbk_to_wide(path, std::char_traits<char>::length(path), name);
    HANDLE h = CreateFileW(name.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Windows refuses a folder as it refuses a file it may not write;
        // the report names the reason POSIX gives.
        int error = errno_of_last_error();
        DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            error = EISDIR;
        return fail(error);
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_APPEND | _O_BINARY);
    if (fd < 0)
        CloseHandle(h);
    return fd;
}

int windows_open_read(const char *path)
{
    return _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

long long windows_position(int fd)
{
    LARGE_INTEGER zero = {}, at;
    return SetFilePointerEx(handle_of(fd), zero, &at, FILE_CURRENT) ? at.QuadPart : fail(errno_of_last_error());
}

long long windows_size(int fd)
{
    LARGE_INTEGER size;
    return GetFileSizeEx(handle_of(fd), &size) ? size.QuadPart : fail(errno_of_last_error());
}

// The archive's handle may only append; cutting it back takes a handle of
// its own that may write anywhere.
int windows_truncate(int fd, long long size)
{
    HANDLE h = ReOpenFile(handle_of(fd), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
    if (h == INVALID_HANDLE_VALUE)
        return fail(errno_of_last_error());
    FILE_END_OF_FILE_INFO end;
    end.EndOfFile.QuadPart = size;
    BOOL ok = SetFileInformationByHandle(h, FileEndOfFileInfo, &end, sizeof end);
    int error = ok ? 0 : errno_of_last_error();
    CloseHandle(h);
    return ok ? 0 : fail(error);
}

// Before main: the bytes of a pipe or a file pass unchanged both ways, as
// on POSIX, also for what is written through the C runtime (roster_dump's
// messages on standard error).
bool binary_standard_streams()
{
    for (int fd = 0; fd <= 2; ++fd)
        _setmode(fd, _O_BINARY);
    return true;
}

constexpr io_table windows = {
    windows_read,      windows_write,    windows_wait_input, windows_close,    windows_is_terminal, windows_open_append,
    windows_open_read, windows_position, windows_size,       windows_truncate,
};

} // namespace

[[maybe_unused]] const bool binary_streams = binary_standard_streams();

// Windows has no file-size signal: a write past a quota simply fails.
void io_start() {}
const io_table system_io = windows;
io_table io = windows;

// Only in-memory runs write the console to a stream here.
std::size_t stream_write(const void *from, std::size_t size, FILE *to)
{
    return fwrite(from, 1, size, to);
}
