#include "console/input/line_editor.h"

#include "console/input/answer_screen.h"

namespace {

const char question_mark[] = "?";

void insert(line_editor &e, const typed_key &k, const char *bytes)
{
    size_t size = k.size;
    if (e.holds && !e.holds(bytes, size)) {
        bytes = question_mark;
        size = 1;
    }
    if (e.line.size() + size > answer_limit)
        return;
    e.line.insert(e.cursor, bytes, size);
    e.cursor += size;
}

void move_left(line_editor &e)
{
    if (e.cursor > 0)
        e.cursor = answer_char_before(e, e.cursor);
}

void move_right(line_editor &e)
{
    if (e.cursor < e.line.size())
        e.cursor += answer_char_size(e, e.line, e.cursor);
}

void move_home(line_editor &e)
{
    e.cursor = 0;
}

void move_end(line_editor &e)
{
    e.cursor = e.line.size();
}

void erase_before(line_editor &e)
{
    if (e.cursor == 0)
        return;
    size_t start = answer_char_before(e, e.cursor);
    e.line.erase(start, e.cursor - start);
    e.cursor = start;
}

void erase_at(line_editor &e)
{
    if (e.cursor < e.line.size())
        e.line.erase(e.cursor, answer_char_size(e, e.line, e.cursor));
}

void clear(line_editor &e)
{
    e.line.clear();
    e.cursor = 0;
}

void show_recalled(line_editor &e)
{
    e.line = e.recalled == e.history.size() ? e.draft : e.history[e.recalled];
    e.cursor = e.line.size();
}

void history_previous(line_editor &e)
{
    if (e.recalled == 0)
        return;
    if (e.recalled == e.history.size())
        e.draft = e.line;
    --e.recalled;
    show_recalled(e);
}

void history_next(line_editor &e)
{
    if (e.recalled == e.history.size())
        return;
    ++e.recalled;
    show_recalled(e);
}

// The answer joins the history, unless it is empty or the same as the last.
void finish(line_editor &e, std::string &screen)
{
    move_end(e);
    screen_redraw(e, screen);
    screen_line_end(e, screen);
    if (!e.line.empty() && (e.history.empty() || e.history.back() != e.line))
        e.history.push_back(e.line);
}

// Control bytes: Ctrl-A, Ctrl-E, Ctrl-D, Ctrl-U, Backspace (DEL or ^H) and
// Enter (CR or LF). Others are ignored.
edit_state control_key(line_editor &e, char c, std::string &screen)
{
    switch (c) {
    case '\r':
    case '\n':
        finish(e, screen);
        return EDIT_DONE;
    case 0x04: // Ctrl-D
        if (e.line.empty())
            return EDIT_ENDED;
        erase_at(e);
        break;
    case 0x01: // Ctrl-A
        move_home(e);
        break;
    case 0x05: // Ctrl-E
        move_end(e);
        break;
    case 0x15: // Ctrl-U
        clear(e);
        break;
    case 0x7f:
    case 0x08:
        erase_before(e);
        break;
    default:
        return EDIT_GOING;
    }
    screen_redraw(e, screen);
    return EDIT_GOING;
}

} // namespace

void editor_start(line_editor &e)
{
    e.line.clear();
    e.cursor = 0;
    e.shown.clear();
    e.shown_at = 0;
    e.recalled = e.history.size();
    e.draft.clear();
    screen_at_start(e);
}

void editor_redraw(line_editor &e, std::string &screen)
{
    e.shown.clear();
    e.shown_at = 0;
    screen_at_start(e);
    screen_redraw(e, screen);
}

bool editor_resize(line_editor &e, int width, std::string &screen)
{
    return screen_resize(e, width, screen);
}

edit_state editor_key(line_editor &e, const typed_key &k, const char *bytes, std::string &screen)
{
    switch (k.code) {
    case TYPED_CONTROL:
        return control_key(e, bytes[0], screen);
    case TYPED_CHAR:
        insert(e, k, bytes);
        break;
    case TYPED_ESC:
        clear(e);
        break;
    case TYPED_LEFT:
        move_left(e);
        break;
    case TYPED_RIGHT:
        move_right(e);
        break;
    case TYPED_HOME:
        move_home(e);
        break;
    case TYPED_END:
        move_end(e);
        break;
    case TYPED_DELETE:
        erase_at(e);
        break;
    case TYPED_UP:
        history_previous(e);
        break;
    case TYPED_DOWN:
        history_next(e);
        break;
    case TYPED_SEQUENCE:
        return EDIT_GOING;
    }
    screen_redraw(e, screen);
    return EDIT_GOING;
}

size_t editor_feed(line_editor &e, const char *p, size_t n, bool more_may_come, edit_state &state,
                   std::string &screen)
{
    size_t taken = 0;
    state = EDIT_GOING;
    while (taken < n && state == EDIT_GOING) {
        typed_key k;
        if (!next_typed_key(e.charset, p + taken, n - taken, more_may_come, k))
            break;
        state = editor_key(e, k, p + taken, screen);
        taken += k.size;
    }
    return taken;
}
