// The Windows console's keyboard, for the keyboard of the input layer
// (platform/windows/input/keyboard.cpp). Both read standard input's console.
#pragma once
#include <string>

// One key press as the bytes a terminal sends for it (key_events.h),
// appended to `bytes`; what is typed after it stays in the console's input.
// False when the console has closed.
bool console_read_key(int fd, std::string &bytes);
// One answer typed with the console's own line input (echo, Left/Right,
// Backspace by character, Esc clears, Up/Down and F7 history), with what
// was typed ahead echoed as it starts: appended to `to` in GBK with a line
// feed. False at end of input: the console closed, or Ctrl-Z typed at the
// start of the answer (the Windows runtime's end of input).
bool console_read_line(int fd, std::string &to);
