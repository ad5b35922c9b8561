/*
 * Gathers an answer over one or more calls, then replaces what `holds` refuses.
 */
#include "console/input/plain_line.h"

size_t take_plain_line(const char *p, size_t n, std::string &answer, char &end)
{
    size_t size = 0;
    while (size < n && p[size] != '\r' && p[size] != '\n')
        ++size;
    answer.append(p, size);
    end = size < n ? p[size] : 0;
    // The line end is counted though not appended: "ab\r\n" returns 3, leaving the LF.
    return size < n ? size + 1 : size;
}

void mark_unheld(typed_charset cs, bool (*holds)(const char *, size_t), std::string &answer)
{
    if (!holds)
        return;
    std::string marked;
    for (size_t at = 0; at < answer.size();) {
        typed_char c;
        // False, as the answer is complete: no later bytes can finish its last character.
        next_typed_char(cs, answer.data() + at, answer.size() - at, false, c);
        if (holds(answer.data() + at, c.size))
            marked.append(answer, at, c.size);
        else
            marked += '?';
        at += c.size;
    }
    answer.swap(marked);
}
