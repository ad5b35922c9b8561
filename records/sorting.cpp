// The browse sort. The order users have always seen is that of an exchange
// sort over the list (for each p, for each q after p: exchange the contents
// when p->num > q->num), which is not stable. That order is known in closed
// form, so it is computed here in O(n log n) and the contents are then moved
// into the nodes; the links, and so the head, stay as they are.
//
// Per number v, in list order, with R empty and k = 0: a smaller number seen
// while R is not empty adds 1 to k; a v record rotates R left by k mod |R|,
// is appended and sets k = 0. After the walk R is rotated once more. R is then
// the order of the v records in the sorted list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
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

// List positions and counts fit in `index`: 32 bits for any list that does.

// Counts over positions 0..n-1, or the free slots among them.
template <typename index>
struct fenwick {
    scratch<index> tree; // 1-based

    static index low(index i) { return i & (0 - i); }
    void clear(index n) { tree.assign(std::size_t(n) + 1, 0); }
    // Every position counts 1.
    void fill(index n)
    {
        tree.resize(std::size_t(n) + 1);
        for (index i = 1; i <= n; ++i)
            tree[i] = low(i);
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
    // The position of the counted one that has k counted ones before it.
    index find(index k) const
    {
        std::size_t pos = 0, step = 1;
        while (step * 2 < tree.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            if (pos + step < tree.size() && tree[pos + step] <= k) {
                pos += step;
                k -= tree[pos];
            }
        }
        return index(pos);
    }
};

// Working memory kept across the groups of equal numbers.
template <typename index>
struct group_scratch {
    scratch<index> smaller; // smaller records before each member
    scratch<index> at;      // where each member was inserted
    scratch<index> line;    // the sequence before its last rotation
    fenwick<index> slots;
};

// Orders the group members[0..m) (list positions, ascending) in place.
// smaller_before[p] counts the records with smaller numbers before list
// position p; `total` is how many there are in all.
template <typename index>
void order_group(index *members, index m, const scratch<index> &smaller_before, index total,
                 group_scratch<index> &s)
{
    s.smaller.resize(m);
    for (index j = 0; j < m; ++j)
        s.smaller[j] = smaller_before[members[j]];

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

// The data fields change places; the link stays with its node.
void move_data(student *to, const student *from)
{
    student *next = to->next;
    *to = *from;
    to->next = next;
}

void prefetch(const student *rec)
{
    const char *bytes = reinterpret_cast<const char *>(rec);
    for (std::size_t b = 0; b < sizeof *rec; b += 64)
        __builtin_prefetch(bytes + b, 1);
    __builtin_prefetch(bytes + sizeof *rec - 1, 1);
}

// Where each node's contents come from: from[i] is the list position whose
// record ends at position i.
template <typename index>
scratch<index> sorted_order(const scratch<student *> &nodes)
{
    const index n = index(nodes.size());
    // List positions in ascending order of number, ties in list order.
    scratch<std::pair<long long, index>> keyed(n);
    for (index i = 0; i < n; ++i)
        keyed[i] = {nodes[i]->num, i};
    std::sort(keyed.begin(), keyed.end());
    scratch<index> from(n);
    for (index i = 0; i < n; ++i)
        from[i] = keyed[i].second;

    // Each number's rank among the distinct numbers. Only groups of two or
    // more need the walk, and only numbers up to the last such group count.
    // starts[r] is where rank r begins in the sorted order; a rank carries
    // the flag `multiple` when its group has more than one member.
    const index multiple = index(1) << (sizeof(index) * 8 - 1);
    index distinct = 0, counted = 0;
    for (index i = 0; i < n; ++i)
        if (i == 0 || keyed[i].first != keyed[i - 1].first)
            ++distinct;
    if (distinct == n)
        return from;
    scratch<index> rank(n), starts;
    starts.reserve(std::size_t(distinct) + 1);
    for (index b = 0, e; b < n; b = e) {
        for (e = b + 1; e < n && keyed[e].first == keyed[b].first;)
            ++e;
        index r = index(starts.size());
        starts.push_back(b);
        if (e - b > 1)
            counted = r + 1;
        for (index i = b; i < e; ++i)
            rank[keyed[i].second] = e - b > 1 ? r | multiple : r;
    }
    starts.push_back(n);
    keyed = {};

    // Smaller numbers before each member of a group, in one pass over the
    // list with counts by rank: few distinct numbers keep the counts small.
    scratch<index> smaller_before(n);
    {
        fenwick<index> seen;
        seen.clear(counted);
        for (index p = 0; p < n; ++p) {
            index r = rank[p] & ~multiple;
            if (r >= counted)
                continue;
            if (rank[p] & multiple)
                smaller_before[p] = seen.before(r);
            seen.add(r);
        }
    }
    rank = {};

    group_scratch<index> groups;
    for (index r = 0; r < counted; ++r)
        if (starts[r + 1] - starts[r] > 1)
            order_group(&from[starts[r]], index(starts[r + 1] - starts[r]), smaller_before, starts[r],
                        groups);
    return from;
}

// Node i takes the contents that stood at node from[i]. The cycles of that
// permutation are laid out one after another first, as the nodes they pass,
// so that the moves can fetch the records well ahead of them (the records
// lie all over memory); each cycle then goes round through one spare record.
template <typename index>
void permute(const scratch<student *> &nodes, scratch<index> &from)
{
    const index n = index(from.size());
    scratch<student *> walk;
    scratch<index> cycle_starts;
    walk.reserve(n);
    for (index start = 0; start < n; ++start) {
        if (from[start] == start)
            continue;
        cycle_starts.push_back(index(walk.size()));
        for (index i = start, next; from[i] != i; i = next) {
            walk.push_back(nodes[i]);
            next = from[i];
            from[i] = i;
        }
    }
    from = {};
    cycle_starts.push_back(index(walk.size()));

    const std::size_t ahead = 12, moves = walk.size();
    for (std::size_t k = 0; k < ahead && k < moves; ++k)
        prefetch(walk[k]);
    student spare;
    for (std::size_t c = 0; c + 1 < cycle_starts.size(); ++c) {
        std::size_t k = cycle_starts[c], end = cycle_starts[c + 1];
        move_data(&spare, walk[k]);
        for (; k + 1 < end; ++k) {
            if (k + ahead < moves)
                prefetch(walk[k + ahead]);
            move_data(walk[k], walk[k + 1]);
        }
        if (k + ahead < moves)
            prefetch(walk[k + ahead]);
        move_data(walk[k], &spare);
    }
}

template <typename index>
void sort_nodes(const scratch<student *> &nodes)
{
    scratch<index> from = sorted_order<index>(nodes);
    permute(nodes, from);
}

} // namespace

student *sorting(student *head)
{
    std::size_t n = 0;
    for (student *p = head; p; p = p->next)
        ++n;
    if (n < 2)
        return head;
    scratch<student *> nodes;
    nodes.reserve(n);
    for (student *p = head; p; p = p->next)
        nodes.push_back(p);
    if (n <= INT32_MAX) // sums of two positions stay below 2^32
        sort_nodes<std::uint32_t>(nodes);
    else
        sort_nodes<std::size_t>(nodes);
    return head;
}
