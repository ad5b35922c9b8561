// GBK to UTF-8 as the code page 936 maps it, through a table of every
// two-byte GBK character: the one conversion of the screen and of
// roster_dump, the same on every platform. 0x80 is the euro sign; the codes
// GBK leaves to the user and to later use map to the private use area as
// the code page maps them (AA A1 to U+E000, D7 FA to U+E810). Filled once
// through the platform's conversion (platform/gbk_utf8.h): a million
// records convert in a fraction of the time that iconv takes byte by byte.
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

// One GBK character [gbk, gbk + size) in UTF-8, in `to`, which has room for
// four: how many bytes, 0 when it maps to nothing. `with`: the converter's own.
using gbk_char_converter = size_t (*)(void *with, const char *gbk, size_t size, char *to);
// Every character as `conv` maps it, and the code page's private use
// character where it maps none.
void gbk_table_fill(gbk_table &t, gbk_char_converter conv, void *with);

// Converts `size` bytes into `to`, which has room for 3 * size bytes (the
// euro sign, one byte in GBK, takes three in UTF-8). A lead byte and a
// trail byte are one character, made one "?" when nothing maps it; any
// other byte above 0x80 is one "?". Returns the bytes written.
size_t gbk_to_utf8(const gbk_table &t, const char *from, size_t size, char *to);

// The bytes at the end of [from, from + size) that begin a character the
// next bytes may finish: 1 for a lone lead byte, else 0.
size_t gbk_cut_at_end(const char *from, size_t size);

// The GBK pair (lead * 256 + trail) that the table shows as the private use
// character `code`, the table read backwards, so that such a character
// typed is stored as the code it shows; 0 when no pair shows as it.
unsigned gbk_of_private_use(const gbk_table &t, unsigned code);
