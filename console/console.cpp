// Start, end and output of a run.
#include "console.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <unistd.h>

#include "encoding.h"
#include "line_buffer.h"
#include "source.h"
#include "terminal.h"

bool con_stopped_flag = false;

// Output gathers here and goes to the sink in large writes; the sink itself
// is unbuffered.
namespace {
char out_buffer[1 << 16];
}
char *out_next = out_buffer, *out_end = out_buffer + sizeof out_buffer;

namespace {

FILE *sink = stdout;
FILE *converted = nullptr; // standard output through iconv, at a non-GBK terminal
bool screen = false;       // standard output is a terminal
int status = 0;

void write_pending()
{
    if (out_next > out_buffer)
        fwrite_unlocked(out_buffer, 1, size_t(out_next - out_buffer), sink);
    out_next = out_buffer;
}

void reset(FILE *to)
{
    sink = to;
    out_next = out_buffer;
    screen = false;
    con_stopped_flag = false;
    status = 0;
    line_reset();
}

key_charset keys_of(const std::string &charset)
{
    if (charset_is_utf8(charset))
        return KEYS_UTF8;
    return charset_is_gbk(charset) ? KEYS_GBK : KEYS_SINGLE_BYTE;
}

} // namespace

void con_open()
{
    reset(stdout);
    source_reset_fd(STDIN_FILENO);
    bool keyboard = isatty(STDIN_FILENO);
    screen = isatty(STDOUT_FILENO);
    // Through pipes and files the GBK bytes pass unchanged both ways.
    std::string charset = keyboard || screen ? locale_charset() : "";
    bool foreign = !charset.empty() && !charset_is_gbk(charset);
    if (keyboard && terminal_open(STDIN_FILENO, charset_is_utf8(charset)))
        source_use_terminal(keys_of(charset), foreign && input_conversion_open(charset));
    if (screen && foreign && (converted = open_converting_output(STDOUT_FILENO, charset)))
        sink = converted;
    setvbuf(sink, nullptr, _IONBF, 0);
}

void con_open_memory(const char *data, size_t size, FILE *to)
{
    reset(to);
    source_reset_memory(data, size);
}

int con_close()
{
    con_flush();
    if (converted) {
        fclose(converted);
        converted = nullptr;
        sink = stdout;
    }
    input_conversion_close();
    terminal_restore();
    line_reset();
    return status;
}

void con_stop(int code)
{
    if (!con_stopped_flag)
        status = code;
    con_stopped_flag = true;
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

int read_key()
{
    if (con_stopped_flag)
        return KEY_ENDED;
    int key = source_key();
    if (key == KEY_ENDED)
        con_stop(0);
    return key;
}
