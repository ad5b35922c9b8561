#include "encoding/gbk_utf8.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "encoding/gbk.h"

namespace {

size_t index_of(unsigned char lead, unsigned char trail)
{
    return static_cast<size_t>(lead - gbk_lead_min) * 256 + trail;
}

// One GBK character; c.len stays 0 when it maps to nothing.
void convert(gbk_char_converter conv, void *with, const char *gbk, size_t size, utf8_char &c)
{
    c.len = static_cast<unsigned char>(conv(with, gbk, size, c.bytes));
}

// The codes the code page maps to the private use area, where the system's
// GBK may map nothing: the three user-defined areas, then the codes GBK left
// unassigned, in code order, from U+E766.
struct pua_area {
    unsigned char lead_first, lead_last, trail_first, trail_last;
    unsigned first;
};
const pua_area user_areas[] = {{0xaa, 0xaf, 0xa1, 0xfe, 0xe000}, {0xf8, 0xfe, 0xa1, 0xfe, 0xe234},
                               {0xa1, 0xa7, 0x40, 0xa0, 0xe4c6}};
const unsigned short unassigned[][2] = {
    {0xa2ab, 0xa2b0}, {0xa2e3, 0xa2e4}, {0xa2ef, 0xa2f0}, {0xa2fd, 0xa2fe}, {0xa4f4, 0xa4fe}, {0xa5f7, 0xa5fe},
    {0xa6b9, 0xa6c0}, {0xa6d9, 0xa6df}, {0xa6ec, 0xa6ed}, {0xa6f3, 0xa6f3}, {0xa6f6, 0xa6fe}, {0xa7c2, 0xa7d0},
    {0xa7f2, 0xa7fe}, {0xa896, 0xa8a0}, {0xa8bc, 0xa8bc}, {0xa8bf, 0xa8bf}, {0xa8c1, 0xa8c4}, {0xa8ea, 0xa8fe},
    {0xa958, 0xa958}, {0xa95b, 0xa95b}, {0xa95d, 0xa95f}, {0xa989, 0xa995}, {0xa997, 0xa9a3}, {0xa9f0, 0xa9fe},
    {0xd7fa, 0xd7fe}, {0xfe50, 0xfe7e}, {0xfe80, 0xfea0},
};

bool is_pair(unsigned lead, unsigned trail)
{
    const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
    return gbk_char_size(pair, 2, 0) == 2;
}

void put_utf8(unsigned code, utf8_char &c)
{
    c.len = 3; // the private use area is all three bytes long
    c.bytes[0] = static_cast<char>(0xe0 | code >> 12);
    c.bytes[1] = static_cast<char>(0x80 | (code >> 6 & 0x3f));
    c.bytes[2] = static_cast<char>(0x80 | (code & 0x3f));
}

// Where the system mapped nothing, the code page's private use character.
void fill_private_use(gbk_table &t)
{
    for (const pua_area &a : user_areas) {
        unsigned code = a.first;
        for (unsigned lead = a.lead_first; lead <= a.lead_last; ++lead)
            for (unsigned trail = a.trail_first; trail <= a.trail_last; ++trail)
                if (is_pair(lead, trail)) {
                    utf8_char &c = t.pairs[index_of(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))];
                    if (c.len == 0)
                        put_utf8(code, c);
                    ++code;
                }
    }
    unsigned code = 0xe766;
    for (const auto &range : unassigned)
        for (unsigned gbk = range[0]; gbk <= range[1]; ++gbk, ++code) {
            utf8_char &c = t.pairs[index_of(static_cast<unsigned char>(gbk >> 8), static_cast<unsigned char>(gbk))];
            if (c.len == 0)
                put_utf8(code, c);
        }
}

} // namespace

void gbk_table_fill(gbk_table &t, gbk_char_converter conv, void *with)
{
    convert(conv, with, "\x80", 1, t.euro);
    t.pairs.assign(index_of(gbk_lead_max, 0xff) + 1, utf8_char{0, {}});
    for (unsigned lead = gbk_lead_min; lead <= gbk_lead_max; ++lead) {
        for (unsigned trail = gbk_trail_min; trail <= gbk_trail_max; ++trail) {
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            convert(conv, with, in, sizeof in, t.pairs[index_of(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))]);
        }
    }
    fill_private_use(t);
}

size_t gbk_to_utf8(const gbk_table &t, const char *from, size_t size, char *to)
{
    const unsigned char *s = reinterpret_cast<const unsigned char *>(from);
    char *start = to;
    for (size_t i = 0; i < size;) {
        // Runs of ASCII, the bulk of most records, eight bytes at a time.
        uint64_t word;
        if (i + 8 <= size && (std::memcpy(&word, s + i, 8), (word & 0x8080808080808080u) == 0)) {
            std::memcpy(to, s + i, 8);
            to += 8;
            i += 8;
            continue;
        }
        unsigned char c = s[i];
        if (c < 0x80) {
            *to++ = static_cast<char>(c);
            ++i;
            continue;
        }
        // A pair is one character whether or not anything maps it.
        size_t len = gbk_char_size(s, size, i);
        const utf8_char *u = c == 0x80 ? &t.euro : len == 2 ? &t.pairs[index_of(c, s[i + 1])] : nullptr;
        if (u && u->len > 0) {
            for (unsigned k = 0; k < u->len; ++k)
                *to++ = u->bytes[k];
        } else {
            *to++ = '?';
        }
        i += len;
    }
    return static_cast<size_t>(to - start);
}

size_t gbk_cut_at_end(const char *from, size_t size)
{
    // A lead byte can be a trail byte too: count back over the run of
    // bytes that can be either to see where the last character starts.
    const unsigned char *s = reinterpret_cast<const unsigned char *>(from);
    size_t run = 0;
    while (run < size && is_gbk_lead(s[size - 1 - run]))
        ++run;
    return run % 2;
}

unsigned gbk_of_private_use(const gbk_table &t, unsigned code)
{
    const unsigned first = 0xe000, last = 0xf8ff;
    // Built at the first call from the table itself, never changed.
    static const std::vector<unsigned short> pairs = [&t] {
        std::vector<unsigned short> by_code(last - first + 1, 0);
        for (size_t i = 0; i < t.pairs.size(); ++i) {
            const utf8_char &c = t.pairs[i];
            if (c.len != 3)
                continue;
            unsigned shown = (static_cast<unsigned char>(c.bytes[0]) & 0x0fu) << 12 |
                             (static_cast<unsigned char>(c.bytes[1]) & 0x3fu) << 6 |
                             (static_cast<unsigned char>(c.bytes[2]) & 0x3fu);
            if (shown >= first && shown <= last)
                by_code[shown - first] = static_cast<unsigned short>((gbk_lead_min + i / 256) << 8 | i % 256);
        }
        return by_code;
    }();
    return code >= first && code <= last ? pairs[code - first] : 0;
}
