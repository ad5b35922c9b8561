/*
 * Keeps the run's stop in one shared record; the failure reporters write their message first, then
 * set it.
 */
#include "console/output/stop.h"

#include <cstring>

#include "platform/io.h"

stop_state run_stop;

void con_stop(int code)
{
    if (!run_stop.stopped)
        run_stop.status = code;
    run_stop.stopped = true;
}

int con_status()
{
    return run_stop.status;
}

void stop_reset()
{
    // Also puts the program name back to its default, so con_name must come after.
    run_stop = stop_state();
}

void con_name(const char *name)
{
    // Keeps the pointer, not a copy.
    run_stop.program = name;
}

void con_warn(const char *what)
{
    io_error_message("%s: %s\n", run_stop.program, what);
}

void con_fail(const char *what)
{
    con_warn(what);
    con_stop(1);
    // con_stop leaves an earlier status, such as 0, in place.
    run_stop.status = 1;
}

void con_input_failed(int error)
{
    io_error_message("%s: standard input: %s\n", run_stop.program, io_reason(error).c_str());
    con_stop(1);
    run_stop.status = 1;
}

void con_out_of_memory()
{
    char line[128];
    const char what[] = ": out of memory\n";
    size_t name = std::strlen(run_stop.program);
    // Cuts the name to 128 - 17 = 111 bytes.
    if (name > sizeof line - sizeof what)
        name = sizeof line - sizeof what;
    std::memcpy(line, run_stop.program, name);
    std::memcpy(line + name, what, sizeof what - 1);
    io.write(2, line, name + sizeof what - 1);
    con_stop(1);
    run_stop.status = 1;
}
