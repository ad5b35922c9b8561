#include "console/input/source.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "console/encoding/charset.h"
#include "console/output/output.h"
#include "console/platform/io.h"
#include "console/platform/terminal.h"

line_buffer current_line;

namespace {

const size_t chunk = 1 << 16;
// How long the rest of an escape sequence or character may take to come;
// nothing within it after an Esc means the Esc key itself.
const int key_delay_ms = 100;

struct source {
    int fd = -1;           // -1: memory only
    std::string ahead;     // read but not yet taken
    size_t pos = 0;
    bool ended = false;
    bool terminal = false;
    bool convert = false;
    key_charset keys = KEYS_SINGLE_BYTE;
};

source src;

std::ptrdiff_t read_some(char *to, size_t size)
{
    std::ptrdiff_t n;
    do
        n = io.read(src.fd, to, size);
    while (n < 0 && errno == EINTR);
    return n;
}

// Reads more into `ahead`; false when nothing more will come.
bool refill()
{
    if (src.ended)
        return false;
    line_keep(current_line); // the current line may be reading from `ahead`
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
    if (src.convert) {
        // A read may end inside a character: read on until one is whole.
        char typed[4096];
        while (src.ahead.size() == old && !src.ended) {
            std::ptrdiff_t n = read_some(typed, sizeof typed);
            src.ended = n <= 0;
            convert_input(typed, n > 0 ? size_t(n) : 0, src.ended, src.ahead);
        }
        return src.ahead.size() > old;
    }
    src.ahead.resize(old + chunk);
    std::ptrdiff_t n = read_some(&src.ahead[old], chunk);
    src.ahead.resize(old + (n > 0 ? size_t(n) : 0));
    if (n <= 0) {
        src.ended = true;
        return false;
    }
    return true;
}

// One byte from the terminal, waiting at most `ms` (forever when negative);
// -1 when none came.
int terminal_byte(int ms)
{
    if (ms >= 0) {
        int r;
        do
            r = io.wait_input(src.fd, ms);
        while (r < 0 && errno == EINTR);
        if (r <= 0)
            return -1;
    }
    unsigned char b;
    return read_some(reinterpret_cast<char *>(&b), 1) == 1 ? b : -1;
}

int following_byte()
{
    return terminal_byte(key_delay_ms);
}

// One key press, in key mode for that one read. Bytes are read one at a
// time so that what is typed after the key stays with the terminal.
int terminal_key()
{
    terminal_key_mode();
    con_flush(); // after the switch, so a key typed at the prompt is never echoed
    int first = terminal_byte(-1);
    int key = first < 0 ? KEY_ENDED : decode_key(static_cast<unsigned char>(first), src.keys, following_byte);
    terminal_line_mode();
    if (key == KEY_ENDED)
        src.ended = true;
    return key;
}

} // namespace

void source_reset_fd(int fd)
{
    src = source();
    src.fd = fd;
    current_line = line_buffer();
}

void source_reset_memory(const char *data, size_t size)
{
    source_reset_fd(-1);
    src.ahead.assign(data, size);
}

void source_use_terminal(key_charset keys, bool convert)
{
    src.terminal = true;
    src.keys = keys;
    src.convert = convert;
}

int source_key()
{
    if (src.terminal && src.pos == src.ahead.size() && !src.ended)
        return terminal_key();
    if (src.pos == src.ahead.size() && !refill())
        return KEY_ENDED;
    return static_cast<unsigned char>(src.ahead[src.pos++]);
}

namespace {

// The next line into `line`: in place where it lies whole in `ahead`, else
// gathered in its own string. False when input had already ended.
[[gnu::always_inline]] inline bool source_line(line_buffer &line)
{
    bool any = false;
    line.own.clear();
    for (;;) {
        if (src.pos == src.ahead.size() && !refill())
            break;
        const char *from = src.ahead.data() + src.pos;
        size_t left = src.ahead.size() - src.pos;
        const void *nl = std::memchr(from, '\n', left);
        size_t take = nl ? size_t(static_cast<const char *>(nl) - from) + 1 : left;
        src.pos += take;
        if (nl && !any) { // whole where it lies: read in place
            line.data = from;
            line.size = take;
            return true;
        }
        any = true;
        line.own.append(from, take);
        if (nl)
            break;
    }
    line.data = line.own.data();
    line.size = line.own.size();
    return any;
}

} // namespace

// Beside the read-ahead, so that the line's fetch is inlined into it: it
// runs for every line typed.
int line_next()
{
    current_line.data = "";
    current_line.size = current_line.pos = 0;
    if (!source_line(current_line))
        return -1;
    return static_cast<unsigned char>(current_line.data[0]);
}
