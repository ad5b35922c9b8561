// Standard input served from memory through reads of random sizes (one
// byte to `most`, or as much as asked), the reads' own sizes drawn from a
// seed: lines and words then cross the read-ahead's refills anywhere.
#pragma once
#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "console/input/source.h"
#include "platform/io.h"

namespace random_reads {

inline std::string fed;
inline size_t fed_at, most;
inline std::mt19937 sizes;

inline std::ptrdiff_t feed(int, void *to, size_t size)
{
    size_t n = sizes() % 4 == 0 ? size : 1 + sizes() % most;
    n = std::min({n, size, fed.size() - fed_at});
    std::memcpy(to, fed.data() + fed_at, n);
    fed_at += n;
    return std::ptrdiff_t(n);
}

} // namespace random_reads

// After con_open_memory: the console reads `input` this way until the I/O
// table is put back.
inline void read_randomly(const std::string &input, unsigned seed, size_t most)
{
    random_reads::fed = input;
    random_reads::fed_at = 0;
    random_reads::most = most;
    random_reads::sizes.seed(seed);
    io.read = random_reads::feed;
    source_reset_fd(100); // any descriptor: feed() serves it
}
