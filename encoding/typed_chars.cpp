/*
 * Splits terminal bytes into characters, one a call, and gives their widths. next_typed_char picks
 * the charset's rules and the caller moves on by c.size, as gb18030_to_gbk does. False means the
 * same start must be tried again with more bytes. Bytes that form no character still take at least
 * one, so such a loop ends.
 */
#include "encoding/typed_chars.h"

#include "encoding/char_width.h"
#include "encoding/gbk.h"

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
    // C0 and C1 could begin only overlong forms, so they are no leads.
    if (in(lead, 0xc2, 0xdf))
        return 2;
    if (in(lead, 0xe0, 0xef)) {
        if (lead == 0xe0)
            low = 0xa0;
        if (lead == 0xed)
            high = 0x9f;
        return 3;
    }
    if (in(lead, 0xf0, 0xf4)) {
        if (lead == 0xf0)
            low = 0x90;
        // F4 90 would begin U+110000, past the last code point, U+10FFFF.
        if (lead == 0xf4)
            high = 0x8f;
        return 4;
    }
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
            // The cut character takes all n bytes as one: E4 B8 at the end of input is one invalid
            // character, not two.
            c = {n, false};
            return !more_may_come;
        }
        if (!in(byte(p, i), i == 1 ? low : 0x80, i == 1 ? high : 0xbf)) {
            // The byte that breaks the sequence is not taken, as it may start a character itself:
            // E4 41 gives one invalid byte, then "A".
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
    if (gbk_char_size(p, n, 0) == 2) {
        c = {2, true};
        return true;
    }
    // Digits lie below GBK's trail bytes, which start at 0x40, so the second byte alone tells a
    // pair from a four-byte form.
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
            // Only the lead is given up; the digit is read again as ASCII: 81 30 41 gives an
            // invalid byte, "0" and "A".
            c = {1, false};
            return true;
        }
    }
    c = {4, true};
    return true;
}

char32_t utf8_code(const char *p, size_t size)
{
    // Indexed by size, which must be 1 to 4. E4 B8 AD: 4, then 0x138, then 0x4E2D.
    static const unsigned char lead_bits[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
    char32_t code = byte(p, 0) & lead_bits[size];
    for (size_t i = 1; i < size; ++i)
        code = code << 6 | (byte(p, i) & 0x3f);
    return code;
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
    switch (cs) {
    case TYPED_UTF8:
        return unicode_width(utf8_code(p, size));
    case TYPED_GBK:
    case TYPED_GB18030:
        return size == 2 ? gbk_pair_width(byte(p, 0), byte(p, 1)) : 1;
    case TYPED_SINGLE_BYTE:
        break;
    }
    return 1;
}

bool gb18030_char_in_gbk(const char *, size_t size)
{
    return size <= 2;
}

void gb18030_to_gbk(const char *p, size_t size, std::string &to)
{
    for (size_t i = 0; i < size;) {
        typed_char c;
        // With no more to come, c is final whatever is returned.
        next_typed_char(TYPED_GB18030, p + i, size - i, false, c);
        // The size test comes first, so that byte i + 1 is read only where it exists.
        if (c.size == 2 && byte(p, i) == 0xa2 && byte(p, i + 1) == 0xe3)
            to += '\x80';
        else
            to.append(p + i, c.size);
        i += c.size;
    }
}
