// The line that every line read takes from.
#pragma once
#include <string>

// The line is read where it lies in the input read ahead when it is whole
// there, else from `own`.
struct line_buffer {
    const char *data = "";
    size_t size = 0, pos = 0;
    // The line's first `plain` bytes are printable ASCII, none of them a
    // space, and the byte after them is not (or the line ends there): found
    // while the line's end was searched for, so that a word read from the
    // line's start is taken without looking at its bytes again. 0 when not
    // known.
    size_t plain = 0;
    std::string own;
};

// Copies what is left of the line into `own`, before the input read ahead
// that it may lie in changes.
void line_keep(line_buffer &line);
