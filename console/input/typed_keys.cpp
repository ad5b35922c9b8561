#include "console/input/typed_keys.h"

#include <cstring>

namespace {

const char esc = 0x1b;

bool is_final(unsigned char b)
{
    return b >= 0x40 && b <= 0x7e;
}

// A sequence holds only these; anything else (a control byte, a byte above
// 0x7e) is left for the next key, so that an Enter after a torn sequence
// still ends the line.
bool is_printable(unsigned char b)
{
    return b >= 0x20 && b <= 0x7e;
}

struct named_sequence {
    const char *bytes; // after ESC
    typed_key_code code;
};

// What xterm, the Linux console, rxvt and screen send for the keys of the
// line editor, in normal and in application cursor mode.
const named_sequence named[] = {
    {"[A", TYPED_UP},    {"[B", TYPED_DOWN},  {"[C", TYPED_RIGHT}, {"[D", TYPED_LEFT},
    {"OA", TYPED_UP},    {"OB", TYPED_DOWN},  {"OC", TYPED_RIGHT}, {"OD", TYPED_LEFT},
    {"[H", TYPED_HOME},  {"OH", TYPED_HOME},  {"[1~", TYPED_HOME}, {"[7~", TYPED_HOME},
    {"[F", TYPED_END},   {"OF", TYPED_END},   {"[4~", TYPED_END},  {"[8~", TYPED_END},
    {"[3~", TYPED_DELETE},  {"[2~", TYPED_INSERT},
    {"[1;5D", TYPED_WORD_LEFT}, {"[5D", TYPED_WORD_LEFT}, {"Od", TYPED_WORD_LEFT},
    {"[1;5C", TYPED_WORD_RIGHT}, {"[5C", TYPED_WORD_RIGHT}, {"Oc", TYPED_WORD_RIGHT},
    {"b", TYPED_WORD_LEFT}, {"f", TYPED_WORD_RIGHT}, {"d", TYPED_KILL_WORD},
    {"\x7f", TYPED_RUB_WORD}, {"\x08", TYPED_RUB_WORD},
};

typed_key_code name_of(const char *p, size_t size)
{
    for (const named_sequence &s : named)
        if (std::strlen(s.bytes) == size - 1 && std::memcmp(s.bytes, p + 1, size - 1) == 0)
            return s.code;
    return TYPED_SEQUENCE;
}

// The escape sequence at p (p[0] is Esc). An Esc before a byte that no
// sequence has (a control byte, another Esc) is the Esc key itself, so
// that Esc and Enter typed quickly are two keys; before a printable byte
// that starts none it is Alt and that key, which the line editor takes as
// Esc and then the key.
bool next_sequence(const char *p, size_t n, bool more_may_come, typed_key &k)
{
    if (n == 1) {
        k = {TYPED_ESC, 1, true};
        return !more_may_come;
    }
    if (p[1] == 0x7f || p[1] == 0x08) {
        k = {TYPED_RUB_WORD, 2, true};
        return true;
    }
    if (!is_printable(p[1])) {
        k = {TYPED_ESC, 1, true};
        return true;
    }
    size_t size = 2;
    if (p[1] == 'O' || p[1] == '[') {
        bool csi = p[1] == '[';
        for (;; ++size) {
            if (size == n) {
                k = {TYPED_SEQUENCE, size, true}; // cut short by the delay
                return !more_may_come;
            }
            unsigned char b = static_cast<unsigned char>(p[size]);
            if (!is_printable(b))
                break;
            if (!csi || is_final(b)) {
                ++size; // SS3 takes one byte, CSI ends at its final byte
                break;
            }
        }
    }
    typed_key_code code = name_of(p, size);
    if (code == TYPED_SEQUENCE && size == 2 && p[1] != 'O' && p[1] != '[')
        code = TYPED_ALT;
    k = {code, size, true};
    return true;
}

} // namespace

bool next_typed_key(typed_charset cs, const char *p, size_t n, bool more_may_come, typed_key &k)
{
    unsigned char first = static_cast<unsigned char>(p[0]);
    if (p[0] == esc)
        return next_sequence(p, n, more_may_come, k);
    if (first < 0x20 || first == 0x7f) {
        k = {TYPED_CONTROL, 1, true};
        return true;
    }
    typed_char c;
    if (!next_typed_char(cs, p, n, more_may_come, c))
        return false;
    k = {TYPED_CHAR, c.size, c.valid};
    return true;
}

bool typed_key_waits(const char *p)
{
    return p[0] == esc;
}
