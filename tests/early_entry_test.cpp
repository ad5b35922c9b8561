// roster_entry end to end: key menu, entry dialogue into 220-byte records,
// pause prompt and farewell.
#include <gtest/gtest.h>

#include "early_records.h"
#include "run_program.h"
#include "students.h"

namespace {

using namespace early_expect;
using transcript::not_entered;
using transcript::pause_prompt;

// Each test hands ROSTER_ENTRY a whole scripted input, then compares its printed text and the
// bytes of its archive with strings put together from the shared helpers. The menu and the pause
// prompt take single keys, so a script is one run of characters in which a key too many or too few
// shifts all that follows. A dialogue leads through the pause prompt back to the menu, and esc
// there brings the farewell. Consecutive students share one record in memory, so a later record is
// expected to be built over the bytes of the one before it.
const char esc[] = "\x1b";
// Printed when item 1 starts its dialogue, and again when item 2 is chosen after an entry.
const char clear[] = "\f";

// Item 1 from the key on, ended by "n" and the key for the pause prompt.
std::string dialogue(const std::string &answers)
{
    // The program is back at the menu afterwards, so a caller adds esc or a further dialogue.
    return "1" + answers + "n\nx";
}

TEST(early_entry, esc_first_shows_the_farewell_at_once)
{
    run_result r = run_program(ROSTER_ENTRY, esc);
    EXPECT_EQ(r.out, entry_menu() + entry_farewell());
    EXPECT_EQ(r.status, 0);
    // Leaving from the menu must not even create the archive.
    EXPECT_FALSE(r.has_archive);
}

TEST(early_entry, every_key_but_1_and_esc_is_refused_before_any_entry)
{
    // Each "x" answers the pause prompt after a refusal. Without it the next digit would be taken
    // there and never reach the menu. Four pairs give four refusals, and esc meets the fifth menu.
    run_result r = run_program(ROSTER_ENTRY, std::string("2x3x4x9x") + esc);
    std::string refusal = entry_menu() + not_entered + pause_prompt;
    EXPECT_EQ(r.out, refusal + refusal + refusal + refusal + entry_menu() + entry_farewell());
    EXPECT_EQ(r.status, 0);
}

TEST(early_entry, one_student_is_archived_as_220_bytes)
{
    run_result r = run_program(ROSTER_ENTRY, dialogue(typed(tommy)) + esc);
    EXPECT_EQ(r.out, entry_menu() + clear + entry_student() + pause_prompt + entry_menu() + entry_farewell());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.archive, record(tommy, entry_size));
}

TEST(early_entry, a_shorter_entry_keeps_the_tail_of_the_longer_one_before)
{
    // Both students belong to one dialogue, so no menu or pause comes between them; dialogue()
    // supplies the "n" after the second.
    run_result r = run_program(ROSTER_ENTRY, dialogue(typed(tommy) + "y\n" + typed(ann)) + esc);
    EXPECT_EQ(r.out, entry_menu() + clear + entry_student() + entry_student() + pause_prompt +
                         entry_menu() + entry_farewell());
    std::string first = record(tommy, entry_size);
    // The third argument is the record whose bytes lie underneath: whatever the new, shorter
    // strings do not cover stays as it was.
    std::string second = record(ann, entry_size, first);
    // Stops the test on a mismatch, because the substr calls below throw if the archive is too
    // short for their offsets.
    ASSERT_EQ(r.archive, first + second);
    // "Ann\0" over "Tommy\0": the "y" of the old name is still there.
    EXPECT_EQ(r.archive.substr(entry_size + 20, 6), std::string("Ann\0y\0", 6));
    // The sex starts at byte 44. "man" and its NUL replace the first four bytes of "woman", so the
    // final "n" survives at index 4. The explicit length 7 is needed because the literal contains
    // NULs.
    EXPECT_EQ(r.archive.substr(entry_size + 44, 7), std::string("man\0n\0\0", 7));
    // The last four bytes of the second record are still zero.
    EXPECT_EQ(r.archive.substr(2 * entry_size - 4), std::string(4, '\0'));
}

TEST(early_entry, only_a_y_goes_on)
{
    struct answer_case {
        const char *answer;
        size_t records;
    };
    // The comparison is exact: a capital "Y" ends the dialogue, and so does an empty line, which
    // counts as an answer and is not skipped. In "x y" the first character decides, and the "y"
    // behind it has no effect.
    const answer_case cases[] = {{"y\n", 2}, {"n\n", 1}, {"\n", 1}, {"Y\n", 1}, {"x y\n", 1}};
    for (const answer_case &c : cases) {
        SCOPED_TRACE(c.answer);
        // Only the "y" case needs a second student with an "n" of its own. In the others the
        // dialogue is over at the answer, and the "x" goes to the pause prompt.
        std::string input = "1" + typed(tommy) + c.answer + (c.records == 2 ? typed(ann) + "n\n" : "") + "x" + esc;
        run_result r = run_program(ROSTER_ENTRY, input);
        std::string students = entry_student();
        if (c.records == 2)
            students += entry_student();
        EXPECT_EQ(r.out, entry_menu() + clear + students + pause_prompt + entry_menu() + entry_farewell());
        EXPECT_EQ(r.archive.size(), c.records * entry_size);
    }
}

TEST(early_entry, the_rest_of_a_yes_becomes_the_next_number)
{
    // The continue question takes one character, so "yes" leaves "es" in the input. That is why
    // only seven lines follow it for eight fields.
    const fields es = {"es", "Bob", 21, "man", "d", "a", "t", "e"};
    std::string answers = typed(tommy) + "yes\nBob\n21\nman\nd\na\nt\ne\n";
    run_result r = run_program(ROSTER_ENTRY, dialogue(answers) + esc);
    EXPECT_EQ(r.out, entry_menu() + clear + entry_student() + entry_student() + pause_prompt +
                         entry_menu() + entry_farewell());
    std::string first = record(tommy, entry_size);
    EXPECT_EQ(r.archive, first + record(es, entry_size, first));
}

TEST(early_entry, a_wrong_sex_is_asked_again_for_every_student)
{
    // The first student has one refused sex, "Man"; the second has three. Case counts, and the
    // whole word must match, so "manly" does not pass for "man".
    std::string answers = "1\nA\n1\nMan\nwoman\nd\na\nt\ne\ny\n"
                          "2\nB\n2\nfemale\nWOMAN\nmanly\nman\nd\na\nt\ne\n";
    run_result r = run_program(ROSTER_ENTRY, dialogue(answers) + esc);
    EXPECT_EQ(r.out, entry_menu() + clear + entry_student(1) + entry_student(3) + pause_prompt +
                         entry_menu() + entry_farewell());
    const fields a = {"1", "A", 1, "woman", "d", "a", "t", "e"};
    const fields b = {"2", "B", 2, "man", "d", "a", "t", "e"};
    std::string first = record(a, entry_size);
    // The refused answers went through the field too: "manly" left its "y".
    std::string second = record(b, entry_size, first);
    // record() knows only the accepted "man" and would leave the "n" of the first student's
    // "woman" at index 4. In the program "female", "WOMAN" and "manly" passed through the field
    // first, and the last of them put "y" there.
    second.replace(44, 7, std::string("man\0y\0\0", 7));
    EXPECT_EQ(r.archive, first + second);
}

TEST(early_entry, long_numbers_are_stored_as_typed_and_longer_words_cut)
{
    // 19 characters fit the 20-byte number; a 25-character one is cut to 19.
    std::string answers = "AB3456789012345678X\nN\n1\nman\nd\na\nt\ne\ny\n"
                          "abcdefghijklmnopqrstuvwxy\n张三李四王五赵六钱七孙八\n2\nwoman\nd\na\n"
                          "0123456789abcdefg\ne\n";
    run_result r = run_program(ROSTER_ENTRY, dialogue(answers) + esc);
    const fields one = {"AB3456789012345678X", "N", 1, "man", "d", "a", "t", "e"};
    // The name has twelve characters of two bytes each in GBK. Nine take 18 bytes and are kept; a
    // tenth would need 20 and leave no room for the NUL in the 20-byte field. The telephone number
    // is cut from 17 characters to 14.
    const fields two = {"abcdefghijklmnopqrs", "张三李四王五赵六钱", 2, "woman", "d", "a", "0123456789abcd", "e"};
    std::string first = record(one, entry_size);
    EXPECT_EQ(r.archive, first + record(two, entry_size, first));
}

TEST(early_entry, a_refused_age_is_asked_again)
{
    run_result r = run_program(ROSTER_ENTRY, dialogue("1\nA\nold\n-3x\nman\nd\na\nt\ne\n") + esc);
    // The prompts are spelled out because the count given to entry_student() covers refused sexes,
    // while here a refusal also falls on the age.
    std::string expected = entry_menu() + clear +
                           "\n\n\t请输入学生的信息:  \n\t输入格式为：(每输入一项回车)\n学号：\n姓名:\n年龄:" +
                           transcript::refused + "年龄:\n" +
                           // "-3x": the age is -3 and "x" is taken as the sex.
                           "性别(man/woman):" + wrong_sex + "\n性别(man/woman):\n"
                           "出生日期(####/##/##):\n地址:\n电话:\n邮箱:" + ask_more + pause_prompt +
                           entry_menu() + entry_farewell();
    EXPECT_EQ(r.out, expected);
    // No lower limit applies to the age: -3 is stored as it was read.
    const fields a = {"1", "A", -3, "man", "d", "a", "t", "e"};
    EXPECT_EQ(r.archive, record(a, entry_size));
}

TEST(early_entry, item_2_after_an_entry_only_redraws_and_3_and_4_do_nothing)
{
    // Before an entry item 2 is refused and needs a key for the pause. After one, "2" clears and
    // redraws while "3" and "4" just bring the menu back, so "234" has no pause keys in it.
    run_result r = run_program(ROSTER_ENTRY, "2x" + dialogue(typed(tommy)) + "234" + esc);
    EXPECT_EQ(r.out, entry_menu() + not_entered + pause_prompt + entry_menu() + clear + entry_student() +
                         pause_prompt + entry_menu() + clear + entry_menu() + entry_menu() + entry_menu() +
                         entry_farewell());
    EXPECT_EQ(r.archive, record(tommy, entry_size));
}

TEST(early_entry, two_dialogues_append_to_one_archive)
{
    run_result r = run_program(ROSTER_ENTRY, dialogue(typed(tommy)) + dialogue(typed(ann)) + esc,
                               [](const std::string &dir) { write_file(dir + "/a.txt", "old"); });
    EXPECT_EQ(r.out, entry_menu() + clear + entry_student() + pause_prompt + entry_menu() + clear +
                         entry_student() + pause_prompt + entry_menu() + entry_farewell());
    // The global record carries over from one dialogue to the next.
    std::string first = record(tommy, entry_size);
    // The earlier contents stay in front, and the records follow directly at byte 3, with no
    // alignment to the record size.
    EXPECT_EQ(r.archive, "old" + first + record(ann, entry_size, first));
}

struct ending_case {
    const char *input;
    // Whole records expected in the archive.
    size_t records;
    bool paused = false; // the dialogue was over before input ended
};

// Input ending at any read ends the run at once, status 0, nothing more
// printed, the unfinished student not written.
TEST(early_entry, end_of_input_ends_the_run_quietly)
{
    // A student is written once his e-mail is read, before the continue question is answered:
    // ending after the telephone number gives 0 records, ending after "e" gives 1 even without a
    // line end. A second student broken off after his number adds nothing.
    const ending_case cases[] = {
        {"", 0},
        {"1", 0},
        {"1A\nB\n", 0},
        {"1A\nB\n20x", 0},    // the age taken, then the sex question
        {"1A\nB\nold\n", 0}, // the age asked again
        {"1A\nB\n2\nMan\n", 0},
        {"1A\nB\n2\nman\nd\na\nt\n", 0},
        {"1A\nB\n2\nman\nd\na\nt\ne", 1},
        {"1A\nB\n2\nman\nd\na\nt\ne\n", 1},
        {"1A\nB\n2\nman\nd\na\nt\ne\ny", 1},
        {"1A\nB\n2\nman\nd\na\nt\ne\ny\nC\n", 1},
        {"1A\nB\n2\nman\nd\na\nt\ne\nn\n", 1, true},
        {"1A\nB\n2\nman\nd\na\nt\ne\nn\nx", 1, true},
    };
    for (const ending_case &c : cases) {
        SCOPED_TRACE(c.input);
        run_result r = run_program(ROSTER_ENTRY, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.archive.size(), c.records * entry_size);
        // These words belong to the farewell, which must not appear when input runs out, not even
        // at the menu after a finished dialogue.
        EXPECT_EQ(r.out.find("谢谢使用"), std::string::npos);
        EXPECT_EQ(r.out.find(pause_prompt) != std::string::npos, c.paused);
    }
}

} // namespace
