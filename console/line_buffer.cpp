#include "line_buffer.h"

#include "source.h"

line_buffer current_line;

void line_reset()
{
    current_line.line.clear();
    current_line.line.shrink_to_fit();
    current_line.pos = 0;
}

int line_next()
{
    current_line.line.clear();
    current_line.pos = 0;
    if (!source_line(current_line.line))
        return -1;
    return static_cast<unsigned char>(current_line.line[0]);
}
