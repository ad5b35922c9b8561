/*
 * Cuts a terminal's bytes into characters and tells how many columns each takes. The cutting rules
 * return false only while a character is incomplete and more bytes may come. Whatever they return,
 * the size set is at least 1, so a caller stepping by it moves forward even over broken input.
 * Widths at a UTF-8 terminal come from the decoded code point and two range tables, elsewhere from
 * the byte count.
 */
#include "console/encoding/typed_chars.h"

#include "platform/gbk.h"

namespace {

unsigned char byte(const char *p, size_t i)
{
    return static_cast<unsigned char>(p[i]);
}

bool in(unsigned char b, unsigned char low, unsigned char high)
{
    return b >= low && b <= high;
}

// The bytes still to come from `first` on, and the range of the second
// byte, which rules out overlong forms and surrogates.
int utf8_length(unsigned char lead, unsigned char &low, unsigned char &high)
{
    low = 0x80;
    high = 0xbf;
    if (in(lead, 0xc2, 0xdf))
        return 2;
    if (in(lead, 0xe0, 0xef)) {
        if (lead == 0xe0)
            low = 0xa0;
        // ED A0 would begin the surrogates at 0xD800.
        if (lead == 0xed)
            high = 0x9f;
        return 3;
    }
    if (in(lead, 0xf0, 0xf4)) {
        if (lead == 0xf0)
            low = 0x90;
        // F4 90 would begin at 0x110000, past the last code point.
        if (lead == 0xf4)
            high = 0x8f;
        return 4;
    }
    // Lone continuation bytes, C0 and C1 (overlong only) and F5 upwards begin no character.
    return 0;
}

bool next_utf8(const char *p, size_t n, bool more_may_come, typed_char &c)
{
    if (byte(p, 0) < 0x80) {
        c = {1, true};
        return true;
    }
    unsigned char low, high;
    size_t length = size_t(utf8_length(byte(p, 0), low, high));
    if (length == 0) {
        c = {1, false};
        return true;
    }
    for (size_t i = 1; i < length; ++i) {
        if (i == n) {
            c = {n, false};
            return !more_may_come;
        }
        if (!in(byte(p, i), i == 1 ? low : 0x80, i == 1 ? high : 0xbf)) {
            // The byte that breaks the sequence is not taken: E4 BD 41 gives one invalid character
            // of two bytes, then 'A' is read by itself.
            c = {i, false};
            return true;
        }
    }
    c = {length, true};
    return true;
}

bool is_digit(unsigned char b)
{
    return in(b, '0', '9');
}

// GBK: a lead byte and its trail; a lead without one is a byte of its own.
// GB18030 adds lead, digit, lead, digit.
bool next_gbk(const char *p, size_t n, bool more_may_come, bool four_bytes, typed_char &c)
{
    if (!is_gbk_lead(byte(p, 0))) {
        c = {1, byte(p, 0) < 0x80};
        return true;
    }
    if (n < 2) {
        c = {1, false};
        return !more_may_come;
    }
    if (is_gbk_trail(byte(p, 1))) {
        c = {2, true};
        return true;
    }
    if (!four_bytes || !is_digit(byte(p, 1))) {
        c = {1, false};
        return true;
    }
    for (size_t i = 2; i < 4; ++i) {
        if (i == n) {
            c = {1, false};
            return !more_may_come;
        }
        if (!(i == 2 ? is_gbk_lead(byte(p, i)) : is_digit(byte(p, i)))) {
            // Only the lead is given up, so the digit after it is read again as itself: 81 30 41
            // gives an invalid byte, then '0', then 'A'.
            c = {1, false};
            return true;
        }
    }
    c = {4, true};
    return true;
}

char32_t utf8_code(const char *p, size_t size)
{
    // Indexed by the character's size, to strip the length marks from the lead: E4 BD A0 gives 4,
    // then 0x13D, then 0x4F60. The bytes must already be a valid character, as nothing is checked
    // here.
    static const unsigned char lead_bits[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
    char32_t code = byte(p, 0) & lead_bits[size];
    for (size_t i = 1; i < size; ++i)
        code = code << 6 | (byte(p, i) & 0x3f);
    return code;
}

struct code_range {
    char32_t first, last;
};

// East Asian wide and full-width characters, as terminals draw them.
const code_range wide[] = {
    {0x1100, 0x115f},   {0x2329, 0x232a},   {0x2e80, 0x303e},   {0x3040, 0xa4cf},
    {0xac00, 0xd7a3},   {0xf900, 0xfaff},   {0xfe10, 0xfe19},   {0xfe30, 0xfe6f},
    {0xff00, 0xff60},   {0xffe0, 0xffe6},   {0x1f300, 0x1f64f}, {0x1f900, 0x1f9ff},
    {0x20000, 0x2fffd}, {0x30000, 0x3fffd},
};

// Marks drawn over the character before them, and zero-width spaces.
const code_range zero_width[] = {
    {0x0300, 0x036f}, {0x200b, 0x200f}, {0xfe00, 0xfe0f}, {0xfeff, 0xfeff},
};

template <size_t n>
bool in_table(char32_t code, const code_range (&table)[n])
{
    for (const code_range &r : table)
        if (code >= r.first && code <= r.last)
            return true;
    return false;
}

} // namespace

bool next_typed_char(typed_charset cs, const char *p, size_t n, bool more_may_come, typed_char &c)
{
    switch (cs) {
    case TYPED_UTF8:
        return next_utf8(p, n, more_may_come, c);
    case TYPED_GBK:
    case TYPED_GB18030:
        return next_gbk(p, n, more_may_come, cs == TYPED_GB18030, c);
    case TYPED_SINGLE_BYTE:
        break;
    }
    c = {1, true};
    return true;
}

int typed_char_width(typed_charset cs, const char *p, size_t size)
{
    // A four-byte GB18030 character counts as two columns, like a two-byte one.
    if (cs != TYPED_UTF8)
        return size >= 2 ? 2 : 1;
    char32_t code = utf8_code(p, size);
    if (in_table(code, zero_width))
        return 0;
    return in_table(code, wide) ? 2 : 1;
}

// Judged by size alone, so it relies on the character having been cut and found valid before.
bool gb18030_char_in_gbk(const char *, size_t size)
{
    return size <= 2;
}
