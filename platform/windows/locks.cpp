#include "platform/locks.h"

#include <cerrno>
#include <io.h>
#include <windows.h>

namespace {

// Far beyond any archive: a locked byte holds back no read or write of the
// records (Windows' locks are mandatory for the bytes they cover).
const DWORD lock_high = 0x7fffffff, session_low = 0xfffffff0;

OVERLAPPED at(archive_lock which)
{
    OVERLAPPED o = {};
    o.Offset = session_low + (which == WRITE_LOCK ? 1 : 0);
    o.OffsetHigh = lock_high;
    return o;
}

int failed()
{
    DWORD code = GetLastError();
    errno = code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING ? EAGAIN
            : code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SUPPORTED ? ENOLCK
                                                                             : EINVAL;
    return -1;
}

} // namespace

int lock_archive(int fd, archive_lock which, bool exclusive, lock_wait wait)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED o = at(which);
    DWORD flags = (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | (wait == LOCK_TRY ? LOCKFILE_FAIL_IMMEDIATELY : 0);
    return LockFileEx(h, flags, 0, 1, 0, &o) ? 0 : failed();
}

int unlock_archive(int fd, archive_lock which)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED o = at(which);
    return UnlockFileEx(h, 0, 1, 0, &o) ? 0 : failed();
}
