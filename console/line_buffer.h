// The line buffer that every line read takes from.
#pragma once

void line_reset();
// The next byte, without taking it; -1 when input has ended. Moves the next
// line in when the buffer is used up.
int line_peek();
void line_take();
// Drops what is left of the current line.
void line_discard();
