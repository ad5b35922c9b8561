// A most-significant-digit radix sort, stable. Its first pass reads the
// numbers straight out of the records, so no unsorted copy is kept; the
// passes below it read the keys being sorted. Both are the one pass below.
#include "records/radix_sort.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// A radix digit: `bits` bits of the key from `shift` up.
struct digit {
    unsigned shift, bits;
    std::size_t of(std::uint64_t k) const
    {
        return std::size_t(k >> shift) & ((std::size_t(1) << bits) - 1);
    }
    std::size_t buckets() const
    {
        return std::size_t(1) << bits;
    }
};

const std::size_t most_buckets = std::size_t(1) << 11;
static_assert(most_buckets == std::size_t(1) << top_bits, "the store counts the widest first digit");

// The digit that starts at the highest bit in which keys from `lo` to `hi`
// differ, no wider than 11 bits (the counts stay in the first-level cache)
// nor much wider than `n` needs.
digit leading_digit(std::uint64_t lo, std::uint64_t hi, std::size_t n)
{
    unsigned top = 64 - unsigned(__builtin_clzll(lo ^ hi));
    unsigned want = 2;
    while (want < 11 && (std::size_t(1) << want) < n)
        ++want;
    unsigned bits = std::min(top, want);
    return {top - bits, bits};
}

// The pass's pieces, written inline where they are used: in roster_full,
// where every call is counted, each bucket would cost calls.
#define RADIX_PIECE [[gnu::always_inline]] inline

// The lowest and highest key of item(0) .. item(n - 1).
template <typename item_at>
RADIX_PIECE void key_range(std::size_t n, item_at item, std::uint64_t &lo, std::uint64_t &hi)
{
    lo = hi = key(item(0));
    for (std::size_t i = 1; i < n; ++i) {
        std::uint64_t k = key(item(i));
        lo = std::min(lo, k);
        hi = std::max(hi, k);
    }
}

// How many of item(0) .. item(n - 1) have each value of the digit `d`, in
// starts[1 ..].
template <typename item_at>
RADIX_PIECE void count_digits(std::size_t n, item_at item, digit d, std::size_t *starts)
{
    std::fill(starts, starts + d.buckets() + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        ++starts[d.of(key(item(i))) + 1];
}

// One pass: item(0) .. item(n - 1) into `to` by the digit `d`, equal digits
// in their order, with the digits counted in starts[1 ..]; bucket b is then
// to[starts[b] .. starts[b + 1]).
template <typename item_at>
RADIX_PIECE void distribute(std::size_t n, item_at item, digit d, keyed *to, std::size_t *starts)
{
    for (std::size_t b = 0; b < d.buckets(); ++b)
        starts[b + 1] += starts[b];
    std::size_t next[most_buckets];
    std::memcpy(next, starts, d.buckets() * sizeof next[0]);
    for (std::size_t i = 0; i < n; ++i) {
        keyed k = item(i);
        to[next[d.of(key(k))]++] = k;
    }
}

void radix_sort(keyed *a, keyed *spare, std::size_t n);

// Each bucket of two or more sorted on the digits below; `spare` has room
// for the largest.
RADIX_PIECE void sort_buckets(keyed *a, keyed *spare, digit d, const std::size_t *starts)
{
    for (std::size_t b = 0; b < d.buckets(); ++b)
        if (starts[b + 1] - starts[b] > 1)
            radix_sort(a + starts[b], spare, starts[b + 1] - starts[b]);
}

// Sorts a[0..n) by key, equal keys kept in their order; `spare` has room for n.
void radix_sort(keyed *a, keyed *spare, std::size_t n)
{
    if (n <= 32) {
        for (std::size_t i = 1; i < n; ++i) {
            keyed k = a[i];
            std::size_t j = i;
            for (; j > 0 && key(a[j - 1]) > key(k); --j)
                a[j] = a[j - 1];
            a[j] = k;
        }
        return;
    }
    auto item = [a](std::size_t i) { return a[i]; };
    std::uint64_t lo, hi;
    key_range(n, item, lo, hi);
    if (lo == hi)
        return;
    const digit d = leading_digit(lo, hi, n);
    std::size_t starts[most_buckets + 1];
    count_digits(n, item, d, starts);
    distribute(n, item, d, spare, starts);
    std::memcpy(a, spare, n * sizeof *a);
    sort_buckets(a, spare, d, starts);
}

} // namespace

scratch<keyed> sorted_keys(const roster &list)
{
    const std::vector<record_index> &order = list.order;
    const std::size_t n = order.size();
    auto item = [&](std::size_t i) {
        std::uint64_t k = sort_key(num_of(list, order[i]));
        return keyed{std::uint32_t(k), std::uint32_t(k >> 32), sort_index(i), order[i]};
    };
    scratch<keyed> sorted;
    // The store's look at the numbers, where it still tells them all,
    // spares a pass over the arena (two when the digit is its top bits).
    const number_summary &s = list.numbers;
    const bool summed = s.whole && s.counted == n;
    std::uint64_t lo = s.lo, hi = s.hi;
    if (!summed)
        key_range(n, item, lo, hi);
    if (lo == hi)
        return sorted;
    const digit d = leading_digit(lo, hi, n);
    std::size_t starts[most_buckets + 1];
    if (summed && d.shift == 64 - top_bits && d.bits == top_bits) {
        starts[0] = 0;
        for (std::size_t b = 0; b < d.buckets(); ++b)
            starts[b + 1] = s.top[b];
    } else {
        count_digits(n, item, d, starts);
    }
    sorted.resize(n);
    distribute(n, item, d, sorted.data(), starts);
    std::size_t largest = 0;
    for (std::size_t b = 0; b < d.buckets(); ++b)
        largest = std::max(largest, starts[b + 1] - starts[b]);
    scratch<keyed> spare(largest);
    sort_buckets(sorted.data(), spare.data(), d, starts);
    return sorted;
}
