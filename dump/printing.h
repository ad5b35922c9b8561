// Printing decoded records as tab- or comma-separated lines.
//
// TSV: one header line of field names, then one line per record, fields
// separated by a tab; a tab, line feed, carriage return or backslash inside
// a text field is written as \t, \n, \r or \\ (the second byte of a GBK character is never
// taken for a backslash). CSV: the same lines with commas, ended by CR LF,
// a field quoted as RFC 4180 says when it holds a comma, quote, CR or LF.
// Text fields end at their NUL; the bytes after it are not printed.
#pragma once
#include <cstddef>
#include <vector>

#include "archive/record_layout.h"
#include "dump/gbk_to_utf8.h"

struct printer {
    int fd = 1;
    bool csv = false;
    bool utf8 = false;
    gbk_table gbk;                                   // filled when converting
    std::vector<char> text;                          // GBK lines not yet written
    size_t used = 0;
    std::vector<char> converted;
    bool failed = false;                             // a write failed; nothing more is written
    int error = 0;
};

// True when `fd` is a terminal whose locale character set is UTF-8.
bool utf8_terminal(int fd);

// False (with a message on stderr) when GBK to UTF-8 conversion is not available.
bool printer_open(printer &p, int fd, bool csv, bool utf8);
void print_header(printer &p, const record_layout &layout);
// `record` is the in-memory record that decode_record filled for `layout`.
void print_record(printer &p, const record_layout &layout, const void *record);
// Writes out what is buffered; false (with a message on stderr) when a write failed.
bool printer_finish(printer &p);
