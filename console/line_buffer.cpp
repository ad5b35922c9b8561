#include "line_buffer.h"

#include "source.h"

line_buffer current_line;

void line_reset()
{
    current_line = line_buffer();
}

int line_next()
{
    current_line.data = "";
    current_line.size = current_line.pos = 0;
    if (!source_line(current_line))
        return -1;
    return static_cast<unsigned char>(current_line.data[0]);
}

void line_keep()
{
    line_buffer &l = current_line;
    if (l.pos == l.size || l.data == l.own.data())
        return;
    l.own.assign(l.data + l.pos, l.size - l.pos);
    l.data = l.own.data();
    l.size = l.own.size();
    l.pos = 0;
}
