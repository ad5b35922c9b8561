// A prompt and its answer; a refused number prints the error line and asks
// again. Inline, so that a prompt written as a literal is written with its
// length known where it stands.
#pragma once
#include <cstddef>

#include "console/output/output.h"
#include "console/readers/readers.h"

const char refused_answer[] = "输入有误，请按正确格式输入！\n";

template <typename T>
bool ask_number(const char *prompt, T &value, read_result (*read)(T &))
{
    for (;;) {
        out_text(prompt);
        switch (read(value)) {
        case READ_OK:
            return true;
        case READ_ENDED:
            return false;
        case READ_REFUSED:
            out_bytes(refused_answer, sizeof refused_answer - 1);
            break;
        }
    }
}

inline bool ask_lld(const char *prompt, long long &value)
{
    return ask_number(prompt, value, read_lld);
}

inline bool ask_int(const char *prompt, int &value)
{
    return ask_number(prompt, value, read_int);
}

inline bool ask_word(const char *prompt, char *field, size_t width)
{
    out_text(prompt);
    return read_word(field, width);
}

// The answer where it lies (read_word_at), after a prompt of `size` bytes.
inline bool ask_word_at(const char *prompt, size_t size, size_t width, word_view &word)
{
    out_bytes(prompt, size);
    return read_word_at(width, word);
}
