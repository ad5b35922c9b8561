// One browse row of each table layout: the row formatter against the
// printf row it replaces.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "records/operations.h"
#include "records/row_format.h"

namespace {

// Both benchmarks format this one record, so their times can be compared. Each text must fit its
// member with the NUL: the email's 27 characters go into 30 bytes.
student sample()
{
    student s{};
    // 20 characters with the sign, as wide as a long long gets in decimal.
    s.num = -4611686018427387904LL;
    std::strcpy(s.name, "zhangsanfeng");
    s.age = 21;
    std::strcpy(s.sex, "woman");
    std::strcpy(s.birthday, "2003/04/05");
    std::strcpy(s.tel, "13800138000");
    std::strcpy(s.email, "zhangsanfeng123@example.com");
    std::strcpy(s.addr, "BeijingRoad100,HaidianDistrict,BeijingCity");
    return s;
}

const table_layout &layout_of(benchmark::State &state)
{
    return state.range(0) ? table_layout_b : table_layout_a;
}

void BM_row_formatter(benchmark::State &state)
{
    row_format row;
    // The layout is compiled, the buffer sized and the record stored before the loop, so that only
    // put_row is timed.
    compile_row(layout_of(state), row);
    std::vector<char> buffer(row_room(row));
    roster list;
    record_view s = view(list, store(list, sample()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(put_row(buffer.data(), row, s));
        // Makes the compiler treat memory as read here, so the row's writes are not optimized
        // away.
        benchmark::ClobberMemory();
    }
}

void BM_row_printf(benchmark::State &state)
{
    const table_layout &l = layout_of(state);
    // The pieces are joined in the order of the snprintf arguments below; changing one order
    // without the other would pair conversions with the wrong types.
    const std::string format = std::string(l.num) + l.name + l.age + l.sex + l.birthday + l.tel +
                               l.email + l.addr;
    // A row longer than 511 characters would be cut by snprintf.
    char buffer[512];
    student s = sample();
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, format.c_str(), s.num, s.name,
                                               s.age, s.sex, s.birthday, s.tel, s.email, s.addr));
        benchmark::ClobberMemory();
    }
}

} // namespace

// Argument 0: layout A (roster_full), 1: layout B (roster_alt).
BENCHMARK(BM_row_formatter)->Arg(0)->Arg(1);
BENCHMARK(BM_row_printf)->Arg(0)->Arg(1);
