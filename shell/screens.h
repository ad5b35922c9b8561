// The screens of the main loop, shared with the early key-driven edition.
#pragma once
#include "../records/operations.h"

void menu();
// The pause prompt: waits for one key and drops it.
void goon();
// Any item but entry, before the first entry: the error, then the pause.
void refuse_before_entry();
// The farewell banner of the full edition.
void exit();
// The banner's four lines, without the two empty lines before them.
void farewell_lines();

// The query sub-menu and the query it leads to.
void query(const roster &list);

// The full edition's whole run; returns the exit status.
int run_full(const table_layout &layout);
