// The console every edition talks to: one input (standard input) read as keys
// and as lines, one buffered output, clear screen, and the end of a run.
//
// In layers, each calling only those below it:
//   readers/   read_key, the line reads, the prompts
//   input/     the read-ahead and the current line, key decoding, and at a
//              terminal the keyboard: the line editor over the bytes typed,
//              with the answer's drawing across the terminal's rows, or
//              the key events and line input of a system console that
//              edits answers itself (platform/keyboard.h)
//   output/    the output buffer, clear screen, the echo of an answer being
//              edited, the column the screen's line has reached, the stopped
//              run
//   platform/  (at the top of the tree, shared with the archive and
//              roster_dump) every call to the system: the I/O table, the
//              terminal's modes, width and signals, the keyboard's bytes
//              and events, the conversions to and from GBK, the locale;
//              one backend per platform (platform/posix/, platform/windows/)
//   encoding/  (at the top of the tree, below everything) the pure text
//              rules: GBK's bytes and its table to UTF-8, how a terminal's
//              characters are made and how wide, its character set by name
// This file starts and ends a run over all of them.
#pragma once
#include <cstddef>
#include <cstdio>

#include "console/input/keys.h"
#include "console/output/output.h"
#include "console/readers/prompts.h"
#include "console/readers/readers.h"

// Start-up and shutdown. con_open reads standard input and writes standard
// output; it is the program's first call (io_start: the standard
// descriptors held), and from it on memory that cannot be had ends the run
// as a failure does ("<program>: out of memory", status 1, through
// con_close). con_open_memory reads the given bytes and writes to `sink`
// (tests and fuzzing run whole dialogues in-process this way). con_close
// writes out what is buffered, resets the console (con_reset: the terminal
// as found) and returns the exit status.
void con_open(const char *program);
void con_open_memory(const char *data, size_t size, FILE *sink);
int con_close();

// Every piece of console state as a fresh process has it: nothing read
// ahead, no current line, an empty output buffer to standard output, no
// conversion, the terminal as found, the run not stopped. Both opens start
// with it.
void con_reset();
