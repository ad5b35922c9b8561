// The whole browse and the whole entry dialogue in-process: a million rows
// of a sorted list written out, a session of students typed in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

#include "console/console.h"
#include "numbers.h"
#include "records/knobs.h"
#include "records/operations.h"
#include "bench_students.h"

namespace {

std::string typed_students(std::size_t n, std::vector<long long> &nums)
{
    std::mt19937_64 rng(1);
    nums = bench_numbers(n, NUMBERS_REPEATED, 1);
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s += std::to_string(nums[i]) + "\n";
        for (const std::string &f : make_student(rng).f)
            s += f + "\n";
    }
    return s + "0\n";
}

// The entry dialogue run in a directory of its own (it appends to a.txt).
struct scratch_directory {
    std::string path, back;
    scratch_directory()
    {
        char here[4096], name[] = "/tmp/roster-bench-XXXXXX";
        back = getcwd(here, sizeof here) ? here : ".";
        path = mkdtemp(name) ? name : ".";
        (void)!chdir(path.c_str());
    }
    ~scratch_directory()
    {
        std::remove("a.txt");
        (void)!chdir(back.c_str());
        rmdir(path.c_str());
    }
};

// Second argument 1: students whose answers lie ahead as plain lines are
// taken whole, as in roster_alt; 0: every answer read one by one.
void BM_entry_dialogue(benchmark::State &state)
{
    std::vector<long long> nums;
    const std::string session = typed_students(std::size_t(state.range(0)), nums);
    scratch_directory dir;
    FILE *sink = std::fopen("/dev/null", "w");
    test_knobs.whole_students = state.range(1) != 0;
    for (auto _ : state) {
        con_open_memory(session.data(), session.size(), sink);
        roster list = create();
        benchmark::DoNotOptimize(list.order.data());
        con_close();
    }
    std::fclose(sink);
    test_knobs.whole_students = true;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Rows of a list in number order, its records stored in typing order: the
// table reads the arena all over, as after a browse.
void BM_browse_table(benchmark::State &state)
{
    std::vector<long long> nums;
    const std::string session = typed_students(std::size_t(state.range(0)), nums);
    scratch_directory dir;
    FILE *sink = std::fopen("/dev/null", "w");
    con_open_memory(session.data(), session.size(), sink);
    roster list = create();
    sorting(list);
    for (auto _ : state) {
        Output(table_layout_b, list);
        con_flush();
    }
    con_close();
    std::fclose(sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_entry_dialogue)->ArgsProduct({{100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_browse_table)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
