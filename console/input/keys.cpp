/*
 * Reduces a decoded key to one number, so that multi-byte characters cannot be mistaken for their
 * first byte.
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
