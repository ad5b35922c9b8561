// What a test may turn to reach a limit that a real run reaches only with
// gigabytes, all in one place: kept from run to run, as the process's
// settings. (The platform's seam for tests is the I/O table, platform/io.h.)
#pragma once
#include <cstddef>

struct knobs {
    // The most arena chunks the record indexes reach (16 GiB of records);
    // records past them end the run as memory running out does.
    std::size_t store_chunk_limit;
    // The entry takes a student whose answers lie ahead as plain lines in
    // one go (create.cpp); off, it reads them one by one, as roster_full does.
    bool whole_students;
};
extern knobs test_knobs;
