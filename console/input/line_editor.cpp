#include "console/input/line_editor.h"

#include <cstdio>

namespace {

const char question_mark[] = "?";

// The next character of text that was taken one whole character at a time.
size_t char_size(const line_editor &e, const std::string &text, size_t at)
{
    typed_char c;
    next_typed_char(e.charset, text.data() + at, text.size() - at, false, c);
    return c.size;
}

// Where the character before `at` starts. GBK trail bytes look like ASCII,
// so the way back is found from the start.
size_t char_before(const line_editor &e, size_t at)
{
    size_t start = 0;
    for (size_t i = 0; i < at; i += char_size(e, e.line, i))
        start = i;
    return start;
}

int columns(const line_editor &e, const std::string &text, size_t from, size_t to)
{
    int n = 0;
    for (size_t i = from; i < to;) {
        size_t size = char_size(e, text, i);
        n += typed_char_width(e.charset, text.data() + i, size);
        i += size;
    }
    return n;
}

// A place on the screen: rows below the answer's first row, and column.
struct spot {
    int row = 0, column = 0;
};

bool wraps(const line_editor &e)
{
    return e.width > 0;
}

bool pending_wrap(const line_editor &e, spot p)
{
    return wraps(e) && p.column >= e.width;
}

// Where the terminal puts the cursor after the prompt: a prompt that
// filled its row leaves the wrap to the first character of the answer.
spot start_spot(const line_editor &e)
{
    spot p;
    p.column = e.start_column;
    if (wraps(e) && p.column > e.width)
        p.column = (p.column - 1) % e.width + 1;
    return p;
}

int width_at(const line_editor &e, const std::string &text, size_t at, size_t size)
{
    return typed_char_width(e.charset, text.data() + at, size);
}

// The cell a character `columns` wide is drawn at, the cursor being at `p`.
spot cell_from(const line_editor &e, spot p, int columns)
{
    if (wraps(e) && columns > 0 && p.column + columns > e.width)
        return spot{p.row + 1, 0};
    return p;
}

// The cursor after the terminal drew text [0, to).
spot after(const line_editor &e, const std::string &text, size_t to)
{
    spot p = start_spot(e);
    for (size_t i = 0; i < to;) {
        size_t size = char_size(e, text, i);
        int w = width_at(e, text, i, size);
        p = cell_from(e, p, w);
        p.column += w;
        i += size;
    }
    return p;
}

// Where the cursor shows for an offset: on the character there, or after
// the text's end.
spot cursor_spot(const line_editor &e, const std::string &text, size_t at)
{
    spot p = after(e, text, at);
    if (at == text.size())
        return p;
    return cell_from(e, p, width_at(e, text, at, char_size(e, text, at)));
}

void put_move(const char *format, int n, std::string &screen)
{
    if (n <= 0)
        return;
    char move[16];
    std::snprintf(move, sizeof move, format, n);
    screen += move;
}

void moved_to(line_editor &e, spot p)
{
    e.at_row = p.row;
    e.at_column = p.column;
    if (p.row > e.rows)
        e.rows = p.row;
}

// The cursor to a cell that is on the screen: up or down by rows, then
// across; from a wrap still to come, by way of the row's start.
void move_to(line_editor &e, spot to, std::string &screen)
{
    int column = e.at_column;
    if (pending_wrap(e, spot{e.at_row, column})) {
        screen += '\r';
        column = 0;
    }
    put_move("\x1b[%dA", e.at_row - to.row, screen);
    put_move("\x1b[%dB", to.row - e.at_row, screen);
    put_move("\x1b[%dD", column - to.column, screen);
    put_move("\x1b[%dC", to.column - column, screen);
    moved_to(e, to);
}

// Text [from, to) written where the cursor is, as the terminal wraps it. A
// wide character that does not fit leaves the row's last cell: erased, so
// that nothing of the old answer stays there.
void put_text(line_editor &e, const std::string &text, size_t from, size_t to, std::string &screen)
{
    spot p{e.at_row, e.at_column};
    for (size_t i = from; i < to;) {
        size_t size = char_size(e, text, i);
        int w = width_at(e, text, i, size);
        spot cell = cell_from(e, p, w);
        if (cell.row != p.row && !pending_wrap(e, p))
            screen += "\x1b[K";
        screen.append(text, i, size);
        p = spot{cell.row, cell.column + w};
        moved_to(e, p);
        i += size;
    }
}

// The cursor to offset `to` of `text`, which is on the screen up to there,
// the cursor being at offset `from`. Moving right along a row rewrites the
// text passed over, so that it lands where the terminal itself put it. A
// place where the wrap is still to come is reached as the row below's
// start where that row is on the screen, else by writing the character
// before it again.
void go(line_editor &e, const std::string &text, size_t from, size_t to, bool at_cell,
        std::string &screen)
{
    spot target = at_cell ? cursor_spot(e, text, to) : after(e, text, to);
    if (target.row == e.at_row && target.column == e.at_column)
        return;
    if (to > from && target.row == e.at_row && !pending_wrap(e, spot{e.at_row, e.at_column})) {
        put_text(e, text, from, to, screen);
        return;
    }
    if (pending_wrap(e, target)) {
        spot below{target.row + 1, 0};
        if (e.rows > target.row) {
            if (below.row != e.at_row || below.column != e.at_column)
                move_to(e, below, screen);
            return;
        }
        size_t before = char_before(e, to);
        move_to(e, cursor_spot(e, text, before), screen);
        put_text(e, text, before, to, screen);
        return;
    }
    move_to(e, target, screen);
}

// The first character where `line` differs from what the screen shows.
size_t same_start(const line_editor &e)
{
    size_t i = 0;
    while (i < e.line.size()) {
        size_t size = char_size(e, e.line, i);
        if (e.shown.compare(i, size, e.line, i, size) != 0)
            break;
        i += size;
    }
    return i;
}

// Brings the screen to `line` and the cursor to `cursor`, in one piece of
// output: back to where the two first differ, the new tail, the rest of
// the old one erased, back to the cursor.
void redraw(line_editor &e, std::string &screen)
{
    size_t same = same_start(e);
    if (same == e.line.size() && same == e.shown.size()) { // the cursor alone moves
        go(e, e.line, e.shown_at, e.cursor, true, screen);
        e.shown_at = e.cursor;
        return;
    }
    go(e, e.shown, e.shown_at, same, false, screen);
    put_text(e, e.line, same, e.line.size(), screen);
    spot old_end = after(e, e.shown, e.shown.size());
    if (old_end.row > e.at_row) {
        if (pending_wrap(e, spot{e.at_row, e.at_column}))
            move_to(e, spot{e.at_row + 1, 0}, screen);
        screen += "\x1b[J";
    } else if (old_end.row == e.at_row && old_end.column > e.at_column) {
        screen += "\x1b[K";
    }
    e.shown = e.line;
    go(e, e.line, e.line.size(), e.cursor, true, screen);
    e.shown_at = e.cursor;
}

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
        e.cursor = char_before(e, e.cursor);
}

void move_right(line_editor &e)
{
    if (e.cursor < e.line.size())
        e.cursor += char_size(e, e.line, e.cursor);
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
    size_t start = char_before(e, e.cursor);
    e.line.erase(start, e.cursor - start);
    e.cursor = start;
}

void erase_at(line_editor &e)
{
    if (e.cursor < e.line.size())
        e.line.erase(e.cursor, char_size(e, e.line, e.cursor));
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
    redraw(e, screen);
    // A line end goes to the next row's start from anywhere in the last
    // row; from the row below, left for the cursor when the answer filled
    // its last row, it would leave an empty row.
    spot end = after(e, e.line, e.line.size());
    if (pending_wrap(e, end) && (e.at_row != end.row || e.at_column != end.column))
        move_to(e, spot{end.row, e.width - 1}, screen);
    screen += '\n';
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
    redraw(e, screen);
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
    moved_to(e, start_spot(e));
    e.rows = 0;
}

void editor_redraw(line_editor &e, std::string &screen)
{
    e.shown.clear();
    e.shown_at = 0;
    moved_to(e, start_spot(e));
    e.rows = 0;
    redraw(e, screen);
}

bool editor_resize(line_editor &e, int width, std::string &screen)
{
    if (width == e.width)
        return false;
    int all = e.start_column + columns(e, e.line, 0, e.line.size());
    if ((!wraps(e) || all < e.width) && (width <= 0 || all < width)) { // one row, before and after
        e.width = width;
        return false;
    }
    put_move("\x1b[%dB", after(e, e.line, e.line.size()).row - e.at_row, screen);
    screen += '\n';
    e.width = width;
    return true;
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
    redraw(e, screen);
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
