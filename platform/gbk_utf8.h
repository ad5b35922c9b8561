// GBK to UTF-8 as the code page 936 maps it, through a table of every
// two-byte GBK character: the one conversion of the screen and of
// roster_dump, the same on every platform. 0x80 is the euro sign; the codes
// GBK leaves to the user and to later use map to the private use area as
// the code page maps them (AA A1 to U+E000, D7 FA to U+E810). Filled once
// by the platform's conversion (platform/charset.h): a million records
// convert in a fraction of the time that iconv takes byte by byte.
#pragma once
#include <cstddef>
#include <vector>

struct utf8_char {
    unsigned char len; // 0: no character
    char bytes[4];
};

struct gbk_table {
    std::vector<utf8_char> pairs; // indexed by (lead - 0x81) * 256 + trail
    utf8_char euro{};             // the one-byte 0x80 of the GBK code page
};

// The table, filled by the first call; null (errno says why) when the
// platform has no GBK to UTF-8 conversion.
const gbk_table *gbk_utf8_table();

// Converts `size` bytes into `to`, which has room for 3 * size bytes (the
// euro sign, one byte in GBK, takes three in UTF-8). A lead byte and a
// trail byte are one character, made one "?" when nothing maps it; any
// other byte above 0x80 is one "?". Returns the bytes written.
size_t gbk_to_utf8(const gbk_table &t, const char *from, size_t size, char *to);

// The GBK pair (lead * 256 + trail) that the table shows as the private use
// character `code`, the table read backwards, so that such a character
// typed is stored as the code it shows; 0 when no pair shows as it.
unsigned gbk_of_private_use(const gbk_table &t, unsigned code);

// The bytes at the end of [from, from + size) that begin a character the
// next bytes may finish: 1 for a lone lead byte, else 0.
size_t gbk_cut_at_end(const char *from, size_t size);
