// Where input bytes come from: standard input, or bytes handed over in memory.
// Bytes read ahead but not yet taken stay here; a key read takes the next of
// them, a line read moves the next whole line out.
#pragma once
#include <string>

#include "keys.h"

void source_reset_fd(int fd);
void source_reset_memory(const char *data, size_t size);
// The fd is a terminal (already opened as one): a key read takes one key
// press in key mode, typed in `keys`; with `convert`, each typed line is
// converted to GBK as it is read.
void source_use_terminal(key_charset keys, bool convert);

// The next key: a byte, or at a terminal KEY_ESC / KEY_OTHER for what a
// key sent; KEY_ENDED at end of input.
int source_key();
// A line read (line_buffer.h) moves the next line, through its line feed or
// to end of input, out of the same input.
