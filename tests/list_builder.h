// Record lists built from numbers, and read back as numbers, for unit tests
// of the operations that unlink records and for the sort benchmark.
#pragma once
#include <vector>

#include "records/student.h"

inline student *make_list(const std::vector<long long> &nums)
{
    student *head = nullptr, *tail = nullptr;
    for (long long n : nums) {
        student *s = new_student();
        s->num = n;
        (tail ? tail->next : head) = s;
        tail = s;
    }
    return head;
}

inline std::vector<long long> nums_of(const student *head)
{
    std::vector<long long> v;
    for (; head; head = head->next)
        v.push_back(head->num);
    return v;
}
