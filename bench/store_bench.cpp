// The store alone: the records of a bench session packed into a list, their
// texts one after another as the entry dialogue keeps its answers.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench_students.h"
#include "numbers.h"
#include "records/student.h"

namespace {

void BM_store(benchmark::State &state)
{
    const std::size_t n = std::size_t(state.range(0));
    std::mt19937_64 rng(1);
    const std::vector<long long> nums = bench_numbers(n, NUMBERS_REPEATED, 1);
    std::vector<std::string> texts(n); // name, sex, birthday, tel, email, addr
    std::vector<typed_record> records(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bench_student s = make_student(rng);
        for (std::size_t f : {0, 2, 3, 4, 5, 6})
            texts[i] += s.f[f];
        typed_record &r = records[i];
        r.num = nums[i];
        r.age = std::stoi(s.f[1]);
        const char *at = texts[i].data();
        word_view *fields[] = {&r.name, &r.sex, &r.birthday, &r.tel, &r.email, &r.addr};
        std::size_t f = 0;
        for (std::size_t from : {0, 2, 3, 4, 5, 6}) {
            *fields[f++] = {at, s.f[from].size(), false};
            at += s.f[from].size();
        }
    }
    for (auto _ : state) {
        roster list;
        for (const typed_record &r : records)
            insert(list, store(list, r));
        benchmark::DoNotOptimize(list.order.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_store)->Arg(1000000)->Unit(benchmark::kMillisecond);
