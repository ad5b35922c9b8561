#include "dump/gbk_to_utf8.h"

#include <cstdint>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include "console/encoding/gbk.h"

namespace {

size_t index_of(unsigned char lead, unsigned char trail)
{
    return static_cast<size_t>(lead - gbk_lead_min) * 256 + trail;
}

// One GBK pair to UTF-8 at a time; 0 bytes when it maps to nothing.
#ifdef _WIN32
// Code page 936 to UTF-16, then to UTF-8.
struct pair_converter {
    bool ready = true;
};

size_t convert_pair(pair_converter &, char (&in)[2], utf8_char &c)
{
    wchar_t wide[2];
    int n = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, in, 2, wide, 2);
    if (n > 0)
        n = WideCharToMultiByte(CP_UTF8, 0, wide, n, c.bytes, sizeof c.bytes, nullptr, nullptr);
    return n > 0 ? size_t(n) : 0;
}
#else
struct pair_converter {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    bool ready = cd != reinterpret_cast<iconv_t>(-1);
    ~pair_converter()
    {
        if (ready)
            iconv_close(cd);
    }
};

size_t convert_pair(pair_converter &conv, char (&in)[2], utf8_char &c)
{
    char *from = in, *to = c.bytes;
    size_t in_left = sizeof in, out_left = sizeof c.bytes;
    bool whole = iconv(conv.cd, &from, &in_left, &to, &out_left) != static_cast<size_t>(-1) && in_left == 0;
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    return whole ? sizeof c.bytes - out_left : 0;
}
#endif

} // namespace

bool gbk_table_fill(gbk_table &t)
{
    pair_converter conv;
    if (!conv.ready)
        return false;
    t.pairs.assign(index_of(gbk_lead_max, 0xff) + 1, utf8_char{0, {}});
    for (unsigned lead = gbk_lead_min; lead <= gbk_lead_max; ++lead) {
        for (unsigned trail = gbk_trail_min; trail <= gbk_trail_max; ++trail) {
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            utf8_char &c = t.pairs[index_of(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))];
            c.len = static_cast<unsigned char>(convert_pair(conv, in, c));
        }
    }
    return true;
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
        if (is_gbk_lead(c) && i + 1 < size) {
            const utf8_char &u = t.pairs[index_of(c, s[i + 1])];
            if (u.len > 0) {
                for (unsigned k = 0; k < u.len; ++k)
                    *to++ = u.bytes[k];
                i += 2;
                continue;
            }
        }
        *to++ = '?';
        ++i;
    }
    return static_cast<size_t>(to - start);
}
