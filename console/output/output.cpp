#include "console/output/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>

#include "encoding/char_width.h"
#include "encoding/gbk.h"
#include "platform/io.h"
#include "platform/terminal.h"

// Output gathers here and goes to the sink in large writes; the sink itself
// is unbuffered.
namespace {
char out_buffer[1 << 20];
}

output_state::output_state() : next(out_buffer), end(out_buffer + sizeof out_buffer) {}

output_state output;

namespace {

const size_t kept_line = 4096;
const char home_and_erase[] = "\x1b[H\x1b[2J"; // the cursor home, the screen erased

void line_anew()
{
    output.shown = screen_line();
}

void follow_byte(unsigned char c)
{
    screen_line &l = output.shown;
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

void write_to_sink(const char *bytes, size_t size)
{
    output_state &o = output;
    if (size == 0 || o.failed)
        return;
    bool started = bytes[size - 1] != '\n';
    // The bytes show as soon as they are written, before this returns: a
    // signal that ends or stops the run in between must end their line too.
    // One that comes before they show leaves an empty line at worst.
    if (o.screen && started && !o.line_started)
        terminal_leaving("\n", 1);
    if (o.sink) {
        if (stream_write(bytes, size, o.sink) != size)
            output_checked(false);
    } else {
        output_checked(write_all(o.sink_fd, bytes, size) == size);
    }
    o.line_started = started;
    if (!o.screen)
        return;
    for (size_t i = 0; i < size; ++i)
        follow_byte(static_cast<unsigned char>(bytes[i]));
    // A signal that ends or stops the run from here on ends this line first.
    terminal_leaving("\n", o.line_started ? 1 : 0);
}

// Where a line drawn again starts: the start of the cursor's line, erased
// to the end of the screen; at a terminal that cannot move the cursor, the
// cursor's place, at a line's start after a stop.
std::string redraw_start()
{
    return output.plain ? "" : "\r\x1b[J";
}

void write_pending()
{
    write_to_sink(out_buffer, size_t(output.next - out_buffer));
    output.next = out_buffer;
}

} // namespace

void output_reset(FILE *to, bool is_screen)
{
    output = output_state();
    output.sink = to;
    output.screen = is_screen;
}

void output_reset_fd(int fd, bool is_screen)
{
    output_reset(nullptr, is_screen);
    output.sink_fd = fd;
}

void output_plain_screen()
{
    output.plain = true;
}

void output_checked(bool ok)
{
    if (ok || output.failed)
        return;
    output.failed = true;
    std::string what = "write error: " + io_reason(errno);
    con_fail(what.c_str());
}

void out(const char *fmt, ...)
{
    if (con_stopped())
        return;
    va_list ap;
    va_start(ap, fmt);
    size_t room = size_t(output.end - output.next);
    int n = vsnprintf(output.next, room, fmt, ap);
    va_end(ap);
    if (n < 0)
        return;
    if (size_t(n) < room) {
        output.next += n;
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
    if (size_t(output.end - output.next) < size)
        write_pending();
    if (size < sizeof out_buffer / 2) {
        std::memcpy(output.next, bytes, size);
        output.next += size;
    } else {
        write_to_sink(bytes, size);
    }
}

void con_flush()
{
    write_pending();
    if (!output.failed && output.sink)
        output_checked(fflush(output.sink) == 0);
}

void clear_screen()
{
    if (output.screen && terminal_clears_screen()) {
        if (con_stopped())
            return;
        con_flush(); // what was printed before it is cleared with the rest
        terminal_clear_screen();
        output.line_started = false;
        return;
    }
    if (!output.screen || output.plain)
        return out_text("\f");
    out_text(home_and_erase);
    out_text("\x1b[3J"); // and the scroll-back
}

void echo_clear_screen(int fd)
{
    echo(fd, home_and_erase);
}

void echo(int fd, const std::string &bytes)
{
    // When the terminal has gone, the read that follows ends the run.
    write_all(fd, bytes.data(), bytes.size());
    if (!bytes.empty())
        output.line_started = bytes.back() != '\n';
}

void echo_ended_line()
{
    line_anew();
    output.line_started = false;
}

bool screen_line_started()
{
    return output.line_started;
}

// Laid out as the terminal lays it out: a character that does not fit in
// what is left of a row goes to the next, leaving the rest of the row
// empty; a row filled to its end leaves the cursor after its last column.
void screen_layout(int width, int &rows, int &column)
{
    const std::string &text = output.shown.text;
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
        if (gbk_char_size(text.data(), text.size(), i) == 2) {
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
    if (con_stopped() || !output.screen)
        return;
    // followed again to the same line and column
    std::string line = redraw_start() + output.shown.text;
    write_to_sink(line.data(), line.size());
    fflush(output.sink);
}

void reprint_last_line()
{
    if (con_stopped() || !output.screen)
        return;
    if (!output.shown.text.empty())
        return reprint_screen_line();
    if (output.shown.before.empty())
        return;
    std::string line = redraw_start() + output.shown.before + "\n";
    write_to_sink(line.data(), line.size());
    fflush(output.sink);
}

void end_screen_line()
{
    con_flush();
    if (output.screen && output.line_started)
        write_to_sink("\n", 1);
    if (output.sink)
        output_checked(fflush(output.sink) == 0);
}
