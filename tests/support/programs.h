// The four programs side by side, for the tests that run each of them: where
// each is, its kind of dialogue and its record size.
#pragma once
#include <cstddef>

#include "archive_bytes.h"
#include "early_records.h"
#include "typed_answers.h"

namespace robust {

struct program {
    const char *name;
    const char *path;
    kind k;
    size_t record_size;
};

const program programs[] = {
    {"roster_full", ROSTER_FULL, FULL, 208},
    {"roster_alt", ROSTER_ALT, FULL, 208},
    {"roster_entry", ROSTER_ENTRY, EARLY_ENTRY, early_expect::entry_size},
    {"roster_first", ROSTER_FIRST, EARLY_FIRST, early_expect::first_size},
};

// What a program of kind `k` shows first: its menu.
inline std::string first_screen(kind k)
{
    return k == FULL ? transcript::menu() : k == EARLY_ENTRY ? early_expect::entry_menu() : early_expect::first_menu();
}

} // namespace robust
