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
// The fd is a terminal (already opened as one): a key read takes one key
// press in key mode, typed in `keys`; with `convert`, each typed line is
// converted to GBK as it is read.
void source_use_terminal(key_charset keys, bool convert);

// The next key: a byte, or at a terminal KEY_ESC / KEY_OTHER for what a
// key sent; KEY_ENDED at end of input.
int source_key();

extern line_buffer current_line;
// Moves the next line, through its line feed or to end of input, into
// `current_line`; -1 when input has ended, else its first byte.
int line_next();
