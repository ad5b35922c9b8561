// Where each program the end-to-end tests run is, or null when this build
// has none of it (a test then skips, saying which).
#pragma once
#include <gtest/gtest.h>

#ifdef ROSTER_FULL
inline const char *const built_full = ROSTER_FULL;
#else
inline const char *const built_full = nullptr;
#endif
#ifdef ROSTER_ALT
inline const char *const built_alt = ROSTER_ALT;
#else
inline const char *const built_alt = nullptr;
#endif
#ifdef ROSTER_ENTRY
inline const char *const built_entry = ROSTER_ENTRY;
#else
inline const char *const built_entry = nullptr;
#endif
#ifdef ROSTER_FIRST
inline const char *const built_first = ROSTER_FIRST;
#else
inline const char *const built_first = nullptr;
#endif
#ifdef ROSTER_DUMP
inline const char *const built_dump = ROSTER_DUMP;
#else
inline const char *const built_dump = nullptr;
#endif

// Skips the test when `program` (one of the above) is not built.
#define SKIP_UNLESS_BUILT(program)                                                                                     \
    do {                                                                                                               \
        if (!(program))                                                                                                \
            GTEST_SKIP() << #program " is not built here";                                                             \
    } while (0)
