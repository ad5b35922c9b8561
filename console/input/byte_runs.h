// Runs of bytes of one kind, found eight bytes at a time (the plain ones
// sixteen at a time where the target has SSE2): the plain bytes of a word
// (printable ASCII, 0x21..0x7e) and decimal digits. Every answer typed
// passes through here.
//
// Each test flags, in the top bit of each byte, the bytes of a word that are
// not of the kind. A borrow or carry between bytes can flag a byte wrongly,
// but only above (at a higher address than) a byte flagged rightly, so the
// lowest flag is always exact: it is the first byte not of the kind.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace byte_runs {

const std::uint64_t ones = 0x0101010101010101ull, highs = ones * 0x80;

// Eight bytes, the first of them the lowest.
inline std::uint64_t load8(const char *p)
{
    std::uint64_t x;
    std::memcpy(&x, p, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    x = __builtin_bswap64(x);
#endif
    return x;
}

// Flags the bytes below 0x21 (the spaces and controls) or above 0x7e.
inline std::uint64_t not_plain(std::uint64_t x)
{
    std::uint64_t below = (x - ones * 0x21) & ~x & highs;
    std::uint64_t above = ((x + ones * (0x7f - 0x7e)) | x) & highs;
    return below | above;
}

// Flags the bytes that are not '0'..'9'.
inline std::uint64_t not_digit(std::uint64_t x)
{
    return ((x - ones * '0') | (x + ones * (0x7f - '9'))) & highs;
}

// The first byte of `p[from, end)` that `flags` marks, or `end`. Reads only
// bytes of p[0, end).
template <std::uint64_t (*flags)(std::uint64_t)>
std::size_t run_end(const char *p, std::size_t from, std::size_t end)
{
    std::size_t i = from;
    for (; i + 8 <= end; i += 8)
        if (std::uint64_t f = flags(load8(p + i)))
            return i + std::size_t(__builtin_ctzll(f)) / 8;
    if (i == end)
        return end;
    // The last one to seven bytes: moved to the low end of a word, whose
    // bytes above them are zero, a byte of neither kind; or, with fewer
    // than eight in all, one by one (a byte's flag is exact in the lowest).
    if (end >= 8)
        return i + std::size_t(__builtin_ctzll(flags(load8(p + end - 8) >> (8 * (8 - (end - i)))))) / 8;
    while (i < end && !(flags(static_cast<unsigned char>(p[i])) & 0x80))
        ++i;
    return i;
}

// The end of the plain bytes from `from` on, as run_end<not_plain> finds
// it: the fetch of every line typed runs this (BM_answers).
inline std::size_t plain_end(const char *p, std::size_t from, std::size_t end)
{
#ifdef __SSE2__
    std::size_t i = from;
    for (; i + 16 <= end; i += 16) {
        // Signed, the bytes from 0x80 up are below zero.
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        __m128i plain = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x20)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x7f)));
        if (unsigned other = ~unsigned(_mm_movemask_epi8(plain)) & 0xffffu)
            return i + unsigned(__builtin_ctz(other));
    }
    return run_end<not_plain>(p, i, end);
#else
    return run_end<not_plain>(p, from, end);
#endif
}

} // namespace byte_runs
