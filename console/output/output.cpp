#include "console/output/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>

#include "console/platform/io.h"
#include "console/platform/terminal.h"

#ifdef _WIN32
#define fwrite_unlocked fwrite // the sink of in-memory runs only: stdout goes through io
#endif

// Output gathers here and goes to the sink in large writes; the sink itself
// is unbuffered.
namespace {
char out_buffer[1 << 16];
}
char *out_next = out_buffer, *out_end = out_buffer + sizeof out_buffer;

namespace {

FILE *sink = stdout;
int sink_fd = -1;    // written through the I/O table when there is no sink
bool screen = false; // the sink is a terminal

void put(const char *bytes, size_t size)
{
    if (sink) {
        fwrite_unlocked(bytes, 1, size, sink);
        return;
    }
    while (size > 0) {
        std::ptrdiff_t n = io.write(sink_fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytes += n;
        size -= size_t(n);
    }
}

void write_pending()
{
    if (out_next > out_buffer)
        put(out_buffer, size_t(out_next - out_buffer));
    out_next = out_buffer;
}

} // namespace

void output_reset(FILE *to, bool is_screen)
{
    sink = to;
    sink_fd = -1;
    screen = is_screen;
    out_next = out_buffer;
}

void output_reset_fd(int fd, bool is_screen)
{
    output_reset(nullptr, is_screen);
    sink_fd = fd;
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
        put(bytes, size);
    }
}

void con_flush()
{
    write_pending();
    if (sink)
        fflush(sink);
}

void clear_screen()
{
    if (screen && terminal_clears_screen()) {
        if (con_stopped_flag)
            return;
        con_flush(); // what was printed before it is cleared with the rest
        terminal_clear_screen();
        return;
    }
    // Home, erase the screen, erase the scroll-back.
    out_text(screen ? "\x1b[H\x1b[2J\x1b[3J" : "\f");
}
