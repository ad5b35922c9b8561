// One whole run of an edition's dialogue in-process, over input bytes, as a
// fresh process would run it. Shared by the fuzz targets and the test that
// replays what they found.
#pragma once
#include <cstddef>
#include <cstdio>
#include <sys/stat.h>

#include "console/console.h"
#include "early/editions.h"
#include "early/student.h"
#include "shell/screens.h"

enum fuzz_edition { FUZZ_FULL, FUZZ_ALT, FUZZ_ENTRY, FUZZ_FIRST };

inline const char *fuzz_edition_name(fuzz_edition ed)
{
    static const char *const names[] = {"full", "alt", "entry", "first"};
    return names[ed];
}

inline size_t fuzz_record_size(fuzz_edition ed)
{
    static const size_t sizes[] = {208, 208, 220, 216};
    return sizes[ed];
}

// Runs the dialogue with the archive "a.txt" in the working directory;
// returns the exit status.
inline int fuzz_dialogue(fuzz_edition ed, const char *data, size_t size, FILE *sink)
{
    early::reset_stu(); // a fresh process starts with it zeroed
    con_open_memory(data, size, sink);
    switch (ed) {
    case FUZZ_FULL:
        return full::run_full(table_layout_a);
    case FUZZ_ALT:
        return full::run_full(table_layout_b);
    case FUZZ_ENTRY:
        return early::run_key_menu(early::entry_edition);
    case FUZZ_FIRST:
        return early::run_number_menu(early::first_edition);
    }
    return -1;
}

// What every run must leave: status 0 or 1, a stopped or finished console
// and an archive of whole records. Returns the first fault found, or null.
inline const char *fuzz_fault(fuzz_edition ed, int status)
{
    if (status != 0 && status != 1)
        return "exit status other than 0 and 1";
    struct stat st;
    if (::stat("a.txt", &st) == 0 && st.st_size % off_t(fuzz_record_size(ed)) != 0)
        return "archive holds a part of a record";
    return nullptr;
}
