/*
 * Reduces a decoded key to one int code, after folding an Esc and the key behind it into one Alt
 * key.
 */
#include "console/input/keys.h"

int key_code(const typed_key &k, unsigned char first, typed_charset cs)
{
    switch (k.code) {
    case TYPED_ESC:
        return KEY_ESC;
    case TYPED_CONTROL:
        return first;
    case TYPED_CHAR:
        return k.size == 1 && (first < 0x80 || cs == TYPED_SINGLE_BYTE) ? first : int(KEY_OTHER);
    default:
        return KEY_OTHER;
    }
}

bool next_key_press(typed_charset cs, const char *p, size_t n, bool more_may_come, typed_key &k)
{
    if (!next_typed_key(cs, p, n, more_may_come, k))
        return false;
    if (k.code != TYPED_ESC || n == 1)
        return true;
    typed_key alt;
    if (!next_typed_key(cs, p + 1, n - 1, more_may_come, alt))
        return false; // the rest of its key, within the Esc's delay
    // The size counts the Esc too: before a 3-byte character it is 4, so keyboard_key steps over
    // both at once.
    if (alt.code != TYPED_ESC)
        k = {TYPED_ALT, 1 + alt.size, true};
    return true;
}
