// Every input the fuzzers start from or ever found, replayed in-process as
// the fuzz targets run it, one after another in one process: no fault, and
// the same screens and archive as the built program gives for that input,
// so the in-process run is the real one and nothing carries over between runs.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "fuzz/harness.h"
#include "run_program.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path fuzz_dir = fs::path(ROSTER_TESTS_DIR) / "fuzz";

struct edition_case {
    fuzz_edition ed;
    const char *program;
};

const edition_case editions[] = {
    {FUZZ_FULL, ROSTER_FULL},
    {FUZZ_ALT, ROSTER_ALT},
    {FUZZ_ENTRY, ROSTER_ENTRY},
    {FUZZ_FIRST, ROSTER_FIRST},
};

std::vector<fs::path> inputs_of(fuzz_edition ed)
{
    std::vector<fs::path> files;
    for (const char *kind : {"corpus", "regressions"}) {
        fs::path dir = fuzz_dir / kind / fuzz_edition_name(ed);
        if (fs::is_directory(dir))
            for (const fs::directory_entry &e : fs::directory_iterator(dir))
                if (e.is_regular_file())
                    files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct in_process_result {
    int status;
    std::string out, archive;
};

in_process_result run_in_process(fuzz_edition ed, const std::string &input)
{
    inside_temp_dir work;
    char *text = nullptr;
    size_t size = 0;
    FILE *sink = open_memstream(&text, &size);
    in_process_result r;
    r.status = fuzz_dialogue(ed, input.data(), input.size(), sink);
    const char *fault = fuzz_fault(ed, r.status);
    EXPECT_EQ(fault, nullptr) << fault;
    fclose(sink);
    r.out.assign(text, size);
    free(text);
    r.archive = read_file(work.dir.path + "/a.txt");
    return r;
}

TEST(robust_replay, every_fuzz_input_runs_as_the_program_runs_it)
{
    for (const edition_case &e : editions) {
        std::vector<fs::path> files = inputs_of(e.ed);
        EXPECT_FALSE(files.empty()) << fuzz_edition_name(e.ed);
        for (const fs::path &file : files) {
            SCOPED_TRACE(file.string());
            std::string whole = read_file(file.string());
            // Half of it too: a run stopped in the middle of a line goes before the next.
            for (const std::string &input : {whole.substr(0, whole.size() / 2), whole}) {
                in_process_result mine = run_in_process(e.ed, input);
                run_result real = run_program(e.program, input);
                EXPECT_EQ(real.signal, 0);
                EXPECT_EQ(mine.status, real.status);
                EXPECT_EQ(mine.out, real.out);
                EXPECT_EQ(mine.archive, real.archive);
            }
        }
    }
}

} // namespace
