/*
 * Replaces a file by way of a backup name and a temporary file beside it, and opens, reads and
 * locks files through C runtime descriptors over Win32 handles. Paths come in as UTF-8 and are
 * widened for each call. Most failures are turned from the Windows error code into errno.
 */
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

#include "platform/file_status.h"
#include "platform/windows/utf8_wide.h"

namespace {

int errno_of_last()
{
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

// Call it straight after the call that failed, before another Windows call can replace the error
// code.
int failed()
{
    errno = errno_of_last();
    return -1;
}

} // namespace

int sync_to_disk(int fd)
{
    return _commit(fd);
}

// A second link where the file system has them (NTFS): the original keeps
// its name until the new file is moved over it. Elsewhere (FAT) the
// original becomes the backup, and the new file takes its name next.
bool keep_as_backup(const char *path, const char *backup)
{
    std::wstring from = utf8_to_wide(path), to = utf8_to_wide(backup);
    if (GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES) {
        errno = EEXIST;
        return false;
    }
    if (CreateHardLinkW(to.c_str(), from.c_str(), nullptr))
        return true;
    if (MoveFileW(from.c_str(), to.c_str()))
        return true;
    // errno tells why the move failed; the link's own error is already overwritten.
    failed();
    return false;
}

// Whether `path` still exists tells how the backup was made: after a link both names stand and the
// extra one goes, after a move the backup is renamed back. Call it only before a new file has
// taken `path`, or the original's last name would be deleted.
void undo_backup(const char *path, const char *backup)
{
    std::wstring from = utf8_to_wide(backup), to = utf8_to_wide(path);
    if (GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES)
        DeleteFileW(from.c_str()); // the original is still in its place
    else
        MoveFileW(from.c_str(), to.c_str());
}

void sync_folder_of(const char *) {}

// Tries up to 100 names, `path` plus a dot and six hex digits: n = 0x1234abcd gives ".34abcd".
// CREATE_NEW checks and creates in one step, so two programs cannot get the same file. `temp`
// holds the last name tried, even on failure.
int create_temp_beside(const char *path, std::string &temp)
{
    for (unsigned n = GetTickCount() ^ GetCurrentProcessId(), tries = 0; tries < 100; ++tries, n = n * 69069 + 1) {
        char ending[16];
        std::snprintf(ending, sizeof ending, ".%06x", n & 0xffffff);
        temp = std::string(path) + ending;
        HANDLE h = CreateFileW(utf8_to_wide(temp.c_str()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            // The descriptor owns the handle from here on, so the handle is closed separately only
            // when no descriptor was made.
            int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_WRONLY);
            if (fd < 0)
                CloseHandle(h);
            return fd;
        }
        // Only a name already taken is worth another try; other errors would meet the next name as
        // well.
        if (GetLastError() != ERROR_FILE_EXISTS)
            return failed();
    }
    errno = EEXIST;
    return -1;
}

// Copying is not allowed as a fallback, so both names must be on one volume.
int rename_file(const char *from, const char *to)
{
    return MoveFileExW(utf8_to_wide(from).c_str(), utf8_to_wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : failed();
}

int remove_file(const char *path)
{
    return DeleteFileW(utf8_to_wide(path).c_str()) ? 0 : failed();
}

// A new file is writable, as the archive was; its owner is the user's.
int copy_owner_and_mode(int, const file_status &, bool &owner_kept)
{
    owner_kept = true;
    return 0;
}

int open_to_lock(const char *path)
{
    HANDLE h = CreateFileW(utf8_to_wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return failed();
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        CloseHandle(h);
    return fd;
}

int duplicate_descriptor(int fd)
{
    return _dup(fd);
}

// The offset travels in the OVERLAPPED halves: 4294967301 becomes Offset 5 and OffsetHigh 1. The
// descriptor's own position still moves with the read. Starting at or past the end gives 0.
std::ptrdiff_t read_at(int fd, void *to, std::size_t size, long long offset)
{
    OVERLAPPED o = {};
    o.Offset = DWORD(offset);
    o.OffsetHigh = DWORD(offset >> 32);
    DWORD n = 0;
    if (ReadFile(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), to, DWORD(size), &n, &o))
        return std::ptrdiff_t(n);
    if (GetLastError() == ERROR_HANDLE_EOF)
        return 0;
    return failed();
}

// `held` is closed before the move and stays -1 even if the move fails, so the caller must not
// count on it afterwards.
int replace_held(const char *temp, const char *target, int &held)
{
    if (held >= 0) {
        _close(held);
        held = -1;
    }
    return rename_file(temp, target);
}
