/*
 * Edits one answer, key by key. editor_feed cuts the bytes into keys and editor_key changes line
 * and cursor; screen_redraw then compares line with shown and writes the difference, so the edit
 * functions need not know what is on the screen. The cursor is a byte offset and must stay at the
 * start of a character or at the end of the line. editor_start has to come before each new answer;
 * the history outlives it.
 */
#include "console/input/line_editor.h"

#include "console/input/answer_screen.h"

namespace {

const char question_mark[] = "?";

// Typed over the character at the cursor when overwriting, else put in
// before it.
void insert(line_editor &e, const typed_key &k, const char *bytes)
{
    size_t size = k.size;
    // A character that holds refuses goes in as "?"; with no holds set, any character is accepted.
    if (e.holds && !e.holds(bytes, size)) {
        bytes = question_mark;
        size = 1;
    }
    // At the end of the line there is nothing to type over, so overwriting inserts there.
    size_t over = e.overwrite && e.cursor < e.line.size() ? answer_char_size(e, e.line, e.cursor) : 0;
    // The bytes typed over are discounted, so a full line can still have a character replaced by
    // one of the same size. A key that does not fit is dropped whole, never split.
    if (e.line.size() - over + size > answer_limit)
        return;
    e.line.replace(e.cursor, over, bytes, size);
    e.cursor += size;
}

// A word is a run of characters that are not spaces; a Chinese character
// is a letter like any other.
bool is_space(const line_editor &e, size_t at)
{
    const std::string &l = e.line;
    if (l[at] == ' ')
        return true;
    if (e.charset == TYPED_SINGLE_BYTE)
        return false;
    // The full-width space U+3000, in UTF-8 and in GBK.
    const char *ideographic = e.charset == TYPED_UTF8 ? "\xe3\x80\x80" : "\xa1\xa1";
    return l.compare(at, answer_char_size(e, l, at), ideographic) == 0;
}

// Where the characters of the answer start, and its end.
std::vector<size_t> char_starts(const line_editor &e)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i < e.line.size(); i += answer_char_size(e, e.line, i))
        starts.push_back(i);
    // The end is an entry too, so index_of finds a cursor standing after the last character and
    // its loop stops.
    starts.push_back(e.line.size());
    return starts;
}

size_t index_of(const std::vector<size_t> &starts, size_t at)
{
    size_t i = 0;
    while (starts[i] < at)
        ++i;
    return i;
}

// The start of the word before the cursor, spaces before the cursor skipped.
size_t word_start(const line_editor &e)
{
    // The starts are collected from the front, since GBK bytes cannot be told apart going
    // backwards. In "ab cd " with the cursor at 6, the space is skipped to 5, then the word back
    // to 3.
    std::vector<size_t> starts = char_starts(e);
    size_t i = index_of(starts, e.cursor);
    while (i > 0 && is_space(e, starts[i - 1]))
        --i;
    while (i > 0 && !is_space(e, starts[i - 1]))
        --i;
    return starts[i];
}

// The end of the word after the cursor, spaces after the cursor skipped.
size_t word_end(const line_editor &e)
{
    // In "ab cd" with the cursor at 2, the space leads to 3 and the word to 5.
    size_t i = e.cursor;
    while (i < e.line.size() && is_space(e, i))
        i += answer_char_size(e, e.line, i);
    while (i < e.line.size() && !is_space(e, i))
        i += answer_char_size(e, e.line, i);
    return i;
}

void remove(line_editor &e, size_t from, size_t to)
{
    e.line.erase(from, to - from);
    e.cursor = from;
}

// The two characters before the cursor change places; the cursor stays.
void transpose(line_editor &e)
{
    std::vector<size_t> starts = char_starts(e);
    size_t i = index_of(starts, e.cursor);
    if (i < 2)
        return;
    size_t first = starts[i - 2], second = starts[i - 1];
    // "abc" with the cursor at 2 becomes "bac". Both sizes together stay the same, so the cursor
    // still stands at a character's start even when the two differ in size.
    std::string swapped = e.line.substr(second, e.cursor - second) + e.line.substr(first, second - first);
    e.line.replace(first, e.cursor - first, swapped);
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
    // An index equal to the history's size stands for the draft. The entry is copied, so editing a
    // recalled answer leaves the history as it was.
    e.line = e.recalled == e.history.size() ? e.draft : e.history[e.recalled];
    e.cursor = e.line.size();
}

void history_previous(line_editor &e)
{
    if (e.recalled == 0)
        return;
    // Saved only on the way out of the draft; saving at each step would replace it with a recalled
    // answer.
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
    // The cursor goes to the end first, because screen_line_end expects the answer drawn whole
    // with the cursor after it.
    move_end(e);
    screen_redraw(e, screen);
    screen_line_end(e, screen);
    if (!e.line.empty() && (e.history.empty() || e.history.back() != e.line))
        e.history.push_back(e.line);
}

// Control bytes: Ctrl-A, Ctrl-E, Ctrl-B, Ctrl-F, Ctrl-D, Ctrl-U, Ctrl-W,
// Ctrl-K, Ctrl-T, Ctrl-L, Backspace (DEL or ^H) and Enter (CR or LF).
// Others are ignored.
edit_state control_key(line_editor &e, char c, std::string &screen)
{
    switch (c) {
    case '\r':
    case '\n':
        finish(e, screen);
        return EDIT_DONE;
    case 0x04: // Ctrl-D
        // On an empty line Ctrl-D ends the input; otherwise it deletes the character at the
        // cursor.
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
    case 0x02: // Ctrl-B
        move_left(e);
        break;
    case 0x06: // Ctrl-F
        move_right(e);
        break;
    case 0x15: // Ctrl-U
        clear(e);
        break;
    case 0x17: // Ctrl-W
        remove(e, word_start(e), e.cursor);
        break;
    case 0x0b: // Ctrl-K
        e.line.erase(e.cursor);
        break;
    case 0x14: // Ctrl-T
        transpose(e);
        break;
    case 0x0c: // Ctrl-L
        // Returns before the redraw with line and cursor kept, so editor_redraw can draw the same
        // answer again.
        return EDIT_CLEAR;
    case 0x7f:
    case 0x08:
        erase_before(e);
        break;
    default:
        // Nothing has changed, so there is nothing to redraw.
        return EDIT_GOING;
    }
    screen_redraw(e, screen);
    return EDIT_GOING;
}

} // namespace

// start_column and width must be set by now: screen_at_start works out the answer's first cell
// from them.
void editor_start(line_editor &e)
{
    e.line.clear();
    e.cursor = 0;
    e.shown.clear();
    e.shown_at = 0;
    e.recalled = e.history.size();
    e.draft.clear();
    e.overwrite = false;
    screen_at_start(e);
}

void editor_redraw(line_editor &e, std::string &screen)
{
    // With shown empty, no character counts as already drawn, and the whole line is written again.
    e.shown.clear();
    e.shown_at = 0;
    screen_at_start(e);
    screen_redraw(e, screen);
}

bool editor_resize(line_editor &e, int width, std::string &screen)
{
    return screen_resize(e, width, screen);
}

std::string editor_leaving(const line_editor &e)
{
    return screen_leaving(e);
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
    case TYPED_ALT: // Esc, and the key after it on its own (editor_feed)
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
    case TYPED_INSERT:
        // Only later typing is affected, so the screen needs no redraw.
        e.overwrite = !e.overwrite;
        return EDIT_GOING;
    case TYPED_WORD_LEFT:
        e.cursor = word_start(e);
        break;
    case TYPED_WORD_RIGHT:
        e.cursor = word_end(e);
        break;
    case TYPED_KILL_WORD:
        e.line.erase(e.cursor, word_end(e) - e.cursor);
        break;
    case TYPED_RUB_WORD:
        remove(e, word_start(e), e.cursor);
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
    // Stops as soon as the state changes: bytes after an Enter are not taken and belong to
    // whatever reads next.
    while (taken < n && state == EDIT_GOING) {
        typed_key k;
        // An unfinished key is left untaken; the caller must offer its bytes again together with
        // those that follow.
        if (!next_typed_key(e.charset, p + taken, n - taken, more_may_come, k))
            break;
        // Takes the Esc byte alone. Esc followed by "x" clears the answer, and the next turn of
        // the loop reads "x" as a key typed into the empty line.
        if (k.code == TYPED_ALT)
            k.size = 1;
        state = editor_key(e, k, p + taken, screen);
        taken += k.size;
    }
    return taken;
}
