// Item 4 of the full edition: delete by number, end to end and on the list.
#include <gtest/gtest.h>

#include "list_builder.h"
#include "memory_console.h"
#include "record_screens.h"
#include "records/operations.h"
#include "students.h"

namespace {

using namespace screens;

// Shown by a delete on an empty list; a query on an empty list has a text of its own, empty_query.
const char empty_list[] = "\n\t链表为空!\n";

// The number is taken as text, so a case states the digits the screen must show.
std::string not_found(const char *num)
{
    return std::string("\t学号为") + num + "没有找到!\n";
}

TEST(delete, every_scenario_shows_its_screens)
{
    // The steps of one scenario act on the same list in turn, so a query after a delete shows what
    // the delete left. Without the lookups, a delete that printed the right screen but removed
    // another record would pass. Both -4294967279 (17 - 2^32) and 4294967313 become 17 when cut to
    // 32 bits, so these cases fail if the number is narrowed anywhere on its way.
    const std::vector<scenario> cases = {
        {"an empty list", {}, {
            remove("17", empty_list),
            lookup("17", empty_query),
        }},
        {"numbers held by nobody are shown in full and change nothing", {tom}, {
            remove("18", not_found("18")),
            remove("9223372036854775807", not_found("9223372036854775807")),
            remove("-4294967279", not_found("-4294967279")),
            remove("4294967313", not_found("4294967313")), // 17 + 2^32
            lookup("17", shown(tom)),
        }},
        {"the only record: the list is empty afterwards", {tom}, {
            remove("17", deleted(tom)),
            lookup("17", empty_query),
            lookup2("Tom", empty_query),
            remove("17", empty_list),
        }},
        {"the head: the second record becomes the head", {ann1, ann2, ann3}, {
            remove("1", deleted(ann1)),
            lookup2("Ann", named({ann2, ann3})),
            remove("2", deleted(ann2)),
            lookup2("Ann", named({ann3})),
        }},
        {"the tail: its predecessor becomes the tail", {ann1, ann2, ann3}, {
            remove("3", deleted(ann3)),
            lookup2("Ann", named({ann1, ann2})),
            remove("2", deleted(ann2)),
            remove("1", deleted(ann1)),
            lookup2("Ann", empty_query),
        }},
        {"the middle", {ann1, ann2, ann3}, {
            remove("2", deleted(ann2)),
            lookup2("Ann", named({ann1, ann3})),
        }},
        {"two records with one number: the nearer goes, the next delete finds the other",
         {tom, ann1, tim}, {
            remove("17", deleted(tom)),
            lookup("17", shown(tim)),
            remove("17", deleted(tim)),
            remove("17", not_found("17")),
            lookup("1", shown(ann1)),
        }},
        {"a number typed with leading zeros", {tom}, {
            remove("00017", deleted(tom)),
        }},
    };
    run_scenarios(ROSTER_FULL, cases);
    run_scenarios(ROSTER_ALT, cases);
}

TEST(delete, end_of_input_ends_the_run_quietly)
{
    // In each input the first 4 is the menu key and the rest answers the prompt: "417" is item 4,
    // then number 17. Input stops at a different read each time, and the screens listed are those
    // shown up to that point.
    run_endings(ROSTER_FULL, {tom}, {
        {"at the number", "4", ask_delete},
        {"at a number asked again", "4x\n", ask_delete + std::string(refused) + "\n\t请输入你要删除的学生学号"},
        {"at the pause after a delete", "417\n", ask_delete + deleted(tom) + pause_prompt},
    });
}

// The lists are written as their numbers in order from the head; an empty `after` means that no
// record is left.
struct unlink_case {
    std::vector<long long> list;
    long long num;
    std::vector<long long> after;
};

// The links left behind, which a transcript cannot show: the new head, the
// predecessor joined to the successor, a tail that ends the list.
TEST(delete, unlinks_the_first_record_with_the_number)
{
    // In {1, 2, 1} just the first 1 may go, leaving {2, 1}.
    const unlink_case cases[] = {
        {{1}, 1, {}},
        {{1, 2, 3}, 1, {2, 3}},
        {{1, 2, 3}, 2, {1, 3}},
        {{1, 2, 3}, 3, {1, 2}},
        {{1, 2, 1}, 1, {2, 1}},
        {{1, 2, 3}, 4, {1, 2, 3}},
    };
    for (const unlink_case &c : cases) {
        // c is a reference into the array, so the pointer difference is the index of the case.
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        memory_console con("");
        student *head = make_list(c.list);
        // Read before the delete, while the old head is still in the list; for the list {1} it is
        // the null that ends the list.
        student *second = head->next;
        head = Delete(head, c.num);
        EXPECT_EQ(nums_of(head), c.after);
        // Every case that deletes number 1 has it at the head. The new head must be the very node
        // that came second, not another node with the same number.
        if (c.num == 1) {
            EXPECT_EQ(head, second);
        }
        // Delete returned the head of what remains, so this releases the records that are left.
        release_list(head);
    }
}

TEST(delete, an_empty_list_stays_empty)
{
    memory_console con("");
    // With no record to unlink, the null head comes back and the message is the only output.
    EXPECT_EQ(Delete(nullptr, 1), nullptr);
    EXPECT_EQ(con.output(), empty_list);
}

} // namespace
