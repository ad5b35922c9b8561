// Lines that lie whole in what was read ahead, for a dialogue that takes
// several answers at once when each is one plain word on a line of its
// own: a scripted session piped in, where the answers come millions at a
// time.
#pragma once
#include <cstddef>

// A line without its line feed.
struct whole_line {
    const char *data;
    size_t size;
};

// The next `count` lines after the current one, when what is left of the
// current line is its line feed alone (or nothing), and they lie whole in
// what was read ahead with no byte among them a space or a control
// (0x00-0x20) but their line feeds; never at a terminal, whose lines come
// edited one at a time. False otherwise. Nothing is taken either way: the
// lines are valid until the next read.
bool lines_ahead(whole_line *lines, size_t count);

// Takes the lines that lines_ahead gave, as the line reads would have
// taken one word from each: the current line is then the last of them,
// read up to its line feed.
void take_lines(const whole_line *lines, size_t count);
