/*
 * Serves an archive's bytes from memory or through a window that moves over the file. A request
 * the window does not cover goes from bytes_at to bytes_loaded, which moves the window and reads.
 * The scans ask bytes_at for one piece at a time, since the pointer they get lasts only until the
 * next request.
 */
#include "dump/bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace {

// Stretches scanned a piece at a time.
const size_t scan_piece = 1u << 20;

} // namespace

archive_bytes bytes_in_memory(const unsigned char *data, size_t size)
{
    archive_bytes b;
    b.size = size;
    b.whole = data;
    return b;
}

// Read going on from where the window was, or back to before it: what
// lies ahead of a forward request, behind a backward one.
const unsigned char *bytes_loaded(archive_bytes &b, size_t q, size_t n)
{
    const size_t len = std::max(n, b.read_ahead);
    // A backward request puts the window's end at q + n: with 4 MiB read ahead, 208 bytes ending
    // at 8 MiB load from 4 MiB on, so a walk toward the start does not read at each step.
    size_t start = q;
    if (q < b.base)
        start = q + n >= len ? q + n - len : 0;
    const size_t end = std::min(b.size, start + len);
    if (b.window.size() < end - start)
        b.window.resize(end - start);
    size_t got = 0;
    while (!b.failed && got < end - start) {
        std::ptrdiff_t r = read_at(b.fd, b.window.data() + got, end - start - got, (long long)(start + got));
        if (r <= 0) {
            b.failed = true;
            b.error = r < 0 ? errno : 0;
            break;
        }
        got += size_t(r);
    }
    // Once failed is set, later calls skip the loop with got at 0, so their whole window is zeros.
    if (b.failed)
        std::fill(b.window.begin() + long(got), b.window.end(), 0);
    b.base = start;
    b.have = end - start;
    return b.window.data() + (q - start);
}

bool zeros_between(archive_bytes &b, size_t from, size_t to)
{
    // An empty range counts as all zeros.
    return zeros_end(b, from, to) == to;
}

size_t next_zero(archive_bytes &b, size_t from, size_t to)
{
    for (size_t q = from; q < to;) {
        const size_t n = std::min(scan_piece, to - q);
        const unsigned char *p = bytes_at(b, q, n);
        const void *z = std::memchr(p, 0, n);
        if (z)
            return q + size_t(static_cast<const unsigned char *>(z) - p);
        q += n;
    }
    return to;
}

size_t zeros_end(archive_bytes &b, size_t from, size_t to)
{
    for (size_t q = from; q < to;) {
        const size_t n = std::min(scan_piece, to - q);
        const unsigned char *p = bytes_at(b, q, n);
        for (size_t k = 0; k < n; ++k)
            if (p[k] != 0)
                return q + k;
        q += n;
    }
    return to;
}
