// The line buffer that every line read takes from. Peek and take are inline:
// the readers call them once per byte.
#pragma once
#include <string>

// The line is read where it lies in the input read ahead when it is whole
// there, else from `own`.
struct line_buffer {
    const char *data = "";
    size_t size = 0, pos = 0;
    std::string own;
};
extern line_buffer current_line;

void line_reset();
// Moves the next line in; -1 when input has ended, else its first byte.
int line_next();
// Copies what is left of the line into `own`, before the input read ahead
// that it may lie in changes.
void line_keep();

// The next byte, without taking it; -1 when input has ended. Moves the next
// line in when the buffer is used up.
inline int line_peek()
{
    if (current_line.pos == current_line.size)
        return line_next();
    return static_cast<unsigned char>(current_line.data[current_line.pos]);
}

inline void line_take()
{
    ++current_line.pos;
}

// Drops what is left of the current line.
inline void line_discard()
{
    current_line.pos = current_line.size;
}
