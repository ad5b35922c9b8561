// Key codes, and a key press at a terminal decoded from the bytes it sends:
// an escape sequence or a multi-byte character is one key.
#pragma once

// Key codes that are not one byte: made up above the byte range.
enum {
    KEY_ENDED = -1,   // no key: the run is ending
    KEY_ESC = 27,
    KEY_OTHER = 1000, // an escape sequence or a multi-byte character: matches no item
};

// How the terminal's characters are made of bytes.
enum key_charset { KEYS_SINGLE_BYTE, KEYS_UTF8, KEYS_GBK };

// `first` is the byte that began the key; `next` gives the byte that follows
// if one comes within a short delay, else -1. Returns the byte itself, KEY_ESC
// for a lone Esc, or KEY_OTHER.
int decode_key(unsigned char first, key_charset charset, int (*next)());
