// The operations of the main menu. Each works on the record list the main
// loop keeps and does its own console input and output.
#pragma once
#include "records/student.h"

// How the browse table is laid out; fixed per deliverable. Each field has
// its conversion, with the text around it ("%-12lld", "\t%-8s").
struct table_layout {
    const char *header;
#define TABLE_LAYOUT_MEMBER(member, kind, width, label) const char *member;
    STUDENT_FIELDS(TABLE_LAYOUT_MEMBER)
#undef TABLE_LAYOUT_MEMBER
};
extern const table_layout table_layout_a;
extern const table_layout table_layout_b;

// create: the entry dialogue; a new list, its first record also appended to the archive.
roster create();
// sorting: the list in ascending order of number, in the order an exchange sort leaves.
void sorting(roster &list);
// Output: the browse table of the list.
void Output(const table_layout &layout, const roster &list);
// Lookup: the first record with the number, shown.
void Lookup(const roster &list, long long num);
// Lookup2: every record with the name, shown in list order.
void Lookup2(const roster &list, const char *name);
// Delete: the first record with the number shown and taken out.
void Delete(roster &list, long long num);
// Modify: the first record with the number edited field by field, then put back at the tail.
void Modify(roster &list, long long num);
// The questions that ask for the number Delete and Modify take.
extern const char delete_prompt[];
extern const char modify_prompt[];

// The labelled lines that show one record, one per field.
void detail(const record_view &rec);
