// The early editions' two layouts: the same fields, roster_entry's with a zero slot after them.
#include <cstddef>

#include "archive/layouts.h"
#include "archive/records.h"

namespace early {

namespace {

// Each offset is the sum of the sizes before it: addr starts at 71 and takes 100, so tel starts at
// 171. Inside this namespace student means early::student, whose own member offsets may differ
// from the file's through padding.
#define EARLY_FIELDS                                                  \
    {"num", 0, 20, FIELD_TEXT, offsetof(student, num)},               \
    {"name", 20, 20, FIELD_TEXT, offsetof(student, name)},            \
    {"age", 40, 4, FIELD_I32, offsetof(student, age)},                \
    {"sex", 44, 7, FIELD_TEXT, offsetof(student, sex)},               \
    {"birthday", 51, 20, FIELD_TEXT, offsetof(student, birthday)},    \
    {"addr", 71, 100, FIELD_TEXT, offsetof(student, addr)},           \
    {"tel", 171, 15, FIELD_TEXT, offsetof(student, tel)},             \
    {"email", 186, 30, FIELD_TEXT, offsetof(student, email)}

// The slot starts where email ends, 186 + 30 = 216. Its member offset 0 is a filler that
// FIELD_ZERO never uses.
const layout_field entry_fields[] = {EARLY_FIELDS, {"slot", 216, 4, FIELD_ZERO, 0}};
const layout_field first_fields[] = {EARLY_FIELDS};

#undef EARLY_FIELDS

} // namespace

// The size must be the end of the last field, here 216 + 4, because archive_append_record sizes
// its block from it.
const record_layout entry_layout = {"entry", 220, entry_fields, sizeof entry_fields / sizeof entry_fields[0]};
const record_layout first_layout = {"first", 216, first_fields, sizeof first_fields / sizeof first_fields[0]};

} // namespace early
