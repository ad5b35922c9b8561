/*
 * Converts GBK to UTF-8 through a table filled beforehand from the platform's converter.
 * gbk_table_fill asks for each lead and trail pair and for the single byte 0x80, and must succeed
 * before gbk_to_utf8 uses the table. The conversion itself copies ASCII and looks up the rest,
 * writing '?' where there is no mapping.
 */
#include "dump/gbk_to_utf8.h"

#include <cstdint>
#include <cstring>

#include "platform/charset.h"
#include "platform/gbk.h"

namespace {

size_t index_of(unsigned char lead, unsigned char trail)
{
    // Each lead owns a row of 256 slots, so the second lead with trail 0x40 is at 256 + 64 = 320.
    return static_cast<size_t>(lead - gbk_lead_min) * 256 + trail;
}

// One GBK character; c.len stays 0 when it maps to nothing.
void convert(gbk_utf8_conversion &conv, const char *gbk, size_t size, utf8_char &c)
{
    c.len = static_cast<unsigned char>(gbk_char_to_utf8(conv, gbk, size, c.bytes));
}

} // namespace

bool gbk_table_fill(gbk_table &t)
{
    gbk_utf8_conversion cd;
    if (!gbk_utf8_open(cd))
        return false;
    convert(cd, "\x80", 1, t.euro);
    // Sized for a trail of 0xff in the last row, so that whatever byte follows a lead stays inside
    // the table; slots not filled below keep length 0.
    t.pairs.assign(index_of(gbk_lead_max, 0xff) + 1, utf8_char{0, {}});
    for (unsigned lead = gbk_lead_min; lead <= gbk_lead_max; ++lead) {
        for (unsigned trail = gbk_trail_min; trail <= gbk_trail_max; ++trail) {
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            convert(cd, in, sizeof in, t.pairs[index_of(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))]);
        }
    }
    return true;
}

// `to` has no bound and gets no NUL: the caller provides room for the longest result and uses the
// returned length.
size_t gbk_to_utf8(const gbk_table &t, const char *from, size_t size, char *to)
{
    const unsigned char *s = reinterpret_cast<const unsigned char *>(from);
    char *start = to;
    for (size_t i = 0; i < size;) {
        // Runs of ASCII, the bulk of most records, eight bytes at a time.
        uint64_t word;
        // The mask tests the top bit of all eight bytes; the size is checked first, so the load
        // never passes the end.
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
        const utf8_char *u = c == 0x80 ? &t.euro
                             : is_gbk_lead(c) && i + 1 < size ? &t.pairs[index_of(c, s[i + 1])]
                                                              : nullptr;
        if (u && u->len > 0) {
            for (unsigned k = 0; k < u->len; ++k)
                *to++ = u->bytes[k];
            i += c == 0x80 ? 1 : 2;
            continue;
        }
        *to++ = '?';
        // Only one byte is skipped, so a lead followed by a line feed gives '?' and the line feed
        // survives.
        ++i;
    }
    return static_cast<size_t>(to - start);
}
