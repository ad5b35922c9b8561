// A record layout of the archive file: fixed offsets, little-endian numbers,
// NUL-ended text fields, no gaps. The writers and the reader share one table
// per layout.
#pragma once
#include <cstddef>

enum field_kind { FIELD_I64, FIELD_I32, FIELD_TEXT, FIELD_ZERO };

struct layout_field {
    const char *name;
    size_t offset; // in the file record
    size_t size;
    field_kind kind;
    size_t member; // offsetof in the in-memory record; unused for FIELD_ZERO
};

struct record_layout {
    const char *name;
    size_t size;
    const layout_field *fields;
    size_t count;
};

void encode_record(const record_layout &layout, const void *record, unsigned char *block);
void decode_record(const record_layout &layout, const unsigned char *block, void *record);
