// Writes a seeded scripted session for the whole-program benchmark: item 1
// with n students, item 2, Esc; and the same students as one tab-separated
// row each, for the tools a user would pick instead.
//
//   make_session N unique|repeated|worst SEED SESSION ROWS
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "numbers.h"
#include "bench_students.h"

namespace {

std::mt19937_64 rng;

number_shape shape_named(const char *name)
{
    if (!std::strcmp(name, "unique"))
        return NUMBERS_UNIQUE;
    if (!std::strcmp(name, "worst"))
        return NUMBERS_WORST;
    return NUMBERS_REPEATED;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: make_session N unique|repeated|worst SEED SESSION ROWS\n");
        return 2;
    }
    std::size_t n = std::strtoull(argv[1], nullptr, 10);
    std::uint64_t seed = std::strtoull(argv[3], nullptr, 10);
    rng.seed(seed + 1);
    std::vector<long long> nums = bench_numbers(n, shape_named(argv[2]), seed);
    FILE *session = std::fopen(argv[4], "wb");
    FILE *rows = std::fopen(argv[5], "wb");
    if (!session || !rows) {
        std::perror("make_session");
        return 1;
    }
    std::fputs("1", session);
    for (std::size_t i = 0; i < n; ++i) {
        const bench_student st = make_student(rng);
        const std::string *f = st.f;
        std::fprintf(session, "%lld\n", nums[i]);
        std::fprintf(rows, "%lld", nums[i]);
        for (int k = 0; k < 7; ++k) {
            const std::string &s = f[k];
            std::fprintf(session, "%s\n", s.c_str());
            std::fprintf(rows, "\t%s", s.c_str());
        }
        std::fputc('\n', rows);
    }
    // The closing 0, a key for the pause, item 2, a key, Esc.
    std::fputs("0\nx2x\x1b", session);
    return std::fclose(session) | std::fclose(rows) ? 1 : 0;
}
