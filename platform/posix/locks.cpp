/*
 * Turns each lock into a one-byte range and takes or frees it through one fcntl helper, which
 * returns 0 or -1 with errno.
 */
#include "platform/locks.h"

#include <cerrno>
#include <fcntl.h>

namespace {

// Far beyond any archive, below the largest offset Linux takes.
const off_t session_byte = 0x7ffffffffffffff0;

int set(int fd, archive_lock which, short type, lock_wait wait)
{
    struct flock l = {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = session_byte + (which == WRITE_LOCK ? 1 : 0);
    l.l_len = 1;
    // Open file description locks require a zero pid, else fcntl gives EINVAL.
    l.l_pid = 0;
    for (;;) {
        int r = fcntl(fd, wait == LOCK_WAIT ? F_OFD_SETLKW : F_OFD_SETLK, &l);
        if (r == 0)
            return 0;
        if (errno == EINTR && wait == LOCK_WAIT)
            continue;
        // Either code may report a conflict; callers see just EAGAIN.
        if (errno == EACCES)
            errno = EAGAIN;
        return -1;
    }
}

} // namespace

int lock_archive(int fd, archive_lock which, bool exclusive, lock_wait wait)
{
    return set(fd, which, exclusive ? F_WRLCK : F_RDLCK, wait);
}

int unlock_archive(int fd, archive_lock which)
{
    return set(fd, which, F_UNLCK, LOCK_TRY);
}
