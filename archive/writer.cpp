#include "archive/writer.h"

#include <cerrno>
#include <vector>

#include "platform/file_status.h"
#include "platform/io.h"
#include "platform/locks.h"

const char archive_file_name[] = "a.txt";

namespace {

// A repair may have put a new file in the name's place between the open
// and the session lock: then the new one is opened.
const int open_tries = 8;

bool still_named(int fd, const char *path)
{
    file_status open_one, named;
    return !status_of_open(fd, open_one) || !status_of_path(path, named) || same_file(open_one, named);
}

struct write_lock {
    int fd;
    bool held;
    explicit write_lock(int f) : fd(f), held(lock_archive(f, WRITE_LOCK, true, LOCK_WAIT) == 0) {}
    ~write_lock()
    {
        if (held)
            unlock_archive(fd, WRITE_LOCK);
    }
};

// The zeros that make the torn record at the end whole, in one write; the
// file as it was when they cannot all be written.
bool complete_tear(archive &a, long long size, const tail_look &look)
{
    std::vector<unsigned char> zeros(a.layout->size - size_t(look.torn), 0);
    size_t done = write_all(a.fd, zeros.data(), zeros.size());
    if (done == zeros.size())
        return true;
    if (done > 0 && io.size(a.fd) == size + (long long)done)
        (void)io.truncate(a.fd, size);
    return false;
}

// Under the write lock: what the end holds, completed where certain.
void look_before_append(archive &a, bool locked)
{
    if (!a.layout)
        return;
    long long size = io.size(a.fd);
    if (size < 0 || size % (long long)a.layout->size == 0) // whole records of its own, or none
        return;
    file_status st;
    bool local = locked && status_of_open(a.fd, st) && st.local;
    tail_look look = look_at_tail(a.fd, size, *a.layout, local);
    if (look.kind == TAIL_PAD && !complete_tear(a, size, look))
        look.kind = TAIL_TORN;
    // A tear is told once for each offset; records out of step once.
    bool same = a.told.kind == look.kind &&
                (a.told.offset == look.offset || look.kind == TAIL_OTHER || look.kind == TAIL_OUT_OF_STEP);
    if (!same && a.tell)
        a.tell(a, look);
    a.told = look;
}

} // namespace

archive::~archive()
{
    if (fd >= 0)
        io.close(fd);
}

bool archive_open(archive &a, const char *path)
{
    a.path = path;
    for (int tries = 0;; ++tries) {
        a.fd = io.open_append(path);
        a.error = a.fd < 0 ? errno : 0;
        if (a.fd < 0)
            return false;
        if (lock_archive(a.fd, SESSION_LOCK, false, LOCK_WAIT) != 0 || still_named(a.fd, path) ||
            tries + 1 == open_tries)
            return true;
        io.close(a.fd);
    }
}

void archive_watch_tail(archive &a, const record_layout &layout, tail_teller tell)
{
    a.layout = &layout;
    a.tell = tell;
}

bool archive_append(archive &a, const void *block, size_t size)
{
    write_lock w(a.fd);
    look_before_append(a, w.held);
    size_t done = write_all(a.fd, block, size);
    if (done == size)
        return true;
    a.error = errno;
    if (done > 0) {
        // Take a torn record back, unless another writer has appended since
        // (one that takes no lock: an older build).
        long long end = io.position(a.fd);
        if (end >= 0 && io.size(a.fd) == end)
            (void)io.truncate(a.fd, end - (long long)done);
    }
    return false;
}

bool archive_append_record(archive &a, const record_layout &layout, const void *record)
{
    std::vector<unsigned char> block(layout.size);
    encode_record(layout, record, block.data());
    return archive_append(a, block.data(), block.size());
}

bool archive_close(archive &a)
{
    int fd = a.fd;
    // Cleared before the close, so that the destructor does not close the descriptor a second
    // time, even after a failure.
    a.fd = -1;
    if (io.close(fd) == 0)
        return true;
    a.error = errno;
    return false;
}
