#include "console/output/stop.h"

bool con_stopped_flag = false;

namespace {

int status = 0;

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
