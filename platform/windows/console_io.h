// The Windows console behind standard input and output, as the I/O table
// (io.cpp), the terminal (terminal.cpp) and the keyboard reach it. To the
// layers above it is a GBK terminal: reads give GBK bytes and writes take
// them, whatever code page the console is in.
#pragma once
#include <cstddef>

#include <windows.h>

// The handle is a console (input or screen buffer).
bool is_console(HANDLE h);

// Reads the console input as lines of the console's own line input
// (platform/keyboard.h); bytes the caller had no room for wait for the next
// read. 0 at end of input.
std::ptrdiff_t console_read(HANDLE in, void *to, std::size_t size);

// Shows the text that the program writes to `fd` on the console `out`: GBK,
// or UTF-8 once console_writes_utf8 said so (standard error always is); the
// start of a character cut off at the end waits for the next write.
// Returns `size`, or -1 on failure.
std::ptrdiff_t console_write(int fd, HANDLE out, const void *from, std::size_t size);
void console_writes_utf8(int fd);
// Clears the screen buffer and homes the cursor, as the command interpreter's
// cls does.
void console_clear(HANDLE out);

// Ctrl-C, Ctrl-Break or the console closing has begun to end the program.
bool console_interrupted();

// Held by a write to a file, so that the end of the program on Ctrl-C or
// when the console is closed waits for a record being written.
void file_write_begin();
void file_write_end();
