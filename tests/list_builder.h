// Record lists built from numbers, and read back as numbers, for unit tests
// of the operations that take records out and for the sort benchmark.
#pragma once
#include <vector>

#include "records/student.h"

inline roster make_list(const std::vector<long long> &nums)
{
    roster list;
    for (long long n : nums) {
        student s{};
        s.num = n;
        insert(list, store(list, s));
    }
    return list;
}

inline std::vector<long long> nums_of(const roster &list)
{
    std::vector<long long> v;
    for (record_index rec : list.order)
        v.push_back(num_of(list, rec));
    return v;
}
