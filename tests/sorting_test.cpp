// The browse sort against the exchange sort whose order users know.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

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

void put(char *field, size_t width, const char *tag, size_t i)
{
    std::snprintf(field, width, "%s", (tag + std::to_string(i)).c_str());
}

// Record i carries its identity in every field but the number, so a field
// left behind by a move shows.
student *make_list(const std::vector<long long> &nums)
{
    student *head = nullptr, *tail = nullptr;
    for (size_t i = 0; i < nums.size(); ++i) {
        student *s = new_student();
        s->num = nums[i];
        s->age = static_cast<int>(i);
        put(s->name, sizeof s->name, "n", i);
        put(s->sex, sizeof s->sex, "s", i);
        put(s->birthday, sizeof s->birthday, "b", i);
        put(s->tel, sizeof s->tel, "t", i);
        put(s->email, sizeof s->email, "e", i);
        put(s->addr, sizeof s->addr, "a", i);
        (tail ? tail->next : head) = s;
        tail = s;
    }
    return head;
}

// Each record as its number and its identities, in list order.
std::vector<std::string> contents(const student *head)
{
    std::vector<std::string> rows;
    for (; head; head = head->next)
        rows.push_back(std::to_string(head->num) + " " + head->name + " " +
                       std::to_string(head->age) + " " + head->sex + " " + head->birthday + " " +
                       head->tel + " " + head->email + " " + head->addr);
    return rows;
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
    student *expected = exchange_sort(make_list(nums));
    student *head = make_list(nums);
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
        student *head = make_list(c.nums);
        EXPECT_EQ(ids(sorting(head)), c.order);
        expect_same_order(c.nums);
        release_list(head);
    }
}

TEST(sorting, a_second_sort_keeps_the_order)
{
    student *head = make_list({4, 2, 4, 1, 2, 4, 1});
    std::vector<std::string> once = contents(sorting(head));
    EXPECT_EQ(contents(sorting(head)), once);
    EXPECT_EQ(contents(head), contents(exchange_sort(head)));
    release_list(head);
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
