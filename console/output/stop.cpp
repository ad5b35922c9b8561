#include "console/output/stop.h"

#include "platform/io.h"

stop_state run_stop;

namespace {

const char *program = "roster";

} // namespace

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
    run_stop = stop_state();
}

void con_name(const char *name)
{
    program = name;
}

void con_warn(const char *what)
{
    io_error_message("%s: %s\n", program, what);
}

void con_fail(const char *what)
{
    con_warn(what);
    con_stop(1);
    run_stop.status = 1;
}
