// The console's output: gathered in one buffer and written to the sink in
// large writes; written out before any read that has to wait. Nothing is
// printed once the run has stopped.
#pragma once
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/output/stop.h"

// Empties the buffer and writes from now on to `sink`, or with
// output_reset_fd to a file descriptor through the I/O table (where the
// platform shows the console's text); `screen`: the sink is a terminal,
// where clear_screen clears it.
void output_reset(FILE *sink, bool screen);
void output_reset_fd(int fd, bool screen);
// The screen cannot move the cursor: a clear is written as to a file, and a
// line drawn again after a resume is written as it is.
void output_plain_screen();
// A write, flush or close of the sink that failed (errno says why) ends the
// run: "<program>: write error: <reason>" on standard error, status 1.
// Reported once; nothing more is written after it.
void output_checked(bool ok);

// The screen's line since its last line feed, at a terminal: the program's
// output (in GBK), escape sequences left out; cursor home starts the line
// anew. The line before it is kept for a key read to draw again after a
// resume, when the cursor is at a line's start.
struct screen_line {
    std::string text, before;
    int escape = 0; // 1: after Esc, 2: inside a control sequence
};

// The output layer's state, all of it; output_reset starts from a fresh one.
// The buffer's free room [next, end) is read inline by every print.
struct output_state {
    char *next, *end;
    FILE *sink = stdout;
    int sink_fd = -1;          // written through the I/O table when there is no sink
    bool screen = false;       // the sink is a terminal
    bool plain = false;        // one that cannot move the cursor: no escape sequences
    bool failed = false;       // a write failed and was reported: nothing more is written
    bool line_started = false; // the terminal's cursor is not at the start of a line
    screen_line shown;
    output_state();
};
extern output_state output;

void out(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Text printed as it stands, without conversions. Inline: every prompt of
// a long scripted entry comes through here.
void out_spill(const char *bytes, size_t size);
inline void out_bytes(const char *bytes, size_t size)
{
    if (con_stopped())
        return;
    if (size_t(output.end - output.next) < size)
        return out_spill(bytes, size);
    std::memcpy(output.next, bytes, size);
    output.next += size;
}
inline void out_text(const char *text)
{
    out_bytes(text, std::strlen(text));
}
void con_flush();
void clear_screen();
// Ctrl-L in a line read: the terminal `fd`'s screen cleared at once, its
// scroll-back kept.
void echo_clear_screen(int fd);

// What a line read shows as it edits an answer (in the terminal's own
// charset, so never converted): written to the terminal `fd` at once.
void echo(int fd, const std::string &bytes);
// The answer has ended with its line end: the screen's line starts anew.
void echo_ended_line();
// Whether the terminal's cursor is past the start of a line.
bool screen_line_started();
// At a terminal: where the output since its last line feed ends, laid out
// on rows `width` columns wide (0: one row however long), where an answer
// being typed starts: the rows below the line's first, and the column in
// the last (a tab to the next multiple of 8, a character by its width,
// `width` for a row filled to its end). And that output again from the
// start of the screen's line, the rest of the screen erased (after a
// resume, for the answer to be drawn again after its prompt); at a key
// read, the same, or when the cursor is at a line's start the line before
// it and its line end (the menu's last line).
void screen_layout(int width, int &rows, int &column);
void reprint_screen_line();
void reprint_last_line();
// At a terminal, one line end if the cursor is not at the start of a line,
// so that what comes after the run (the shell's prompt) starts on its own.
void end_screen_line();
