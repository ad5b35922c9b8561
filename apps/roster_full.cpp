/*
 * Opens the console, then runs the full shell with table_layout_a; its result is the exit status.
 */
#include "console/console.h"
#include "shell/screens.h"

int main()
{
    con_open("roster_full");
    return full::run_full(table_layout_a);
}
