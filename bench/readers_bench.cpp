// The line reads over an in-memory console: words and numbers as the entry
// dialogue reads them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "console/console.h"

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

} // namespace

BENCHMARK(BM_read_word)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_lld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ask_word)->Unit(benchmark::kMillisecond);
