/*
 * Feeds input from a descriptor or from memory through one shared buffer. A reset picks the origin
 * and drops whatever was left; source_byte and source_line then take from `ahead` at `pos`,
 * calling refill only when `pos` has reached its end. Once refill finds nothing more, `ended`
 * holds until the next reset.
 */
#include "source.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "console.h"

namespace {

const size_t chunk = 1 << 16;

struct source {
    int fd = -1;           // -1: memory only
    std::string ahead;     // read but not yet taken
    size_t pos = 0;
    bool ended = false;
};

source src;

// Reads more into `ahead`; false when nothing more will come.
bool refill()
{
    if (src.ended)
        return false;
    // All of it has been taken, so the buffer starts over instead of growing with the input.
    if (src.pos == src.ahead.size()) {
        src.ahead.clear();
        src.pos = 0;
    }
    if (src.fd < 0) {
        src.ended = true;
        return false;
    }
    con_flush(); // the read may wait: the prompt must be on screen
    size_t old = src.ahead.size();
    src.ahead.resize(old + chunk);
    ssize_t n;
    do
        n = ::read(src.fd, &src.ahead[old], chunk);
    while (n < 0 && errno == EINTR);
    // Cuts the chunk to what was read, or to nothing at end or on an error, so that padding is
    // never taken as input.
    src.ahead.resize(old + (n > 0 ? size_t(n) : 0));
    if (n <= 0) {
        src.ended = true;
        return false;
    }
    return true;
}

} // namespace

void source_reset_fd(int fd)
{
    src = source();
    src.fd = fd;
}

void source_reset_memory(const char *data, size_t size)
{
    src = source();
    src.ahead.assign(data, size);
}

bool source_byte(unsigned char &b)
{
    if (src.pos == src.ahead.size() && !refill())
        return false;
    b = static_cast<unsigned char>(src.ahead[src.pos++]);
    return true;
}

bool source_line(std::string &line)
{
    bool any = false;
    for (;;) {
        // A last line without a line feed still counts: "ab" at the end returns true, and the next
        // call false. `line` is appended to, not cleared.
        if (src.pos == src.ahead.size() && !refill())
            return any;
        any = true;
        const char *from = src.ahead.data() + src.pos;
        size_t left = src.ahead.size() - src.pos;
        const void *nl = std::memchr(from, '\n', left);
        size_t take = nl ? size_t(static_cast<const char *>(nl) - from) + 1 : left;
        line.append(from, take);
        src.pos += take;
        if (nl)
            return true;
    }
}
