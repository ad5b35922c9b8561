/*
 * Judges raw bytes against a layout's field table, without decoding them. field_flaws counts what
 * is wrong in one field, and record_flaws, record_prefix and shape_of walk the table with it;
 * shapes_of gets the same counts for many offsets from running sums, and good_start finds where a
 * field first goes wrong, for prefix_length. The rule for texts thus stands in field_flaws,
 * shapes_of and good_start, and a change to one must be made in the others.
 */
#include "archive/record_check.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "archive/layouts.h"

namespace {

// Bytes the programs never store in a text field: a typed word ends at
// white space, and the other control bytes cannot be typed at a terminal.
bool odd_text_byte(unsigned char c)
{
    // NUL is left out, being the text's end; 0x80 to 0xfe pass, so multibyte text is not odd.
    return (c >= 0x01 && c <= 0x20) || c == 0x7f || c == 0xff;
}

// An age no one types.
unsigned number_flaws(const unsigned char *p)
{
    int32_t v = static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    // Weighs as much as eight odd bytes: 1000 gives 0, 1001 gives 8.
    return v < -1000 || v > 1000 ? 8 : 0;
}

// The flaws of field `f`, of which the first `have` bytes are known.
unsigned field_flaws(const record_layout &layout, const layout_field &f, const unsigned char *p, size_t have)
{
    // The layout is known by its address: a copy of full_layout would not have its tails checked.
    const bool zero_tails = &layout == &full_layout;
    unsigned n = 0;
    switch (f.kind) {
    case FIELD_TEXT: {
        n += have > 0 && p[0] == 0;
        bool after_nul = false;
        for (size_t k = 0; k < have; ++k) {
            // A byte counts once even when both odd and past the NUL. "ab", NUL, "c" has one flaw
            // in the full layout, none in the others.
            n += odd_text_byte(p[k]) || (after_nul && zero_tails && p[k] != 0);
            after_nul = after_nul || p[k] == 0;
        }
        break;
    }
    case FIELD_ZERO:
        for (size_t k = 0; k < have; ++k)
            n += p[k] != 0;
        break;
    case FIELD_I32: {
        // A number cut short cannot be judged and counts as flawless.
        if (have >= 4)
            n += number_flaws(p);
        break;
    }
    case FIELD_I64:
        break;
    }
    return n;
}

} // namespace

bool well_formed(const record_layout &layout, const unsigned char *record)
{
    for (size_t i = 0; i < layout.count; ++i) {
        const layout_field &f = layout.fields[i];
        if (f.kind == FIELD_TEXT && !std::memchr(record + f.offset, 0, f.size))
            return false;
    }
    return true;
}

unsigned record_flaws(const record_layout &layout, const unsigned char *r)
{
    unsigned n = 0;
    // A text without its NUL adds nothing here; well_formed tells that.
    for (size_t i = 0; i < layout.count; ++i)
        n += field_flaws(layout, layout.fields[i], r + layout.fields[i].offset, layout.fields[i].size);
    return n;
}

bool record_prefix(const record_layout &layout, const unsigned char *r, size_t size)
{
    for (size_t i = 0; i < layout.count; ++i) {
        const layout_field &f = layout.fields[i];
        // Needs the fields in rising offset. With 30 bytes of a full record, age has 2 of its 4
        // and sex, at 32, ends the walk.
        if (f.offset >= size)
            break;
        size_t have = size - f.offset < f.size ? size - f.offset : f.size;
        if (field_flaws(layout, f, r + f.offset, have) != 0)
            return false;
        if (have == f.size && f.kind == FIELD_TEXT && !std::memchr(r + f.offset, 0, f.size))
            return false;
    }
    return true;
}

bool zero_slot(const record_layout &layout, const unsigned char *r)
{
    for (size_t i = 0; i < layout.size; ++i)
        if (r[i] != 0)
            return false;
    return true;
}

record_shape shape_of(const record_layout &layout, const unsigned char *r, unsigned enough)
{
    record_shape s;
    // After an early stop, zeros and well_formed cover only the fields walked. Empty texts do not
    // count towards the stop.
    for (size_t i = 0; i < layout.count && s.flaws < enough; ++i) {
        const layout_field &f = layout.fields[i];
        const unsigned char *p = r + f.offset;
        if (s.zeros)
            for (size_t k = 0; k < f.size && s.zeros; ++k)
                s.zeros = p[k] == 0;
        unsigned n = field_flaws(layout, f, p, f.size);
        if (f.kind == FIELD_TEXT && p[0] == 0) {
            ++s.empty_texts;
            // field_flaws has counted the empty text as one flaw, so n is at least 1 and cannot
            // wrap.
            --n;
        }
        if (f.kind == FIELD_TEXT && !std::memchr(p, 0, f.size))
            s.well_formed = false;
        s.flaws += n;
    }
    return s;
}

void shapes_of(const record_layout &layout, const unsigned char *r, size_t count, record_shape *shapes)
{
    if (count == 0)
        return;
    const bool zero_tails = &layout == &full_layout;
    // The last record starts at count - 1: 3 records of 208 bytes span 210.
    const size_t bytes = count + layout.size - 1;
    // Up to each byte: the odd bytes and the bytes not zero before it; from
    // each byte: where the next NUL lies (`bytes` when none).
    std::vector<uint32_t> odd(bytes + 1), nonzero(bytes + 1), nul(bytes + 1);
    for (size_t k = 0; k < bytes; ++k) {
        odd[k + 1] = odd[k] + odd_text_byte(r[k]);
        nonzero[k + 1] = nonzero[k] + (r[k] != 0);
    }
    // Lies at or past every field's end, so a missing NUL fails z < e below. Offsets are kept in
    // 32 bits, which `bytes` must fit.
    nul[bytes] = uint32_t(bytes);
    for (size_t k = bytes; k-- > 0;)
        nul[k] = r[k] == 0 ? uint32_t(k) : nul[k + 1];
    // Field by field, each over every offset.
    for (size_t x = 0; x < count; ++x) {
        shapes[x] = record_shape{};
        shapes[x].zeros = nonzero[x + layout.size] == nonzero[x];
    }
    for (size_t i = 0; i < layout.count; ++i) {
        const layout_field &f = layout.fields[i];
        const size_t b0 = f.offset, e0 = f.offset + f.size;
        switch (f.kind) {
        case FIELD_TEXT:
            // Odd bytes up to the NUL; past it, for the full layout, every
            // byte not zero.
            for (size_t x = 0; x < count; ++x) {
                record_shape &s = shapes[x];
                const size_t b = x + b0, e = x + e0, z = nul[b];
                // One past the NUL, or the field's end. For a name at 8 to 27 with its NUL at 11,
                // upto is 12: odd bytes are counted in 8 to 11, the tail from 12.
                const size_t upto = z < e ? z + 1 : e;
                s.flaws += odd[upto] - odd[b] + (zero_tails ? nonzero[e] - nonzero[upto] : odd[e] - odd[upto]);
                s.empty_texts += r[b] == 0;
                s.well_formed = s.well_formed && z < e;
            }
            break;
        case FIELD_ZERO:
            for (size_t x = 0; x < count; ++x)
                shapes[x].flaws += nonzero[x + e0] - nonzero[x + b0];
            break;
        case FIELD_I32:
            for (size_t x = 0; x < count; ++x)
                shapes[x].flaws += number_flaws(r + x + b0);
            break;
        case FIELD_I64:
            break;
        }
    }
}

namespace {

// How many of the `have` bytes of field `f` can start it as written.
size_t good_start(const record_layout &layout, const layout_field &f, const unsigned char *p, size_t have)
{
    const bool zero_tails = &layout == &full_layout;
    switch (f.kind) {
    case FIELD_TEXT: {
        if (have > 0 && p[0] == 0)
            return 0;
        bool after_nul = false;
        for (size_t k = 0; k < have; ++k) {
            if (odd_text_byte(p[k]) || (after_nul && zero_tails && p[k] != 0))
                return k;
            after_nul = after_nul || p[k] == 0;
        }
        // A full field must end in NUL, so its last byte cannot stand: 20 letters of name give 19.
        if (have == f.size && !after_nul)
            return have - 1;
        return have;
    }
    case FIELD_ZERO:
        for (size_t k = 0; k < have; ++k)
            if (p[k] != 0)
                return k;
        return have;
    case FIELD_I32:
        // Without its last byte the number is no longer judged, so the other three can stay, as
        // record_prefix accepts them.
        return have == f.size && field_flaws(layout, f, p, have) != 0 ? have - 1 : have;
    case FIELD_I64:
        return have;
    }
    return have;
}

} // namespace

size_t prefix_length(const record_layout &layout, const unsigned char *r, size_t size)
{
    // A whole flawless record of 208 bytes still gives 207.
    const size_t limit = size < layout.size - 1 ? size : layout.size - 1;
    for (size_t i = 0; i < layout.count; ++i) {
        const layout_field &f = layout.fields[i];
        if (f.offset >= limit)
            return limit;
        size_t have = limit - f.offset < f.size ? limit - f.offset : f.size;
        size_t good = good_start(layout, f, r + f.offset, have);
        // The first field cut short ends the prefix: a space as the third byte of name, at 8,
        // gives 10.
        if (good < have)
            return f.offset + good;
    }
    return limit;
}

bool clean_record(const record_layout &layout, const unsigned char *r)
{
    // One flaw settles it; with none, every field has been walked and the other members are
    // complete.
    record_shape s = shape_of(layout, r, 1);
    return s.flaws == 0 && s.empty_texts == 0 && s.well_formed && !s.zeros;
}
