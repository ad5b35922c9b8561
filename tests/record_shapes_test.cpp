// shapes_of, from running sums, against shape_of record by record, at
// every offset of bytes that hold records, their parts, zeros and noise.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "archive/layouts.h"
#include "archive/record_check.h"

namespace {

// Every layout is tried on the same bytes, so records written in one layout are also checked when
// read as the other two.
const record_layout *const layouts[] = {&full_layout, &early::entry_layout, &early::first_layout};

// Records as written, some cut or overwritten, zeros and random bytes.
std::vector<unsigned char> mixed_bytes(unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<unsigned char> out;
    for (int piece = 0; piece < 60; ++piece) {
        const record_layout &l = *layouts[rng() % 3];
        // Starting from zeros leaves the rest of each text field, and any field of another kind,
        // zero unless the damage below changes it.
        std::vector<unsigned char> r(l.size, 0);
        for (size_t i = 0; i < l.count; ++i) {
            const layout_field &f = l.fields[i];
            if (f.kind == FIELD_TEXT) {
                // At most f.size - 1 letters, so a zero byte still follows the text: a field of 8
                // gets 0 to 7.
                size_t len = rng() % f.size; // 0: an empty text
                for (size_t k = 0; k < len; ++k)
                    r[f.offset + k] = static_cast<unsigned char>('a' + rng() % 26);
            } else if (f.kind == FIELD_I32) {
                r[f.offset] = static_cast<unsigned char>(rng() % 3 == 0 ? rng() : 15);
                // Read with the low byte first, 0x80 here sets the sign: 0f 00 00 80 is
                // -2147483633.
                r[f.offset + 3] = static_cast<unsigned char>(rng() % 4 == 0 ? 0x80 : 0);
            } else if (f.kind == FIELD_I64) {
                r[f.offset] = static_cast<unsigned char>(rng());
            }
        }
        switch (rng() % 5) {
        case 0: // noise inside
            for (int k = 0; k < 6; ++k)
                r[rng() % l.size] = static_cast<unsigned char>(rng());
            break;
        case 1: // cut
            // Keeps 0 to l.size - 1 bytes, so the pieces after it start at offsets that are no
            // multiple of a record size.
            r.resize(rng() % l.size);
            break;
        case 2: // zeros
            std::fill(r.begin(), r.end(), 0);
            break;
        case 3: // random bytes
            for (unsigned char &c : r)
                c = static_cast<unsigned char>(rng());
            break;
        default:
            break;
        }
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

TEST(RecordShapes, EveryOffsetAsShapeOfSaysWholly)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::vector<unsigned char> bytes = mixed_bytes(seed);
        for (const record_layout *l : layouts) {
            // The sizes are unsigned: without this the count below would wrap instead of going
            // negative.
            if (bytes.size() < l->size)
                continue;
            // Offsets at which a whole record fits: 100 bytes and a record of 40 give 61, the last
            // at 60.
            const size_t count = bytes.size() - l->size + 1;
            std::vector<record_shape> shapes(count);
            shapes_of(*l, bytes.data(), count, shapes.data());
            for (size_t x = 0; x < count; ++x) {
                record_shape want = shape_of(*l, bytes.data() + x);
                SCOPED_TRACE(testing::Message() << l->name << " seed " << seed << " offset " << x);
                ASSERT_EQ(shapes[x].flaws, want.flaws);
                ASSERT_EQ(shapes[x].empty_texts, want.empty_texts);
                ASSERT_EQ(shapes[x].well_formed, want.well_formed);
                ASSERT_EQ(shapes[x].zeros, want.zeros);
            }
        }
    }
}

} // namespace
