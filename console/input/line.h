// The current line, byte by byte. Inline: the readers call these once per byte.
#pragma once
#include "console/input/source.h"

// The next byte, without taking it; -1 when input has ended. Moves the next
// line in when the current one is used up.
inline int line_peek()
{
    if (run_input.line.pos == run_input.line.size)
        return line_next();
    return static_cast<unsigned char>(run_input.line.data[run_input.line.pos]);
}

inline void line_take()
{
    ++run_input.line.pos;
}

// Drops what is left of the current line.
inline void line_discard()
{
    run_input.line.pos = run_input.line.size;
}
