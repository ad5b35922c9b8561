#include "platform/keyboard.h"

#include <cerrno>

#include "console/input/keys.h"
#include "console/input/line_editor.h"
#include "console/output/output.h"
#include "platform/charset.h"
#include "platform/io.h"
#include "platform/terminal.h"

namespace {

// How long the rest of an escape sequence or character may take to come;
// nothing within it after an Esc means the Esc key itself.
const int key_delay_ms = 100;

struct keyboard {
    int fd = -1;
    std::string typed; // read, not yet taken
    size_t pos = 0;
    bool closed = false;
    bool convert = false;
    line_editor editor;
};

keyboard kb;

// Reads what has been typed, waiting at most `ms` for it (forever when
// negative); false when nothing came.
bool read_typed(int ms)
{
    if (kb.closed)
        return false;
    if (ms >= 0) {
        int r;
        do
            r = io.wait_input(kb.fd, ms);
        while (r < 0 && errno == EINTR);
        if (r <= 0)
            return false;
    }
    if (kb.pos == kb.typed.size()) {
        kb.typed.clear();
        kb.pos = 0;
    }
    char bytes[4096];
    std::ptrdiff_t n;
    do
        n = io.read(kb.fd, bytes, sizeof bytes);
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
        kb.closed = true;
        return false;
    }
    kb.typed.append(bytes, size_t(n));
    return true;
}

const char *ahead()
{
    return kb.typed.data() + kb.pos;
}

size_t ahead_size()
{
    return kb.typed.size() - kb.pos;
}

// After a resume the answer is drawn again after its prompt, and after a
// change of the terminal's width where it no longer lies as drawn.
void redraw_after_signals(line_editor &e)
{
    std::string screen;
    if (terminal_resumed()) {
        terminal_resized();
        e.width = terminal_width(kb.fd);
        reprint_screen_line();
        editor_redraw(e, screen);
    } else if (terminal_resized() && editor_resize(e, terminal_width(kb.fd), screen)) {
        echo(kb.fd, screen);
        screen.clear();
        reprint_screen_line();
        editor_redraw(e, screen);
    }
    echo(kb.fd, screen);
}

// Waits for typed bytes in an answer; a signal (a resume, a new width) ends
// the wait, for the answer to be redrawn. False once the terminal has closed.
bool read_answer_keys(line_editor &e)
{
    for (;;) {
        redraw_after_signals(e);
        int r = io.wait_input(kb.fd, -1);
        if (r < 0 && errno == EINTR)
            continue;
        return read_typed(r > 0 ? 0 : -1);
    }
}

} // namespace

void keyboard_reset(int fd, typed_charset cs, bool (*holds)(const char *, size_t), bool convert)
{
    kb = keyboard();
    kb.fd = fd;
    kb.convert = convert;
    kb.editor.charset = cs;
    kb.editor.holds = holds;
}

int keyboard_key()
{
    typed_key k;
    bool more = true;
    for (;;) {
        if (ahead_size() == 0 && !read_typed(-1))
            return KEY_ENDED;
        if (next_typed_key(kb.editor.charset, ahead(), ahead_size(), more, k))
            break;
        more = read_typed(key_delay_ms); // the rest of the key, or the key as it is
    }
    int key = key_code(k, static_cast<unsigned char>(*ahead()), kb.editor.charset);
    kb.pos += k.size;
    return key;
}

bool keyboard_line(std::string &to)
{
    line_editor &e = kb.editor;
    terminal_resumed(); // what happened before the answer has been drawn already
    terminal_resized();
    e.width = terminal_width(kb.fd);
    e.start_column = screen_column();
    editor_start(e);
    std::string screen;
    edit_state state = EDIT_GOING;
    bool more = true;
    for (;;) {
        kb.pos += editor_feed(e, ahead(), ahead_size(), more, state, screen);
        echo(kb.fd, screen);
        screen.clear();
        if (state != EDIT_GOING)
            break;
        if (ahead_size() > 0) { // a key cut short
            more = read_typed(key_delay_ms);
            continue;
        }
        more = true;
        if (!read_answer_keys(e))
            break;
    }
    if (state == EDIT_DONE)
        echo_ended_line();
    // The terminal closed in the middle of an answer: it is the last line,
    // as one without a line feed at the end of a file.
    if (state == EDIT_ENDED || (state == EDIT_GOING && e.line.empty()))
        return false;
    std::string answer = e.line;
    if (state == EDIT_DONE)
        answer += '\n';
    if (kb.convert)
        convert_input(answer.data(), answer.size(), true, to);
    else
        to += answer;
    return true;
}
