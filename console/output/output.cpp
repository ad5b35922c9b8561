#include "console/output/output.h"

#include <cstdarg>
#include <cstring>
#include <string>

// Output gathers here and goes to the sink in large writes; the sink itself
// is unbuffered.
namespace {
char out_buffer[1 << 16];
}
char *out_next = out_buffer, *out_end = out_buffer + sizeof out_buffer;

namespace {

FILE *sink = stdout;
bool screen = false; // the sink is a terminal

void write_pending()
{
    if (out_next > out_buffer)
        fwrite_unlocked(out_buffer, 1, size_t(out_next - out_buffer), sink);
    out_next = out_buffer;
}

} // namespace

void output_reset(FILE *to, bool is_screen)
{
    sink = to;
    screen = is_screen;
    out_next = out_buffer;
}

void out(const char *fmt, ...)
{
    if (con_stopped_flag)
        return;
    va_list ap;
    va_start(ap, fmt);
    size_t room = size_t(out_end - out_next);
    int n = vsnprintf(out_next, room, fmt, ap);
    va_end(ap);
    if (n < 0)
        return;
    if (size_t(n) < room) {
        out_next += n;
        return;
    }
    // Longer than the room left: formatted again where it fits.
    std::string text(size_t(n) + 1, '\0');
    va_start(ap, fmt);
    vsnprintf(&text[0], text.size(), fmt, ap);
    va_end(ap);
    out_spill(text.data(), size_t(n));
}

void out_spill(const char *bytes, size_t size)
{
    if (size_t(out_end - out_next) < size)
        write_pending();
    if (size < sizeof out_buffer / 2) {
        std::memcpy(out_next, bytes, size);
        out_next += size;
    } else {
        fwrite_unlocked(bytes, 1, size, sink);
    }
}

void con_flush()
{
    write_pending();
    fflush(sink);
}

void clear_screen()
{
    // Home, erase the screen, erase the scroll-back.
    out_text(screen ? "\x1b[H\x1b[2J\x1b[3J" : "\f");
}
