// Characters as a terminal sends and shows them: how many bytes make one,
// and how many columns it takes. Pure rules, the same on every platform.
#pragma once
#include <cstddef>
#include <string>

// How a terminal's characters are made of bytes.
enum typed_charset {
    TYPED_SINGLE_BYTE, // one byte, one character (Latin-1 and the like)
    TYPED_UTF8,
    TYPED_GBK,         // GBK and GB2312: ASCII, or a lead 0x81-0xFE and a trail
    TYPED_GB18030,     // GBK, and four-byte characters: lead, digit, lead, digit
};

// One character at the start of bytes [p, p + n), n > 0.
struct typed_char {
    size_t size;   // bytes it takes, at least 1
    bool valid;    // false: bytes that form no character, to be shown and kept as "?"
};

// False when the bytes so far begin a character that needs more of them;
// with `more_may_come` false, what has come is taken as it is.
bool next_typed_char(typed_charset cs, const char *p, size_t n, bool more_may_come, typed_char &c);

// The columns a valid character takes on the terminal, by its code point
// at every terminal (char_width.h): a Chinese character two, a combining
// mark none, others one, GBK's one-column symbols (· — … “ ” °) included.
// A GB18030 four-byte character is never shown: GBK holds none of them.
int typed_char_width(typed_charset cs, const char *p, size_t size);

// Whether GBK holds a character of a GB18030 terminal: its four-byte
// characters have no GBK form.
bool gb18030_char_in_gbk(const char *p, size_t size);
// Text typed at a GB18030 terminal, four-byte characters left out,
// converted to GBK and appended to `to`. Every pair stands for the same
// character in both but the euro sign: GB18030's A2 E3, in code page 936
// the one byte 0x80 (A2 E3 is no character there).
void gb18030_to_gbk(const char *p, size_t size, std::string &to);
