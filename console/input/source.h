// Where input bytes come from: a file descriptor (standard input), or bytes
// handed over in memory. Bytes read ahead but not yet taken stay here; a key
// read takes the next of them, a line read moves the next whole line into
// the current line (line.h reads it byte by byte).
#pragma once
#include <cstddef>

#include "console/input/keys.h"
#include "console/input/line_buffer.h"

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

extern line_buffer current_line;
// Moves the next line, through its line feed or to end of input, into
// `current_line`; -1 when input has ended, else its first byte.
int line_next();
