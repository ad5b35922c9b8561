#include "console/output/stop.h"

#include <cstdio>

bool con_stopped_flag = false;

namespace {

int status = 0;
const char *program = "roster";

} // namespace

void con_stop(int code)
{
    if (!con_stopped_flag)
        status = code;
    con_stopped_flag = true;
}

int con_status()
{
    return status;
}

void stop_reset()
{
    con_stopped_flag = false;
    status = 0;
}

void con_name(const char *name)
{
    program = name;
}

void con_warn(const char *what)
{
    std::fprintf(stderr, "%s: %s\n", program, what);
}

void con_fail(const char *what)
{
    con_warn(what);
    con_stop(1);
    status = 1;
}
