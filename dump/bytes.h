// The bytes of an archive as the placing and the printing look at them:
// all in memory, or a window over the file, read where it is asked for,
// so that the memory stays bounded whatever the file's size.
#pragma once
#include <cstddef>
#include <vector>

struct archive_bytes {
    size_t size = 0;
    const unsigned char *whole = nullptr; // every byte, when in memory
    int fd = -1;                          // else the file, read at offsets
    size_t read_ahead = 4u << 20;         // the least read at a time
    std::vector<unsigned char> window;    // bytes [base, base + have) of the file
    size_t base = 0, have = 0;
    // A read that failed, or found the file shorter than its size: the
    // bytes asked for read as zeros from then on, and the reading fails.
    bool failed = false;
    int error = 0;
};

// `size` bytes at `data`, all there.
archive_bytes bytes_in_memory(const unsigned char *data, size_t size);

const unsigned char *bytes_loaded(archive_bytes &b, size_t q, size_t n);

// The bytes [q, q + n) of the file, within its size: where byte q is,
// until the next call.
inline const unsigned char *bytes_at(archive_bytes &b, size_t q, size_t n)
{
    if (b.whole)
        return b.whole + q;
    if (q >= b.base && q + n <= b.base + b.have)
        return b.window.data() + (q - b.base);
    return bytes_loaded(b, q, n);
}

// Whether the bytes [from, to) are all zeros.
bool zeros_between(archive_bytes &b, size_t from, size_t to);
// The first zero byte in [from, to), or `to`.
size_t next_zero(archive_bytes &b, size_t from, size_t to);
// The first byte in [from, to) not zero, or `to`.
size_t zeros_end(archive_bytes &b, size_t from, size_t to);
