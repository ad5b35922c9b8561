// Advisory locks on the archive: two one-byte locks far beyond any data,
// so that they never hold back a read or a write of the records. S (the
// session) is held shared by every program that has the archive open, and
// exclusive by a repair, which may then replace the file; W (the write) is
// held exclusive around each append and shared by a reader while it reads.
// Always S before W; nobody waits for S while holding W. They are open
// file description locks on Linux (a program's other descriptors of the
// file do not drop them) and LockFileEx's on Windows; each is let go when
// its descriptor is closed.
#pragma once

enum archive_lock { SESSION_LOCK, WRITE_LOCK };
enum lock_wait { LOCK_TRY, LOCK_WAIT };

// Takes `which` on `fd`, shared or exclusive. 0 when held; -1 with errno:
// EAGAIN when another holds it and `wait` is LOCK_TRY, or the file
// system's own failure (ENOLCK, EINVAL, ENOSYS where it keeps no locks).
// Exclusive needs `fd` open for writing on POSIX.
int lock_archive(int fd, archive_lock which, bool exclusive, lock_wait wait);
int unlock_archive(int fd, archive_lock which);
