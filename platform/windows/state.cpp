/*
 * Restores the console mode before wiping the record that holds it.
 */
#include "platform/windows/state.h"

#include "platform/reset.h"
#include "platform/terminal.h"

windows_state windows_run;

void platform_reset()
{
    terminal_restore();
    windows_run = windows_state();
}
