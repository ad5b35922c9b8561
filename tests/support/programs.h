// The four programs side by side, for the tests that run each of them: where
// each is, its kind of dialogue and its record size.
#pragma once
#include <cstddef>

#include "archive_bytes.h"
#include "built_programs.h"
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
    {"roster_full", built_full, FULL, 208},
    {"roster_alt", built_alt, FULL, 208},
    {"roster_entry", built_entry, EARLY_ENTRY, early_expect::entry_size},
    {"roster_first", built_first, EARLY_FIRST, early_expect::first_size},
};

// What a program of kind `k` shows first: its menu.
inline std::string first_screen(kind k)
{
    return k == FULL ? transcript::menu() : k == EARLY_ENTRY ? early_expect::entry_menu() : early_expect::first_menu();
}

} // namespace robust
