// The console every edition talks to: one input (standard input) read as keys
// and as lines, one buffered output, clear screen, and the end of a run.
#pragma once
#include <cstddef>
#include <cstdio>
#include <cstring>

// Key codes that are not one byte: made up above the byte range.
enum {
    KEY_ENDED = -1,   // no key: the run is ending
    KEY_ESC = 27,
    KEY_OTHER = 1000, // an escape sequence or a multi-byte character: matches no item
};

// Start-up and shutdown. con_open reads standard input and writes standard
// output; con_open_memory reads the given bytes and writes to `sink` (tests
// and fuzzing run whole dialogues in-process this way). con_close writes
// out what is buffered, restores the terminal and returns the exit status.
void con_open();
void con_open_memory(const char *data, size_t size, FILE *sink);
int con_close();

// A run ends early at end of input (status 0) or at an archive failure
// (status 1). Once stopped, every read fails at once and nothing more is
// printed, so each caller only has to return.
void con_stop(int status);
extern bool con_stopped_flag;
inline bool con_stopped()
{
    return con_stopped_flag;
}

// Output, buffered; written out before any read that has to wait.
void out(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Text printed as it stands, without conversions. Inline: every prompt of
// a long scripted entry comes through here.
extern char *out_next, *out_end;
void out_spill(const char *bytes, size_t size);
inline void out_bytes(const char *bytes, size_t size)
{
    if (con_stopped_flag)
        return;
    if (size_t(out_end - out_next) < size)
        return out_spill(bytes, size);
    std::memcpy(out_next, bytes, size);
    out_next += size;
}
inline void out_text(const char *text)
{
    out_bytes(text, std::strlen(text));
}
void con_flush();
void clear_screen();

// One key, taken from the input that has not moved into the line buffer.
// Returns the byte, KEY_OTHER, or KEY_ENDED at end of input.
int read_key();

// Line reads, over the line buffer. Each returns false at end of input
// (the run is then stopped).
enum read_result { READ_OK, READ_REFUSED, READ_ENDED };

// One word into a text field of `width` bytes: at most width - 1 bytes, cut
// on a GBK character boundary; the rest of an over-long word is dropped.
// Bytes after the NUL are left as they were.
bool read_word(char *field, size_t width);
// A signed decimal number. READ_REFUSED when the next word does not begin
// with one or it does not fit; the rest of that line is then discarded.
read_result read_lld(long long &value);
read_result read_int(int &value);
// One byte, as getchar.
bool read_char(int &c);

// A prompt and its answer; a refused number prints the error line and asks again.
bool ask_lld(const char *prompt, long long &value);
bool ask_int(const char *prompt, int &value);
bool ask_word(const char *prompt, char *field, size_t width);
