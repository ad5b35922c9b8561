// The list's numbers with their list positions, sorted by number by a radix
// sort; the first step of the browse sort (sorting.cpp).
#pragma once
#include <cstdint>

#include "records/huge_pages.h"
#include "records/student.h"

// List positions and counts: a list never holds 2^31 records (the arena's
// indexes reach 16 GiB, and no record takes less than 20 bytes).
using sort_index = std::uint32_t;

// A number with its list position and its record, which is then read
// straight out of the sorted keys. The number is kept as an unsigned key
// in the same order.
struct keyed {
    std::uint32_t low, high;
    sort_index pos;
    record_index rec;
};

inline std::uint64_t key(const keyed &k)
{
    return std::uint64_t(k.high) << 32 | k.low;
}

// The keys of a list of one record or more, in ascending order of number,
// equal numbers in list order; empty when every number is the same (the
// order then stays as it is).
scratch<keyed> sorted_keys(const roster &list);
