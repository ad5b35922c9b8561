/*
 * Opens the console, then runs the number menu with first_edition; the menu's result is the exit
 * status.
 */
#include "console/console.h"
#include "early/editions.h"

int main()
{
    con_open("roster_first");
    return early::run_number_menu(early::first_edition);
}
