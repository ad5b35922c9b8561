// Item 5 of the full edition: the modify dialogue, end to end and on the list.
#include <gtest/gtest.h>

#include "list_builder.h"
#include "memory_console.h"
#include "record_screens.h"
#include "records/operations.h"
#include "students.h"

namespace {

using namespace screens;

// Modify prints this text itself: the last test calls it on a null list and compares the whole
// output with these bytes, so the leading newline is part of the message.
const char empty_list[] = "\n\t链表为空！\n";
const char not_found[] = "\t你要修改的学号不在链表内！\n";
const char ask_name[] = "\t请输入新的姓名:";
// A refused age brings back this prompt alone, without the field menu before it.
const char ask_age[] = "\t请输入新的年龄:";

// Takes the record by value, so shared constants such as tom keep their own name and only the
// returned copy differs.
full_fields with_name(full_fields f, const char *name)
{
    f.name = name;
    return f;
}

// The dialogue that changes nothing: a wrong field key, then "n".
const char no_edit[] = "9n";
// num is the number as the screen shows it, which can differ from what was typed: the case that
// types 0017 expects "17" here.
std::string no_edit_screen(const std::string &num, const full_fields &f)
{
    // The 9 accounts for the edit screen with the wrong-field message; the question after it is
    // answered by n, which adds no text of its own.
    return before_edit(num, f) + edit(wrong_field) + ask_again;
}

// Each scenario gives a title, the records on the list at the start and the steps to run. A query
// after a modify shows what was stored. The Ann records share one name, so a single query by name
// prints them in list order and shows where the edited one went.
TEST(modify, every_scenario_shows_its_screens)
{
    // Record 17 after "1Bob", y, "2 30" and n: only the name and the age are new. The space
    // between the field key 2 and the 30 is read over.
    const full_fields bob30 = {17, "Bob", 30, "man", "2001/02/03", "13800000000", "tom@example.com", "Beijing"};
    // Every field differs from tom except the number, which none of the field keys 1 to 7 changes.
    const full_fields all_new = {17, "张三", 21, "woman", "2000/01/01", "119", "z@s.cn", "北京市海淀区"};
    // In "9Y\n\rN0n" the 9 is a wrong field key, then Y, LF, CR, N and 0 are five wrong answers,
    // each bringing the question back, and only the small n ends the dialogue; a line end counts
    // as an answer here. Of the two ages refused, abc has no digits and 99999999999 does not fit
    // in an int. "female_long" keeps its first six bytes, and the rest of the word must not be
    // taken as the next answer.
    const std::vector<scenario> cases = {
        {"an empty list", {}, {
            modify("17", "", empty_list),
        }},
        {"a number held by nobody changes nothing", {ann1, ann2}, {
            modify("3", "", not_found),
            modify("9223372036854775807", "", not_found),
            lookup2("Ann", named({ann1, ann2})),
        }},
        {"the head of three comes last, also with no field changed", {ann1, ann2, ann3}, {
            modify("1", no_edit, no_edit_screen("1", ann1)),
            lookup2("Ann", named({ann2, ann3, ann1})),
        }},
        {"the middle of three comes last", {ann1, ann2, ann3}, {
            modify("2", no_edit, no_edit_screen("2", ann2)),
            lookup2("Ann", named({ann1, ann3, ann2})),
        }},
        {"the only record stays the only record", {tom}, {
            modify("17", no_edit, no_edit_screen("17", tom)),
            lookup("17", shown(tom)),
        }},
        {"two edits with y between them; a query sees both", {tom}, {
            modify("17", "1Bob\ny2 30\nn",
                   before_edit("17", tom) + edit(ask_name) + ask_again + edit(ask_age) + ask_again),
            lookup("17", shown(bob30)),
            lookup2("Tom", name_not_found),
        }},
        {"the same field twice: the later value stays", {tom}, {
            modify("17", "1Bob\ny1Rob\nn",
                   before_edit("17", tom) + edit(ask_name) + ask_again + edit(ask_name) + ask_again),
            lookup2("Rob", named({with_name(tom, "Rob")})),
        }},
        {"every field but the number", {tom}, {
            modify("17", "1张三\ny221\ny3woman\ny42000/01/01\ny5119\ny6z@s.cn\ny7北京市海淀区\nn",
                   before_edit("17", tom) + edit(ask_name) + ask_again + edit(ask_age) + ask_again +
                       edit("\t请输入修改后的信息(man/woman)") + ask_again +
                       edit("\t请输入新的出生日期:") + ask_again + edit("\t请输入新的电话:") +
                       ask_again + edit("\t请输入新的e-mail:") + ask_again +
                       edit("\t请输入新的地址:") + ask_again),
            lookup("17", shown(all_new)),
        }},
        {"wrong keys at the field menu and at the continue question", {tom}, {
            modify("17", "9Y\n\rN0n",
                   before_edit("17", tom) + edit(wrong_field) + ask_again + ask_again_wrong +
                       ask_again_wrong + ask_again_wrong + ask_again_wrong + ask_again_wrong),
            lookup("17", shown(tom)),
        }},
        {"a field key that is no digit, then y back to the menu", {tom}, {
            modify("17", "a" "y" "8" "n",
                   before_edit("17", tom) + edit(wrong_field) + ask_again + edit(wrong_field) + ask_again),
        }},
        {"an age that does not parse is asked for again", {tom}, {
            modify("17", "2abc\n99999999999\n30\nn",
                   before_edit("17", tom) + field_menu + clear + ask_age + refused + ask_age +
                       refused + ask_age + "\n" + ask_again),
            lookup("17", shown({17, "Tom", 30, "man", "2001/02/03", "13800000000", "tom@example.com", "Beijing"})),
        }},
        {"an over-long value is cut to its field", {tom}, {
            modify("17", "3female_long\nn", before_edit("17", tom) + edit("\t请输入修改后的信息(man/woman)") + ask_again),
            lookup("17", shown({17, "Tom", 20, "female", "2001/02/03", "13800000000", "tom@example.com", "Beijing"})),
        }},
        {"two records with one number: the nearer is edited and moves behind the other", {tom, tim}, {
            modify("17", "1Bob\nn", before_edit("17", tom) + edit(ask_name) + ask_again),
            lookup("17", shown(tim)),
            modify("17", no_edit, no_edit_screen("17", tim)),
            lookup("17", shown(with_name(tom, "Bob"))),
        }},
        {"the typed number is shown in full and as its value", {big, tom}, {
            modify("9223372036854775807", no_edit, no_edit_screen("9223372036854775807", big)),
            modify("0017", no_edit, no_edit_screen("17", tom)),
        }},
    };
    // Both programs are held to the same cases, so a change to a prompt or a key of the dialogue
    // has to reach both, or one of these runs fails.
    run_scenarios(ROSTER_FULL, cases);
    run_scenarios(ROSTER_ALT, cases);
}

// Under the sanitizers a record left out of the list would fail these runs
// as a leak.
TEST(modify, end_of_input_ends_the_run_quietly)
{
    // What follows menu key 5 and the number 17. Every ending but the first, which stops before a
    // number is typed, starts with it.
    const std::string shown_tom = ask_modify + before_edit("17", tom);
    // Each row names the place, the keys from the menu on, and the text expected up to the point
    // where the input runs out. In "517\n9n" the n has already closed the dialogue, so the end
    // falls at the pause instead.
    run_endings(ROSTER_FULL, {tom, ann1}, {
        {"at the number", "5", ask_modify},
        {"at the field menu", "517\n", shown_tom + field_menu},
        {"at a field value", "517\n1", shown_tom + field_menu + clear + ask_name},
        {"at an age asked again", "517\n2x\n",
         shown_tom + field_menu + clear + ask_age + refused + ask_age},
        {"at the continue question", "517\n1Bob\n", shown_tom + edit(ask_name) + ask_again},
        {"at the continue question asked again", "517\n9Y",
         shown_tom + edit(wrong_field) + ask_again + ask_again_wrong},
        {"at the field menu after y", "517\n9y", shown_tom + edit(wrong_field) + ask_again + field_menu},
        {"at the pause after a modify", "517\n9n", shown_tom + edit(wrong_field) + ask_again + pause_prompt},
    });
}

// One direct call of Modify, with lists written as their numbers from head to tail.
struct move_case {
    const char *what;
    std::vector<long long> list;
    long long num;
    // The keys typed after the number, starting with a field key, since the number itself is
    // passed as an argument. It may stop at any point of the dialogue.
    const char *dialogue;
    std::vector<long long> after;
};

// The record taken out goes back at the tail, also when the input ends in the
// middle of the dialogue, and the links behind it are whole.
TEST(modify, puts_the_record_back_at_the_tail)
{
    // Taking 1 out of {1, 2, 3} leaves {2, 3}, and putting it back at the tail gives {2, 3, 1}.
    // The tail record returns to its own place, so its order does not change. Rows whose input
    // ends early expect the same order as the finished dialogue on the same record.
    const move_case cases[] = {
        {"the only record", {1}, 1, "9n", {1}},
        {"the head", {1, 2, 3}, 1, "9n", {2, 3, 1}},
        {"the middle", {1, 2, 3}, 2, "9n", {1, 3, 2}},
        {"the tail", {1, 2, 3}, 3, "9n", {1, 2, 3}},
        {"not found", {1, 2, 3}, 4, "", {1, 2, 3}},
        {"input ended at the field menu", {1, 2, 3}, 1, "", {2, 3, 1}},
        {"input ended at a field value", {1, 2, 3}, 1, "1", {2, 3, 1}},
        {"input ended at an age asked again", {1, 2, 3}, 2, "2x\n", {1, 3, 2}},
        {"input ended at the continue question", {1, 2, 3}, 1, "1Bob\n", {2, 3, 1}},
        {"input ended after a wrong answer", {1, 2, 3}, 3, "9Y", {1, 2, 3}},
    };
    for (const move_case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new console for each case, so that an input that has ended does not carry over to the
        // next one.
        memory_console con(c.dialogue);
        student *head = make_list(c.list);
        // The returned head must replace the old one: when the first record moves, the old pointer
        // leads to the tail, and a walk from it would miss the records in front.
        head = Modify(head, c.num);
        EXPECT_EQ(nums_of(head), c.after);
        release_list(head);
    }
}

TEST(modify, an_empty_list_stays_empty)
{
    memory_console con("");
    EXPECT_EQ(Modify(nullptr, 1), nullptr);
    // An exact comparison, so a prompt or menu printed after the message would fail too.
    EXPECT_EQ(con.output(), empty_list);
}

} // namespace
