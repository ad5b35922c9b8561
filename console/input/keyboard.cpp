#include "console/input/keyboard.h"

#include <cerrno>

#include "console/input/keys.h"
#include "console/input/line_editor.h"
#include "console/input/plain_line.h"
#include "console/output/output.h"
#include "platform/charset.h"
#include "platform/io.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"

namespace {

// How long the rest of an escape sequence may take to come; nothing within
// it after an Esc means the Esc key itself.
const int key_delay_ms = 100;

struct keyboard {
    int fd = -1;
    std::string typed; // read, not yet taken
    size_t pos = 0;
    bool closed = false;
    bool convert = false;
    bool after_return = false; // the last answer ended with CR
    bool raw_for_keys = false; // a terminal that edits lines, raw since a key read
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
    std::ptrdiff_t n = read_some(kb.fd, bytes, sizeof bytes);
    if (n <= 0) {
        // EIO: the terminal has gone (hung up), its end; any other error fails.
        if (n < 0 && errno != EIO)
            con_input_failed(errno);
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

void leave_with(const std::string &bytes)
{
    terminal_leaving(bytes.data(), int(bytes.size()));
}

// A line answer ended by CR: a LF right after it belongs to that line end
// (CR LF pasted), as through a pipe. Any other byte is taken as it is.
void skip_line_feed_after_return()
{
    if (!kb.after_return || ahead_size() == 0)
        return;
    kb.after_return = false;
    if (*ahead() == '\n')
        ++kb.pos;
}

// Waits for typed bytes, however long; a signal (a resume, a new width)
// that ends the wait is handed to `noticed`, and the wait goes on. False
// once the terminal has closed.
template <typename noticed_function>
bool wait_typed(noticed_function noticed)
{
    for (;;) {
        noticed();
        int r = terminal_wait(kb.fd);
        if (r < 0 && errno == EINTR)
            continue;
        return read_typed(r > 0 ? 0 : -1);
    }
}

// A key read resumed after a stop shows the screen's last line again (the
// menu's, the pause prompt) where the shell left the cursor.
void key_signals()
{
    terminal_resized(); // the next answer reads the width itself
    if (terminal_resumed())
        reprint_last_line();
    leave_with(screen_line_started() ? "\n" : "");
}

// Where the answer starts: after the prompt, laid out at the width.
void after_prompt(line_editor &e)
{
    screen_layout(e.width, e.prompt_rows, e.start_column);
}

// After a resume the answer is drawn again after its prompt, and after a
// change of the terminal's width from the prompt's first row, in place of
// what was there.
void redraw_after_signals(line_editor &e)
{
    std::string screen;
    if (terminal_resumed()) {
        terminal_resized();
        e.width = terminal_width(kb.fd);
        reprint_screen_line();
        after_prompt(e);
        editor_redraw(e, screen);
    } else if (terminal_resized() && editor_resize(e, terminal_width(kb.fd), screen)) {
        echo(kb.fd, screen);
        screen.clear();
        reprint_screen_line();
        after_prompt(e);
        editor_redraw(e, screen);
    }
    echo(kb.fd, screen);
    leave_with(editor_leaving(e));
}

// Ctrl-L: the screen cleared, the prompt at its top and the answer after it.
void clear_and_redraw(line_editor &e)
{
    echo_clear_screen(kb.fd);
    reprint_screen_line();
    after_prompt(e);
    std::string screen;
    editor_redraw(e, screen);
    echo(kb.fd, screen);
}

// Waits for the rest of a key cut short: after an Esc only the short
// delay, else (a character's bytes) however long they take. False when no
// more will come.
bool rest_of_key(line_editor *e)
{
    if (typed_key_waits(ahead()))
        return read_typed(key_delay_ms);
    if (e)
        return wait_typed([e] { redraw_after_signals(*e); });
    return wait_typed(key_signals);
}

// A key press of the system's console: all of its bytes at once, nothing
// more to wait for. What comes in is GBK, whatever the console's code page.
int console_key()
{
    std::string bytes;
    if (!console_read_key(kb.fd, bytes))
        return KEY_ENDED;
    typed_key k;
    next_key_press(TYPED_GBK, bytes.data(), bytes.size(), false, k);
    return key_code(k, static_cast<unsigned char>(bytes[0]), TYPED_GBK);
}

// The answer and its line end, typed in the terminal's charset, in GBK.
void answer_to_gbk(const std::string &answer, std::string &to)
{
    if (kb.convert)
        convert_input(answer.data(), answer.size(), true, to);
    else if (kb.editor.charset == TYPED_GB18030)
        gb18030_to_gbk(answer.data(), answer.size(), to);
    else
        to += answer;
}

// A resume while the terminal edits the answer shows its question again;
// the terminal dropped what was typed of the line at the stop's key.
void plain_line_signals()
{
    terminal_resized();
    if (terminal_resumed())
        reprint_screen_line();
    leave_with(screen_line_started() ? "\n" : "");
}

// Takes what has come of the answer; true once its line end has.
bool take_plain(std::string &answer)
{
    skip_line_feed_after_return();
    char end;
    kb.pos += take_plain_line(ahead(), ahead_size(), answer, end);
    if (end != 0)
        kb.after_return = end == '\r';
    return end != 0;
}

// At a terminal that cannot move the cursor the terminal edits the answer
// itself, in its canonical mode (keyboard_line_coming). What was typed
// ahead of it since a key read, which the terminal did not echo, is shown
// first and starts the answer.
bool plain_line(std::string &to)
{
    std::string answer;
    bool ended = take_plain(answer);
    echo(kb.fd, answer + (ended ? "\n" : ""));
    while (!ended && wait_typed(plain_line_signals))
        ended = take_plain(answer);
    if (ended)
        echo_ended_line();
    leave_with(screen_line_started() ? "\n" : "");
    if (!ended && answer.empty()) // the terminal closed, or Ctrl-D on an empty answer
        return false;
    mark_unheld(kb.editor.charset, kb.editor.holds, answer);
    if (ended)
        answer += '\n';
    answer_to_gbk(answer, to);
    return true;
}

} // namespace

void keyboard_reset(int fd, typed_charset cs, bool (*holds)(const char *, size_t), bool convert)
{
    kb = keyboard();
    kb.fd = fd;
    kb.convert = convert;
    kb.editor.charset = cs;
    kb.editor.holds = holds;
    if (fd >= 0 && !terminal_moves_cursor())
        terminal_edit_lines(true); // and raw from each key read to the next answer
}

void keyboard_key_coming()
{
    if (kb.fd < 0 || terminal_moves_cursor() || kb.raw_for_keys)
        return;
    kb.raw_for_keys = true;
    terminal_edit_lines(false);
}

void keyboard_line_coming()
{
    if (!kb.raw_for_keys)
        return;
    kb.raw_for_keys = false;
    // Typed since the key read, raw and unechoed: taken now, while the
    // terminal would not yet take it for a line, and shown after the question.
    while (read_typed(0))
        ;
    terminal_edit_lines(true);
}

int keyboard_key()
{
    if (terminal_edits_lines())
        return console_key();
    keyboard_key_coming();
    typed_key k;
    bool more = true;
    for (;;) {
        skip_line_feed_after_return();
        if (ahead_size() == 0) {
            if (!wait_typed(key_signals))
                return KEY_ENDED;
            continue;
        }
        if (next_key_press(kb.editor.charset, ahead(), ahead_size(), more, k))
            break;
        more = rest_of_key(nullptr); // the rest of the key, or the key as it is
    }
    int key = key_code(k, static_cast<unsigned char>(*ahead()), kb.editor.charset);
    kb.pos += k.size;
    return key;
}

bool keyboard_line(std::string &to)
{
    if (terminal_edits_lines())
        return console_read_line(kb.fd, to);
    if (!terminal_moves_cursor())
        return plain_line(to);
    line_editor &e = kb.editor;
    terminal_resumed(); // what happened before the answer has been drawn already
    terminal_resized();
    e.width = terminal_width(kb.fd);
    after_prompt(e);
    editor_start(e);
    leave_with(editor_leaving(e));
    std::string screen;
    edit_state state = EDIT_GOING;
    bool more = true;
    for (;;) {
        skip_line_feed_after_return();
        kb.pos += editor_feed(e, ahead(), ahead_size(), more, state, screen);
        echo(kb.fd, screen);
        screen.clear();
        if (state == EDIT_CLEAR) { // and on with the keys typed after it
            clear_and_redraw(e);
            state = EDIT_GOING;
            continue;
        }
        if (state != EDIT_GOING)
            break;
        leave_with(editor_leaving(e));
        if (ahead_size() > 0) { // a key cut short
            more = rest_of_key(&e);
            continue;
        }
        more = true;
        if (!wait_typed([] { redraw_after_signals(kb.editor); }))
            break;
    }
    leave_with(screen_line_started() ? "\n" : "");
    if (state == EDIT_DONE) {
        kb.after_return = kb.typed[kb.pos - 1] == '\r';
        echo_ended_line();
    }
    // The terminal closed in the middle of an answer: it is the last line,
    // as one without a line feed at the end of a file.
    if (state == EDIT_ENDED || (state == EDIT_GOING && e.line.empty()))
        return false;
    std::string answer = e.line;
    if (state == EDIT_DONE)
        answer += '\n';
    answer_to_gbk(answer, to);
    return true;
}
