// The operations of the main menu. Each takes the head and returns the head
// to keep; each does its own console input and output.
#pragma once
#include "student.h"

// How the browse table is laid out; fixed per deliverable.
struct table_layout {
    const char *header;
    const char *num, *name, *age, *sex, *birthday, *tel, *email, *addr;
};
extern const table_layout table_layout_a;
extern const table_layout table_layout_b;

student *create();
student *sorting(student *head);
void Output(const table_layout &layout, student *head);
student *Lookup(student *head, long long num);
student *Lookup2(student *head, const char *name);
student *Delete(student *head, long long num);
student *Modify(student *head, long long num);

// The eight labelled lines that show one record.
void detail(const student *rec);
