/*
 * Fills a file_status from a Windows handle, either the one behind an open descriptor or one
 * opened briefly for a path. Both ways go through one helper, so the two results can be compared
 * with each other. Failures come back as false with errno set.
 */
#include "platform/file_status.h"

#include <cerrno>
#include <io.h>
#include <windows.h>

#include "platform/windows/utf8_wide.h"

namespace {

bool fill(HANDLE h, file_status &st)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(h, &info)) {
        errno = EBADF;
        return false;
    }
    // Two 32-bit halves make one number: high 1 and low 5 give 4294967301.
    st.size = (long long)info.nFileSizeHigh << 32 | info.nFileSizeLow;
    st.links = info.nNumberOfLinks;
    st.device = info.dwVolumeSerialNumber;
    st.inode = (unsigned long long)info.nFileIndexHigh << 32 | info.nFileIndexLow;
    st.regular = !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    st.local = true;
    wchar_t root[MAX_PATH + 1];
    if (GetVolumePathNameW(L".", root, MAX_PATH))
        st.local = GetDriveTypeW(root) != DRIVE_REMOTE;
    return true;
}

} // namespace

bool status_of_open(int fd, file_status &st)
{
    return fill(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), st);
}

bool status_of_path(const char *path, file_status &st)
{
    // Asks for attributes only and shares everything, so a file others hold open can still be
    // looked at; backup semantics let a folder open too. A symbolic link is followed, so the
    // status is its target's.
    HANDLE h = CreateFileW(utf8_to_wide(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        errno = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
        return false;
    }
    bool ok = fill(h, st);
    CloseHandle(h);
    return ok;
}

// Tells by the reparse-point attribute, which junctions carry too; a path that cannot be looked up
// gives false.
bool is_symbolic_link(const char *path)
{
    DWORD a = GetFileAttributesW(utf8_to_wide(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A link is repaired by name where it stands: Windows renames the link,
// not its target, so a linked archive is refused by the caller's check.
bool final_target(const char *path, std::string &target)
{
    target = path;
    if (is_symbolic_link(path)) {
        errno = EOPNOTSUPP;
        return false;
    }
    return true;
}

// An index is unique only within its volume, so both must match; two hard links to one file
// compare equal.
bool same_file(const file_status &a, const file_status &b)
{
    return a.device == b.device && a.inode == b.inode;
}
