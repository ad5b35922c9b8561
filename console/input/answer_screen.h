// Where an answer being edited lies on the terminal's screen, and the output
// that brings the screen to the answer: the line editor's drawing. The
// answer starts after the prompt, wraps as the terminal wraps it, and the
// cursor is moved by rows and columns relative to where the answer starts.
#pragma once
#include <cstddef>
#include <string>

#include "console/input/line_editor.h"

// The answer's characters, taken one whole character at a time: the size of
// the one at `at` in `text`, and where the one before `at` in `line` starts.
size_t answer_char_size(const line_editor &e, const std::string &text, size_t at);
size_t answer_char_before(const line_editor &e, size_t at);

// Nothing of the answer on the screen yet, the cursor after the prompt.
void screen_at_start(line_editor &e);
// Brings the screen to `line` and the cursor to `cursor`, in one piece of
// output appended to `screen`.
void screen_redraw(line_editor &e, std::string &screen);
// The line end after an answer drawn whole, the cursor at its end.
void screen_line_end(line_editor &e, std::string &screen);
// As editor_resize and editor_leaving.
bool screen_resize(line_editor &e, int width, std::string &screen);
std::string screen_leaving(const line_editor &e);
