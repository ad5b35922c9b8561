// The ties of the browse sort. The order users have always seen is that of
// an exchange sort that moves record contents:
//
//     for p from the head to the tail:
//         for q from p->next to the tail:
//             if p->num > q->num: exchange the contents of p and q
//
// which is quadratic and not stable: typed 5a, 5b, 1, the rows read 1, 5b,
// 5a. The order of each group of equal numbers is known in closed form, and
// computed here in O(n log n).
//
// THE RULE. For a number v, walk the list with a sequence R of v records,
// empty at first, and a count k = 0:
//   - a record with a smaller number adds 1 to k while R is not empty;
//   - a v record rotates R left by k mod |R| (the first k mod |R| move to
//     the back, in order), is appended to R, and sets k = 0;
//   - a record with a larger number changes nothing.
// After the walk, R is rotated left by k mod |R| once more: R is then the
// order of the v records in the sorted list.
//
// WHY. Pass p of the sort leaves at p the smallest number from p on, and
// moves records one step along the chain of its running minima: with the
// record at p first, each record smaller than all before it in the pass
// (q1 < q2 < ... < qr) takes the place of the one before it in the chain
// (p's record goes to q1, q1's to q2, ...), and qr's goes to p, where it
// stays. Two things follow.
//
// 1. The records with numbers at most v keep their order among themselves
//    as if the sort ran on them alone. In a pass, the chain's numbers fall,
//    so its members at most v are its tail: they begin with the first such
//    record from p on (smaller than everything before it in the pass) and
//    go on with the running minima among them alone. The moves among them
//    are those of a pass over them alone, whose first is that first record:
//    each goes to the next one's place and the smallest of them to the
//    front. Larger records only fill the place the first one left.
//
// 2. Among those, v is the largest number, so a v record is a running
//    minimum only when it opens the pass. Seen as runs of v records between
//    smaller ones,
//        s..s  V..V  s..s  V..V  ...  V..V  s..s
//        g0    run1  g1    run2       runm  gm      (gi: how many smaller)
//    a pass opened by a smaller record finalises one of the g0 and moves no
//    v record; then each pass opened by the first run's first record sends
//    it to the place of the first smaller record after the run (the run is
//    rotated left by 1) and finalises a smaller record at the front (one
//    fewer of g1). Once g1 is spent, the first two runs are one. Once the
//    last run is spent of its gm, its records leave in their order. So the
//    first run turns g1 times, joins the second, the joined run turns g2
//    times, and so on: the rule, with k the smaller records since the last
//    v record, and g0 not counted.
//
// EXAMPLE. The list 2 5a 7 5b 1 5c 3 4 5d, for v = 5. The 7 never counts:
// 2 | 5a 5b | 1 | 5c | 3 4 | 5d, g0 = 1, g1 = 1, g2 = 2, g3 = 0.
//   the rule: R = 5a 5b; one smaller: 5b 5a; 5c: 5b 5a 5c; two smaller:
//             5c 5b 5a; 5d: 5c 5b 5a 5d; none after it.
//   the sort, the records at most 5 after each pass of those that change it
//   (the finalised front left out):
//     pass 0: 5a 5b 2 5c 3 4 5d    (1 finalised; 2 is behind the first run)
//     pass 1: 5b 5a 5c 3 4 5d      (5a behind the run, which joins 5c)
//     pass 2: 5a 5c 5b 4 5d
//     pass 3: 5c 5b 5a 5d          (joins 5d; nothing smaller is left)
//   rows: 1 2 3 4 5c 5b 5a 5d 7. A group with no smaller record after its
//   first member keeps list order; a number that occurs once needs no work.
//
// THE COST. Per group, the counts k come from how many smaller records lie
// before each member (one walk of the list over counts kept in blocks, a
// Fenwick tree over the blocks, below). The rotations are never made: R is
// kept as a line and the offset at which it starts in it, so a rotation
// moves the offset and an append is an insert at a known place; the inserts
// are placed at the end all at once, played backwards over a Fenwick tree of
// free slots. The literal exchange sort
// stays in tests/sorting_test.cpp as the reference.
#include "records/exchange_order.h"

#include <algorithm>
#include <cstddef>

namespace {

// Counts over positions 0..n-1, or the free slots among them.
struct fenwick {
    scratch<sort_index> tree; // 1-based

    static sort_index low(sort_index i) { return i & (0 - i); }
    void clear(sort_index n) { tree.assign(std::size_t(n) + 1, 0); }
    // Every position counts 1; the tree is padded to a power of two with
    // positions that count 0, so that find needs no bound.
    void fill(sort_index n)
    {
        std::size_t size = 1;
        while (size < n)
            size *= 2;
        tree.resize(size + 1);
        for (std::size_t i = 1; i <= size; ++i) {
            std::size_t first = i - low(sort_index(i)); // the node covers (first, i]
            tree[i] = sort_index(std::min<std::size_t>(i, n) > first ? std::min<std::size_t>(i, n) - first : 0);
        }
    }
    void add(sort_index pos)
    {
        for (std::size_t i = std::size_t(pos) + 1; i < tree.size(); i += low(sort_index(i)))
            ++tree[i];
    }
    void remove(sort_index pos)
    {
        for (std::size_t i = std::size_t(pos) + 1; i < tree.size(); i += low(sort_index(i)))
            --tree[i];
    }
    // The count over the positions before `pos`.
    sort_index before(sort_index pos) const
    {
        sort_index sum = 0;
        for (sort_index i = pos; i > 0; i -= low(i))
            sum += tree[i];
        return sum;
    }
    // The position of the counted one that has k counted ones before it
    // (k below the count of all), after fill. Without branches: which way
    // each step goes is as good as random.
    sort_index find(sort_index k) const
    {
        std::size_t pos = 0;
        for (std::size_t step = (tree.size() - 1) / 2; step > 0; step /= 2) {
            sort_index t = tree[pos + step];
            sort_index take = t <= k;
            pos += step * take;
            k -= t * take;
        }
        return sort_index(pos);
    }
};

// Counts over coordinates 0..n-1, added in random order: a Fenwick tree
// over blocks of them, small enough to stay cached, and within each block
// the counts before each coordinate, one cache line. An add then touches one
// line of memory out of the cache, where a tree over the coordinates
// touches several.
struct block_counts {
    static const sort_index block = 16; // one cache line of counts
    scratch<sort_index> within;         // the block's counts before each position
    fenwick blocks;

    explicit block_counts(sort_index n) : within(std::size_t(n / block + 1) * block, 0)
    {
        blocks.clear(n / block + 1);
    }
    void add(sort_index pos)
    {
        sort_index *line = &within[pos - pos % block];
        for (sort_index j = 0; j < block; ++j) // without branches, in a few vector steps
            line[j] += j > pos % block;
        blocks.add(pos / block);
    }
    // The count over the positions before `pos`.
    sort_index before(sort_index pos) const
    {
        return blocks.before(pos / block) + within[pos];
    }
};

// Working memory kept across the groups of equal numbers.
struct group_scratch {
    scratch<sort_index> smaller; // smaller records before each member
    scratch<sort_index> at;      // where each member was inserted
    scratch<keyed> line;    // the sequence before its last rotation
    fenwick slots;
};

// Orders the group members[0..m) (in list order) in place, by the rule.
// smaller_before[p] counts the records with smaller numbers before list
// position p; `total` is how many there are in all.
void order_group(keyed *members, sort_index m, const scratch<sort_index> &smaller_before, sort_index total,
                 group_scratch &s)
{
    // The working arrays are sized first, as for any group, a pair too:
    // roster_full's profile counts their growth.
    s.smaller.resize(m);
    s.at.resize(m);
    s.line.resize(m);
    if (m == 2) {
        // A pair never rotates before its second joins it; after it, it
        // turns once for each smaller record behind the second.
        if ((total - smaller_before[members[1].pos]) % 2 == 1)
            std::swap(members[0], members[1]);
        return;
    }
    for (sort_index j = 0; j < m; ++j)
        s.smaller[j] = smaller_before[members[j].pos];

    // R is the line read from `start` round to start - 1. Rotating by k
    // moves the start k on; appending inserts the member at the start (just
    // behind R's last), and R then starts just after it. At start 0 the
    // member goes to the end of the line instead (the same place in the
    // circle), so a group that never rotates is a line of appends.
    sort_index start = 0;
    bool appends_only = true;
    for (sort_index j = 1; j < m; ++j) {
        sort_index k = s.smaller[j] - s.smaller[j - 1]; // smaller records since member j - 1
        sort_index at = sort_index((start + k % j) % j);
        if (at == 0) {
            s.at[j] = j;
            start = 0;
        } else {
            s.at[j] = at;
            start = at + 1;
            appends_only = false;
        }
    }
    sort_index last = total - s.smaller[m - 1]; // smaller records after the last member
    start = sort_index((start + last % m) % m);

    if (appends_only) {
        std::copy(members, members + m, s.line.begin());
    } else {
        // Insert-at-index played backwards: the member inserted last keeps
        // its index, and each before it takes the free slot that its index
        // names among the slots later members left free.
        s.slots.fill(m);
        for (sort_index j = m - 1; j > 0; --j) {
            sort_index slot = s.slots.find(s.at[j]);
            s.slots.remove(slot);
            s.line[slot] = members[j];
        }
        s.line[s.slots.find(0)] = members[0];
    }
    std::rotate_copy(s.line.begin(), s.line.begin() + start, s.line.end(), members);
}

} // namespace

// The records that count for a group are those with smaller numbers. They
// are counted in one walk of the list, over coordinates in which each group
// of two or more has one, and the numbers between two such groups share one:
// few coordinates, whatever the numbers.
void order_ties(scratch<keyed> &sorted)
{
    const sort_index n = sort_index(sorted.size());
    const sort_index member = sort_index(1) << 31;
    // starts: where each group begins and ends in sorted order.
    scratch<sort_index> starts;
    for (sort_index b = 0, e; b < n; b = e) {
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
    // record in a group. Group g/2 has coordinate g + 1, the numbers below
    // it and above the group before it g. Numbers above the last group
    // count for none.
    const sort_index coordinates = sort_index(starts.size()), counted = starts.back();
    scratch<sort_index> coordinate(n, coordinates);
    const sort_index ahead = 16;
    for (sort_index i = 0, g = 0; i < counted; ++i) {
        if (i + ahead < counted)
            __builtin_prefetch(&coordinate[sorted[i + ahead].pos], 1);
        while (i >= starts[g + 1]) // past group g/2
            g += 2;
        coordinate[sorted[i].pos] = i < starts[g] ? g : (g + 1) | member;
    }

    // Smaller numbers before each member, written over its coordinate.
    {
        // The list's coordinates lie all over the counts, which outgrow the
        // cache with the groups: each line is asked for `ahead` records
        // before its own.
        block_counts seen(coordinates);
        for (sort_index p = 0; p < n; ++p) {
            if (p + ahead < n)
                __builtin_prefetch(&seen.within[std::min(coordinate[p + ahead] & ~member, coordinates)], 1);
            sort_index c = coordinate[p] & ~member;
            if (c >= coordinates)
                continue; // above the last group: counts for none
            if (coordinate[p] & member)
                coordinate[p] = seen.before(c);
            seen.add(c);
        }
    }

    // The members' counts lie all over: each group's first is asked for
    // `ahead` groups before its own.
    group_scratch groups;
    const std::size_t groups_ahead = 2 * 16;
    for (std::size_t g = 0; g < starts.size(); g += 2) {
        if (g + groups_ahead < starts.size()) {
            const keyed *later = &sorted[starts[g + groups_ahead]];
            __builtin_prefetch(&coordinate[later[0].pos]);
            __builtin_prefetch(&coordinate[later[1].pos]);
        }
        order_group(&sorted[starts[g]], starts[g + 1] - starts[g], coordinate, starts[g], groups);
    }
}
