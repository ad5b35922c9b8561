// Start and end of a run.
#include "console/console.h"

#include <cstdlib>
#include <new>
#include <string>
#include <unistd.h>

#include "console/input/source.h"
#include "encoding/terminal_charset.h"
#include "platform/charset.h"
#include "platform/io.h"
#include "platform/process.h"
#include "platform/reset.h"
#include "platform/terminal.h"

namespace {

// This file's state for a run, all of it.
struct console_run {
    FILE *converted = nullptr;    // standard output converted, at a non-GBK or a GB18030 terminal
    bool standard_output = false; // the run writes standard output, closed at its end
    // Set aside at the start and given back when memory runs out, for the
    // small allocations of the way out (the last screen's line, its conversion).
    void *reserve = nullptr;
    bool ending = false; // out of memory, on the way out of the process
};
console_run run;
const size_t reserve_size = 1 << 20;

// Memory that cannot be had ends the run as a failure does: one line on
// standard error, what was printed written out, the terminal as found,
// status 1; the archive holds the whole records written before. No abort.
[[noreturn]] void out_of_memory()
{
    if (run.ending) { // out of memory again on the way out: the terminal at least
        terminal_restore();
        end_process_now(1);
    }
    run.ending = true;
    std::free(run.reserve);
    run.reserve = nullptr;
    con_out_of_memory();
    int status = con_close(); // which starts a fresh record
    run.ending = true;        // and the process is still on its way out
    std::exit(status);
}

// Whether GBK holds what the terminal sends: everything at a GBK terminal,
// not the four-byte characters of GB18030, and at any other terminal what
// iconv can convert.
using holds_function = bool (*)(const char *, size_t);

holds_function holds_of(typed_charset cs, bool convert)
{
    if (cs == TYPED_GB18030)
        return gb18030_char_in_gbk;
    return convert ? gbk_holds : nullptr;
}

} // namespace

// Each layer starts afresh from one record of its state.
void con_reset()
{
    if (run.converted)
        fclose(run.converted);
    std::free(run.reserve);
    run = console_run();
    platform_reset();
    source_reset_fd(-1);
    output_reset(stdout, false);
    stop_reset();
}

void con_open(const char *program)
{
    io_start(); // first: nothing may be opened before it
    con_reset();
    con_name(program);
    run.reserve = std::malloc(reserve_size);
    std::set_new_handler(out_of_memory);
    run.standard_output = true;
    source_reset_fd(STDIN_FILENO);
    bool keyboard = io.is_terminal(STDIN_FILENO);
    bool screen = io.is_terminal(STDOUT_FILENO);
    // Through pipes and files the GBK bytes pass unchanged both ways.
    std::string charset = keyboard || screen ? terminal_charset_here() : "";
    bool foreign = !charset.empty() && !gbk_family_name(charset);
    if (keyboard && terminal_open(STDIN_FILENO)) {
        typed_charset cs = typed_charset_of(charset);
        bool convert = foreign && input_conversion_open(charset);
        source_use_terminal(cs, holds_of(cs, convert), convert);
    }
    // GB18030 shows GBK as it is but for the euro sign, 0x80 in the code page.
    bool gb18030 = screen && typed_charset_of(charset) == TYPED_GB18030;
    if (gb18030)
        charset = "GB18030";
    if (screen && (foreign || gb18030) && (run.converted = open_converting_output(STDOUT_FILENO, charset))) {
        setvbuf(run.converted, nullptr, _IONBF, 0);
        output_reset(run.converted, screen);
    } else {
        output_reset_fd(STDOUT_FILENO, screen);
    }
    if (screen && !terminal_moves_cursor())
        output_plain_screen();
}

void con_open_memory(const char *data, size_t size, FILE *to)
{
    con_reset();
    source_reset_memory(data, size);
    output_reset(to, false);
}

int con_close()
{
    end_screen_line();
    // A close is the last chance to hear of a write that did not reach the file.
    if (run.converted) {
        output_checked(fclose(run.converted) == 0);
        run.converted = nullptr;
    }
    if (run.standard_output)
        output_checked(io.close(STDOUT_FILENO) == 0);
    int status = con_status();
    con_reset();
    return status;
}
