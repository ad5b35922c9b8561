#include "console/input/whole_lines.h"

#include "console/input/source.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr input_state &src = run_input;

// What is left of the current line says nothing more than its end.
bool current_line_done()
{
    const line_buffer &l = src.line;
    return l.pos == l.size || (l.size - l.pos == 1 && l.data[l.pos] == '\n');
}

} // namespace

bool lines_ahead(whole_line *lines, size_t count)
{
    if (src.terminal || count == 0 || !current_line_done())
        return false;
    const char *from = src.ahead.data() + src.pos, *end = src.ahead.data() + src.ahead.size();
    const char *start = from;
    size_t found = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time: the line feeds, and the first other byte up
    // to 0x20, before which the lines must all have ended. A block is only
    // read where it lies whole in the read-ahead.
    const __m128i feed = _mm_set1_epi8('\n'), space = _mm_set1_epi8(0x20);
    for (const char *block = from; found < count; block += 16) {
        if (end - block < 16)
            return false;
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block));
        unsigned low = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, space), v)));
        unsigned feeds = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, feed)));
        unsigned other = low & ~feeds;
        unsigned before = other ? (other & (0u - other)) - 1 : 0xffffu;
        for (unsigned m = feeds & before; m != 0 && found < count; m &= m - 1) {
            const char *nl = block + __builtin_ctz(m);
            lines[found++] = {start, size_t(nl - start)};
            start = nl + 1;
        }
        if (other && found < count)
            return false;
    }
#else
    for (const char *p = from; found < count; ++p) {
        if (p == end)
            return false;
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            lines[found++] = {start, size_t(p - start)};
            start = p + 1;
        } else if (c <= 0x20) {
            return false;
        }
    }
#endif
    return true;
}

void take_lines(const whole_line *lines, size_t count)
{
    const whole_line &last = lines[count - 1];
    src.pos = size_t(last.data + last.size + 1 - src.ahead.data());
    line_buffer &l = src.line;
    l.own.clear();
    l.data = last.data;
    l.size = last.size + 1;
    l.pos = last.size;
    l.plain = 0;
}
