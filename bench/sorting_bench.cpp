// The browse sort on lists of 1e3 .. 1e7 records, three shapes of numbers.
#include <benchmark/benchmark.h>

#include "numbers.h"
#include "records/operations.h"
#include "list_builder.h"

namespace {

// The list's order put back before each run, so every run sorts the same
// unsorted list.
void sort_shape(benchmark::State &state, number_shape shape)
{
    std::vector<long long> nums = bench_numbers(std::size_t(state.range(0)), shape, 42);
    roster list = make_list(nums);
    const std::vector<record_index> typed = list.order;
    for (auto _ : state) {
        state.PauseTiming();
        list.order = typed;
        state.ResumeTiming();
        sorting(list);
        benchmark::DoNotOptimize(list.order.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_sorting_unique(benchmark::State &state) { sort_shape(state, NUMBERS_UNIQUE); }
void BM_sorting_repeated(benchmark::State &state) { sort_shape(state, NUMBERS_REPEATED); }
void BM_sorting_worst(benchmark::State &state) { sort_shape(state, NUMBERS_WORST); }

} // namespace

BENCHMARK(BM_sorting_unique)->RangeMultiplier(10)->Range(1000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sorting_repeated)->RangeMultiplier(10)->Range(1000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sorting_worst)->RangeMultiplier(10)->Range(1000, 10000000)->Unit(benchmark::kMillisecond);
