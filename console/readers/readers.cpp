// The formatted reads, as the standard library's "%s", "%lld", "%d" and
// getchar read them, with what they must never do mended: overrun a field,
// split a GBK character, or take a number that is not there or does not fit.
#include "console/readers/readers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "console/encoding/gbk.h"
#include "console/input/line.h"
#include "console/output/stop.h"

namespace {

// Run for every word and number typed: inlined, so that roster_full's
// call-graph profiling does not count them.
#define READ_INLINE [[gnu::always_inline]] inline

bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The end of the bytes from `i` on that are printable ASCII (0x21..0x7e),
// eight at a time while eight are left.
READ_INLINE size_t ascii_run(const char *line, size_t i, size_t end)
{
    const uint64_t ones = 0x0101010101010101ull, highs = ones * 0x80;
    for (; i + 8 <= end; i += 8) {
        uint64_t x;
        std::memcpy(&x, line + i, 8);
        uint64_t below = (x - ones * 0x21) & ~x & highs; // some byte < 0x21
        uint64_t above = ((x + ones * (127 - 0x7e)) | x) & highs; // some byte > 0x7e
        if (below | above)
            break;
    }
    while (i < end && line[i] > ' ' && line[i] < 0x7f)
        ++i;
    return i;
}

// Skips white space; false (and the run stopped) when input ends first.
READ_INLINE bool skip_space()
{
    if (con_stopped())
        return false;
    int c;
    while ((c = line_peek()) >= 0 && is_space(c))
        line_take();
    if (c < 0) {
        con_stop(0);
        return false;
    }
    return true;
}

read_result read_number(long long lo, long long hi, long long &value)
{
    if (!skip_space())
        return READ_ENDED;
    // A number never crosses a line; it is scanned within the current one.
    const char *line = current_line.data;
    size_t end = current_line.size, i = current_line.pos;
    bool negative = false;
    if (line[i] == '-' || line[i] == '+')
        negative = line[i++] == '-';
    if (i == end || line[i] < '0' || line[i] > '9') {
        line_discard();
        return READ_REFUSED;
    }
    // The magnitude, checked against the bound of its sign as it grows.
    const uint64_t limit = negative ? uint64_t(0) - uint64_t(lo) : uint64_t(hi);
    uint64_t v = 0;
    bool fits = true;
    for (; i < end && line[i] >= '0' && line[i] <= '9'; ++i) {
        uint64_t d = uint64_t(line[i] - '0');
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, d, &v) || v > limit)
            fits = false;
    }
    current_line.pos = i;
    if (!fits) {
        line_discard();
        return READ_REFUSED;
    }
    value = negative ? static_cast<long long>(uint64_t(0) - v) : static_cast<long long>(v);
    return READ_OK;
}

} // namespace

int read_key()
{
    if (con_stopped())
        return KEY_ENDED;
    int key = source_key();
    if (key == KEY_ENDED)
        con_stop(0);
    return key;
}

bool read_word(char *field, size_t width)
{
    if (!skip_space())
        return false;
    // A word never crosses a line (a line feed ends it), so it is scanned
    // within the current line.
    const char *line = current_line.data;
    size_t end = current_line.size, i = current_line.pos;
    size_t cap = width - 1, n = 0;
    bool full = false;
    int c;
    while (i < end) {
        // A run of plain ASCII bytes is taken whole.
        size_t run = ascii_run(line, i, end);
        if (run > i) {
            size_t take = full ? 0 : std::min(run - i, cap - n);
            std::memcpy(field + n, line + i, take);
            n += take;
            full = full || take < run - i;
            i = run;
            continue;
        }
        c = static_cast<unsigned char>(line[i]);
        if (is_space(c))
            break;
        ++i;
        if (full)
            continue;
        int trail = -1;
        if (is_gbk_lead(c) && i < end && is_gbk_trail(static_cast<unsigned char>(line[i])))
            trail = static_cast<unsigned char>(line[i++]);
        size_t need = trail < 0 ? 1 : 2;
        if (n + need > cap) {
            full = true;
            continue;
        }
        field[n++] = static_cast<char>(c);
        if (trail >= 0)
            field[n++] = static_cast<char>(trail);
    }
    current_line.pos = i;
    field[n] = '\0';
    return true;
}

read_result read_lld(long long &value)
{
    return read_number(LLONG_MIN, LLONG_MAX, value);
}

read_result read_int(int &value)
{
    long long v = 0;
    read_result r = read_number(INT_MIN, INT_MAX, v);
    if (r == READ_OK)
        value = static_cast<int>(v);
    return r;
}

bool read_char(int &c)
{
    if (con_stopped())
        return false;
    c = line_peek();
    if (c < 0) {
        con_stop(0);
        return false;
    }
    line_take();
    return true;
}
