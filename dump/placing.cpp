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

slot slot_at(const record_layout &layout, const unsigned char *r)
{
    record_shape s = shape_of(layout, r, flaw_limit + 1);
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

bool clean_record(const record_layout &layout, const unsigned char *r)
{
    slot s = slot_at(layout, r);
    return s.kind == SLOT_RECORD && s.cost == 0;
}

// Records as the programs write them, one after another from `from` up to
// `to`: the end of the last whole one.
size_t clean_run_forward(const record_layout &layout, const unsigned char *data, size_t from, size_t to)
{
    size_t q = from;
    while (q + layout.size <= to && clean_record(layout, data + q))
        q += layout.size;
    return q;
}

// The same back from `to`: where the run of such records that ends there starts.
size_t clean_run_back(const record_layout &layout, const unsigned char *data, size_t from, size_t to)
{
    size_t q = to;
    while (q >= from + layout.size && clean_record(layout, data + q - layout.size))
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
};

// The placing of one stretch [a, b) that starts and ends at a record's
// edge (or the file's): the best placing's labels, and every record of a
// placing within `slack` of it.
struct stretch_result {
    std::vector<label> labels;              // per byte of the best placing
    std::vector<const record_layout *> slot_layout; // where a slot starts
    std::vector<element> near_best;         // records, in file order
    cost_t cost = 0;
};

// Forward and backward over the stretch: a record at q is in some good
// placing exactly when the best way to q, its own cost and the best way on
// from its end add up to within `slack` of the best.
stretch_result place_stretch(layout_set ls, const unsigned char *data, size_t a, size_t b)
{
    const size_t span = b - a;
    const unsigned char *d = data + a;
    const size_t ring = 256; // more than a record and a tear's start
    stretch_result out;

    // Forward: start[x] is the least cost of [0, x) ending where a record may start.
    std::vector<cost_t> start(span + 1);
    cost_t ff_ring[ring], fp_ring[ring];
    std::fill(ff_ring, ff_ring + ring, no_way);
    std::fill(fp_ring, fp_ring + ring, no_way);
    ff_ring[0] = 0;
    cost_t ft = no_way;
    for (size_t x = 0;; ++x) {
        cost_t ff = ff_ring[x % ring], fp = fp_ring[x % ring];
        ff_ring[x % ring] = fp_ring[x % ring] = no_way;
        cost_t s = std::min({ff, fp, ft, no_way});
        start[x] = s;
        if (x == span)
            break;
        for (size_t i = 0; i < ls.count; ++i) {
            const record_layout &l = *ls.layouts[i];
            if (x + l.size > span)
                continue;
            slot e = slot_at(l, d + x);
            // A damaged slot keeps records in step: it follows one (or the
            // start), never a tear.
            cost_t from = e.kind == SLOT_RECORD ? s : ff;
            if (e.kind != SLOT_NONE) {
                cost_t &to = ff_ring[(x + l.size) % ring];
                to = std::min(to, from + e.cost);
            }
        }
        cost_t next_t = std::min({ff + tear_start + 1, fp + tear_start + 1, ft + 1});
        if (ff < no_way) {
            size_t w = 0;
            for (size_t i = 0; i < ls.count; ++i)
                w = std::max(w, prefix_length(*ls.layouts[i], d + x, span - x));
            for (size_t t = 1; t <= w; ++t) {
                cost_t &to = fp_ring[(x + t) % ring];
                to = std::min(to, ff + tear_start - prefix_bonus + cost_t(t));
            }
        }
        ft = std::min(next_t, no_way);
    }
    const cost_t best = start[span];
    out.cost = best;

    // Backward: the least cost from x on, in each state (F: where anything
    // may start; P: after a record's start torn off, so no second one; T:
    // inside a tear). The choice of each is kept to follow the best.
    enum : unsigned char { C_ELEMENT = 0, C_TEAR = 1, C_PREFIX = 2 };
    struct choice {
        unsigned char element; // layout index of the best slot, or 3: none
        unsigned char record;  // of the best record, after a tear
        unsigned char f, p, t; // what F, P and T do here
        unsigned char prefix;  // the length torn off, for C_PREFIX
    };
    std::vector<choice> chosen(span);
    cost_t bf_ring[ring], bp_ring[ring];
    bf_ring[span % ring] = bp_ring[span % ring] = 0;
    cost_t bt_next = 0;
    for (size_t x = span; x-- > 0;) {
        choice c = {3, 3, C_TEAR, C_TEAR, C_TEAR, 0};
        cost_t bs = no_way, br = no_way; // any slot; a record
        for (size_t i = 0; i < ls.count; ++i) {
            const record_layout &l = *ls.layouts[i];
            if (x + l.size > span)
                continue;
            slot e = slot_at(l, d + x);
            if (e.kind == SLOT_NONE)
                continue;
            cost_t after = bf_ring[(x + l.size) % ring];
            if (e.cost + after < bs) {
                bs = e.cost + after;
                c.element = static_cast<unsigned char>(i);
            }
            if (e.kind == SLOT_RECORD && e.cost + after < br) {
                br = e.cost + after;
                c.record = static_cast<unsigned char>(i);
            }
            if (e.kind == SLOT_RECORD && start[x] + e.cost + after <= best + slack)
                out.near_best.push_back({a + x, &l, e.kind, e.cost});
        }
        cost_t tear = tear_start + 1 + bt_next;
        cost_t bp = std::min(br, tear);
        c.p = br <= tear ? C_ELEMENT : C_TEAR;
        cost_t bt = std::min(br, 1 + bt_next);
        c.t = br <= 1 + bt_next ? C_ELEMENT : C_TEAR;
        cost_t bf = std::min(bs, tear);
        c.f = bs <= tear ? C_ELEMENT : C_TEAR;
        size_t w = 0;
        for (size_t i = 0; i < ls.count; ++i)
            w = std::max(w, prefix_length(*ls.layouts[i], d + x, span - x));
        for (size_t t = 1; t <= w; ++t) {
            cost_t v = tear_start - prefix_bonus + cost_t(t) + bp_ring[(x + t) % ring];
            if (v < bf) {
                bf = v;
                c.f = C_PREFIX;
                c.prefix = static_cast<unsigned char>(t);
            }
        }
        chosen[x] = c;
        bf_ring[x % ring] = std::min(bf, no_way);
        bp_ring[x % ring] = std::min(bp, no_way);
        bt_next = std::min(bt, no_way);
    }
    std::reverse(out.near_best.begin(), out.near_best.end());

    // The best placing, followed from the start.
    out.labels.assign(span, L_TORN);
    out.slot_layout.assign(span, nullptr);
    unsigned char state = 'F';
    for (size_t x = 0; x < span;) {
        const choice &c = chosen[x];
        unsigned char what = state == 'F' ? c.f : state == 'P' ? c.p : c.t;
        unsigned char which = state == 'F' ? c.element : c.record;
        if (what == C_ELEMENT && which < ls.count) {
            const record_layout &l = *ls.layouts[which];
            slot e = slot_at(l, d + x);
            label lb = e.kind == SLOT_ZEROS ? L_ZEROS : e.kind == SLOT_EMPTY ? L_EMPTY : L_RECORD;
            std::fill(out.labels.begin() + long(x), out.labels.begin() + long(x + l.size), lb);
            out.slot_layout[x] = &l;
            x += l.size;
            state = 'F';
        } else if (what == C_PREFIX && state == 'F') {
            std::fill(out.labels.begin() + long(x), out.labels.begin() + long(x + c.prefix), L_PREFIX);
            x += c.prefix;
            state = 'P';
        } else {
            out.labels[x] = L_TORN;
            ++x;
            state = 'T';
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
void add_stretch(placing &p, const stretch_result &s, size_t a)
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
            const record_layout *sl = s.slot_layout[x];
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

std::vector<zeros_run> long_zero_runs(const unsigned char *data, size_t from, size_t to)
{
    std::vector<zeros_run> runs;
    size_t q = from;
    while (q < to) {
        const unsigned char *z = static_cast<const unsigned char *>(std::memchr(data + q, 0, to - q));
        if (!z)
            break;
        size_t s = size_t(z - data), e = s;
        while (e < to && data[e] == 0)
            ++e;
        if (e - s >= long_zeros)
            runs.push_back({s, e});
        q = e;
    }
    return runs;
}

// A run of at least anchor_records clean records of one layout starting
// at or after `from`: its start, end and layout; false when none before `to`.
bool find_anchor(layout_set ls, const unsigned char *data, size_t from, size_t to, size_t &start, size_t &end,
                 const record_layout *&layout)
{
    for (size_t x = from; x < to; ++x)
        for (size_t i = 0; i < ls.count; ++i) {
            const record_layout &l = *ls.layouts[i];
            if (x + anchor_records * l.size > to)
                continue;
            size_t e = clean_run_forward(l, data, x, to);
            if (e - x >= anchor_records * l.size) {
                start = x;
                end = e;
                layout = &l;
                return true;
            }
        }
    return false;
}

// [from, to): stretches between anchors, each placed on its own.
void place_between(placing &p, layout_set ls, const unsigned char *data, size_t from, size_t to)
{
    size_t at = from;
    while (at < to) {
        size_t s, e;
        const record_layout *l;
        if (!find_anchor(ls, data, at, to, s, e, l)) {
            stretch_result r = place_stretch(ls, data, at, to);
            p.cost += r.cost;
            add_stretch(p, r, at);
            return;
        }
        size_t inner_from = s + margin_records * l->size, inner_to = e - margin_records * l->size;
        if (s == at)
            inner_from = s; // a record's edge already
        if (e == to)
            inner_to = e;
        if (at < inner_from) {
            stretch_result r = place_stretch(ls, data, at, inner_from);
            p.cost += r.cost;
            add_stretch(p, r, at);
        }
        add_records(p, inner_from, inner_to, *l);
        at = inner_to;
    }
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
bool place_in_step(placing &p, const record_layout &layout, const unsigned char *data, size_t size)
{
    if (size % layout.size != 0)
        return false;
    for (size_t q = 0; q < size; q += layout.size)
        if (!well_formed(layout, data + q))
            return false;
    for (size_t q = 0; q < size; q += layout.size) {
        record_shape s = shape_of(layout, data + q);
        piece_kind kind = s.zeros ? PIECE_ZEROS : s.empty_texts > 0 ? PIECE_EMPTY_TEXT : PIECE_RECORDS;
        p.cost += kind != PIECE_RECORDS ? layout.size - damage_discount : s.flaws == 0 ? 0 : layout.size + s.flaws;
        add_piece(p, q, layout.size, kind, &layout);
    }
    return true;
}

} // namespace

placing place_layouts(layout_set ls, const unsigned char *data, size_t size)
{
    placing p;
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
    count(p);
    return p;
}

placing place_records(const record_layout &layout, const unsigned char *data, size_t size)
{
    const record_layout *const one[] = {&layout};
    return place_layouts({one, 1}, data, size);
}
