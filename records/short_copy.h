// A copy of a few bytes, written inline: the many short texts of a row or
// of a student cost no call of memcpy each, which costs more than they do.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// `n` bytes; a short text as two overlapping words read within it.
[[gnu::always_inline]] inline char *short_copy(char *to, const char *from, std::size_t n)
{
    if (n >= 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
    return to + n;
}
