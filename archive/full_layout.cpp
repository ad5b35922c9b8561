// The full edition's layout: the fields in record order, the list link written as zeroes.
#include <cstddef>

#include "archive/layouts.h"
#include "archive/records.h"

namespace {

const layout_field fields[] = {
    {"num", 0, 8, FIELD_I64, offsetof(student, num)},
    {"name", 8, 20, FIELD_TEXT, offsetof(student, name)},
    {"age", 28, 4, FIELD_I32, offsetof(student, age)},
    {"sex", 32, 7, FIELD_TEXT, offsetof(student, sex)},
    {"birthday", 39, 20, FIELD_TEXT, offsetof(student, birthday)},
    {"tel", 59, 15, FIELD_TEXT, offsetof(student, tel)},
    {"email", 74, 30, FIELD_TEXT, offsetof(student, email)},
    {"addr", 104, 100, FIELD_TEXT, offsetof(student, addr)},
    {"link", 204, 4, FIELD_ZERO, 0},
};

} // namespace

const record_layout full_layout = {"full", 208, fields, sizeof fields / sizeof fields[0]};
