// Key presses from the bytes a terminal sends: one character, one control
// byte, a lone Esc, or one escape sequence is one key. Pure: the bytes come
// from a caller that knows whether more of them may still arrive.
#pragma once
#include <cstddef>

#include "encoding/typed_chars.h"

enum typed_key_code {
    TYPED_CHAR,     // a character, one byte or more; `valid` false: no character at all
    TYPED_CONTROL,  // a control byte, 0x00-0x1f or 0x7f, other than Esc
    TYPED_ESC,      // Esc with nothing after it within the delay
    TYPED_UP,
    TYPED_DOWN,
    TYPED_RIGHT,
    TYPED_LEFT,
    TYPED_HOME,
    TYPED_END,
    TYPED_DELETE,
    TYPED_INSERT,
    TYPED_WORD_LEFT,  // Ctrl-Left, Alt-b
    TYPED_WORD_RIGHT, // Ctrl-Right, Alt-f
    TYPED_KILL_WORD,  // Alt-d: the word after the cursor
    TYPED_RUB_WORD,   // Alt-Backspace: the word before it
    TYPED_ALT,        // Esc and a byte that starts no sequence of these (Alt-x)
    TYPED_SEQUENCE,   // any other escape sequence
};

struct typed_key {
    typed_key_code code;
    size_t size;  // the bytes it took
    bool valid;   // for TYPED_CHAR
};

// The key at the start of bytes [p, p + n), n > 0. False when the bytes so
// far begin a key that needs more of them and `more_may_come`; a caller
// waits for them (after an Esc only the short delay, typed_key_waits) and
// then calls again, with it false once no more can come.
bool next_typed_key(typed_charset cs, const char *p, size_t n, bool more_may_come, typed_key &k);

// Whether the bytes [p, p + n) that next_typed_key left waiting are an
// escape sequence begun, which the short delay ends, or part of a
// character, whose bytes are waited for however long they take.
bool typed_key_waits(const char *p);
