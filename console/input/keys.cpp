#include "console/input/keys.h"

#include "console/encoding/gbk.h"

namespace {

// Bytes after an escape: "ESC [ params final" (CSI), "ESC O x" (SS3), or
// "ESC x" as sent for Alt-x. A sequence cut short by the delay ends there.
void skip_sequence(int (*next)(), int second)
{
    if (second == 'O') {
        next();
        return;
    }
    if (second != '[')
        return;
    for (int c = next(); c >= 0; c = next())
        if (c >= 0x40 && c <= 0x7e)
            return; // the final byte
}

// How many bytes follow `lead` in one character.
int trailing_bytes(unsigned char lead, key_charset charset, int (*next)())
{
    if (charset == KEYS_UTF8)
        return lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
    if (charset != KEYS_GBK || !is_gbk_lead(lead))
        return 0;
    // GB18030 four-byte characters: lead, digit, lead, digit.
    int second = next();
    return second >= '0' && second <= '9' ? 2 : 0;
}

} // namespace

int decode_key(unsigned char first, key_charset charset, int (*next)())
{
    if (first == KEY_ESC) {
        int second = next();
        if (second < 0)
            return KEY_ESC;
        skip_sequence(next, second);
        return KEY_OTHER;
    }
    if (first < 0x80)
        return first;
    for (int n = trailing_bytes(first, charset, next); n > 0; --n)
        if (next() < 0)
            break;
    return charset == KEYS_SINGLE_BYTE ? int(first) : int(KEY_OTHER);
}
