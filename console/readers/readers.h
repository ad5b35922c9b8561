// The reads the dialogues make: one key, and the formatted line reads as
// the standard library's "%s", "%lld", "%d" and getchar read them. Each
// fails at once when the run has stopped, and stops it (status 0) at end
// of input.
#pragma once
#include <cstddef>

#include "console/input/keys.h"

// One key, taken from the input that has not moved into the current line.
// Returns the byte, KEY_ESC or KEY_OTHER (at a terminal), or KEY_ENDED.
int read_key();

enum read_result { READ_OK, READ_REFUSED, READ_ENDED };

// One word into a text field of `width` bytes: at most width - 1 bytes, cut
// on a GBK character boundary; the rest of an over-long word is dropped.
// Bytes after the NUL are left as they were.
bool read_word(char *field, size_t width);
// The same word, cut the same way, where it lies in the current line: valid
// until the next read. `nul`: a NUL byte lies among the bytes kept.
struct word_view {
    const char *data;
    size_t size;
    bool nul;
};
bool read_word_at(size_t width, word_view &word);
// A signed decimal number. READ_REFUSED when the next word does not begin
// with one or it does not fit; the rest of that line is then discarded.
read_result read_lld(long long &value);
read_result read_int(int &value);
// A word that is a number and nothing else: its value, as read_lld or
// read_int reads it from the word. False for any other word, or a number
// that does not fit.
bool lld_word(const char *word, size_t size, long long &value);
bool int_word(const char *word, size_t size, int &value);
// One character, as getchar reads one byte: `c` is its first byte; a GBK
// pair is taken whole.
bool read_char(int &c);
