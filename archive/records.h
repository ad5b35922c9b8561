// The in-memory records that the archive layouts (layouts.h) map to file
// records: the full edition's as it is typed (the list keeps it packed,
// records/student.h), and the early editions'.
#pragma once
#include <cstddef>

#include "archive/record_layout.h"

// The full edition's fields in record order, one line each:
//   FIELD(member, kind, width in bytes, label)
// A number is FIELD_I64 or FIELD_I32, a text FIELD_TEXT: NUL-ended inside
// its width. The label is the field's name where the screens share one (the
// detail block's "\t姓名为：...\t"). Everything that goes field by field
// walks this table: the record below, the list's packed records and their
// views, the browse table's row, the detail block, the modify dialogue. A
// new field takes a line here, a line in each layout that holds it
// (full_layout.cpp, the browse tables) and the texts of the dialogues that
// ask for it.
#define STUDENT_FIELDS(FIELD)                   \
    FIELD(num, FIELD_I64, 8, "学号")            \
    FIELD(name, FIELD_TEXT, 20, "姓名")         \
    FIELD(age, FIELD_I32, 4, "年龄")            \
    FIELD(sex, FIELD_TEXT, 7, "性别")           \
    FIELD(birthday, FIELD_TEXT, 20, "出生日期") \
    FIELD(tel, FIELD_TEXT, 15, "电话")          \
    FIELD(email, FIELD_TEXT, 30, "邮箱")        \
    FIELD(addr, FIELD_TEXT, 100, "地址")

// The C++ type a field is kept in.
template <field_kind kind, std::size_t width>
struct field_type;
template <>
struct field_type<FIELD_I64, 8> {
    using type = long long;
};
template <>
struct field_type<FIELD_I32, 4> {
    using type = int;
};
template <std::size_t width>
struct field_type<FIELD_TEXT, width> {
    using type = char[width];
};

struct student {
#define STUDENT_MEMBER(member, kind, width, label) field_type<kind, width>::type member;
    STUDENT_FIELDS(STUDENT_MEMBER)
#undef STUDENT_MEMBER
};

// The fields by number, in table order: field_num, field_name, ...
enum student_field {
#define STUDENT_FIELD_ID(member, kind, width, label) field_##member,
    STUDENT_FIELDS(STUDENT_FIELD_ID)
#undef STUDENT_FIELD_ID
    field_count
};

// The table as data, for what walks it at run time.
struct field_info {
    field_kind kind;
    std::size_t width;
    const char *label;
    std::size_t member; // offsetof in student
};
constexpr field_info student_fields[] = {
#define STUDENT_FIELD_INFO(member, kind, width, label) {kind, width, label, offsetof(student, member)},
    STUDENT_FIELDS(STUDENT_FIELD_INFO)
#undef STUDENT_FIELD_INFO
};

namespace early {

// The number is text, and the address comes before the telephone.
struct student {
    char num[20];
    char name[20];
    int age;
    char sex[7];
    char birthday[20];
    char addr[100];
    char tel[15];
    char email[30];
};

} // namespace early
