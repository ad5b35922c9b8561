// Record lists built from numbers, and read back, for the unit tests of the
// operations on the list and for the sort benchmark.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "records/student.h"

inline roster make_list(const std::vector<student> &records)
{
    roster list;
    for (const student &s : records)
        insert(list, store(list, s));
    return list;
}

inline roster make_list(const std::vector<long long> &nums)
{
    std::vector<student> records(nums.size(), student{});
    for (size_t i = 0; i < nums.size(); ++i)
        records[i].num = nums[i];
    return make_list(records);
}

inline std::vector<long long> nums_of(const roster &list)
{
    std::vector<long long> v;
    for (record_index rec : list.order)
        v.push_back(num_of(list, rec));
    return v;
}

// Record i carries its identity in every field but the number ("n0", "s0",
// ... and age 0 for the first), so a field left behind by a move shows.
inline std::vector<student> marked_records(const std::vector<long long> &nums)
{
    std::vector<student> all(nums.size(), student{});
    for (size_t i = 0; i < nums.size(); ++i) {
        student &s = all[i];
        auto put = [i](char *field, size_t width, const char *tag) {
            std::snprintf(field, width, "%s%zu", tag, i);
        };
        s.num = nums[i];
        s.age = static_cast<int>(i);
        put(s.name, sizeof s.name, "n");
        put(s.sex, sizeof s.sex, "s");
        put(s.birthday, sizeof s.birthday, "b");
        put(s.tel, sizeof s.tel, "t");
        put(s.email, sizeof s.email, "e");
        put(s.addr, sizeof s.addr, "a");
    }
    return all;
}

inline roster make_marked_list(const std::vector<long long> &nums)
{
    return make_list(marked_records(nums));
}

// Each record as its number and its fields, in list order.
inline std::vector<std::string> contents(const std::vector<student> &records)
{
    std::vector<std::string> rows;
    for (const student &s : records)
        rows.push_back(std::to_string(s.num) + " " + s.name + " " + std::to_string(s.age) + " " + s.sex +
                       " " + s.birthday + " " + s.tel + " " + s.email + " " + s.addr);
    return rows;
}

inline std::vector<std::string> contents(const roster &list)
{
    std::vector<student> records(list.order.size());
    for (size_t i = 0; i < records.size(); ++i)
        unpack(list, list.order[i], records[i]);
    return contents(records);
}
