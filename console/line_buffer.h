// The line buffer that every line read takes from. Peek and take are inline:
// the readers call them once per byte.
#pragma once
#include <string>

struct line_buffer {
    std::string line;
    size_t pos = 0;
};
extern line_buffer current_line;

void line_reset();
// Moves the next line in; -1 when input has ended, else its first byte.
int line_next();

// The next byte, without taking it; -1 when input has ended. Moves the next
// line in when the buffer is used up.
inline int line_peek()
{
    if (current_line.pos == current_line.line.size())
        return line_next();
    return static_cast<unsigned char>(current_line.line[current_line.pos]);
}

inline void line_take()
{
    ++current_line.pos;
}

// Drops what is left of the current line.
inline void line_discard()
{
    current_line.pos = current_line.line.size();
}
