// Record lists built from numbers, and read back, for the unit tests of the
// operations on the list and for the sort benchmark.
#pragma once
#include <cstdio>
#include <string>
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

// Record i carries its identity in every field but the number ("n0", "s0",
// ... and age 0 for the first), so a field left behind by a move shows.
inline student *make_marked_list(const std::vector<long long> &nums)
{
    student *head = make_list(nums);
    size_t i = 0;
    for (student *s = head; s; s = s->next, ++i) {
        auto put = [i](char *field, size_t width, const char *tag) {
            std::snprintf(field, width, "%s%zu", tag, i);
        };
        s->age = static_cast<int>(i);
        put(s->name, sizeof s->name, "n");
        put(s->sex, sizeof s->sex, "s");
        put(s->birthday, sizeof s->birthday, "b");
        put(s->tel, sizeof s->tel, "t");
        put(s->email, sizeof s->email, "e");
        put(s->addr, sizeof s->addr, "a");
    }
    return head;
}

// Each record as its number and its fields, in list order.
inline std::vector<std::string> contents(const student *head)
{
    std::vector<std::string> rows;
    for (; head; head = head->next)
        rows.push_back(std::to_string(head->num) + " " + head->name + " " + std::to_string(head->age) + " " +
                       head->sex + " " + head->birthday + " " + head->tel + " " + head->email + " " +
                       head->addr);
    return rows;
}
