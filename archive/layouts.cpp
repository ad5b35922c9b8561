/*
 * Gathers the layouts' addresses, so one can be told by pointer comparison.
 */
#include "archive/layouts.h"

const record_layout *const every_layout[layout_count] = {&full_layout, &early::entry_layout, &early::first_layout};
