// Characters as a terminal sends and shows them: how many bytes make one,
// and how many columns it takes. Pure rules, the same on every platform.
#pragma once
#include <cstddef>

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

// The columns a valid character takes on the terminal: a Chinese character
// two, a combining mark none, others one. At a UTF-8 terminal
// as the terminal counts them (East Asian wide and full-width: two); at a
// GBK terminal as a GBK console does (a two-byte character: two).
int typed_char_width(typed_charset cs, const char *p, size_t size);

// Whether GBK holds a character of a GB18030 terminal: its four-byte
// characters have no GBK form.
bool gb18030_char_in_gbk(const char *p, size_t size);
