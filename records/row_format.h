// The browse table's row, formatted without printf: a table of a million
// rows is printed in one pass. Only the conversions the table layouts use
// are taken ("%d", "%lld", "%s" with a '-' flag and a width, text around
// them); they print exactly the bytes printf would.
#pragma once
#include <cstddef>
#include <string>

#include "records/operations.h"

struct field_format {
    std::string lead, trail; // the text before and after the conversion
    bool left = false;       // '-': padded on the right
    size_t width = 0;
    char conversion = 0;     // 'd' (int), 'L' (long long) or 's'
};

// False for a format outside that set.
bool compile_field(const char *format, field_format &field);
// Each writes at `to` and returns the end; `to` must have room for
// field_room(field, longest value).
char *put_number(char *to, const field_format &field, long long value);
char *put_text(char *to, const field_format &field, const char *text, size_t size);
size_t field_room(const field_format &field, size_t longest);

struct row_format {
#define ROW_FORMAT_MEMBER(member, kind, width, label) field_format member;
    STUDENT_FIELDS(ROW_FORMAT_MEMBER)
#undef ROW_FORMAT_MEMBER
};

// False when a layout conversion is outside the set or of the wrong kind
// for its field (the browse refuses such a layout).
bool compile_row(const table_layout &layout, row_format &row);
// The room one row can take at most.
size_t row_room(const row_format &row);
// Writes one row at `to`; returns the end.
char *put_row(char *to, const row_format &row, const record_view &rec);
