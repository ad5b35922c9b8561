// GBK to UTF-8 through a table of every two-byte GBK character, filled
// once by iconv (on Windows through code page 936): a million records
// convert in a fraction of the time that iconv takes byte by byte.
#pragma once
#include <cstddef>
#include <vector>

struct utf8_char {
    unsigned char len; // 0: not a GBK character
    char bytes[4];
};

struct gbk_table {
    std::vector<utf8_char> pairs; // indexed by (lead - 0x81) * 256 + trail
    utf8_char euro{};             // the one-byte 0x80 of the GBK code page
};

// False when iconv has no GBK to UTF-8 conversion.
bool gbk_table_fill(gbk_table &t);

// Converts `size` bytes into `to`, which has room for 3 * size bytes (the
// euro sign, one byte in GBK, takes three in UTF-8). A byte that begins no
// GBK character becomes "?". Returns the bytes written.
size_t gbk_to_utf8(const gbk_table &t, const char *from, size_t size, char *to);
