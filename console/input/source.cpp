#include "console/input/source.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "console/input/byte_runs.h"
#include "console/input/keyboard.h"
#include "console/output/output.h"
#include "platform/io.h"

input_state run_input;

namespace {

// A read takes up to 1 MB: a pipe or a file of a large session then costs a
// few hundred reads, and the prompts written between them as few writes.
const size_t chunk = 1 << 20;

// This file's name for it.
constexpr input_state &src = run_input;

// Reads more into `ahead`; false when nothing more will come.
bool refill()
{
    if (src.ended)
        return false;
    line_keep(src.line); // the current line may be reading from `ahead`
    if (src.pos == src.ahead.size()) {
        src.ahead.clear();
        src.pos = 0;
    }
    if (src.fd < 0) {
        src.ended = true;
        return false;
    }
    if (src.terminal)
        keyboard_line_coming();
    con_flush(); // the read may wait: the prompt must be on screen
    if (con_stopped())
        return false; // the prompt could not be written: no answer is taken
    if (src.terminal) {
        src.ended = !keyboard_line(src.ahead);
        return !src.ended;
    }
    size_t old = src.ahead.size();
    src.ahead.resize(old + chunk);
    std::ptrdiff_t n = read_some(src.fd, &src.ahead[old], chunk);
    int error = errno;
    src.ahead.resize(old + (n > 0 ? size_t(n) : 0));
    if (n <= 0) {
        if (n < 0)
            con_input_failed(error); // not its end: a failure
        src.ended = true;
        return false;
    }
    return true;
}

} // namespace

void source_reset_fd(int fd)
{
    src = input_state();
    src.fd = fd;
    keyboard_reset(-1, TYPED_UTF8, nullptr, false);
}

void source_reset_memory(const char *data, size_t size)
{
    source_reset_fd(-1);
    src.ahead.assign(data, size);
}

void source_use_terminal(typed_charset cs, bool (*holds)(const char *, size_t), bool convert)
{
    src.terminal = true;
    keyboard_reset(src.fd, cs, holds, convert);
}

int source_key()
{
    if (src.terminal && src.pos == src.ahead.size() && !src.ended) {
        keyboard_key_coming();
        con_flush(); // the prompt must be on screen
        int key = con_stopped() ? KEY_ENDED : keyboard_key();
        src.ended = key == KEY_ENDED;
        return key;
    }
    if (src.pos == src.ahead.size() && !refill())
        return KEY_ENDED;
    return static_cast<unsigned char>(src.ahead[src.pos++]);
}

namespace {

// The next line into `line`: in place where it lies whole in `ahead`, else
// gathered in its own string. False when input had already ended. A CR
// right before the LF belongs to the line end: the line ends in the LF
// alone, so CR LF scripts read as LF ones.
[[gnu::always_inline]] inline bool source_line(line_buffer &line)
{
    bool any = false;
    line.own.clear();
    for (;;) {
        if (src.pos == src.ahead.size() && !refill())
            break;
        const char *from = src.ahead.data() + src.pos;
        size_t left = src.ahead.size() - src.pos;
        // Most answers are one plain word: the line feed is then the first
        // byte after the word's plain bytes, and one pass finds both.
        size_t plain = byte_runs::plain_end(from, 0, left);
        const void *nl = plain < left && from[plain] == '\n' ? from + plain
                                                             : std::memchr(from + plain, '\n', left - plain);
        size_t take = nl ? size_t(static_cast<const char *>(nl) - from) + 1 : left;
        src.pos += take;
        if (nl && !any) { // whole where it lies: read in place
            line.data = from;
            line.size = take;
            line.plain = plain;
            if (take >= 2 && from[take - 2] == '\r') {
                src.ahead[src.pos - 2] = '\n';
                --line.size;
            }
            return true;
        }
        any = true;
        line.own.append(from, take);
        if (nl)
            break;
    }
    size_t size = line.own.size();
    if (size >= 2 && line.own[size - 1] == '\n' && line.own[size - 2] == '\r') {
        line.own.pop_back();
        line.own.back() = '\n';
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
    src.line.data = "";
    src.line.size = src.line.pos = src.line.plain = 0;
    if (!source_line(src.line))
        return -1;
    return static_cast<unsigned char>(src.line.data[0]);
}
