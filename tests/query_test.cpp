// Item 3 of the full edition end to end: the query sub-menu, the queries by
// number and by name, and the detail block.
#include <gtest/gtest.h>

#include "record_screens.h"
#include "students.h"

namespace {

using namespace screens;

// Shares its name but not its number with ann6, so a query by name has two records to show.
const full_fields ann5 = {5, "Ann", 19, "woman", "1999/09/09", "110", "ann@b.c", "上海"};
const full_fields ann6 = {6, "Ann", 22, "woman", "1998/08/08", "120", "ann2@b.c", "广州"};
// The smallest 64-bit number, written as a subtraction because 9223372036854775808 without its
// sign does not fit in a long long.
const full_fields least = {-9223372036854775807LL - 1, "Least", 2, "w", "b", "t", "e", "a"};

TEST(query, every_scenario_shows_its_screens)
{
    // 4294967313 would become 17 if it were cut to 32 bits, and would then wrongly find tom. In
    // the stray-key case the literal is split after \x1b, because a following 1 would be taken as
    // another digit of the escape. There x, 9 and Esc are passed over, and 1 picks the query by
    // number.
    const std::vector<scenario> cases = {
        {"either query on an empty list", {}, {
            lookup("17", empty_query),
            lookup2("Tom", empty_query),
        }},
        {"numbers found and not found", {tom, ann5}, {
            lookup("5", shown(ann5)),
            lookup("17", shown(tom)),
            lookup("6", num_not_found),
            lookup("-17", num_not_found),
        }},
        {"names found, the last typed too; names compared whole and case by case", {tom, ann5}, {
            lookup2("Tom", named({tom})),
            lookup2("Ann", named({ann5})),
            lookup2("ann", name_not_found),
            lookup2("An", name_not_found),
            lookup2("Anne", name_not_found),
        }},
        {"two records with one number: the one nearer the head is shown", {tom, tim}, {
            lookup("17", shown(tom)),
            lookup2("Tim", named({tim})),
        }},
        {"two records with one name: two headings, two blocks, in list order", {ann5, tom, ann6}, {
            lookup2("Ann", named({ann5, ann6})),
        }},
        {"a number typed with leading zeros or a sign finds its value", {tom}, {
            lookup("0017", shown(tom)),
            lookup("+17", shown(tom)),
        }},
        {"64-bit numbers compared whole and shown in full", {tom, big, least}, {
            lookup("9223372036854775807", shown(big)),
            lookup("-9223372036854775808", shown(least)),
            lookup("4294967313", num_not_found), // 17 + 2^32
        }},
        {"keys other than 1 and 2 are read over without a trace", {tom}, {
            {"3x9\x1b" "1" "17\nx", query_menu + (ask_query_num + shown(tom)) + pause_prompt},
        }},
        {"a number that does not parse is asked for again", {tom}, {
            {"31abc\n17\nx", query_menu + (ask_query_num + std::string(refused)) +
                                 "  \n\t请输入你要查找的学生学号：" + shown(tom) + pause_prompt},
        }},
    };
    // The same cases run against both programs, so their query screens must stay alike.
    run_scenarios(ROSTER_FULL, cases);
    run_scenarios(ROSTER_ALT, cases);
}

// The typed name is cut as the stored one was, on a character boundary, so
// an over-long name still finds its record.
TEST(query, an_over_long_name_finds_the_record_that_stored_it)
{
    // The first 19 of the 26 letters typed below: the most bytes a stored name keeps.
    const full_fields latin = {1, "abcdefghijklmnopqrs", 2, "m", "b", "t", "e", "a"};
    // Nine characters, which take 18 bytes in GBK. The tenth one typed would need bytes 19 and 20,
    // so it is dropped whole, not split.
    const full_fields chinese = {2, "张三李四王五赵六钱", 3, "m", "b", "t", "e", "a"};
    // Menu key 1 starts the entry, eight answers make each record, the 0 in place of a third
    // number ends it, and x answers the pause.
    std::string input = std::string("1") +
                        "1\nabcdefghijklmnopqrstuvwxyz\n2\nm\nb\nt\ne\na\n"
                        "2\n张三李四王五赵六钱七\n3\nm\nb\nt\ne\na\n0\nx";
    // The keys carry the full 26 letters while the expected screen shows the stored 19, so the
    // query matches only if both were cut alike.
    step a = lookup2("abcdefghijklmnopqrstuvwxyz", named({latin}));
    step b = lookup2("张三李四王五赵六钱七", named({chinese}));
    run_result r = run_program(ROSTER_FULL, input + a.keys + b.keys + "\x1b");
    // The menu returns after the entry and after each query; the Esc is typed at the last one and
    // brings the farewell.
    EXPECT_EQ(r.out, menu() + entry(2) + menu() + a.screen + menu() + b.screen + menu() + farewell());
}

TEST(query, end_of_input_ends_the_run_quietly)
{
    // The keys start at the main menu: "3117\n" is 3 for the query, 1 for a search by number, then
    // 17. In "31x\n" the x is refused as a number, and the input ends at the repeated prompt,
    // which is worded differently from the first.
    run_endings(ROSTER_FULL, {tom}, {
        {"at the sub-menu key", "3x", query_menu},
        {"at the number", "31", query_menu + std::string(ask_query_num)},
        {"at the name", "32", query_menu + std::string(ask_query_name)},
        {"at a number asked again", "31x\n",
         query_menu + (ask_query_num + std::string(refused)) + "  \n\t请输入你要查找的学生学号："},
        {"at the pause after a query", "3117\n",
         query_menu + (ask_query_num + shown(tom)) + pause_prompt},
    });
}

} // namespace
