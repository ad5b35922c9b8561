// The line reads over an in-memory console: words and numbers as the entry
// dialogue reads them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "bench_students.h"
#include "console/console.h"
#include "numbers.h"
#include "records/student.h"

namespace {

const int lines = 100000;

// Reads the whole input through `read`, once per run.
template <typename Read>
void read_all(benchmark::State &state, const std::string &input, Read read)
{
    FILE *sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        con_open_memory(input.data(), input.size(), sink);
        for (int i = 0; i < lines; ++i)
            read();
        con_close();
    }
    std::fclose(sink);
    state.SetBytesProcessed(state.iterations() * std::int64_t(input.size()));
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_read_word(benchmark::State &state)
{
    std::string input;
    for (int i = 0; i < lines; ++i)
        input += "someone" + std::to_string(i) + "@example.com\n";
    char field[30];
    read_all(state, input, [&] { benchmark::DoNotOptimize(read_word(field, sizeof field)); });
}

void BM_read_lld(benchmark::State &state)
{
    std::string input;
    for (int i = 0; i < lines; ++i)
        input += std::to_string(-7919LL * 1000000007LL * i) + "\n";
    long long v;
    read_all(state, input, [&] { benchmark::DoNotOptimize(read_lld(v)); });
}

void BM_ask_word(benchmark::State &state)
{
    std::string input;
    for (int i = 0; i < lines; ++i)
        input += "name" + std::to_string(i) + "\n";
    char field[20];
    read_all(state, input, [&] { benchmark::DoNotOptimize(ask_word("\t请输入学生姓名:", field, sizeof field)); });
}

// The answers of a bench session, read in the dialogue's order with the
// dialogue's prompts and widths, and nothing else done with them: the share
// of the entry that is the reading.
void BM_answers(benchmark::State &state)
{
    const std::size_t n = std::size_t(state.range(0));
    std::mt19937_64 rng(1);
    const std::vector<long long> nums = bench_numbers(n, NUMBERS_REPEATED, 1);
    std::string input;
    for (std::size_t i = 0; i < n; ++i) {
        input += std::to_string(nums[i]) + "\n";
        for (const std::string &f : make_student(rng).f)
            input += f + "\n";
    }
    const char prompt[] = "\t\xc7\xeb\xca\xe4\xc8\xeb\xd1\xa7\xc9\xfa\xd0\xd5\xc3\xfb:"; // as long as the real ones
    const std::size_t widths[] = {sizeof(student::name), sizeof(student::sex), sizeof(student::birthday),
                                  sizeof(student::tel), sizeof(student::email), sizeof(student::addr)};
    FILE *sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        con_open_memory(input.data(), input.size(), sink);
        long long num;
        int age;
        word_view w;
        for (std::size_t i = 0; i < n; ++i) {
            ask_lld(prompt, num);
            ask_word_at(prompt, sizeof prompt - 1, widths[0], w);
            ask_int(prompt, age);
            for (std::size_t f = 1; f < 6; ++f)
                ask_word_at(prompt, sizeof prompt - 1, widths[f], w);
            benchmark::DoNotOptimize(w.data);
        }
        con_close();
    }
    std::fclose(sink);
    state.SetBytesProcessed(state.iterations() * std::int64_t(input.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_answers)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_word)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_lld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ask_word)->Unit(benchmark::kMillisecond);
