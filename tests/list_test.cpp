#include <gtest/gtest.h>
#include <vector>

#include "records/student.h"

namespace {

// A list of records numbered as given, kept for release at the end.
struct record_list : ::testing::Test {
    std::vector<student *> all;
    student *make(long long num)
    {
        student *s = new_student();
        s->num = num;
        all.push_back(s);
        return s;
    }
    student *list(std::initializer_list<long long> nums)
    {
        student *head = nullptr;
        for (long long n : nums)
            head = insert(head, make(n));
        return head;
    }
    void TearDown() override
    {
        for (student *s : all)
            delete s;
    }
};

TEST_F(record_list, insert_into_an_empty_list_returns_the_record)
{
    student *rec = make(1);
    rec->next = rec; // stale
    EXPECT_EQ(insert(nullptr, rec), rec);
    EXPECT_EQ(rec->next, nullptr);
}

TEST_F(record_list, insert_appends_at_the_tail_and_keeps_the_head)
{
    student *head = list({1});
    student *rec = make(2), *stale = make(99);
    rec->next = stale;
    EXPECT_EQ(insert(head, rec), head);
    EXPECT_EQ(head->next, rec);
    EXPECT_EQ(rec->next, nullptr);
}

TEST_F(record_list, search_finds_the_record_nearest_the_head)
{
    student *head = list({3, 5, 5, 9});
    student *pred = nullptr;
    student *found = search_num(head, 5, &pred);
    EXPECT_EQ(found, head->next);
    EXPECT_EQ(pred, head);
    EXPECT_EQ(search_num(head, 3, &pred), head);
    EXPECT_EQ(pred, nullptr);
    EXPECT_EQ(search_num(head, 9, &pred), head->next->next->next);
    EXPECT_EQ(search_num(head, 4, &pred), nullptr);
}

TEST_F(record_list, search_compares_all_64_bits)
{
    student *head = list({1LL << 32, 0x100000001LL});
    student *pred = nullptr;
    EXPECT_EQ(search_num(head, 1, &pred), nullptr);
    EXPECT_EQ(search_num(head, 0x100000001LL, &pred), head->next);
}

TEST_F(record_list, take_out_unlinks_the_head_the_middle_and_the_tail)
{
    student *head = list({1, 2, 3});
    student *a = head, *b = head->next, *c = b->next;
    head = take_out(head, b, a);
    EXPECT_EQ(head, a);
    EXPECT_EQ(a->next, c);
    head = take_out(head, a, nullptr);
    EXPECT_EQ(head, c);
    head = take_out(head, c, nullptr);
    EXPECT_EQ(head, nullptr);
}

} // namespace
