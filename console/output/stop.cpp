#include "console/output/stop.h"

#include <cstdio>
#include <cstring>

#include "console/platform/io.h"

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

void con_fail(const char *what)
{
    std::fprintf(stderr, "%s: %s\n", program, what);
    con_stop(1);
    status = 1;
}

void con_input_failed(int error)
{
    std::fprintf(stderr, "%s: standard input: %s\n", program, std::strerror(error));
    con_stop(1);
    status = 1;
}

void con_out_of_memory()
{
    char line[128];
    const char what[] = ": out of memory\n";
    size_t name = std::strlen(program);
    if (name > sizeof line - sizeof what)
        name = sizeof line - sizeof what;
    std::memcpy(line, program, name);
    std::memcpy(line + name, what, sizeof what - 1);
    io.write(2, line, name + sizeof what - 1);
    con_stop(1);
    status = 1;
}
