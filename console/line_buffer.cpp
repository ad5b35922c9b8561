#include "line_buffer.h"

#include <string>

#include "source.h"

namespace {
std::string line;
size_t pos = 0;
} // namespace

void line_reset()
{
    line.clear();
    line.shrink_to_fit();
    pos = 0;
}

int line_peek()
{
    if (pos == line.size()) {
        line.clear();
        pos = 0;
        if (!source_line(line))
            return -1;
    }
    return static_cast<unsigned char>(line[pos]);
}

void line_take()
{
    ++pos;
}

void line_discard()
{
    pos = line.size();
}
