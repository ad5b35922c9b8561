// The operations of the main menu. Each works on the record list the main
// loop keeps and does its own console input and output.
#pragma once
#include "student.h"

// How the browse table is laid out; fixed per deliverable.
struct table_layout {
    const char *header;
    const char *num, *name, *age, *sex, *birthday, *tel, *email, *addr;
};
extern const table_layout table_layout_a;
extern const table_layout table_layout_b;

roster create();
void sorting(roster &list);
void Output(const table_layout &layout, const roster &list);
void Lookup(const roster &list, long long num);
void Lookup2(const roster &list, const char *name);
void Delete(roster &list, long long num);
void Modify(roster &list, long long num);

// The eight labelled lines that show one record.
void detail(const record_view &rec);
