// The terminal on standard input: its state as found, the raw mode the run
// reads it in, and the way back on every way out of the program.
// Platform-neutral; each backend (posix/terminal.cpp) implements it.
#pragma once

// Saves the terminal's state, puts it in raw mode for the whole run and
// arranges for the state as found to come back at exit and on the signals
// that end or suspend the program (and the run's mode again once a stop
// is over, whether it stopped the program or not). Raw: every byte typed
// goes to the program at once, unechoed, Enter as carriage
// return (13); the keys that raise signals (Ctrl-C, Ctrl-Z, Ctrl-\) still
// do, so that the program ends or stops as it would in line mode. The
// program reads keys and edits lines itself. False when `fd` is no terminal.
bool terminal_open(int fd);
// The state as found. Safe to call more than once.
void terminal_restore();
// What a signal that ends or stops the run writes to the terminal first
// (at most terminal_leaving_limit bytes): the way from the cursor to the
// start of a line of its own, below what is being typed, so that what
// comes after (the shell's `Terminated`, its prompt) overwrites nothing.
// Empty by default; the keyboard sets it each time it waits.
const int terminal_leaving_limit = 64;
void terminal_leaving(const char *bytes, int size);
// The terminal's width in columns; 0 when it tells none.
int terminal_width(int fd);
// Whether a stop is over (the program resumed, or the stop discarded where
// no shell could resume it), or the terminal's size changed, since the
// last call; each call clears what it tells. The handlers only note it:
// the line read redraws its answer itself.
bool terminal_resumed();
bool terminal_resized();
// Waits for input on the terminal `fd`, however long; -1 with errno EINTR
// when a resume or a new width has been noted and not yet told (also one
// that came just before the wait), else as poll.
int terminal_wait(int fd);

// False at a terminal that cannot move the cursor (TERM=dumb: Emacs' shell,
// some consoles of editors), to which the program sends no escape sequence:
// its answers are edited by the terminal itself, as lines. Any other
// terminal, whatever its name, moves it.
bool terminal_moves_cursor();
// The terminal edits the lines typed, in canonical mode with its echo (on),
// or is raw again (off); a stop and resume keep it so.
void terminal_edit_lines(bool on);

// Where the system's console clears its screen itself (Windows), the output
// layer calls terminal_clear_screen in place of sending the ANSI codes.
bool terminal_clears_screen();
void terminal_clear_screen();
