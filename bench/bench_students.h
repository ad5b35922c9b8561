// Seeded students as the benchmarks type them: the eight answers of the
// entry dialogue, with texts of the lengths a real roster has.
#pragma once
#include <cstdio>
#include <random>
#include <string>

struct bench_student {
    std::string f[7]; // name, age, sex, birthday, tel, email, addr
};

inline bench_student make_student(std::mt19937_64 &rng)
{
    auto between = [&](std::size_t lo, std::size_t hi) { return lo + rng() % (hi - lo + 1); };
    auto letters = [&](std::size_t lo, std::size_t hi) {
        std::string s(between(lo, hi), 'a');
        for (auto &c : s)
            c = static_cast<char>('a' + rng() % 26);
        return s;
    };
    auto digits = [&](std::size_t n) {
        std::string s(n, '0');
        for (auto &c : s)
            c = static_cast<char>('0' + rng() % 10);
        return s;
    };
    auto date = [&] {
        // Drawn day first, as the sessions of the figures so far were.
        std::size_t d = between(1, 28), m = between(1, 12), y = between(1990, 2008);
        char s[16];
        std::snprintf(s, sizeof s, "%zu/%02zu/%02zu", y, m, d);
        return std::string(s);
    };
    std::string name = letters(3, 12);
    // In braces, so the answers are drawn in the order they are typed.
    return {{
        name,
        std::to_string(between(17, 30)),
        rng() % 2 ? "man" : "woman",
        date(),
        "1" + digits(10),
        name + std::to_string(between(1, 999)) + "@" + letters(4, 9) + ".com",
        letters(4, 10) + "Road" + std::to_string(between(1, 999)) + "," + letters(5, 12) + "District," +
            letters(4, 9) + "City",
    }};
}
