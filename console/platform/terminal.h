// The terminal on standard input: its state as found, the key mode that one
// key read switches to, and the way back on every way out of the program.
// Platform-neutral; each backend (posix/terminal.cpp) implements it.
#pragma once

// Saves the terminal's state, puts it in line mode (canonical, echo; IUTF8
// when `utf8`, so that Backspace takes a whole typed character) and arranges
// for the state as found to come back at exit and on the signals that end
// or suspend the program. False when `fd` is no terminal.
bool terminal_open(int fd, bool utf8);
// Non-canonical, no echo, carriage return kept: for one key read.
void terminal_key_mode();
// Back to line mode after the key.
void terminal_line_mode();
// The state as found. Safe to call more than once.
void terminal_restore();

// Where the system's console clears its screen itself (Windows), the output
// layer calls terminal_clear_screen in place of sending the ANSI codes.
bool terminal_clears_screen();
void terminal_clear_screen();
