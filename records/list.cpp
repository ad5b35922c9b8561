/*
 * Keeps records in a singly linked list; callers must hold on to the head that insert and take_out
 * return, since it can change.
 */
#include "records/student.h"

student *new_student()
{
    return new student();
}

void release_list(student *head)
{
    while (head) {
        student *next = head->next;
        delete head;
        head = next;
    }
}

student *insert(student *head, student *rec)
{
    rec->next = nullptr;
    if (!head)
        return rec;
    student *p = head;
    while (p->next)
        p = p->next;
    p->next = rec;
    return head;
}

student *search_num(student *head, long long num, student **pred)
{
    // The head must not be null, as its number is read first.
    student *p = head, *before = nullptr;
    while (p->num != num && p->next) {
        before = p;
        p = p->next;
    }
    *pred = before;
    return p->num == num ? p : nullptr;
}

student *take_out(student *head, student *rec, student *pred)
{
    // search_num leaves pred null for the head, so that case must not touch pred.
    if (rec == head)
        head = rec->next;
    else
        pred->next = rec->next;
    rec->next = nullptr;
    return head;
}
