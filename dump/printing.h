// Printing decoded records as tab- or comma-separated lines.
//
// TSV: one header line of field names, then one line per record, fields
// separated by a tab; a tab, line feed, carriage return or backslash inside
// a text field is written as \t, \n, \r or \\. CSV: the same lines with
// commas, ended by CR LF, a field quoted as RFC 4180 says when it holds a
// comma, quote, CR or LF. Text fields end at their NUL; the bytes after it
// are not printed. Both work on whole GBK characters: a pair is never
// escaped (its second byte may be a backslash), and a lead byte without its
// second byte is written as "?", so no escape lands inside a pair. At a
// terminal a control byte (below 0x20, and 0x7F) inside a field is shown as
// \ and three octal digits (\033), so that a name cannot move the cursor or
// retitle the window; into a pipe or a file every byte is kept.
#pragma once
#include <cstddef>
#include <vector>

#include "archive/record_layout.h"
#include "platform/gbk_utf8.h"

struct printer {
    int fd = 1;
    bool csv = false;
    bool utf8 = false;
    bool shown = false; // at a terminal: control bytes escaped as \033
    const gbk_table *gbk = nullptr;                  // when converting
    std::vector<char> text;                          // GBK lines not yet written
    size_t used = 0;
    std::vector<char> converted;
    bool failed = false;                             // a write failed; nothing more is written
    int error = 0;
};

// True when `fd` is a terminal that works in UTF-8, by the console's rule
// (encoding/terminal_charset.h), so that roster_dump shows what the
// dialogue programs show there.
bool utf8_terminal(int fd);

// False (with a message on stderr) when GBK to UTF-8 conversion is not
// available. `bom`: UTF-8 output begins with a byte order mark.
bool printer_open(printer &p, int fd, bool csv, bool utf8, bool bom);
void print_header(printer &p, const record_layout &layout);
// `record` is the in-memory record that decode_record filled for `layout`.
void print_record(printer &p, const record_layout &layout, const void *record);
// The same in the columns of `columns` (a run of another layout in the
// same file): each field under the column of its name.
void print_record_as(printer &p, const record_layout &columns, const record_layout &layout, const void *record);
// Writes out what is buffered; false (with a message on stderr) when a write failed.
bool printer_finish(printer &p);
