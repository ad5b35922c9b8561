// The full edition's record list.
#pragma once
#include "archive/records.h"

// A new record, every byte zero.
student *new_student();
// Releases every record of the list.
void release_list(student *head);

// insert: appends `rec` at the tail; returns the head to keep.
student *insert(student *head, student *rec);
// The first record with `num`, or null; `*pred` is its predecessor (null for
// the head). The list must not be empty.
student *search_num(student *head, long long num, student **pred);
// Takes `rec`, found with predecessor `pred`, out of the list; returns the head.
student *take_out(student *head, student *rec, student *pred);
