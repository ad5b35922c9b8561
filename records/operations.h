// The operations of the main menu. Each takes the head and returns the head
// to keep; each does its own console input and output.
#pragma once
#include "records/student.h"

// How the browse table is laid out; fixed per deliverable.
struct table_layout {
    const char *header;
    const char *num, *name, *age, *sex, *birthday, *tel, *email, *addr;
};
extern const table_layout table_layout_a;
extern const table_layout table_layout_b;

// create: the entry dialogue; a new list, its first record also appended to the archive.
student *create();
// sorting: the list in ascending order of number, in the order an exchange sort leaves.
student *sorting(student *head);
// Output: the browse table of the list.
void Output(const table_layout &layout, student *head);
// Lookup: the first record with the number, shown.
student *Lookup(student *head, long long num);
// Lookup2: every record with the name, shown in list order.
student *Lookup2(student *head, const char *name);
// Delete: the first record with the number shown and taken out.
student *Delete(student *head, long long num);
// Modify: the first record with the number edited field by field, then put back at the tail.
student *Modify(student *head, long long num);
// The questions that ask for the number Delete and Modify take.
extern const char delete_prompt[];
extern const char modify_prompt[];

// The eight labelled lines that show one record.
void detail(const student *rec);
