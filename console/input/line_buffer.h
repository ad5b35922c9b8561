// The line that every line read takes from.
#pragma once
#include <string>

// The line is read where it lies in the input read ahead when it is whole
// there, else from `own`.
struct line_buffer {
    const char *data = "";
    size_t size = 0, pos = 0;
    std::string own;
};

// Copies what is left of the line into `own`, before the input read ahead
// that it may lie in changes.
void line_keep(line_buffer &line);
