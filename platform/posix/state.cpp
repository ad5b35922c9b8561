/*
 * Releases the terminal and converters while the record being replaced still holds them.
 */
#include "platform/posix/state.h"

#include "platform/charset.h"
#include "platform/reset.h"
#include "platform/terminal.h"

posix_state posix_run;

void platform_reset()
{
    terminal_restore();
    input_conversion_close();
    posix_run = posix_state();
}
