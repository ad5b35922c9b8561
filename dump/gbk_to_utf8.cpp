#include "dump/gbk_to_utf8.h"

#include <cstdint>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include "platform/gbk.h"

namespace {

size_t index_of(unsigned char lead, unsigned char trail)
{
    return static_cast<size_t>(lead - gbk_lead_min) * 256 + trail;
}

// One GBK character; c.len stays 0 when it maps to nothing.
#ifdef _WIN32
// Code page 936 to UTF-16, then to UTF-8.
struct converter {
    bool ready = true;
};

void convert(converter &, const char *gbk, size_t size, utf8_char &c)
{
    wchar_t wide[2];
    int n = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk, int(size), wide, 2);
    if (n > 0)
        n = WideCharToMultiByte(CP_UTF8, 0, wide, n, c.bytes, sizeof c.bytes, nullptr, nullptr);
    if (n > 0)
        c.len = static_cast<unsigned char>(n);
}
#else
struct converter {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    bool ready = cd != reinterpret_cast<iconv_t>(-1);
    ~converter()
    {
        if (ready)
            iconv_close(cd);
    }
};

void convert(converter &conv, const char *gbk, size_t size, utf8_char &c)
{
    char *from = const_cast<char *>(gbk), *to = c.bytes;
    size_t in_left = size, out_left = sizeof c.bytes;
    if (iconv(conv.cd, &from, &in_left, &to, &out_left) != static_cast<size_t>(-1) && in_left == 0)
        c.len = static_cast<unsigned char>(sizeof c.bytes - out_left);
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
}
#endif

} // namespace

bool gbk_table_fill(gbk_table &t)
{
    converter cd;
    if (!cd.ready)
        return false;
    convert(cd, "\x80", 1, t.euro);
    t.pairs.assign(index_of(gbk_lead_max, 0xff) + 1, utf8_char{0, {}});
    for (unsigned lead = gbk_lead_min; lead <= gbk_lead_max; ++lead) {
        for (unsigned trail = gbk_trail_min; trail <= gbk_trail_max; ++trail) {
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            convert(cd, in, sizeof in, t.pairs[index_of(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))]);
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
        ++i;
    }
    return static_cast<size_t>(to - start);
}
