// Start and end of a run.
#include "console/console.h"

#include <string>
#include <unistd.h>

#include "console/encoding/charset.h"
#include "console/input/source.h"
#include "console/platform/io.h"
#include "console/platform/terminal.h"

namespace {

FILE *converted = nullptr; // standard output through iconv, at a non-GBK terminal

key_charset keys_of(const std::string &charset)
{
    if (charset_is_utf8(charset))
        return KEYS_UTF8;
    return charset_is_gbk(charset) ? KEYS_GBK : KEYS_SINGLE_BYTE;
}

} // namespace

void con_reset()
{
    if (converted) {
        fclose(converted);
        converted = nullptr;
    }
    input_conversion_close();
    terminal_restore();
    source_reset_fd(-1);
    output_reset(stdout, false);
    stop_reset();
}

void con_open()
{
    con_reset();
    source_reset_fd(STDIN_FILENO);
    bool keyboard = io.is_terminal(STDIN_FILENO);
    bool screen = io.is_terminal(STDOUT_FILENO);
    // Through pipes and files the GBK bytes pass unchanged both ways.
    std::string charset = keyboard || screen ? locale_charset() : "";
    bool foreign = !charset.empty() && !charset_is_gbk(charset);
    if (keyboard && terminal_open(STDIN_FILENO, charset_is_utf8(charset)))
        source_use_terminal(keys_of(charset), foreign && input_conversion_open(charset));
    if (screen && foreign && (converted = open_converting_output(STDOUT_FILENO, charset))) {
        setvbuf(converted, nullptr, _IONBF, 0);
        output_reset(converted, screen);
    } else {
        output_reset_fd(STDOUT_FILENO, screen);
    }
}

void con_open_memory(const char *data, size_t size, FILE *to)
{
    con_reset();
    source_reset_memory(data, size);
    output_reset(to, false);
}

int con_close()
{
    con_flush();
    int status = con_status();
    con_reset();
    return status;
}
