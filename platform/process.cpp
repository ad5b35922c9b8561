/*
 * Hands the status straight to the C library's immediate exit.
 */
#include "platform/process.h"

#include <cstdlib>

void end_process_now(int status)
{
    std::_Exit(status);
}
