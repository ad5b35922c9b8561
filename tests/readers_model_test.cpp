// The line reads against a model of them written byte by byte, the way the
// standard library's "%s" and "%lld" read, on random input rich in the bytes
// at the edges of each kind the readers scan for in blocks (a space, the
// first and last printable ASCII byte, DEL, GBK lead and trail bytes, NUL,
// CR, the digits' neighbours), with words and lines around the block sizes.
// The input comes from memory in one piece, and through reads of random
// sizes, so that lines and words also cross the read-ahead's refills.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>

#include "console/console.h"
#include "console/input/source.h"
#include "encoding/gbk.h"
#include "platform/io.h"
#include "random_reads.h"

namespace {

// The model: the input as lines (each through its LF, a CR before the LF
// dropped) and a position in the current one.
struct model {
    std::string input;
    size_t next = 0; // where the next line starts in `input`
    std::string line;
    size_t pos = 0;
    bool stopped = false;

    bool next_line()
    {
        if (next == input.size())
            return false;
        size_t nl = input.find('\n', next);
        size_t end = nl == std::string::npos ? input.size() : nl + 1;
        line = input.substr(next, end - next);
        next = end;
        pos = 0;
        size_t n = line.size();
        if (n >= 2 && line[n - 1] == '\n' && line[n - 2] == '\r')
            line.erase(n - 2, 1);
        return true;
    }
    int peek()
    {
        while (pos == line.size())
            if (!next_line())
                return -1;
        return static_cast<unsigned char>(line[pos]);
    }
    static bool space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
    bool skip_space()
    {
        if (stopped)
            return false;
        int c;
        while ((c = peek()) >= 0 && space(c))
            ++pos;
        stopped = c < 0;
        return !stopped;
    }

    // A word of at most width - 1 bytes, never splitting a lead byte from
    // its trail byte; the rest of the word is dropped.
    bool word(size_t width, std::string &kept, bool &nul)
    {
        kept.clear();
        nul = false;
        if (!skip_space())
            return false;
        bool full = false;
        while (pos < line.size() && !space(static_cast<unsigned char>(line[pos]))) {
            int c = static_cast<unsigned char>(line[pos++]);
            size_t need = 1;
            if (!full && is_gbk_lead(c) && pos < line.size() && is_gbk_trail(static_cast<unsigned char>(line[pos]))) {
                need = 2;
                ++pos;
            }
            if (full || kept.size() + need > width - 1) {
                full = true;
                continue;
            }
            kept.append(line, pos - need, need);
            nul = nul || c == 0;
        }
        return true;
    }

    // A number as strtoll reads one, refused (and its line dropped) when
    // there is none or it does not fit in [lo, hi].
    read_result number(long long lo, long long hi, long long &value)
    {
        if (!skip_space())
            return READ_ENDED;
        size_t i = pos;
        bool negative = false;
        if (line[i] == '-' || line[i] == '+')
            negative = line[i++] == '-';
        if (i == line.size() || line[i] < '0' || line[i] > '9') {
            pos = line.size();
            return READ_REFUSED;
        }
        bool fits = true;
        unsigned long long v = 0, limit = negative ? 0ull - static_cast<unsigned long long>(lo) : static_cast<unsigned long long>(hi);
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
            unsigned d = unsigned(line[i] - '0');
            if (v > (limit - d) / 10)
                fits = false;
            else
                v = v * 10 + d;
        }
        pos = i;
        if (!fits) {
            pos = line.size();
            return READ_REFUSED;
        }
        value = negative ? static_cast<long long>(0ull - v) : static_cast<long long>(v);
        return READ_OK;
    }
};

// Bytes at the edges of each kind, and plain letters and digits around them.
const unsigned char edge_bytes[] = {' ', '\t', '\r', '\v', '\f', 0, 0x1f, 0x20, 0x21, 0x2f, '0', '5', '9', 0x3a, 0x40,
                                    '+', '-', 0x7e, 0x7f, 0x80, 0x81, 0xa1, 0xc8, 0xfd, 0xfe, 0xff};

std::string random_input(std::mt19937 &rng)
{
    auto below = [&](size_t n) { return size_t(rng() % n); };
    std::string s;
    size_t lines = 1 + below(60);
    for (size_t l = 0; l < lines; ++l) {
        switch (below(5)) {
        case 0: // a number, around the blocks of eight digits
            if (below(3) == 0)
                s += below(2) ? '-' : '+';
            for (size_t n = 1 + below(24); n > 0; --n)
                s += char('0' + below(10));
            break;
        case 1: // a plain word around the block sizes
            for (size_t n = 1 + below(40); n > 0; --n)
                s += char(0x21 + below(0x7e - 0x21 + 1));
            break;
        case 2: // GBK characters, with a plain byte now and then
            for (size_t n = 1 + below(12); n > 0; --n)
                s += below(4) ? std::string("\xd5\xc5") : std::string(1, char('a' + below(26)));
            break;
        default: // anything, mostly plain
            for (size_t n = below(40); n > 0; --n)
                s += below(3) ? char(0x21 + below(0x7e - 0x21 + 1)) : char(edge_bytes[below(sizeof edge_bytes)]);
        }
        if (below(8) == 0)
            s += '\r';
        if (below(12) != 0 || l + 1 < lines)
            s += '\n';
    }
    return s;
}

// One input read both ways against the model; each read drawn from `ops`.
void check(const std::string &input, unsigned seed, bool through_reads)
{
    FILE *sink = std::fopen("/dev/null", "w");
    con_open_memory(input.data(), input.size(), sink);
    if (through_reads)
        read_randomly(input, seed, 300);
    model m;
    m.input = input;
    std::mt19937 rng(seed);
    for (int op = 0; op < 80 && !m.stopped; ++op) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", read " << op << (through_reads ? ", through reads" : ""));
        switch (rng() % 4) {
        case 0:
        case 1: {
            const size_t widths[] = {1, 2, 7, 8, 9, 16, 17, 20, 30, 60};
            size_t width = widths[rng() % (sizeof widths / sizeof widths[0])];
            std::string kept;
            bool nul;
            bool expected = m.word(width, kept, nul);
            word_view word = {nullptr, 0, false};
            ASSERT_EQ(read_word_at(width, word), expected);
            if (expected) {
                ASSERT_EQ(std::string(word.data, word.size), kept);
                ASSERT_EQ(word.nul, nul);
            }
            break;
        }
        case 2: {
            long long expected = 0, value = 0;
            read_result r = m.number(LLONG_MIN, LLONG_MAX, expected);
            ASSERT_EQ(read_lld(value), r);
            if (r == READ_OK) {
                ASSERT_EQ(value, expected);
            }
            break;
        }
        default: {
            long long expected = 0;
            int value = 0;
            read_result r = m.number(INT_MIN, INT_MAX, expected);
            ASSERT_EQ(read_int(value), r);
            if (r == READ_OK) {
                ASSERT_EQ(value, expected);
            }
        }
        }
        ASSERT_EQ(con_stopped(), m.stopped);
    }
    io = system_io;
    con_close();
    std::fclose(sink);
}

TEST(readers_model, words_and_numbers_read_as_the_byte_by_byte_model_reads_them)
{
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        std::mt19937 rng(seed);
        std::string input = random_input(rng);
        check(input, seed, false);
        check(input, seed, true);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace
