#include "dump/placing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "archive/layouts.h"

namespace {

// The weights of the choice (placing::cost). A record with flaws, or not
// well-formed, costs a little more than leaving its bytes out: it is never
// read where a tear lies anyway, but is kept where leaving it out would
// make a tear of its own, in step with the records around it.
typedef uint32_t cost_t;
const cost_t no_way = 0x3fffffffu;
const cost_t tear_start = largest_record;
const cost_t prefix_bonus = largest_record / 2; // a tear that is a record's start
// Placings this much worse than the best are as good: the weights are a guess.
const cost_t slack = 4;
// A damaged slot in step costs a little less than its bytes torn: taken
// where it keeps the records around it in step, never for a record.
const cost_t damage_discount = 8;
// A slot whose flaws pass this is no record of the layout at all.
const unsigned flaw_limit = 64;

enum slot_kind : unsigned char { SLOT_NONE, SLOT_RECORD, SLOT_ZEROS, SLOT_EMPTY };

struct slot {
    slot_kind kind = SLOT_NONE;
    cost_t cost = 0;
};

// A slot's flaws only grow field by field, so a shape looked at wholly
// gives what one given up at flaw_limit + 1 does.
slot slot_of(const record_layout &layout, const record_shape &s)
{
    cost_t R = cost_t(layout.size);
    if (s.flaws > flaw_limit)
        return {};
    if (s.zeros)
        return {SLOT_ZEROS, R - damage_discount};
    if (s.empty_texts > 0)
        return {SLOT_EMPTY, R - damage_discount + s.flaws + !s.well_formed};
    if (s.flaws == 0 && s.well_formed)
        return {SLOT_RECORD, 0};
    return {SLOT_RECORD, R + s.flaws + !s.well_formed};
}

// Slots are looked at this many offsets at a time, from running sums.
const size_t shape_block = 64 * 1024;

// Records as the programs write them, one after another from `from` up to
// `to`: the end of the last whole one.
size_t clean_run_forward(const record_layout &layout, archive_bytes &data, size_t from, size_t to)
{
    size_t q = from;
    while (q + layout.size <= to && clean_record(layout, bytes_at(data, q, layout.size)))
        q += layout.size;
    return q;
}

// The same back from `to`: where the run of such records that ends there starts.
size_t clean_run_back(const record_layout &layout, archive_bytes &data, size_t from, size_t to)
{
    size_t q = to;
    while (q >= from + layout.size && clean_record(layout, bytes_at(data, q - layout.size, layout.size)))
        q -= layout.size;
    return q;
}

// Records looked at again on either side of the damage: what lies next to
// a tear may look whole by chance. A run of clean records this much longer
// than both margins is taken as it is.
const size_t margin_records = 4;
const size_t anchor_records = 2 * margin_records + 4;
// Zeros of this length are a piece of their own, not placed byte by byte.
const size_t long_zeros = 64 * 1024;

// What a stretch of the file is read as, before the pieces are made.
enum label : unsigned char { L_TORN, L_PREFIX, L_ZEROS, L_EMPTY, L_RECORD };

struct element {
    size_t offset;
    const record_layout *layout;
    slot_kind kind;
    cost_t cost;
    cost_t total; // of the best placing that reads it
};

// The placing of one stretch [a, b) that starts and ends at a record's
// edge (or the file's): the best placing's labels, and every record of a
// placing within `slack` of it.
struct stretch_result {
    std::vector<label> labels;         // per byte of the best placing
    std::vector<unsigned char> slot_layout; // where a slot starts: its layout's index + 1
    std::vector<element> near_best;    // records, in file order
    cost_t cost = 0;
};

// A slot of one layout at one offset, packed: its kind, whether a damaged
// one lies in step with a record of its layout, and its cost.
typedef uint32_t packed_slot;
const packed_slot cost_bits = 0x1fffffff, astray = 0x20000000;

packed_slot pack(slot s)
{
    return packed_slot(s.kind) << 30 | std::min(s.cost, cost_bits);
}

slot_kind kind_of(packed_slot p)
{
    return slot_kind(p >> 30);
}

bool damage(slot_kind k)
{
    return k == SLOT_ZEROS || k == SLOT_EMPTY;
}

// Damaged slots are taken only in step with a record of their layout at
// most this many slots away, with damage between: elsewhere a slot of
// zeros or with an empty text is bytes of other records out of step.
const size_t step_reach = 8;

bool in_step(const packed_slot *slots, size_t R, size_t x, size_t span)
{
    for (size_t k = 1; k <= step_reach && k * R <= x; ++k) {
        packed_slot s = slots[x - k * R];
        if (kind_of(s) == SLOT_RECORD)
            return (s & cost_bits) == 0;
        if (kind_of(s) == SLOT_NONE)
            break;
    }
    for (size_t k = 1; k <= step_reach && x + (k + 1) * R <= span; ++k) {
        packed_slot s = slots[x + k * R];
        if (kind_of(s) == SLOT_RECORD)
            return (s & cost_bits) == 0;
        if (kind_of(s) == SLOT_NONE)
            break;
    }
    return false;
}

// A record of another layout than the one before it costs this much more:
// editions sharing a folder make such runs, but the early layouts share
// their first 216 bytes, and a record read in the other's layout must not
// come cheap.
const cost_t layout_switch = 128;

// Forward and backward over the stretch, with a state for the layout of
// the record just read: a record at q is in some good placing exactly when
// the best way to q, its own cost and the best way on from its end add up
// to within `slack` of the best.
stretch_result place_stretch(layout_set ls, archive_bytes &data, size_t a, size_t b)
{
    const size_t span = b - a, n = ls.count;
    const unsigned char *d = bytes_at(data, a, span);
    const size_t ring = 256; // more than a record and a tear's start
    stretch_result out;

    // Every slot of every layout once; the longest record's start at each offset.
    std::vector<packed_slot> slots(n * span, 0);
    std::vector<unsigned char> reach(span, 0);
    std::vector<record_shape> shapes(std::min(span, shape_block));
    for (size_t i = 0; i < n; ++i) {
        const record_layout &l = *ls.layouts[i];
        const size_t last = span >= l.size ? span - l.size + 1 : 0; // offsets with a whole slot
        for (size_t x0 = 0; x0 < last; x0 += shape_block) {
            const size_t k = std::min(shape_block, last - x0);
            shapes_of(l, d + x0, k, shapes.data());
            for (size_t x = 0; x < k; ++x)
                slots[i * span + x0 + x] = pack(slot_of(l, shapes[x]));
        }
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t x = 0; x + ls.layouts[i]->size <= span; ++x)
            if (damage(kind_of(slots[i * span + x])) && !in_step(&slots[i * span], ls.layouts[i]->size, x, span))
                slots[i * span + x] |= astray;
    for (size_t x = 0; x < span; ++x) {
        size_t w = 0;
        for (size_t i = 0; i < n; ++i)
            w = std::max(w, prefix_length(*ls.layouts[i], d + x, span - x));
        reach[x] = static_cast<unsigned char>(w);
    }
    auto usable = [&](size_t i, size_t x) {
        packed_slot s = slots[i * span + x];
        return kind_of(s) != SLOT_NONE && !(s & astray);
    };
    auto cost_at = [&](size_t i, size_t x) { return cost_t(slots[i * span + x] & cost_bits); };

    // Forward. States at x: S (the start, or where nothing binds), T
    // (inside a tear), P (after a record's start torn off), and L[i] (after
    // a slot of layout i).
    std::vector<cost_t> fwd_free(span + 1), fwd_layout(n * (span + 1));
    std::vector<cost_t> rs(ring, no_way), rp(ring, no_way), rl(n * ring, no_way);
    rs[0] = 0;
    cost_t ft = no_way;
    for (size_t x = 0;; ++x) {
        const size_t r = x % ring;
        cost_t fs = rs[r], fp = rp[r], fl[3] = {no_way, no_way, no_way};
        rs[r] = rp[r] = no_way;
        cost_t least_l = no_way;
        for (size_t i = 0; i < n; ++i) {
            fl[i] = std::min(rl[i * ring + r], no_way);
            rl[i * ring + r] = no_way;
            fwd_layout[i * (span + 1) + x] = fl[i];
            least_l = std::min(least_l, fl[i]);
        }
        const cost_t free_ = std::min({fs, ft, fp, no_way});
        fwd_free[x] = free_;
        if (x == span)
            break;
        for (size_t m = 0; m < n; ++m) {
            if (!usable(m, x))
                continue;
            cost_t from;
            if (kind_of(slots[m * span + x]) == SLOT_RECORD) {
                from = std::min(free_, fl[m]);
                for (size_t l = 0; l < n; ++l)
                    if (l != m)
                        from = std::min(from, fl[l] + layout_switch);
            } else {
                from = std::min(fs, fl[m]);
            }
            cost_t &to = rl[m * ring + (x + ls.layouts[m]->size) % ring];
            to = std::min(to, from + cost_at(m, x));
        }
        const cost_t bound = std::min(fs, least_l);
        cost_t next_t = std::min({bound + tear_start + 1, fp + tear_start + 1, ft + 1});
        if (bound < no_way)
            for (size_t t = 1; t <= reach[x]; ++t) {
                cost_t &to = rp[(x + t) % ring];
                to = std::min(to, bound + tear_start - prefix_bonus + cost_t(t));
            }
        ft = std::min(next_t, no_way);
    }
    cost_t best = fwd_free[span];
    for (size_t i = 0; i < n; ++i)
        best = std::min(best, fwd_layout[i * (span + 1) + span]);
    out.cost = best;

    // Backward, with the choice of each state kept to follow the best.
    const unsigned char C_TEAR = 0x10, C_PREFIX = 0x20;
    struct choice {
        unsigned char l[3], s, t, p; // a layout's index: its slot; or C_TEAR, C_PREFIX
        unsigned char prefix;       // the length torn off
    };
    std::vector<choice> chosen(span);
    std::vector<cost_t> bs(ring, 0), bp(ring, 0), bl(n * ring, 0);
    cost_t bt_next = 0;
    for (size_t x = span; x-- > 0;) {
        choice c = {{C_TEAR, C_TEAR, C_TEAR}, C_TEAR, C_TEAR, C_TEAR, 0};
        cost_t elem[3] = {no_way, no_way, no_way};
        bool record[3] = {false, false, false};
        for (size_t m = 0; m < n; ++m)
            if (usable(m, x)) {
                elem[m] = cost_at(m, x) + bl[m * ring + (x + ls.layouts[m]->size) % ring];
                record[m] = kind_of(slots[m * span + x]) == SLOT_RECORD;
            }
        const cost_t tear = tear_start + 1 + bt_next;
        cost_t pre = no_way;
        for (size_t t = 1; t <= reach[x]; ++t) {
            cost_t v = tear_start - prefix_bonus + cost_t(t) + bp[(x + t) % ring];
            if (v < pre) {
                pre = v;
                c.prefix = static_cast<unsigned char>(t);
            }
        }
        cost_t best_record = no_way, best_any = no_way;
        unsigned char which_record = C_TEAR, which_any = C_TEAR;
        for (size_t m = 0; m < n; ++m) {
            if (record[m] && elem[m] < best_record) {
                best_record = elem[m];
                which_record = static_cast<unsigned char>(m);
            }
            if (elem[m] < best_any) {
                best_any = elem[m];
                which_any = static_cast<unsigned char>(m);
            }
        }
        cost_t vt = std::min(best_record, 1 + bt_next);
        c.t = best_record <= 1 + bt_next ? which_record : C_TEAR;
        cost_t vp = std::min(best_record, tear);
        c.p = best_record <= tear ? which_record : C_TEAR;
        cost_t vs = std::min({best_any, tear, pre});
        c.s = vs == best_any ? which_any : vs == tear ? C_TEAR : C_PREFIX;
        for (size_t l = 0; l < n; ++l) {
            cost_t v = std::min(tear, pre);
            unsigned char w = tear <= pre ? C_TEAR : C_PREFIX;
            for (size_t m = 0; m < n; ++m) {
                cost_t e = record[m] ? elem[m] + (m == l ? 0 : layout_switch) : m == l ? elem[m] : no_way;
                if (e <= v) {
                    v = e;
                    w = static_cast<unsigned char>(m);
                }
            }
            c.l[l] = w;
            bl[l * ring + x % ring] = std::min(v, no_way);
        }
        // Every record of a good placing, one per offset (the early
        // layouts share their first 216 bytes: the better one).
        for (size_t m = 0; m < n; ++m) {
            if (!record[m])
                continue;
            cost_t to = std::min(fwd_free[x], fwd_layout[m * (span + 1) + x]);
            for (size_t l = 0; l < n; ++l)
                if (l != m)
                    to = std::min(to, fwd_layout[l * (span + 1) + x] + layout_switch);
            cost_t total = to + elem[m];
            if (total > best + slack)
                continue;
            element e = {a + x, ls.layouts[m], SLOT_RECORD, cost_at(m, x), total};
            if (!out.near_best.empty() && out.near_best.back().offset == a + x) {
                if (total < out.near_best.back().total)
                    out.near_best.back() = e;
                continue;
            }
            out.near_best.push_back(e);
        }
        chosen[x] = c;
        bs[x % ring] = std::min(vs, no_way);
        bp[x % ring] = std::min(vp, no_way);
        bt_next = std::min(vt, no_way);
    }
    std::reverse(out.near_best.begin(), out.near_best.end());

    // The best placing, followed from the start.
    out.labels.assign(span, L_TORN);
    out.slot_layout.assign(span, 0);
    enum { AT_START = 8, IN_TEAR, AFTER_PREFIX };
    int state = AT_START;
    for (size_t x = 0; x < span;) {
        const choice &c = chosen[x];
        unsigned char what = state == AT_START       ? c.s
                             : state == IN_TEAR      ? c.t
                             : state == AFTER_PREFIX ? c.p
                                                     : c.l[state];
        if (what < n) {
            const record_layout &l = *ls.layouts[what];
            slot_kind k = kind_of(slots[what * span + x]);
            label lb = k == SLOT_ZEROS ? L_ZEROS : k == SLOT_EMPTY ? L_EMPTY : L_RECORD;
            std::fill(out.labels.begin() + long(x), out.labels.begin() + long(x + l.size), lb);
            out.slot_layout[x] = static_cast<unsigned char>(what + 1);
            x += l.size;
            state = what;
        } else if (what == C_PREFIX && c.prefix > 0) {
            std::fill(out.labels.begin() + long(x), out.labels.begin() + long(x + c.prefix), L_PREFIX);
            x += c.prefix;
            state = AFTER_PREFIX;
        } else {
            out.labels[x] = L_TORN;
            ++x;
            state = IN_TEAR;
        }
    }
    return out;
}

void add_piece(placing &p, size_t offset, size_t size, piece_kind kind, const record_layout *layout)
{
    if (size == 0)
        return;
    bool torn = kind != PIECE_RECORDS;
    if (!p.pieces.empty()) {
        file_piece &last = p.pieces.back();
        bool joins = last.offset + last.size == offset && last.kind == kind &&
                     (kind == PIECE_TORN || last.layout == layout);
        if (joins) {
            last.size += size;
            return;
        }
    }
    p.pieces.push_back({offset, size, torn, kind, layout});
}

void add_records(placing &p, size_t from, size_t to, const record_layout &layout)
{
    if (from < to)
        add_piece(p, from, to - from, PIECE_RECORDS, &layout);
}

// The pieces of a placed stretch: its good records, and what of the best
// placing lies outside all of them.
void add_stretch(placing &p, layout_set ls, const stretch_result &s, size_t a)
{
    const size_t span = s.labels.size();
    std::vector<unsigned char> covered(span, 0);
    size_t last_end = a;
    for (size_t i = 0; i < s.near_best.size(); ++i) {
        const element &e = s.near_best[i];
        if (e.offset < last_end && i > 0) {
            p.doubtful.push_back(s.near_best[i - 1].offset);
            p.doubtful.push_back(e.offset);
        }
        last_end = std::max(last_end, e.offset + e.layout->size);
        std::fill(covered.begin() + long(e.offset - a), covered.begin() + long(e.offset - a + e.layout->size), 1);
        p.ambiguous = p.ambiguous || e.cost != 0;
    }
    size_t next = 0; // the next good record
    for (size_t x = 0; x < span;) {
        if (next < s.near_best.size() && s.near_best[next].offset == a + x) {
            const element &e = s.near_best[next++];
            add_records(p, e.offset, e.offset + e.layout->size, *e.layout);
            x += e.layout->size;
            while (next < s.near_best.size() && s.near_best[next].offset < a + x)
                add_records(p, s.near_best[next].offset, s.near_best[next].offset + s.near_best[next].layout->size,
                            *s.near_best[next].layout),
                    ++next;
            continue;
        }
        if (covered[x]) {
            ++x;
            continue;
        }
        label l = s.labels[x];
        size_t y = x + 1;
        while (y < span && !covered[y] && s.labels[y] == l && !(s.slot_layout[y] && (l == L_ZEROS || l == L_EMPTY) &&
                                                               s.slot_layout[y] != s.slot_layout[x]))
            ++y;
        if (l == L_ZEROS || l == L_EMPTY) {
            const record_layout *sl = s.slot_layout[x] ? ls.layouts[s.slot_layout[x] - 1] : nullptr;
            bool whole = sl && (y - x) % sl->size == 0;
            add_piece(p, a + x, y - x, whole ? (l == L_ZEROS ? PIECE_ZEROS : PIECE_EMPTY_TEXT) : PIECE_TORN,
                      whole ? sl : nullptr);
        } else {
            add_piece(p, a + x, y - x, PIECE_TORN, nullptr);
        }
        x = y;
    }
}

// Stretches of zeros too long to place byte by byte.
struct zeros_run {
    size_t from, to;
};

std::vector<zeros_run> long_zero_runs(archive_bytes &data, size_t from, size_t to)
{
    std::vector<zeros_run> runs;
    size_t q = from;
    while (q < to) {
        size_t s = next_zero(data, q, to);
        if (s == to)
            break;
        size_t e = zeros_end(data, s, to);
        if (e - s >= long_zeros)
            runs.push_back({s, e});
        q = e;
    }
    return runs;
}

// A record that holds a run of its layout in step: well-formed, with a
// few flaws at most (a space typed into a name by another tool); out of
// step, fields fall across one another and flaws come up by the dozen.
bool steady_shape(const record_shape &s)
{
    return s.well_formed && s.empty_texts == 0 && !s.zeros && s.flaws <= 4;
}

bool steady_record(const record_layout &layout, const unsigned char *r)
{
    return steady_shape(shape_of(layout, r, 5));
}

size_t steady_run_forward(const record_layout &layout, archive_bytes &data, size_t from, size_t to)
{
    size_t q = from;
    while (q + layout.size <= to && steady_record(layout, bytes_at(data, q, layout.size)))
        q += layout.size;
    return q;
}

// A run of at least anchor_records steady records of one layout starting
// at or after `from`: its start, end and layout; false when none before `to`.
bool find_anchor(layout_set ls, archive_bytes &data, size_t from, size_t to, size_t &start, size_t &end,
                 const record_layout *&layout)
{
    // Whether the record at each offset of a block is steady, for each
    // layout: most offsets of a damaged stretch start no run at all. The
    // blocks grow from a few records, as a run mostly starts soon after.
    std::vector<record_shape> shapes;
    std::vector<unsigned char> steady;
    size_t block_start = from, block_end = from, block = 4 * largest_record;
    for (size_t x = from; x < to; ++x) {
        if (x == block_end) {
            const size_t k = std::min(block, to - x);
            block_start = x;
            block_end = x + k;
            block = std::min(2 * block, shape_block);
            shapes.resize(k);
            steady.assign(ls.count * k, 0);
            for (size_t i = 0; i < ls.count; ++i) {
                const record_layout &l = *ls.layouts[i];
                const size_t whole = to - x >= l.size ? std::min(k, to - x - l.size + 1) : 0;
                if (whole > 0)
                    shapes_of(l, bytes_at(data, x, whole + l.size - 1), whole, shapes.data());
                for (size_t y = 0; y < whole; ++y)
                    steady[i * k + y] = steady_shape(shapes[y]);
            }
        }
        for (size_t i = 0; i < ls.count; ++i) {
            const record_layout &l = *ls.layouts[i];
            if (x + anchor_records * l.size > to)
                continue;
            if (!steady[i * shapes.size() + (x - block_start)])
                continue;
            size_t e = steady_run_forward(l, data, x, to);
            if (e - x >= anchor_records * l.size) {
                start = x;
                end = e;
                layout = &l;
                return true;
            }
        }
    }
    return false;
}

// [from, to): stretches between anchors, each placed on its own.
// The longest stretch placed at once: its memory is some forty bytes a
// byte. A longer one (megabytes without a run of records) is placed in
// parts; a record across two parts may be read as torn, so such a
// placing is not repaired from.
const size_t stretch_limit = 8u << 20;

void place_in_parts(placing &p, layout_set ls, archive_bytes &data, size_t from, size_t to)
{
    for (size_t at = from; at < to;) {
        size_t end = to - at > stretch_limit ? at + stretch_limit : to;
        p.ambiguous = p.ambiguous || end != to || at != from;
        stretch_result r = place_stretch(ls, data, at, end);
        p.cost += r.cost;
        add_stretch(p, ls, r, at);
        at = end;
    }
}

void place_between(placing &p, layout_set ls, archive_bytes &data, size_t from, size_t to)
{
    size_t at = from;
    while (at < to) {
        size_t s, e;
        const record_layout *l;
        if (!find_anchor(ls, data, at, to, s, e, l)) {
            place_in_parts(p, ls, data, at, to);
            return;
        }
        size_t inner_from = s + margin_records * l->size, inner_to = e - margin_records * l->size;
        if (s == at)
            inner_from = s; // a record's edge already
        if (e == to)
            inner_to = e;
        if (at < inner_from)
            place_in_parts(p, ls, data, at, inner_from);
        add_records(p, inner_from, inner_to, *l);
        at = inner_to;
    }
}

// Torn bytes that are all zeros are zeros, one piece with the zeros
// beside them.
void name_zeros(placing &p, archive_bytes &data)
{
    std::vector<file_piece> pieces;
    for (file_piece piece : p.pieces) {
        if (piece.kind == PIECE_TORN) {
            if (zeros_between(data, piece.offset, piece.offset + piece.size))
                piece.kind = PIECE_ZEROS, piece.layout = nullptr;
        }
        if (!pieces.empty() && piece.kind == PIECE_ZEROS && pieces.back().kind == PIECE_ZEROS &&
            pieces.back().offset + pieces.back().size == piece.offset) {
            pieces.back().size += piece.size;
            if (pieces.back().layout != piece.layout)
                pieces.back().layout = nullptr;
            continue;
        }
        pieces.push_back(piece);
    }
    p.pieces.swap(pieces);
}

void count(placing &p)
{
    p.records = p.tears = p.torn_bytes = 0;
    p.runs.clear();
    for (const file_piece &piece : p.pieces) {
        if (piece.torn) {
            ++p.tears;
            p.torn_bytes += piece.size;
            continue;
        }
        size_t n = piece.size / piece.layout->size;
        p.records += n;
        if (!p.runs.empty() && p.runs.back().layout == piece.layout &&
            p.runs.back().offset + p.runs.back().records * piece.layout->size == piece.offset)
            p.runs.back().records += n;
        else
            p.runs.push_back({piece.layout, piece.offset, n});
    }
    std::sort(p.doubtful.begin(), p.doubtful.end());
    p.doubtful.erase(std::unique(p.doubtful.begin(), p.doubtful.end()), p.doubtful.end());
    p.ambiguous = p.ambiguous && p.tears > 0;
}

// A file of whole, well-formed slots of one layout is read in step,
// whatever the flaws of its records; its slots of zeros and with an empty
// text are damage all the same.
bool place_in_step(placing &p, const record_layout &layout, archive_bytes &data, size_t size)
{
    if (size % layout.size != 0)
        return false;
    for (size_t q = 0; q < size; q += layout.size)
        if (!well_formed(layout, bytes_at(data, q, layout.size)))
            return false;
    for (size_t q = 0; q < size; q += layout.size) {
        record_shape s = shape_of(layout, bytes_at(data, q, layout.size));
        piece_kind kind = s.zeros ? PIECE_ZEROS : s.empty_texts > 0 ? PIECE_EMPTY_TEXT : PIECE_RECORDS;
        p.cost += kind != PIECE_RECORDS ? layout.size - damage_discount : s.flaws == 0 ? 0 : layout.size + s.flaws;
        add_piece(p, q, layout.size, kind, &layout);
    }
    return true;
}

} // namespace

placing place_layouts(layout_set ls, archive_bytes &data)
{
    placing p;
    const size_t size = data.size;
    if (size == 0)
        return p;
    // The common case: whole clean records of one layout from start to end.
    const record_layout *head = ls.layouts[0], *tail = ls.layouts[0];
    size_t clean_end = 0, clean_start = size;
    for (size_t i = 0; i < ls.count; ++i) {
        const record_layout &l = *ls.layouts[i];
        size_t e = clean_run_forward(l, data, 0, size);
        if (e > clean_end) {
            clean_end = e;
            head = &l;
        }
        size_t s = clean_run_back(l, data, 0, size);
        if (s < clean_start) {
            clean_start = s;
            tail = &l;
        }
    }
    if (clean_end == size || (ls.count == 1 && place_in_step(p, *head, data, size))) {
        if (p.pieces.empty())
            add_records(p, 0, size, *head);
        count(p);
        return p;
    }
    size_t from = clean_end - std::min(clean_end / head->size, margin_records) * head->size;
    size_t to = clean_start + std::min((size - clean_start) / tail->size, margin_records) * tail->size;
    if (from >= to) {
        from = 0;
        to = size;
    }
    add_records(p, 0, from, *head);
    // Long stretches of zeros apart; a little of each end is placed with
    // what lies beside it, so that a record's own zeros stay its own.
    const size_t edge = 4 * largest_record;
    size_t at = from;
    for (const zeros_run &z : long_zero_runs(data, from, to)) {
        size_t zs = z.from + edge, ze = z.to - edge;
        place_between(p, ls, data, at, zs);
        add_piece(p, zs, ze - zs, PIECE_ZEROS, nullptr);
        at = ze;
    }
    place_between(p, ls, data, at, to);
    add_records(p, to, size, *tail);
    name_zeros(p, data);
    count(p);
    return p;
}

placing place_records(const record_layout &layout, archive_bytes &data)
{
    const record_layout *const one[] = {&layout};
    return place_layouts({one, 1}, data);
}

placing place_layouts(layout_set ls, const unsigned char *data, size_t size)
{
    archive_bytes b = bytes_in_memory(data, size);
    return place_layouts(ls, b);
}

placing place_records(const record_layout &layout, const unsigned char *data, size_t size)
{
    archive_bytes b = bytes_in_memory(data, size);
    return place_records(layout, b);
}
