// A key press at a terminal, from the bytes it sends: an escape sequence or
// a multi-byte character is one key.
#pragma once

// How the terminal's characters are made of bytes.
enum key_charset { KEYS_SINGLE_BYTE, KEYS_UTF8, KEYS_GBK };

// `first` is the byte that began the key; `next` gives the byte that follows
// if one comes within a short delay, else -1. Returns the byte itself, KEY_ESC
// for a lone Esc, or KEY_OTHER.
int decode_key(unsigned char first, key_charset charset, int (*next)());
