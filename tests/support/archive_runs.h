// For the salvage tests: a program's run appending students to a given
// archive, and standard error kept quiet while roster_dump's reading is
// called in the test's own process.
#pragma once
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "programs.h"
#include "run_program.h"
#include "typed_answers.h"

namespace robust {

inline run_result append_run(const program &p, const std::string &archive, const std::vector<answers> &who)
{
    return run_program(p.path, archiving_session(p.k, who),
                       [&archive](const std::string &dir) { write_file(dir + "/a.txt", archive); });
}

struct quiet_stderr {
    int saved = dup(2);
    quiet_stderr()
    {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(null);
    }
    ~quiet_stderr()
    {
        dup2(saved, 2);
        close(saved);
    }
    quiet_stderr(const quiet_stderr &) = delete;
    quiet_stderr &operator=(const quiet_stderr &) = delete;
};

} // namespace robust
