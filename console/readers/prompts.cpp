// A prompt and its answer, asked again while the answer is no number.
#include "console/readers/prompts.h"

#include "console/output/output.h"
#include "console/readers/readers.h"

namespace {

const char refused[] = "输入有误，请按正确格式输入！\n";

// `read` is passed in so that both number types share one loop, which only an accepted number or
// the end of input leaves.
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
            // The reader has discarded the rest of the line by now: "abc 5" costs one error line,
            // and its 5 is not taken as the next answer.
            out_text(refused);
            break;
        }
    }
}

} // namespace

bool ask_lld(const char *prompt, long long &value)
{
    return ask_number(prompt, value, read_lld);
}

bool ask_int(const char *prompt, int &value)
{
    return ask_number(prompt, value, read_int);
}

bool ask_word(const char *prompt, char *field, size_t width)
{
    out_text(prompt);
    return read_word(field, width);
}
