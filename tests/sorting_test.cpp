// The browse sort against the exchange sort whose order users know.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "list_builder.h"
#include "records/operations.h"

namespace {

// The exchange sort as it always ran: quadratic, contents moved, links kept.
student *exchange_sort(student *head)
{
    for (student *p = head; p; p = p->next)
        for (student *q = p->next; q; q = q->next)
            if (p->num > q->num) {
                student t = *p;
                student *pn = p->next, *qn = q->next;
                *p = *q;
                *q = t;
                p->next = pn;
                q->next = qn;
            }
    return head;
}

std::vector<const student *> nodes(const student *head)
{
    std::vector<const student *> all;
    for (; head; head = head->next)
        all.push_back(head);
    return all;
}

// Sorts the numbers both ways and compares every record's place; the nodes
// and their links must not change.
void expect_same_order(const std::vector<long long> &nums)
{
    student *expected = exchange_sort(make_marked_list(nums));
    student *head = make_marked_list(nums);
    std::vector<const student *> before = nodes(head);
    EXPECT_EQ(sorting(head), head);
    EXPECT_EQ(nodes(head), before);
    EXPECT_EQ(contents(head), contents(expected));
    release_list(head);
    release_list(expected);
}

std::string ids(const student *head)
{
    std::string s;
    for (; head; head = head->next)
        s += std::string(s.empty() ? "" : " ") + head->name;
    return s;
}

TEST(sorting, an_empty_list_stays_empty)
{
    EXPECT_EQ(sorting(nullptr), nullptr);
}

struct known_case {
    std::vector<long long> nums;
    const char *order;
};

// Orders worked out by hand from the exchange sort.
TEST(sorting, equal_numbers_come_out_in_the_exchange_order)
{
    const known_case cases[] = {
        {{7}, "n0"},
        {{30, 10, 20}, "n1 n2 n0"},
        {{5, 5, 1}, "n2 n1 n0"},
        {{5, 5, 5}, "n0 n1 n2"},
        {{1, 5, 5}, "n0 n1 n2"},
        {{9, 9, 1, 9, 1}, "n2 n4 n0 n3 n1"},
        {{-1, 3, -5, 0, 3}, "n2 n0 n3 n1 n4"},
        {{LLONG_MAX, LLONG_MIN, LLONG_MAX, -1}, "n1 n3 n2 n0"},
    };
    for (const known_case &c : cases) {
        student *head = make_marked_list(c.nums);
        EXPECT_EQ(ids(sorting(head)), c.order);
        expect_same_order(c.nums);
        release_list(head);
    }
}

// The first sort in the exchange order, taken from the unsorted list (on a
// sorted one the exchange sort moves nothing and agrees with any ascending
// order); the second sort leaves it as it is.
TEST(sorting, a_second_sort_keeps_the_order)
{
    const std::vector<long long> nums = {4, 2, 4, 1, 2, 4, 1};
    student *expected = exchange_sort(make_marked_list(nums));
    student *head = make_marked_list(nums);
    std::vector<std::string> once = contents(sorting(head));
    EXPECT_EQ(once, contents(expected));
    EXPECT_EQ(contents(sorting(head)), once);
    release_list(head);
    release_list(expected);
}

// Seeded random lists: few distinct numbers, negatives, sizes up to 300.
TEST(sorting, random_lists_match_the_exchange_sort)
{
    for (unsigned seed = 0; seed < 3000; ++seed) {
        std::mt19937_64 gen(seed);
        size_t size = gen() % 301;
        long long spread = 1 + static_cast<long long>(gen() % (seed % 4 == 0 ? 1000 : 8));
        std::vector<long long> nums(size);
        for (long long &n : nums)
            n = static_cast<long long>(gen() % (2 * spread + 1)) - spread;
        SCOPED_TRACE("seed " + std::to_string(seed));
        expect_same_order(nums);
        if (HasFailure())
            return;
    }
}

// Shapes that make the rotations long: one number interleaved with runs of
// smaller ones, several large groups over a falling background.
TEST(sorting, interleaved_groups_match_the_exchange_sort)
{
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::mt19937 gen(seed);
        std::vector<long long> nums;
        size_t size = 100 + gen() % 900;
        for (size_t i = 0; i < size; ++i) {
            if (gen() % 3 != 0)
                nums.push_back(1000 + static_cast<long long>(gen() % 3));
            else
                nums.push_back(-static_cast<long long>(gen() % (1 + seed % 5)) -
                               static_cast<long long>(i % 7));
        }
        SCOPED_TRACE("seed " + std::to_string(seed));
        expect_same_order(nums);
        if (HasFailure())
            return;
    }
}

TEST(sorting, falling_and_rising_lists_match_the_exchange_sort)
{
    std::vector<long long> falling, rising, saw;
    for (long long i = 0; i < 500; ++i) {
        falling.push_back(500 - i / 3);
        rising.push_back(i / 3);
        saw.push_back(i % 17 - 8);
    }
    expect_same_order(falling);
    expect_same_order(rising);
    expect_same_order(saw);
}

} // namespace
