#include "dump/placing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "archive/layouts.h"
#include "archive/record_check.h"

namespace {

// The weights of the choice: a byte left out of every record costs 1, a
// tear as much as a record's bytes more. A record with flaws, or not
// well-formed, costs a little more than leaving its bytes out: it is never
// read where a tear lies anyway, but is kept where leaving it out would
// make a tear of its own, in step with the records around it (a text
// without its NUL, in a whole record all the same).
const unsigned long long no_way = ~0ull / 4;

unsigned long long record_cost(const record_layout &layout, const unsigned char *r)
{
    unsigned n = record_flaws(layout, r) + !well_formed(layout, r);
    return n == 0 ? 0 : layout.size + n;
}

enum : unsigned char { FREE_RECORD = 1, TEAR_RECORD = 2 };

void add_piece(placing &p, size_t offset, size_t size, bool torn)
{
    if (!p.pieces.empty() && p.pieces.back().torn == torn && p.pieces.back().offset + p.pieces.back().size == offset)
        p.pieces.back().size += size;
    else
        p.pieces.push_back({offset, size, torn});
}

// The records of a placing, one piece at a time.
void add_records(placing &p, size_t from, size_t to, size_t record_size)
{
    if (from < to) {
        add_piece(p, from, to - from, false);
        p.records += (to - from) / record_size;
    }
}

// Records as the programs write them, one after another from `from` up to
// `to`: the end of the first that is not, or of the last whole one.
size_t clean_run_forward(const record_layout &layout, const unsigned char *data, size_t from, size_t to)
{
    size_t q = from;
    while (q + layout.size <= to && record_cost(layout, data + q) == 0)
        q += layout.size;
    return q;
}

// The same back from `to`: where the run of such records that ends there starts.
size_t clean_run_back(const record_layout &layout, const unsigned char *data, size_t to)
{
    size_t q = to;
    while (q >= layout.size && record_cost(layout, data + q - layout.size) == 0)
        q -= layout.size;
    return q;
}

// Records looked at again on either side of the damage: what lies next to
// a tear may look whole by chance.
const size_t margin_records = 4;

} // namespace

placing place_records(const record_layout &layout, const unsigned char *data, size_t size,
                      unsigned long long give_up_above)
{
    const size_t R = layout.size;
    placing p;
    // The common case: whole records, all well-formed. Flaws only help to
    // place a tear; they never make one.
    size_t clean_end = clean_run_forward(layout, data, 0, size);
    bool whole = size % R == 0;
    for (size_t q = clean_end; whole && q < size; q += R) {
        whole = well_formed(layout, data + q);
        p.cost += record_cost(layout, data + q);
    }
    if (whole) {
        add_records(p, 0, size, R);
        return p;
    }
    p.cost = 0;
    // The damage lies between the clean run from the start and the clean
    // run to the end, unless those overlap (records out of step that look
    // whole): then anywhere.
    size_t clean_start = clean_run_back(layout, data, size);
    size_t from = 0, to = size;
    if (clean_end <= clean_start) {
        from = clean_end - std::min(clean_end / R, margin_records) * R;
        to = clean_start + std::min((size - clean_start) / R, margin_records) * R;
    }

    // From `to` back: the cheapest way to read [q, to) from outside a tear
    // (free) and from inside one (tear, whose start is paid for).
    const size_t span = to - from;
    const unsigned long long tear_start = R;
    std::vector<unsigned long long> free_at(R + 1, 0), tear_at(R + 1, 0); // [q] at q % (R + 1)
    std::vector<unsigned char> choice(span, 0);
    unsigned long long tear_next = 0; // tear[q + 1]
    for (size_t q = to; q-- > from;) {
        unsigned long long record = no_way;
        if (q + R <= to)
            record = record_cost(layout, data + q) + free_at[(q + R) % (R + 1)];
        unsigned long long skip_free = tear_start + 1 + tear_next, skip_tear = 1 + tear_next;
        unsigned char c = 0;
        if (record <= skip_free)
            c |= FREE_RECORD;
        if (record <= skip_tear)
            c |= TEAR_RECORD;
        choice[q - from] = c;
        free_at[q % (R + 1)] = record <= skip_free ? record : skip_free;
        tear_next = tear_at[q % (R + 1)] = record <= skip_tear ? record : skip_tear;
        // Every way from the start passes one of the positions [q, q + R],
        // and tear[] is the least any of them leaves: past the bound there,
        // another placing has already done better.
        if ((to - q) % (R + 1) == 0 && *std::min_element(tear_at.begin(), tear_at.end()) > give_up_above) {
            p.cost = no_way;
            return p;
        }
    }
    p.cost = free_at[from % (R + 1)];

    add_records(p, 0, from, R);
    bool in_tear = false, flawed = false;
    for (size_t q = from; q < to;) {
        unsigned char c = choice[q - from];
        bool record = in_tear ? (c & TEAR_RECORD) : (c & FREE_RECORD);
        if (record) {
            add_records(p, q, q + R, R);
            flawed = flawed || record_cost(layout, data + q) != 0;
            in_tear = false;
            q += R;
        } else {
            if (!in_tear)
                ++p.tears;
            add_piece(p, q, 1, true);
            ++p.torn_bytes;
            in_tear = true;
            ++q;
        }
    }
    add_records(p, to, size, R);
    p.ambiguous = p.ambiguous || (flawed && p.tears > 0);
    return p;
}
