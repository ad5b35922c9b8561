#include "console/input/answer_screen.h"

#include <cstdio>

// The next character of text that was taken one whole character at a time.
size_t answer_char_size(const line_editor &e, const std::string &text, size_t at)
{
    typed_char c;
    next_typed_char(e.charset, text.data() + at, text.size() - at, false, c);
    return c.size;
}

// Where the character before `at` starts. GBK trail bytes look like ASCII,
// so the way back is found from the start.
size_t answer_char_before(const line_editor &e, size_t at)
{
    size_t start = 0;
    for (size_t i = 0; i < at; i += answer_char_size(e, e.line, i))
        start = i;
    return start;
}

namespace {

int columns(const line_editor &e, const std::string &text, size_t from, size_t to)
{
    int n = 0;
    for (size_t i = from; i < to;) {
        size_t size = answer_char_size(e, text, i);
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
        size_t size = answer_char_size(e, text, i);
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
    return cell_from(e, p, width_at(e, text, at, answer_char_size(e, text, at)));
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
        size_t size = answer_char_size(e, text, i);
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
        size_t before = answer_char_before(e, to);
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
        size_t size = answer_char_size(e, e.line, i);
        if (e.shown.compare(i, size, e.line, i, size) != 0)
            break;
        i += size;
    }
    return i;
}

} // namespace

// Brings the screen to `line` and the cursor to `cursor`, in one piece of
// output: back to where the two first differ, the new tail, the rest of
// the old one erased, back to the cursor.
void screen_redraw(line_editor &e, std::string &screen)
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

void screen_at_start(line_editor &e)
{
    moved_to(e, start_spot(e));
    e.rows = 0;
}

// A line end goes to the next row's start from anywhere in the last row;
// from the row below, left for the cursor when the answer filled its last
// row, it would leave an empty row.
void screen_line_end(line_editor &e, std::string &screen)
{
    spot end = after(e, e.line, e.line.size());
    if (pending_wrap(e, end) && (e.at_row != end.row || e.at_column != end.column))
        move_to(e, spot{end.row, e.width - 1}, screen);
    screen += '\n';
}

// From anywhere in the answer: to its last row, then a line end.
std::string screen_leaving(const line_editor &e)
{
    std::string leaving;
    put_move("\x1b[%dB", after(e, e.shown, e.shown.size()).row - e.at_row, leaving);
    return leaving + '\n';
}

// Up to the prompt's first row, as the rows lie at the old width.
bool screen_resize(line_editor &e, int width, std::string &screen)
{
    if (width == e.width)
        return false;
    int all = e.start_column + columns(e, e.line, 0, e.line.size());
    bool one_row = e.prompt_rows == 0 && (!wraps(e) || all < e.width) && (width <= 0 || all < width);
    e.width = width;
    if (one_row)
        return false;
    screen += '\r';
    put_move("\x1b[%dA", e.at_row + e.prompt_rows, screen);
    screen += "\x1b[J";
    return true;
}
