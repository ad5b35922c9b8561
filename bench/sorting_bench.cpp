// The browse sort on lists of 1e3 .. 1e6 records, three shapes of numbers.
#include <benchmark/benchmark.h>

#include "numbers.h"
#include "records/operations.h"
#include "list_builder.h"

namespace {

// Numbers put back in list order before each run, so every run sorts the
// same unsorted list.
void sort_shape(benchmark::State &state, number_shape shape)
{
    std::vector<long long> nums = bench_numbers(std::size_t(state.range(0)), shape, 42);
    student *head = make_list(nums);
    for (auto _ : state) {
        state.PauseTiming();
        std::size_t i = 0;
        for (student *p = head; p; p = p->next)
            p->num = nums[i++];
        state.ResumeTiming();
        benchmark::DoNotOptimize(sorting(head));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    release_list(head);
}

void BM_sorting_unique(benchmark::State &state) { sort_shape(state, NUMBERS_UNIQUE); }
void BM_sorting_repeated(benchmark::State &state) { sort_shape(state, NUMBERS_REPEATED); }
void BM_sorting_worst(benchmark::State &state) { sort_shape(state, NUMBERS_WORST); }

} // namespace

BENCHMARK(BM_sorting_unique)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sorting_repeated)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sorting_worst)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
