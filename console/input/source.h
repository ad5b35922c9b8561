// Where input bytes come from: a file descriptor (standard input), or bytes
// handed over in memory. Bytes read ahead but not yet taken stay here; a key
// read takes the next of them, a line read moves the next whole line into
// the current line (line.h reads it byte by byte).
#pragma once
#include <cstddef>
#include <string>

#include "console/input/keys.h"
#include "console/input/line_buffer.h"

// The input part's state, all of it; source_reset_fd starts from a fresh one.
struct input_state {
    int fd = -1;           // -1: memory only
    std::string ahead;     // read but not yet taken
    size_t pos = 0;
    bool ended = false;
    bool terminal = false; // a keyboard: lines come edited, one at a time (keyboard.h)
    line_buffer line;      // the current line, that line.h reads byte by byte
};
extern input_state run_input;

// Each drops what was read ahead and the current line.
void source_reset_fd(int fd);
void source_reset_memory(const char *data, size_t size);
// The fd is a terminal, opened raw: a key read takes one key press and a
// line read one edited answer from the keyboard (keyboard.h), whose
// characters are made as `cs` makes them; `holds` and `convert` as there.
void source_use_terminal(typed_charset cs, bool (*holds)(const char *, size_t), bool convert);

// The next key: a byte, or at a terminal KEY_ESC / KEY_OTHER for what a
// key sent; KEY_ENDED at end of input.
int source_key();

// Moves the next line, through its line feed or to end of input, into
// the current line; -1 when input has ended, else its first byte.
int line_next();
