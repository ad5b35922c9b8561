// Start, end and output of a run.
#include "console.h"

#include <cstdarg>
#include <unistd.h>

#include "encoding.h"
#include "line_buffer.h"
#include "source.h"
#include "terminal.h"

bool con_stopped_flag = false;

namespace {

FILE *sink = stdout;
FILE *converted = nullptr; // standard output through iconv, at a non-GBK terminal
bool screen = false;       // standard output is a terminal
int status = 0;
char out_buffer[1 << 16];

void reset(FILE *to)
{
    sink = to;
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
    setvbuf(sink, out_buffer, _IOFBF, sizeof out_buffer);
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
    vfprintf(sink, fmt, ap);
    va_end(ap);
}

void out_text(const char *text)
{
    if (!con_stopped_flag)
        fputs_unlocked(text, sink);
}

void out_bytes(const char *bytes, size_t size)
{
    if (!con_stopped_flag)
        fwrite_unlocked(bytes, 1, size, sink);
}

void con_flush()
{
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
