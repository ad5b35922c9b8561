// What a system's own console gives the keyboard of the input layer
// (console/input/keyboard.cpp) where the console, not the program, edits
// the answers (Windows: terminal_edits_lines). Both read standard input's
// console. Elsewhere the keyboard reads the terminal's bytes through the
// I/O table, waits with terminal_wait, and edits the answers itself.
#pragma once
#include <string>

// Whether the system's console reads and edits the answers itself.
bool terminal_edits_lines();
// One key press as the bytes a terminal sends for it, appended to `bytes`;
// what is typed after it stays in the console's input. False when the
// console has closed.
bool console_read_key(int fd, std::string &bytes);
// One answer typed with the console's own line input (echo, Left/Right,
// Backspace by character, Esc clears, Up/Down and F7 history), with what
// was typed ahead echoed as it starts: appended to `to` in GBK with a line
// feed. False at end of input: the console closed, or Ctrl-Z typed at the
// start of the answer (the Windows runtime's end of input).
bool console_read_line(int fd, std::string &to);
