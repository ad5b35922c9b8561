// The answer to a line read, edited as a console's line input edits it:
// keys in, the answer's bytes and the screen output out. Platform-neutral:
// the terminal backend gives it the typed bytes and writes what it returns.
//
// The prompt is already on the screen, printed by the program, and may hold
// Chinese: the editor never rewrites it, it moves relative to where the
// answer starts (back to where the answer changed, the changed tail
// rewritten, the rest of the old one erased, the cursor moved back). An
// answer longer than the row wraps as the terminal wraps it: a character
// that does not fit goes to the next row, and a row filled to its last
// column leaves the cursor there until the next character (deferred wrap).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "console/input/typed_keys.h"
#include "encoding/typed_chars.h"

struct line_editor {
    typed_charset charset = TYPED_UTF8;
    // Whether the store can hold a typed character, or bytes that form none;
    // null: all of them, as they are. What it cannot hold is kept, and
    // shown, as "?": the screen shows what is stored.
    bool (*holds)(const char *p, size_t size) = nullptr;
    std::string line;  // the answer so far, in the terminal's charset
    size_t cursor = 0; // a byte offset into `line`, at a character's start
    std::string shown; // what the screen shows from the answer's start
    size_t shown_at = 0; // where the terminal's cursor is, as an offset into `shown`
    std::vector<std::string> history; // earlier answers of this run
    size_t recalled = 0; // the entry in `line` while recalling; history.size() for a new answer
    std::string draft;   // the new answer, put aside while an earlier one is shown
    bool overwrite = false; // Insert switched typing to overwriting, for this answer
    // Set before editor_start: the terminal's columns (0: unknown, no row
    // ever wraps), the column in its row where the answer starts, after the
    // prompt (`width` when the prompt filled its row), and the rows above
    // that row the prompt takes.
    int width = 0;
    int start_column = 0;
    int prompt_rows = 0;
    // Where the terminal's cursor is: rows below the answer's first row and
    // column; `width` for a row filled to its end, the wrap still to come.
    int at_row = 0, at_column = 0;
    int rows = 0; // the last row the answer has reached on the screen
};

// An answer is at most this long, as a terminal's own line is.
const size_t answer_limit = 4095;

enum edit_state {
    EDIT_GOING,
    EDIT_DONE,  // Enter: the answer is in `line`; the screen is on the next line
    EDIT_ENDED, // Ctrl-D on an empty answer: end of input
    EDIT_CLEAR, // Ctrl-L: the screen is to be cleared, the prompt printed at its top and editor_redraw
};

// A new, empty answer; the history stays.
void editor_start(line_editor &e);
// The prompt has just been printed again (the program was stopped and
// resumed): the whole answer is drawn after it and the cursor put back.
void editor_redraw(line_editor &e, std::string &screen);
// The terminal is now `width` columns wide. False when the answer stays as
// it is; true when it cannot: the cursor is then at the start of the
// prompt's first row with everything below erased, for the prompt to be
// printed again (its start column and rows set anew) and editor_redraw.
// The terminal is taken to keep its rows as they were (xterm, the Linux
// console), not to flow them anew.
bool editor_resize(line_editor &e, int width, std::string &screen);
// The way from the cursor to the start of the row below the answer, where
// the shell's next line can start when a signal ends or stops the run.
std::string editor_leaving(const line_editor &e);
// One key, whose bytes begin at `bytes`; the screen output is appended.
edit_state editor_key(line_editor &e, const typed_key &k, const char *bytes, std::string &screen);
// The keys in bytes [p, p + n), until the answer ends, Ctrl-L or the bytes
// run out; returns the bytes taken. A key cut short is left unless
// `more_may_come` is false, when it is taken as it is.
size_t editor_feed(line_editor &e, const char *p, size_t n, bool more_may_come, edit_state &state,
                   std::string &screen);
