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
#include <memory>
#include <utility>
#include <vector>

#include "operations.h"

namespace {

// Counts over positions 0..n-1, or the free slots among them.
struct fenwick {
    std::vector<std::size_t> tree; // 1-based

    static std::size_t low(std::size_t i) { return i & (0 - i); }
    void clear(std::size_t n) { tree.assign(n + 1, 0); }
    // Every position counts 1.
    void fill(std::size_t n)
    {
        tree.resize(n + 1);
        for (std::size_t i = 1; i <= n; ++i)
            tree[i] = low(i);
    }
    void add(std::size_t pos)
    {
        for (std::size_t i = pos + 1; i < tree.size(); i += low(i))
            ++tree[i];
    }
    void remove(std::size_t pos)
    {
        for (std::size_t i = pos + 1; i < tree.size(); i += low(i))
            --tree[i];
    }
    // The count over the positions before `pos`.
    std::size_t before(std::size_t pos) const
    {
        std::size_t sum = 0;
        for (std::size_t i = pos; i > 0; i -= low(i))
            sum += tree[i];
        return sum;
    }
    // The position of the counted one that has k counted ones before it.
    std::size_t find(std::size_t k) const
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
        return pos;
    }
};

// Working memory kept across the groups of equal numbers.
struct group_scratch {
    std::vector<std::size_t> smaller; // smaller records before each member
    std::vector<std::size_t> at;      // where each member was inserted
    std::vector<std::size_t> line;    // the sequence before its last rotation
    fenwick slots;
};

// Orders the group members[0..m) (list positions, ascending) in place.
// smaller_before[p] counts the records with smaller numbers before list
// position p; `total` is how many there are in all.
void order_group(std::size_t *members, std::size_t m, const std::vector<std::size_t> &smaller_before,
                 std::size_t total, group_scratch &s)
{
    s.smaller.resize(m);
    for (std::size_t j = 0; j < m; ++j)
        s.smaller[j] = smaller_before[members[j]];

    // R is kept as a line and the offset at which R starts in it. Rotating
    // by r and appending inserts the new member at offset + r (mod |R|), and
    // R then starts just after it. At offset 0 the member goes to the end of
    // the line instead (the same place in the circle), so a group that never
    // rotates is a line of appends.
    s.at.resize(m);
    std::size_t start = 0;
    bool appends_only = true;
    for (std::size_t j = 1; j < m; ++j) {
        std::size_t index = (start + (s.smaller[j] - s.smaller[j - 1]) % j) % j;
        if (index == 0) {
            s.at[j] = j;
            start = 0;
        } else {
            s.at[j] = index;
            start = index + 1;
            appends_only = false;
        }
    }
    std::size_t last = total - s.smaller[m - 1];
    start = (start + last % m) % m;

    s.line.resize(m);
    if (appends_only) {
        std::copy(members, members + m, s.line.begin());
    } else {
        // Insert-at-index played backwards: each member takes the free slot
        // that its index names among the slots still free.
        s.slots.fill(m);
        for (std::size_t j = m - 1; j > 0; --j) {
            std::size_t slot = s.slots.find(s.at[j]);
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
        __builtin_prefetch(bytes + b);
    __builtin_prefetch(bytes + sizeof *rec - 1);
}

} // namespace

student *sorting(student *head)
{
    std::vector<student *> nodes;
    for (student *p = head; p; p = p->next)
        nodes.push_back(p);
    const std::size_t n = nodes.size();
    if (n < 2)
        return head;

    // List positions in ascending order of number, ties in list order.
    std::vector<std::pair<long long, std::size_t>> keyed(n);
    for (std::size_t i = 0; i < n; ++i)
        keyed[i] = {nodes[i]->num, i};
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::size_t> from(n);
    for (std::size_t i = 0; i < n; ++i)
        from[i] = keyed[i].second;

    // Each number's rank among the distinct numbers. Only groups of two or
    // more need the walk, and only numbers up to the last such group count.
    // starts[r] is where rank r begins in the sorted order.
    std::vector<std::size_t> rank(n), starts;
    std::size_t counted = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 0 || keyed[i].first != keyed[i - 1].first)
            starts.push_back(i);
        else
            counted = starts.size();
        rank[keyed[i].second] = starts.size() - 1;
    }
    starts.push_back(n);
    keyed = {};

    // Smaller numbers before each member of a group, in one pass over the
    // list with counts by rank: few distinct numbers keep the counts small.
    std::vector<std::size_t> smaller_before(n);
    fenwick seen;
    seen.clear(counted);
    for (std::size_t p = 0; p < n; ++p) {
        std::size_t r = rank[p];
        if (r >= counted)
            continue;
        if (starts[r + 1] - starts[r] > 1)
            smaller_before[p] = seen.before(r);
        seen.add(r);
    }
    seen = {};

    group_scratch scratch;
    for (std::size_t r = 0; r < counted; ++r)
        if (starts[r + 1] - starts[r] > 1)
            order_group(&from[starts[r]], starts[r + 1] - starts[r], smaller_before, starts[r],
                        scratch);
    bool in_place = true;
    for (std::size_t i = 0; i < n && in_place; ++i)
        in_place = from[i] == i;
    if (in_place) // a list browsed before
        return head;

    // Node i takes the contents that stood at node from[i]. With all of
    // them copied aside first, the reads do not wait on one another, and
    // each is fetched a few records ahead.
    std::unique_ptr<student[]> aside(new student[n]);
    for (std::size_t i = 0; i < n; ++i)
        aside[i] = *nodes[i];
    const std::size_t ahead = 8;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + ahead < n)
            prefetch(&aside[from[i + ahead]]);
        move_data(nodes[i], &aside[from[i]]);
    }
    return head;
}
