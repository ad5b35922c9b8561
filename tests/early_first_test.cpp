// roster_first end to end: the menu once, one typed number, the entry
// dialogue into 216-byte records.
#include <gtest/gtest.h>

#include "early_records.h"
#include "run_program.h"
#include "students.h"

namespace {

using namespace early_expect;

// Each test gives ROSTER_FIRST one typed choice and, for choice 1, the answers of the entry
// dialogue, then checks the printed text and the archive. The menu is shown once and the run ends
// with the dialogue, so the scripts contain no pause key and no esc, and the expected text has no
// farewell. The choice is read as a number with a line end, not as a single key. As later students
// are entered over earlier ones, their expected records are built on the previous record.
const char bad_choice[] = "输入有误，请重新输入正确的序号。";

TEST(early_first, one_student_is_archived_as_216_bytes)
{
    run_result r = run_program(ROSTER_FIRST, "1\n" + typed(tommy) + "n\n");
    EXPECT_EQ(r.out, first_menu() + first_student());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.archive, record(tommy, first_size));
}

TEST(early_first, later_students_keep_the_tails_of_earlier_ones)
{
    // Ann's answers are written out so that a refused "Man" can stand before "man"; the values
    // must otherwise equal those of ann, from which the record is built. The closing empty line
    // answers the continue question and ends the dialogue as "n" would.
    std::string input = "1\n" + typed(tommy) + "y\n" + "7\nAnn\n19\nMan\nman\n1999/9/9\nSH\n110\na@b.c\n" + "\n";
    run_result r = run_program(ROSTER_FIRST, input);
    EXPECT_EQ(r.out, first_menu() + first_student() + first_student(1));
    std::string first = record(tommy, first_size);
    std::string second = record(ann, first_size, first);
    ASSERT_EQ(r.archive, first + second);
    // Byte 20 of the second record starts the name: "Ann" and its NUL cover "Tomm", leaving the
    // "y".
    EXPECT_EQ(r.archive.substr(first_size + 20, 6), std::string("Ann\0y\0", 6));
    // "man" over the "woman" before it; the refused "Man" was overwritten alike.
    EXPECT_EQ(r.archive.substr(first_size + 44, 7), std::string("man\0n\0\0", 7));
}

TEST(early_first, the_rest_of_a_yes_becomes_the_next_number)
{
    // The "y" of "yes" is the answer to the continue question, and "es" is then read as the
    // number, so the name comes next in the input.
    const fields es = {"es", "Bob", 21, "man", "d", "a", "t", "e"};
    run_result r = run_program(ROSTER_FIRST, "1\n" + typed(tommy) + "yes\nBob\n21\nman\nd\na\nt\ne\nn\n");
    EXPECT_EQ(r.out, first_menu() + first_student() + first_student());
    std::string first = record(tommy, first_size);
    EXPECT_EQ(r.archive, first + record(es, first_size, first));
}

TEST(early_first, a_wrong_sex_is_asked_again_without_a_line_feed)
{
    // "Man" fails on its capital and "men" on its spelling, which makes the two refusals passed to
    // first_student().
    run_result r = run_program(ROSTER_FIRST, "1\n1\nA\n1\nMan\nmen\nwoman\nd\na\nt\ne\nn\n");
    EXPECT_EQ(r.out, first_menu() + first_student(2));
    const fields a = {"1", "A", 1, "woman", "d", "a", "t", "e"};
    EXPECT_EQ(r.archive, record(a, first_size));
}

TEST(early_first, a_refused_age_is_asked_again)
{
    // "old" is refused once as a whole, not letter by letter, and the age prompt is printed again
    // before 30 is read.
    run_result r = run_program(ROSTER_FIRST, "1\nAB3456789012345678X\nA\nold\n30\nman\nd\na\nt\ne\nn\n");
    EXPECT_EQ(r.out, first_menu() + "请输入学生信息\n学号\n姓名\n年龄\n" + transcript::refused + "年龄\n" +
                         "性别(man/woman)\n出生日期(####/##/##)\n地址\n电话\n邮箱\n" + ask_more);
    // A 19-character number with letters is stored as typed.
    const fields a = {"AB3456789012345678X", "A", 30, "man", "d", "a", "t", "e"};
    EXPECT_EQ(r.archive, record(a, first_size));
}

TEST(early_first, other_choices_do_nothing_or_are_refused_once)
{
    struct choice_case {
        const char *input;
        bool refused;
    };
    // Choices 2 to 4 are accepted but print nothing. Blank lines before the choice are skipped, so
    // "\n\nx\n" is refused for its "x". 99999999999 does not fit a 32-bit int and is refused too,
    // while "2x" counts as 2.
    const choice_case cases[] = {
        {"2\n", false}, {"3\n", false},  {"4\n", false},  {"7\n", true},          {"0\n", true},
        {"-1\n", true}, {"x\n", true},   {"\n\nx\n", true}, {"99999999999\n", true}, {"2x\n", false},
    };
    for (const choice_case &c : cases) {
        SCOPED_TRACE(c.input);
        // Whatever follows is never read: there is no second question.
        run_result r = run_program(ROSTER_FIRST, std::string(c.input) + "1\n" + typed(tommy) + "n\n");
        EXPECT_EQ(r.out, first_menu() + (c.refused ? bad_choice : ""));
        EXPECT_EQ(r.status, 0);
        // A complete student follows each choice in the input, so an archive here would mean that
        // the dialogue had been entered after all.
        EXPECT_FALSE(r.has_archive);
    }
}

TEST(early_first, end_of_input_ends_the_run_quietly)
{
    struct ending_case {
        const char *input;
        size_t records;
    };
    // The record count changes to 1 with the e-mail, the last field. Neither a "y" after it nor a
    // second student left incomplete changes it.
    const ending_case cases[] = {
        {"", 0},
        {"\n \n", 0},
        {"1\n", 0},
        {"1\nA\nB\n", 0},
        {"1\nA\nB\nold\n", 0},
        {"1\nA\nB\n2\nMan\n", 0},
        {"1\nA\nB\n2\nman\nd\na\nt\n", 0},
        {"1\nA\nB\n2\nman\nd\na\nt\ne\n", 1},
        {"1\nA\nB\n2\nman\nd\na\nt\ne\ny\n", 1},
        {"1\nA\nB\n2\nman\nd\na\nt\ne\ny\nC\nD\n", 1},
    };
    for (const ending_case &c : cases) {
        SCOPED_TRACE(c.input);
        run_result r = run_program(ROSTER_FIRST, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.archive.size(), c.records * first_size);
        // Running out of input before a choice is not a wrong choice and must not print the
        // refusal.
        EXPECT_EQ(r.out.find(bad_choice), std::string::npos);
    }
    // Input of nothing but white space must print the menu and not a byte more.
    run_result r = run_program(ROSTER_FIRST, "\n \n");
    EXPECT_EQ(r.out, first_menu());
}

} // namespace
