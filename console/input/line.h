// The current line, byte by byte. Inline: the readers call these once per byte.
#pragma once
#include "console/input/source.h"

// The next byte, without taking it; -1 when input has ended. Moves the next
// line in when the current one is used up.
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
