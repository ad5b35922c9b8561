// Start, end and output of a run.
#include "console.h"

#include <cstdarg>
#include <unistd.h>

#include "line_buffer.h"
#include "source.h"

namespace {

FILE *sink = stdout;
bool stopped = false;
int status = 0;
char out_buffer[1 << 16];

void reset(FILE *to)
{
    sink = to;
    stopped = false;
    status = 0;
    line_reset();
}

} // namespace

void con_open()
{
    reset(stdout);
    source_reset_fd(STDIN_FILENO);
    setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
}

void con_open_memory(const char *data, size_t size, FILE *to)
{
    reset(to);
    source_reset_memory(data, size);
}

int con_close()
{
    con_flush();
    line_reset();
    return status;
}

void con_stop(int code)
{
    if (!stopped)
        status = code;
    stopped = true;
}

bool con_stopped()
{
    return stopped;
}

void out(const char *fmt, ...)
{
    if (stopped)
        return;
    va_list ap;
    va_start(ap, fmt);
    vfprintf(sink, fmt, ap);
    va_end(ap);
}

void con_flush()
{
    fflush(sink);
}

void clear_screen()
{
    out("\f");
}

int read_key()
{
    unsigned char b;
    if (stopped)
        return KEY_ENDED;
    if (!source_byte(b)) {
        con_stop(0);
        return KEY_ENDED;
    }
    return b;
}
