// The formatted reads, as the standard library's "%s", "%lld", "%d" and
// getchar read them, with what they must never do mended: overrun a field,
// split a GBK character, or take a number that is not there or does not fit.
#include "console/readers/readers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "console/input/byte_runs.h"
#include "console/input/line.h"
#include "console/output/stop.h"
#include "encoding/gbk.h"

namespace {

bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips white space; false (and the run stopped) when input ends first.
bool skip_space()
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

// Eight decimal digits at once, the first of them the most significant.
uint64_t eight_digits(const char *p)
{
    uint64_t x = byte_runs::load8(p) - 0x3030303030303030ull;
    x = (x * 10 + (x >> 8)) & 0x00ff00ff00ff00ffull;
    x = (x * 100 + (x >> 16)) & 0x0000ffff0000ffffull;
    return (x * 10000 + (x >> 32)) & 0xffffffffull;
}

// The value of `count` digits (at most 19, so it cannot overflow).
uint64_t magnitude(const char *digits, size_t count)
{
    uint64_t v = 0;
    for (; count >= 8; digits += 8, count -= 8)
        v = v * 100000000 + eight_digits(digits);
    for (; count > 0; ++digits, --count)
        v = v * 10 + uint64_t(*digits - '0');
    return v;
}

// A magnitude `v` with its sign as a value in [lo, hi]; false when it does not fit.
bool signed_value(uint64_t v, bool negative, long long lo, long long hi, long long &value)
{
    if (v > (negative ? uint64_t(0) - uint64_t(lo) : uint64_t(hi)))
        return false;
    value = negative ? static_cast<long long>(uint64_t(0) - v) : static_cast<long long>(v);
    return true;
}

// A signed number at line[i ..), within the line's `end`: its value when it
// fits [lo, hi], and `i` past its digits. False when none begins there or it
// does not fit.
bool scan_number(const char *line, size_t &i, size_t end, long long lo, long long hi, long long &value)
{
    bool negative = false;
    if (i < end && (line[i] == '-' || line[i] == '+'))
        negative = line[i++] == '-';
    if (i == end || line[i] < '0' || line[i] > '9')
        return false;
    // Leading zeros add nothing; past 19 digits no magnitude fits. The
    // digits are converted in blocks, then checked against the bound of
    // the sign once.
    while (i < end && line[i] == '0')
        ++i;
    size_t first = i;
    i = byte_runs::run_end<byte_runs::not_digit>(line, i, end);
    if (i - first > 19)
        return false;
    return signed_value(magnitude(line + first, i - first), negative, lo, hi, value);
}

read_result read_number(long long lo, long long hi, long long &value)
{
    if (!skip_space())
        return READ_ENDED;
    // A number never crosses a line; it is scanned within the current one.
    line_buffer &line = run_input.line;
    if (!scan_number(line.data, line.pos, line.size, lo, hi, value)) {
        line_discard();
        return READ_REFUSED;
    }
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

bool read_word_at(size_t width, word_view &word)
{
    if (!skip_space())
        return false;
    // A word never crosses a line (a line feed ends it), so it is scanned
    // within the current line. The bytes kept are always its first ones.
    const char *line = run_input.line.data;
    size_t end = run_input.line.size, start = run_input.line.pos, i = start;
    size_t cap = width - 1, n = 0;
    bool full = false, nul = false;
    while (i < end) {
        // A run of plain ASCII bytes is taken whole; at the line's start
        // the line's fetch has found it already.
        size_t run = i < run_input.line.plain ? run_input.line.plain : byte_runs::plain_end(line, i, end);
        size_t take = full ? 0 : std::min(run - i, cap - n);
        n += take;
        full = full || take < run - i;
        i = run;
        if (i == end)
            break;
        // Then a byte that is not plain.
        int c = static_cast<unsigned char>(line[i]);
        if (is_space(c))
            break;
        ++i;
        if (full)
            continue;
        size_t need = gbk_char_size(line, end, i - 1);
        i += need - 1;
        if (n + need > cap) {
            full = true;
            continue;
        }
        n += need;
        nul = nul || c == 0;
    }
    run_input.line.pos = i;
    word = {line + start, n, nul};
    return true;
}

bool read_word(char *field, size_t width)
{
    word_view word;
    if (!read_word_at(width, word))
        return false;
    std::memcpy(field, word.data, word.size);
    field[word.size] = '\0';
    return true;
}

read_result read_lld(long long &value)
{
    return read_number(LLONG_MIN, LLONG_MAX, value);
}

bool number_word(const char *word, size_t size, long long lo, long long hi, long long &value)
{
    // Up to 19 digits after the sign, checked and converted in one pass;
    // more (leading zeros) or none as any number is scanned.
    const size_t signs = size > 0 && (word[0] == '-' || word[0] == '+');
    size_t n = size - signs;
    if (n == 0 || n > 19) {
        size_t i = 0;
        return scan_number(word, i, size, lo, hi, value) && i == size;
    }
    const char *p = word + signs;
    uint64_t v = 0;
    for (; n >= 8; p += 8, n -= 8) {
        if (byte_runs::not_digit(byte_runs::load8(p)))
            return false;
        v = v * 100000000 + eight_digits(p);
    }
    for (; n > 0; ++p, --n) {
        unsigned digit = unsigned(static_cast<unsigned char>(*p)) - '0';
        if (digit > 9)
            return false;
        v = v * 10 + digit;
    }
    return signed_value(v, signs && word[0] == '-', lo, hi, value);
}

bool lld_word(const char *word, size_t size, long long &value)
{
    return number_word(word, size, LLONG_MIN, LLONG_MAX, value);
}

bool int_word(const char *word, size_t size, int &value)
{
    long long v = 0;
    if (!number_word(word, size, INT_MIN, INT_MAX, v))
        return false;
    value = static_cast<int>(v);
    return true;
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
    // A Chinese answer is one character: its trail byte is taken with it,
    // never left to be read as the next answer.
    run_input.line.pos += gbk_char_size(run_input.line.data, run_input.line.size, run_input.line.pos);
    return true;
}
