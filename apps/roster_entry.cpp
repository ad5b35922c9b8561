/*
 * Opens the console, then runs the key menu with entry_edition; the menu's result is the exit
 * status.
 */
#include "console/console.h"
#include "early/editions.h"

int main()
{
    con_open("roster_entry");
    return early::run_key_menu(early::entry_edition);
}
