/*
 * Holds the shared current line and can detach its untaken bytes.
 */
#include "line_buffer.h"

line_buffer current_line;

void line_reset()
{
    current_line = line_buffer();
}

void line_keep()
{
    line_buffer &l = current_line;
    // Used up, or already in `own`: nothing to copy.
    if (l.pos == l.size || l.data == l.own.data())
        return;
    l.own.assign(l.data + l.pos, l.size - l.pos);
    l.data = l.own.data();
    l.size = l.own.size();
    l.pos = 0;
}
