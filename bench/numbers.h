// Seeded student numbers for the benchmarks: the three shapes the browse
// sort is measured on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

enum number_shape {
    NUMBERS_UNIQUE,   // every number different
    NUMBERS_REPEATED, // about one in ten repeats an earlier number
    NUMBERS_WORST,    // about sqrt(n) numbers, each about sqrt(n) times, interleaved
};

// n numbers of the given shape, never 0 (a 0 ends the entry dialogue).
inline std::vector<long long> bench_numbers(std::size_t n, number_shape shape, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    auto fresh = [&] {
        long long v;
        do
            v = static_cast<long long>(rng());
        while (v == 0);
        return v;
    };
    std::vector<long long> nums(n);
    if (shape == NUMBERS_WORST) {
        std::size_t s = 1;
        while ((s + 1) * (s + 1) <= n)
            ++s;
        std::vector<long long> values(s);
        for (auto &v : values)
            v = fresh();
        for (std::size_t i = 0; i < n; ++i)
            nums[i] = values[i % s];
        return nums;
    }
    for (std::size_t i = 0; i < n; ++i)
        nums[i] = shape == NUMBERS_REPEATED && i > 0 && rng() % 10 == 0 ? nums[rng() % i] : fresh();
    return nums;
}
