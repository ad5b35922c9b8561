/*
 * Saves the unread rest of a line in the line's own storage.
 */
#include "console/input/line_buffer.h"

void line_keep(line_buffer &l)
{
    if (l.pos == l.size || l.data == l.own.data())
        return;
    l.own.assign(l.data + l.pos, l.size - l.pos);
    l.data = l.own.data();
    l.size = l.own.size();
    l.pos = 0;
    // The old count ran from the line's former start.
    l.plain = 0;
}
