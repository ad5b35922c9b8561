// The full edition's screens around the record operations; the pause, the
// refusal and the farewell lines are shared with the early key-driven edition.
#pragma once
#include "records/operations.h"

namespace full {

// menu: the main menu.
void menu();
// goon: the pause prompt; waits for one key and drops it.
void goon();
// Any item but entry, before the first entry: the error, then the pause.
void refuse_before_entry();
// exit: the farewell banner, on a cleared screen.
void exit();
// The banner's four lines, without the two empty lines before them.
void farewell_lines();

// The query sub-menu and the query it leads to; returns the head to keep.
student *query(student *head);

// The full edition's whole run; returns the exit status.
int run_full(const table_layout &layout);

} // namespace full
