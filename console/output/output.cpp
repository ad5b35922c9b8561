#include "console/output/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>

#include "console/encoding/char_width.h"
#include "console/encoding/gbk.h"
#include "console/platform/io.h"
#include "console/platform/terminal.h"

#ifdef _WIN32
#define fwrite_unlocked fwrite // only in-memory runs write to a stream there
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
bool failed = false;       // a write failed and was reported: nothing more is written
bool line_started = false; // the terminal's cursor is not at the start of a line

// The screen's line since its last line feed: the program's output (in GBK),
// escape sequences left out; cursor home starts the line anew. The line
// before it is kept for a key read to draw again after a resume, when the
// cursor is at a line's start.
struct screen_line {
    std::string text, before;
    int escape = 0; // 1: after Esc, 2: inside a control sequence
};

screen_line shown_line;
const size_t kept_line = 4096;

void line_anew()
{
    shown_line = screen_line();
}

void follow_byte(unsigned char c)
{
    screen_line &l = shown_line;
    if (l.escape == 1) {
        l.escape = c == '[' ? 2 : 0;
        return;
    }
    if (l.escape == 2) {
        if (c >= 0x40 && c <= 0x7e) {
            l.escape = 0;
            if (c == 'H')
                line_anew();
        }
        return;
    }
    if (c == '\n') {
        l.before.swap(l.text);
        l.text.clear();
    } else if (c == '\r') {
        l.text.clear();
    } else if (c == '\f') {
        line_anew();
    } else if (c == 0x1b) {
        l.escape = 1;
    } else if (l.text.size() < kept_line) {
        l.text += char(c);
    }
}

// False when `fd` has gone.
bool write_all(int fd, const char *p, size_t left)
{
    while (left > 0) {
        std::ptrdiff_t n = io.write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO; // no progress at all
        if (n <= 0)
            return false;
        p += n;
        left -= size_t(n);
    }
    return true;
}

void write_to_sink(const char *bytes, size_t size)
{
    if (size == 0 || failed)
        return;
    if (sink) {
        if (fwrite_unlocked(bytes, 1, size, sink) != size)
            output_checked(false);
    } else {
        output_checked(write_all(sink_fd, bytes, size));
    }
    line_started = bytes[size - 1] != '\n';
    if (screen)
        for (size_t i = 0; i < size; ++i)
            follow_byte(static_cast<unsigned char>(bytes[i]));
}

void write_pending()
{
    write_to_sink(out_buffer, size_t(out_next - out_buffer));
    out_next = out_buffer;
}

} // namespace

void output_reset(FILE *to, bool is_screen)
{
    sink = to;
    sink_fd = -1;
    screen = is_screen;
    failed = false;
    line_started = false;
    line_anew();
    out_next = out_buffer;
}

void output_reset_fd(int fd, bool is_screen)
{
    output_reset(nullptr, is_screen);
    sink_fd = fd;
}

void output_checked(bool ok)
{
    if (ok || failed)
        return;
    failed = true;
    std::string what = std::string("write error: ") + std::strerror(errno);
    con_fail(what.c_str());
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
        write_to_sink(bytes, size);
    }
}

void con_flush()
{
    write_pending();
    if (!failed && sink)
        output_checked(fflush(sink) == 0);
}

void clear_screen()
{
    if (screen && terminal_clears_screen()) {
        if (con_stopped_flag)
            return;
        con_flush(); // what was printed before it is cleared with the rest
        terminal_clear_screen();
        line_started = false;
        return;
    }
    // Home, erase the screen, erase the scroll-back.
    out_text(screen ? "\x1b[H\x1b[2J\x1b[3J" : "\f");
}

void echo(int fd, const std::string &bytes)
{
    // When the terminal has gone, the read that follows ends the run.
    write_all(fd, bytes.data(), bytes.size());
    if (!bytes.empty())
        line_started = bytes.back() != '\n';
}

void echo_ended_line()
{
    line_anew();
}

bool screen_line_started()
{
    return line_started;
}

// Laid out as the terminal lays it out: a character that does not fit in
// what is left of a row goes to the next, leaving the rest of the row
// empty; a row filled to its end leaves the cursor after its last column.
void screen_layout(int width, int &rows, int &column)
{
    const std::string &text = shown_line.text;
    rows = column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int w = 1;
        if (c == '\t') {
            column = (column / 8 + 1) * 8;
            if (width > 0 && column >= width)
                column = width - 1;
            continue;
        }
        if (c < 0x20 || c == 0x7f)
            continue;
        if (is_gbk_lead(c) && i + 1 < text.size() && is_gbk_trail(static_cast<unsigned char>(text[i + 1]))) {
            w = gbk_pair_width(c, static_cast<unsigned char>(text[i + 1]));
            ++i;
        }
        if (width > 0 && column + w > width) {
            ++rows;
            column = 0;
        }
        column += w;
    }
}

void reprint_screen_line()
{
    if (con_stopped_flag || !screen)
        return;
    // followed again to the same line and column
    std::string line = "\r\x1b[J" + shown_line.text;
    write_to_sink(line.data(), line.size());
    fflush(sink);
}

void reprint_last_line()
{
    if (con_stopped_flag || !screen)
        return;
    if (!shown_line.text.empty())
        return reprint_screen_line();
    if (shown_line.before.empty())
        return;
    std::string line = "\r\x1b[J" + shown_line.before + "\n";
    write_to_sink(line.data(), line.size());
    fflush(sink);
}

void end_screen_line()
{
    con_flush();
    if (screen && line_started)
        write_to_sink("\n", 1);
    if (sink)
        output_checked(fflush(sink) == 0);
}
