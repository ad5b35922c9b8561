// The early editions' record: the number is text, the address comes before
// the telephone. One global record, reused for every student.
#pragma once
#include "../console/layout.h"

namespace early {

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

extern student stu;

// The archive records of the two early editions: 220 bytes (roster_entry,
// with a trailing zero slot) and 216 bytes (roster_first).
extern const record_layout entry_layout;
extern const record_layout first_layout;

} // namespace early
