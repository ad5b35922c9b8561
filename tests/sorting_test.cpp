// The browse sort against the exchange sort whose order users know.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "list_builder.h"
#include "records/operations.h"
#include "records/radix_sort.h"

namespace {

// The exchange sort as it always ran: quadratic, whole contents exchanged.
void exchange_sort(std::vector<student> &list)
{
    for (size_t p = 0; p < list.size(); ++p)
        for (size_t q = p + 1; q < list.size(); ++q)
            if (list[p].num > list[q].num)
                std::swap(list[p], list[q]);
}

// Sorts the numbers both ways and compares every record's place; the
// records themselves stay where they were stored.
void expect_same_order(const std::vector<long long> &nums)
{
    std::vector<student> expected = marked_records(nums);
    exchange_sort(expected);
    roster list = make_marked_list(nums);
    std::vector<record_index> stored = list.order;
    sorting(list);
    EXPECT_EQ(contents(list), contents(expected));
    std::sort(stored.begin(), stored.end());
    std::vector<record_index> now = list.order;
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, stored);
}

std::string ids(const roster &list)
{
    std::string s;
    for (record_index rec : list.order)
        s += std::string(s.empty() ? "" : " ") + std::string(view(list, rec).name.data, view(list, rec).name.size);
    return s;
}

TEST(sorting, an_empty_list_stays_empty)
{
    roster list;
    sorting(list);
    EXPECT_TRUE(list.order.empty());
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
        roster list = make_marked_list(c.nums);
        sorting(list);
        EXPECT_EQ(ids(list), c.order);
        expect_same_order(c.nums);
    }
}

// The first sort in the exchange order, taken from the unsorted list (on a
// sorted one the exchange sort moves nothing and agrees with any ascending
// order); the second sort leaves it as it is.
TEST(sorting, a_second_sort_keeps_the_order)
{
    const std::vector<long long> nums = {4, 2, 4, 1, 2, 4, 1};
    std::vector<student> expected = marked_records(nums);
    exchange_sort(expected);
    roster list = make_marked_list(nums);
    sorting(list);
    std::vector<std::string> once = contents(list);
    EXPECT_EQ(once, contents(expected));
    sorting(list);
    EXPECT_EQ(contents(list), once);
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

namespace {

// Numbers that take the radix sort down its other paths: keys apart only in
// their low bits or only in their high bits, clusters of many equal numbers
// larger than the smallest ranges it sorts by insertion, the full 64 bits.
struct shape {
    const char *what;
    long long (*number)(std::mt19937_64 &);
};

// `check` on the numbers of each shape at each size, drawn from a generator
// seeded by the size, until a check fails.
template <std::size_t count, typename check_numbers>
void each_shape(const shape (&shapes)[count], std::initializer_list<size_t> sizes, check_numbers check)
{
    for (const shape &s : shapes)
        for (size_t size : sizes) {
            std::mt19937_64 gen(size);
            std::vector<long long> nums(size);
            for (long long &n : nums)
                n = s.number(gen);
            SCOPED_TRACE(std::string(s.what) + ", " + std::to_string(size));
            check(nums);
            if (::testing::Test::HasFailure())
                return;
        }
}

TEST(sorting, long_lists_of_every_spread_match_the_exchange_sort)
{
    const shape shapes[] = {
        {"full 64 bits, repeated", [](std::mt19937_64 &g) { return static_cast<long long>(g() % 64 == 0 ? 7 : g()); }},
        {"high bits only", [](std::mt19937_64 &g) { return static_cast<long long>(g() % 50) << 50; }},
        {"low bits over a high base", [](std::mt19937_64 &g) { return (1LL << 60) + static_cast<long long>(g() % 3000); }},
        {"few large clusters", [](std::mt19937_64 &g) { return static_cast<long long>(g() % 5) * 1000003 - 2; }},
        {"negative and positive", [](std::mt19937_64 &g) { return static_cast<long long>(g() % 2001) - 1000; }},
        {"two values", [](std::mt19937_64 &g) { return g() % 2 ? LLONG_MIN : LLONG_MAX; }},
        {"one value", [](std::mt19937_64 &) { return 42LL; }},
        // Ties' counts over many blocks and groups of blocks.
        {"many pairs and triples", [](std::mt19937_64 &g) { return static_cast<long long>(g() % 1500) * 7919; }},
    };
    each_shape(shapes, {33, 700, 4000}, expect_same_order);
}

// After edits the list's order no longer follows the arena: records put back
// at the tail lie at the arena's end, and the sort goes by the list.
TEST(sorting, a_list_after_edits_matches_the_exchange_sort)
{
    std::mt19937 gen(5);
    std::vector<long long> nums(600);
    for (long long &n : nums)
        n = static_cast<long long>(gen() % 40);
    std::vector<student> expected = marked_records(nums);
    roster list = make_marked_list(nums);
    for (int i = 0; i < 900; ++i) {
        size_t pos = gen() % expected.size();
        student s;
        unpack(list, list.order[pos], s);
        take_out(list, pos);
        insert(list, store(list, s));
        expected.push_back(expected[pos]);
        expected.erase(expected.begin() + long(pos));
    }
    sorting(list);
    exchange_sort(expected);
    EXPECT_EQ(contents(list), contents(expected));
}

} // namespace

namespace {

std::vector<std::uint64_t> flattened(const scratch<keyed> &keys)
{
    std::vector<std::uint64_t> v;
    for (const keyed &k : keys)
        v.insert(v.end(), {key(k), k.pos, k.rec});
    return v;
}

// The sort's first pass from the store's look at the numbers, taken as they
// were inserted, against the same pass reading every number itself.
TEST(sorting, the_numbers_gathered_at_insert_sort_as_the_numbers_read)
{
    const shape shapes[] = {
        {"full 64 bits", [](std::mt19937_64 &g) { return static_cast<long long>(g()); }},
        {"full 64 bits, few values", [](std::mt19937_64 &g) { return static_cast<long long>(g() % 40 * 0x0123456789abcdefull); }},
        {"high bits only", [](std::mt19937_64 &g) { return static_cast<long long>(g() % 50) << 50; }},
        {"around zero", [](std::mt19937_64 &g) { return static_cast<long long>(g() % 2001) - 1000; }},
        {"small positive", [](std::mt19937_64 &g) { return static_cast<long long>(g() % 100000); }},
        {"the extremes", [](std::mt19937_64 &g) { return g() % 2 ? LLONG_MIN : LLONG_MAX; }},
        {"one value", [](std::mt19937_64 &) { return -7LL; }},
    };
    each_shape(shapes, {2, 33, 1024, 1025, 5000}, [](const std::vector<long long> &nums) {
        roster list = make_list(nums);
        std::vector<std::uint64_t> gathered = flattened(sorted_keys(list));
        list.numbers.whole = false;
        EXPECT_EQ(gathered, flattened(sorted_keys(list)));
    });
}

// Once records are taken out the numbers are read again: the summary no
// longer tells them.
TEST(sorting, a_list_after_deletes_sorts_by_the_numbers_left)
{
    std::mt19937_64 gen(9);
    std::vector<long long> nums(3000);
    for (long long &n : nums)
        n = static_cast<long long>(gen());
    nums[0] = LLONG_MIN; // taken out below: the lowest number goes
    roster list = make_list(nums);
    take_out(list, 0);
    for (int i = 0; i < 1000; ++i)
        take_out(list, gen() % list.order.size());
    std::vector<long long> left = nums_of(list);
    sorting(list);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(nums_of(list), left);
}

} // namespace

namespace {

// Heap blocks of about the sizes the sort's working arrays take, filled
// with a pattern and freed, so that those arrays are likely given them.
void dirty_heap(std::size_t records)
{
    std::vector<void *> blocks;
    for (std::size_t item : {sizeof(keyed), sizeof(sort_index)})
        for (std::size_t n = 1; n <= records + 1; n = n * 2 + 1) {
            void *p = std::malloc(n * item);
            std::memset(p, 0xa5, n * item);
            blocks.push_back(p);
        }
    for (void *p : blocks)
        std::free(p);
}

// The sort's working arrays are not cleared when they are made: every
// item is written before it is read, whatever the memory held.
TEST(sorting, working_arrays_left_unset_still_match_the_exchange_sort)
{
    for (unsigned seed = 0; seed < 100; ++seed) {
        std::mt19937 gen(seed);
        std::vector<long long> nums(50 + gen() % 2000);
        for (long long &n : nums)
            n = gen() % 4 ? static_cast<long long>(gen() % (1 + seed % 9)) : static_cast<long long>(gen());
        SCOPED_TRACE("seed " + std::to_string(seed));
        dirty_heap(nums.size());
        expect_same_order(nums);
        if (HasFailure())
            return;
    }
}

} // namespace
