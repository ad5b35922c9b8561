// The browse sort. The order users have always seen is that of an exchange
// sort over the list (for each p, for each q after p: exchange the contents
// when p->num > q->num), which is not stable. That order is known in closed
// form, so it is computed here: a radix sort on (number, list position),
// then each group of equal numbers put in its order; the list, an order of
// record indexes, is then permuted. The records stay where they are.
//
// Per number v, in list order, with R empty and k = 0: a smaller number seen
// while R is not empty adds 1 to k; a v record rotates R left by k mod |R|,
// is appended and sets k = 0. After the walk R is rotated once more. R is then
// the order of the v records in the sorted list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include "records/operations.h"

namespace {

// The working arrays of a large sort are read in random order: backed by
// huge pages where the system allows it, they cost far fewer TLB misses.
template <typename T>
struct scratch_allocator {
    using value_type = T;
    scratch_allocator() = default;
    template <typename U>
    scratch_allocator(const scratch_allocator<U> &) {}
    static const std::size_t huge = std::size_t(2) << 20;
    T *allocate(std::size_t n)
    {
        std::size_t bytes = n * sizeof(T);
        if (bytes < huge)
            return std::allocator<T>().allocate(n);
        // Aligned to a huge page, so that the kernel can back it with them.
        void *p = ::operator new(bytes, std::align_val_t(huge));
#ifdef MADV_HUGEPAGE // not on Windows
        madvise(p, bytes, MADV_HUGEPAGE);
#endif
        return static_cast<T *>(p);
    }
    void deallocate(T *p, std::size_t n)
    {
        if (n * sizeof(T) < huge)
            std::allocator<T>().deallocate(p, n);
        else
            ::operator delete(p, std::align_val_t(huge));
    }
    template <typename U>
    bool operator==(const scratch_allocator<U> &) const { return true; }
    template <typename U>
    bool operator!=(const scratch_allocator<U> &) const { return false; }
};
template <typename T>
using scratch = std::vector<T, scratch_allocator<T>>;

// List positions and counts: a list never holds 2^31 records (the arena's
// indexes reach 16 GiB, and no record takes less than 20 bytes).
using index = std::uint32_t;

// Counts over positions 0..n-1, or the free slots among them.
struct fenwick {
    scratch<index> tree; // 1-based

    static index low(index i) { return i & (0 - i); }
    void clear(index n) { tree.assign(std::size_t(n) + 1, 0); }
    // Every position counts 1; the tree is padded to a power of two with
    // positions that count 0, so that find needs no bound.
    void fill(index n)
    {
        std::size_t size = 1;
        while (size < n)
            size *= 2;
        tree.resize(size + 1);
        for (std::size_t i = 1; i <= size; ++i) {
            std::size_t first = i - low(index(i)); // the node covers (first, i]
            tree[i] = index(std::min<std::size_t>(i, n) > first ? std::min<std::size_t>(i, n) - first : 0);
        }
    }
    void add(index pos)
    {
        for (std::size_t i = std::size_t(pos) + 1; i < tree.size(); i += low(index(i)))
            ++tree[i];
    }
    void remove(index pos)
    {
        for (std::size_t i = std::size_t(pos) + 1; i < tree.size(); i += low(index(i)))
            --tree[i];
    }
    // The count over the positions before `pos`.
    index before(index pos) const
    {
        index sum = 0;
        for (index i = pos; i > 0; i -= low(i))
            sum += tree[i];
        return sum;
    }
    // The position of the counted one that has k counted ones before it
    // (k below the count of all), after fill. Without branches: which way
    // each step goes is as good as random.
    index find(index k) const
    {
        std::size_t pos = 0;
        for (std::size_t step = (tree.size() - 1) / 2; step > 0; step /= 2) {
            index t = tree[pos + step];
            index take = t <= k;
            pos += step * take;
            k -= t * take;
        }
        return index(pos);
    }
};

// A number with its list position and its record, which is then read
// straight out of the sorted keys. The number is kept as an unsigned key
// in the same order.
struct keyed {
    std::uint32_t low, high, pos;
    record_index rec;
};

// Working memory kept across the groups of equal numbers.
struct group_scratch {
    scratch<index> smaller; // smaller records before each member
    scratch<index> at;      // where each member was inserted
    scratch<keyed> line;    // the sequence before its last rotation
    fenwick slots;
};

// Orders the group members[0..m) (in list order) in place.
// smaller_before[p] counts the records with smaller numbers before list
// position p; `total` is how many there are in all.
void order_group(keyed *members, index m, const scratch<index> &smaller_before, index total,
                 group_scratch &s)
{
    s.smaller.resize(m);
    for (index j = 0; j < m; ++j)
        s.smaller[j] = smaller_before[members[j].pos];

    // R is kept as a line and the offset at which R starts in it. Rotating
    // by r and appending inserts the new member at offset + r (mod |R|), and
    // R then starts just after it. At offset 0 the member goes to the end of
    // the line instead (the same place in the circle), so a group that never
    // rotates is a line of appends.
    s.at.resize(m);
    index start = 0;
    bool appends_only = true;
    for (index j = 1; j < m; ++j) {
        index at = index((start + (s.smaller[j] - s.smaller[j - 1]) % j) % j);
        if (at == 0) {
            s.at[j] = j;
            start = 0;
        } else {
            s.at[j] = at;
            start = at + 1;
            appends_only = false;
        }
    }
    index last = total - s.smaller[m - 1];
    start = index((start + last % m) % m);

    s.line.resize(m);
    if (appends_only) {
        std::copy(members, members + m, s.line.begin());
    } else {
        // Insert-at-index played backwards: each member takes the free slot
        // that its index names among the slots still free.
        s.slots.fill(m);
        for (index j = m - 1; j > 0; --j) {
            index slot = s.slots.find(s.at[j]);
            s.slots.remove(slot);
            s.line[slot] = members[j];
        }
        s.line[s.slots.find(0)] = members[0];
    }
    std::rotate_copy(s.line.begin(), s.line.begin() + start, s.line.end(), members);
}

std::uint64_t key_of(long long num)
{
    return static_cast<std::uint64_t>(num) ^ (std::uint64_t(1) << 63);
}

std::uint64_t key(const keyed &k)
{
    return std::uint64_t(k.high) << 32 | k.low;
}

// A radix digit: `bits` bits of the key from `shift` up.
struct digit {
    unsigned shift, bits;
    std::size_t of(std::uint64_t k) const
    {
        return std::size_t(k >> shift) & ((std::size_t(1) << bits) - 1);
    }
};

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

const std::size_t most_buckets = std::size_t(1) << 11;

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
    std::uint64_t lo = key(a[0]), hi = lo;
    for (std::size_t i = 1; i < n; ++i) {
        lo = std::min(lo, key(a[i]));
        hi = std::max(hi, key(a[i]));
    }
    if (lo == hi)
        return;
    const digit d = leading_digit(lo, hi, n);
    std::size_t starts[most_buckets + 1] = {};
    for (std::size_t i = 0; i < n; ++i)
        ++starts[d.of(key(a[i])) + 1];
    const std::size_t buckets = std::size_t(1) << d.bits;
    for (std::size_t b = 0; b < buckets; ++b)
        starts[b + 1] += starts[b];
    std::size_t next[most_buckets];
    std::memcpy(next, starts, buckets * sizeof next[0]);
    for (std::size_t i = 0; i < n; ++i)
        spare[next[d.of(key(a[i]))]++] = a[i];
    std::memcpy(a, spare, n * sizeof *a);
    for (std::size_t b = 0; b < buckets; ++b)
        if (starts[b + 1] - starts[b] > 1)
            radix_sort(a + starts[b], spare, starts[b + 1] - starts[b]);
}

// The list's numbers with their positions, sorted; empty when every number
// is the same (the order then stays as it is). The first digit is taken
// straight from the records, so no unsorted copy is kept.
scratch<keyed> sorted_keys(const roster &list)
{
    const std::vector<record_index> &order = list.order;
    const std::size_t n = order.size();
    std::uint64_t lo = key_of(num_of(list, order[0])), hi = lo;
    for (std::size_t i = 1; i < n; ++i) {
        std::uint64_t k = key_of(num_of(list, order[i]));
        lo = std::min(lo, k);
        hi = std::max(hi, k);
    }
    scratch<keyed> sorted;
    if (lo == hi)
        return sorted;
    const digit d = leading_digit(lo, hi, n);
    const std::size_t buckets = std::size_t(1) << d.bits;
    std::vector<std::size_t> starts(buckets + 1), next(buckets);
    for (std::size_t i = 0; i < n; ++i)
        ++starts[d.of(key_of(num_of(list, order[i]))) + 1];
    std::size_t largest = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        largest = std::max(largest, starts[b + 1]);
        starts[b + 1] += starts[b];
    }
    std::copy(starts.begin(), starts.end() - 1, next.begin());
    sorted.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t k = key_of(num_of(list, order[i]));
        sorted[next[d.of(k)]++] = {std::uint32_t(k), std::uint32_t(k >> 32), index(i), order[i]};
    }
    scratch<keyed> spare(largest);
    for (std::size_t b = 0; b < buckets; ++b)
        if (starts[b + 1] - starts[b] > 1)
            radix_sort(&sorted[starts[b]], spare.data(), starts[b + 1] - starts[b]);
    return sorted;
}

// Puts each group of equal numbers in `sorted` (equal numbers in list order)
// into the exchange sort's order.
//
// The records that count for a group are those with smaller numbers. They
// are counted in one walk of the list, over coordinates in which each group
// of two or more has one, and the numbers between two such groups share one:
// few coordinates, whatever the numbers.
void order_ties(scratch<keyed> &sorted)
{
    const index n = index(sorted.size());
    const index member = index(1) << 31;
    // starts: where each group begins and ends in sorted order.
    scratch<index> starts;
    for (index b = 0, e; b < n; b = e) {
        for (e = b + 1; e < n && key(sorted[e]) == key(sorted[b]);)
            ++e;
        if (e - b > 1) {
            starts.push_back(b);
            starts.push_back(e);
        }
    }
    if (starts.empty())
        return;
    // coordinate[p]: the coordinate of list position p; `member` marks a
    // record in a group. Numbers above the last group count for none.
    const index coordinates = index(starts.size()), counted = starts.back();
    scratch<index> coordinate(n, coordinates);
    const index ahead = 16;
    for (index i = 0, g = 0; i < counted; ++i) {
        if (i + ahead < counted)
            __builtin_prefetch(&coordinate[sorted[i + ahead].pos], 1);
        while (i >= starts[g + 1]) // past group g/2
            g += 2;
        coordinate[sorted[i].pos] = i < starts[g] ? g : (g + 1) | member;
    }

    // Smaller numbers before each member, written over its coordinate.
    {
        fenwick seen;
        seen.clear(coordinates);
        for (index p = 0; p < n; ++p) {
            index c = coordinate[p] & ~member;
            if (c >= coordinates)
                continue; // above the last group: counts for none
            if (coordinate[p] & member)
                coordinate[p] = seen.before(c);
            seen.add(c);
        }
    }

    group_scratch groups;
    for (std::size_t g = 0; g < starts.size(); g += 2)
        order_group(&sorted[starts[g]], starts[g + 1] - starts[g], coordinate, starts[g], groups);
}

} // namespace

void sorting(roster &list)
{
    if (list.order.size() < 2)
        return;
    scratch<keyed> sorted = sorted_keys(list);
    if (sorted.empty())
        return;
    order_ties(sorted);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        list.order[i] = sorted[i].rec;
}
