// The I/O table on Windows: the C runtime's file descriptors over Win32
// handles, standard input and output in binary mode, the console through
// its wide calls (console_io.h), and the archive opened for appending only
// (FILE_APPEND_DATA), so that each write lands whole at the end of the file
// even with other programs appending at once.
#include "platform/io.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

#include "platform/windows/console_io.h"
#include "platform/windows/state.h"
#include "platform/windows/utf8_wide.h"

#include <shellapi.h> // after windows.h

namespace {

// The standard descriptors the program was started without, held on NUL
// (binary_standard_streams): they fail as closed ones.
bool started_closed[3];

bool closed_at_start(int fd)
{
    return fd >= 0 && fd <= 2 && started_closed[fd];
}

HANDLE handle_of(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

windows_failure &last_failure = windows_run.failure;

int fail(int error, DWORD code = 0)
{
    last_failure = {error, code};
    errno = error;
    return -1;
}

int errno_of(DWORD code)
{
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    default:
        return EIO;
    }
}

// The failure of the Windows call just made.
int fail_last_error()
{
    DWORD code = GetLastError();
    return fail(errno_of(code), code);
}

bool is_folder(HANDLE h)
{
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::ptrdiff_t windows_read(int fd, void *to, std::size_t size)
{
    if (closed_at_start(fd))
        return fail(EBADF);
    HANDLE h = handle_of(fd);
    if (is_console(h))
        return console_read(h, to, size);
    DWORD n = 0;
    if (ReadFile(h, to, DWORD(std::min<std::size_t>(size, 1u << 30)), &n, nullptr))
        return n;
    // The other end of a pipe has closed: the end of input, as on POSIX.
    if (GetLastError() == ERROR_BROKEN_PIPE || GetLastError() == ERROR_HANDLE_EOF)
        return 0;
    if (is_folder(h))
        return fail(EISDIR);
    return fail_last_error();
}

std::ptrdiff_t windows_write(int fd, const void *from, std::size_t size)
{
    if (closed_at_start(fd))
        return fail(EBADF);
    HANDLE h = handle_of(fd);
    if (is_console(h))
        return console_write(fd, h, from, size);
    bool file = GetFileType(h) == FILE_TYPE_DISK;
    if (file)
        file_write_begin();
    DWORD n = 0;
    BOOL ok = WriteFile(h, from, DWORD(std::min<std::size_t>(size, 1u << 30)), &n, nullptr);
    DWORD code = ok ? 0 : GetLastError();
    if (file)
        file_write_end();
    // A pipe whose reader has gone takes nothing, ever: the end of the run,
    // as SIGPIPE's EPIPE is on POSIX.
    return ok ? std::ptrdiff_t(n) : fail(errno_of(code), code);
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
    std::wstring name = utf8_to_wide(path);
    // Reading too, for the locks (LockFileEx) and the look at a torn
    // record's bytes; still no FILE_WRITE_DATA, so every write appends.
    HANDLE h = CreateFileW(name.c_str(), FILE_APPEND_DATA | FILE_READ_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Windows refuses a folder as it refuses a file it may not write;
        // the report names the reason POSIX gives.
        DWORD code = GetLastError();
        DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return fail(EISDIR);
        return fail(errno_of(code), code);
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_APPEND | _O_BINARY);
    if (fd < 0)
        CloseHandle(h);
    return fd;
}

// A folder opens too (backup semantics), so that its read fails with the
// reason Linux gives.
int windows_open_read(const char *path)
{
    HANDLE h = CreateFileW(utf8_to_wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return fail_last_error();
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        CloseHandle(h);
    return fd;
}

long long windows_position(int fd)
{
    LARGE_INTEGER zero = {}, at;
    return SetFilePointerEx(handle_of(fd), zero, &at, FILE_CURRENT) ? at.QuadPart : fail_last_error();
}

long long windows_size(int fd)
{
    LARGE_INTEGER size;
    return GetFileSizeEx(handle_of(fd), &size) ? size.QuadPart : fail_last_error();
}

// The archive's handle may only append; cutting it back takes a handle of
// its own that may write anywhere.
int windows_truncate(int fd, long long size)
{
    HANDLE h = ReOpenFile(handle_of(fd), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
    if (h == INVALID_HANDLE_VALUE)
        return fail_last_error();
    FILE_END_OF_FILE_INFO end;
    end.EndOfFile.QuadPart = size;
    BOOL ok = SetFileInformationByHandle(h, FileEndOfFileInfo, &end, sizeof end);
    DWORD code = ok ? 0 : GetLastError();
    CloseHandle(h);
    return ok ? 0 : fail(errno_of(code), code);
}

// Before main, before anything is opened: a standard descriptor the program
// was started without is held on NUL, the wrong way round (as io_start on
// POSIX), so that no file takes its number. Then the bytes of a pipe or a
// file pass unchanged both ways, as on POSIX, also for what is written
// through the C runtime (roster_dump's messages on standard error).
bool binary_standard_streams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        intptr_t h = _get_osfhandle(fd);
        if (h != -1 && h != -2 && h != 0)
            continue;
        started_closed[fd] = true;
        int null = _open("NUL", fd == 0 ? _O_WRONLY : _O_RDONLY);
        if (null >= 0 && null != fd) {
            _dup2(null, fd);
            _close(null);
        }
    }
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

// Windows has no file-size signal: a write past a quota simply fails. The
// standard descriptors were seen to before main.
void io_start() {}
const io_table system_io = windows;
io_table io = windows;

// Only in-memory runs write the console to a stream here.
std::size_t stream_write(const void *from, std::size_t size, FILE *to)
{
    return fwrite(from, 1, size, to);
}

std::string io_reason(int error)
{
    if (error != last_failure.error || last_failure.code == 0)
        return std::strerror(error);
    wchar_t *text = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, last_failure.code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                             reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    if (n == 0)
        return std::strerror(error);
    // The message ends in a line end of its own.
    while (n > 0 && (text[n - 1] == L'\n' || text[n - 1] == L'\r' || text[n - 1] == L' '))
        --n;
    std::string reason = wide_to_utf8(text, n);
    LocalFree(text);
    return reason;
}

char **io_arguments(int &argc, char **argv)
{
    int n = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!wide)
        return argv;
    static std::vector<std::string> arguments;
    static std::vector<char *> pointers;
    arguments.clear();
    for (int i = 0; i < n; ++i)
        arguments.push_back(wide_to_utf8(wide[i], wcslen(wide[i])));
    LocalFree(wide);
    pointers.clear();
    for (std::string &a : arguments)
        pointers.push_back(&a[0]);
    pointers.push_back(nullptr);
    argc = n;
    return pointers.data();
}

void io_writes_utf8(int fd)
{
    console_writes_utf8(fd);
}

// Through the table, so that at a console the UTF-8 shows right.
void io_error_message(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    if (n <= 0)
        return;
    std::string text(size_t(n) + 1, '\0');
    va_start(ap, fmt);
    vsnprintf(&text[0], text.size(), fmt, ap);
    va_end(ap);
    text.resize(size_t(n));
    std::fflush(stderr);
    write_all(2, text.data(), text.size());
}
