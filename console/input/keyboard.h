// The keyboard at a terminal. The terminal is raw for the whole run, so every
// byte typed comes here and waits, in order, for the read that comes next,
// whether it was typed slowly, ahead or pasted: a key read takes one key, a
// line read one answer, edited by the line editor as it is taken. A
// terminal that cannot move the cursor edits the answers itself: it is
// raw from a key read until the next answer's question.
//
// It decodes keys (keys.h) from the bytes the platform reads and runs the
// line editor over them; where the system's console edits the answers
// itself (platform/keyboard.h), a key comes from its key events and an
// answer from its line input.
#pragma once
#include <cstddef>
#include <string>

#include "encoding/typed_chars.h"

// Reads `fd`, a terminal in raw mode whose characters are made as `cs` makes
// them. `holds`: whether GBK holds a typed character (null: every one);
// `convert`: each answer is converted to GBK. Forgets what was typed ahead;
// the answers' history starts empty.
void keyboard_reset(int fd, typed_charset cs, bool (*holds)(const char *, size_t), bool convert);
// A key read is coming: called before its prompt is written out, so that a
// terminal that edits the lines itself is raw by the time the prompt shows
// and a key typed at once is never the terminal's.
void keyboard_key_coming();
// An answer is coming: called before its question is written out. Such a
// terminal stays raw from a key read until here, so that what is typed
// meanwhile is never echoed before the question: it shows after it, and
// the terminal edits the rest of the answer.
void keyboard_line_coming();
// The next key: a byte, KEY_ESC, KEY_OTHER; KEY_ENDED once the terminal has
// closed.
int keyboard_key();
// The next answer and its line feed, in GBK, appended to `to`; false at end
// of input: Ctrl-D on an empty answer, or the terminal closed.
bool keyboard_line(std::string &to);
