// Key codes, and the code of a key press decoded from the bytes a terminal
// sends (typed_keys.h): an escape sequence or a multi-byte character is one
// key.
#pragma once

#include "console/input/typed_keys.h"

// Key codes that are not one byte: made up above the byte range.
enum {
    KEY_ENDED = -1,   // no key: the run is ending
    KEY_ESC = 27,
    KEY_OTHER = 1000, // an escape sequence or a multi-byte character: matches no item
};

// The code of key `k`, whose first byte is `first`: the byte itself (a
// control byte, Enter as 13, an ASCII character, any byte of a single-byte
// charset), KEY_ESC for a lone Esc, or KEY_OTHER.
int key_code(const typed_key &k, unsigned char first, typed_charset cs);

// The key press at the start of bytes [p, p + n) at a key read: as
// next_typed_key, but an Esc followed at once by a key that starts no
// escape sequence (Enter, Tab, a control byte, a character of any length),
// or by a whole escape sequence (Alt-Up of rxvt), is that key with Alt, one
// key of its own (TYPED_ALT), so that only a lone Esc is Esc. Two Escs are
// Esc and then Esc.
bool next_key_press(typed_charset cs, const char *p, size_t n, bool more_may_come, typed_key &k);
