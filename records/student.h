// The full edition's record and the record list.
#pragma once
#include "../console/layout.h"

struct student {
    long long num;
    char name[20];
    int age;
    char sex[7];
    char birthday[20];
    char tel[15];
    char email[30];
    char addr[100];
    student *next;
};

// The 208-byte record of the archive file.
extern const record_layout full_layout;

// A new record, every byte zero.
student *new_student();
// Releases every record of the list.
void release_list(student *head);

// Appends `rec` at the tail; returns the head to keep.
student *insert(student *head, student *rec);
// The first record with `num`, or null; `*pred` is its predecessor (null for
// the head). The list must not be empty.
student *search_num(student *head, long long num, student **pred);
// Takes `rec`, found with predecessor `pred`, out of the list; returns the head.
student *take_out(student *head, student *rec, student *pred);
