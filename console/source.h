// Where input bytes come from: standard input, or bytes handed over in memory.
// Bytes read ahead but not yet taken stay here; a key read takes the next of
// them, a line read moves the next whole line out.
#pragma once
#include <string>

void source_reset_fd(int fd);
void source_reset_memory(const char *data, size_t size);

// The next byte for a key read; false at end of input.
bool source_byte(unsigned char &b);
// Appends the next line (through its line feed, or to end of input) to
// `line`; false when input had already ended.
bool source_line(std::string &line);
