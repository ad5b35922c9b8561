// The full edition end to end: menu, entry dialogue, archive, farewell.
#include <gtest/gtest.h>
#include <unistd.h>

#include "archive_bytes.h"
#include "run_program.h"
#include "students.h"
#include "transcript.h"
#include "typed_answers.h"

namespace {

using namespace transcript;

// The tests drive the full program from the menu through the entry dialogue and back, comparing
// the printed text and the archive with what the helpers build. Here the number is an integer, and
// entering 0 when the next one is asked for ends the dialogue; no yes-or-no question is put. All
// students entered are counted in the listing, but each dialogue archives just its first one, as a
// 208-byte record. After the pause key the menu returns, where esc leads to the farewell.
const char esc[] = "\x1b";

// The answers start with the number and follow the menu key "1" directly, since that key is read
// without a line end.
const std::string tom_line = typed(tom);

// Both programs must show the same menu and farewell and leave no archive when esc comes first.
const char *const programs[] = {ROSTER_FULL, ROSTER_ALT};

TEST(full_entry, esc_first_shows_the_farewell_at_once)
{
    for (const char *program : programs) {
        run_result r = run_program(program, esc);
        EXPECT_EQ(r.out, menu() + farewell());
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.has_archive);
    }
}

TEST(full_entry, every_key_but_1_and_esc_is_refused_before_any_entry)
{
    // Item 5 is refused like the others as long as nothing has been entered. Each "x" is used up
    // by the pause after a refusal.
    run_result r = run_program(ROSTER_FULL, "2x3x4x5x9x\x1b");
    std::string refusal = menu() + not_entered + pause_prompt;
    EXPECT_EQ(r.out, refusal + refusal + refusal + refusal + refusal + menu() + farewell());
    EXPECT_EQ(r.status, 0);
}

TEST(full_entry, one_student_is_listed_and_archived)
{
    // "0" with its line end answers the question for the next number, then "x" answers the pause
    // prompt.
    run_result r = run_program(ROSTER_FULL, "1" + tom_line + "0\nx" + esc);
    EXPECT_EQ(r.out, menu() + entry(1) + menu() + farewell());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.archive, full_record(tom));
}

TEST(full_entry, only_the_first_of_several_students_is_archived)
{
    // Negative numbers are accepted, as is 9223372036854775807, the largest signed 64-bit value.
    // The 0 in the third student is his age and does not end the dialogue; the 0 after "v" does.
    // His sex "x" passes as well, for this dialogue does not check it.
    std::string input = "1" + tom_line +
                        "-5\n张三\n19\nwoman\n1999/09/09\n110\na@b.c\n上海\n"
                        "9223372036854775807\nX\n0\nx\ny\nz\nw\nv\n0\n" +
                        "x" + esc;
    run_result r = run_program(ROSTER_FULL, input);
    EXPECT_EQ(r.out, menu() + entry(3) + menu() + farewell());
    EXPECT_EQ(r.archive, full_record(tom));
}

TEST(full_entry, a_first_number_0_is_archived_and_leaves_an_empty_list)
{
    // "10" is the menu key 1 followed by the number 0. A first number of 0 does not skip the other
    // fields, but after the address no further number is asked for, so the "x" already goes to the
    // pause. Then "4" picks the item and "5" answers its question.
    run_result r = run_program(ROSTER_FULL, "10\nA\n1\nm\nb\nt\ne\na\nx4\n5\nx\x1b");
    const full_fields zero = {0, "A", 1, "m", "b", "t", "e", "a"};
    EXPECT_EQ(r.archive, full_record(zero));
    // The entered flag is set, so item 4 runs on the empty list.
    std::string expected = menu() + entry(0) + menu() + "\f\n\t请输入你要删除的学生学号";
    // Only the beginning of the output is compared, up to the question item 4 asks.
    EXPECT_EQ(r.out.substr(0, expected.size()), expected);
}

TEST(full_entry, two_dialogues_append_two_records)
{
    // The first dialogue needs a closing "0", but the second starts with number 0 and ends by
    // itself after the address, so its "x" follows at once.
    std::string input = "1" + tom_line + "0\nx1" +
                        "0\nB\n2\nwoman\nd\nt\ne\na\nx" + esc;
    run_result r = run_program(ROSTER_FULL, input);
    EXPECT_EQ(r.out, menu() + entry(1) + menu() + entry(0) + menu() + farewell());
    const full_fields b = {0, "B", 2, "woman", "d", "t", "e", "a"};
    EXPECT_EQ(r.archive, full_record(tom) + full_record(b));
}

TEST(full_entry, a_name_of_two_words_feeds_the_next_prompt)
{
    // "Lee" becomes the age answer, is refused, and the age is asked again.
    run_result r = run_program(ROSTER_FULL, std::string("1") + "17\nTom Lee\n20\nman\nd\nt\ne\na\n0\nx" + esc);
    // Only one refusal is expected: "Lee" is used up by the first age prompt, and 20 on the next
    // line answers the second.
    std::string expected = menu() + clear + entry_intro + ask_num + "\t请输入学生姓名:" +
                           "\t请输入学生年龄:" + refused + "\t请输入学生年龄:" +
                           "\t请输入学生性别(man/woman):\t请输入学生出生日期(####/##/##):"
                           "\t请输入学生电话:\t请输入学生邮箱:\t请输入学生地址:" +
                           ask_next + pause_prompt + menu() + farewell();
    EXPECT_EQ(r.out, expected);
    const full_fields f = {17, "Tom", 20, "man", "d", "t", "e", "a"};
    EXPECT_EQ(r.archive, full_record(f));
}

TEST(full_entry, over_long_fields_are_cut_in_the_archive)
{
    std::string input = std::string("1") +
                        "17\nabcdefghijklmnopqrstuvwxyz\n20\nfemale_long\nd\n"
                        "0123456789012345678\nt\n张三李四王五赵六钱七\n0\nx" + esc;
    run_result r = run_program(ROSTER_FULL, input);
    // The name is cut to 19 characters, the sex to 6 and the telephone number to 14. The
    // ten-character address, 20 bytes in GBK, fits and is kept whole.
    const full_fields f = {17, "abcdefghijklmnopqrs", 20, "female", "d", "01234567890123", "t",
                           "张三李四王五赵六钱七"};
    EXPECT_EQ(r.archive, full_record(f));
    EXPECT_EQ(r.status, 0);
}

TEST(full_entry, refused_numbers_are_asked_again)
{
    // "abc" is no number, and 99999999999999999999 is above the signed 64-bit maximum of about
    // 9.2e18; both are refused before 17 is taken.
    std::string input = std::string("1") + "abc\n99999999999999999999\n17\nTom\n"
                        "20x\n" + "man\nd\nt\ne\na\n0\nx" + esc;
    run_result r = run_program(ROSTER_FULL, input);
    // "20x": the age is 20 and "x" becomes the sex.
    std::string expected = menu() + clear + entry_intro + ask_num + refused + ask_num + refused +
                           ask_num + "\t请输入学生姓名:\t请输入学生年龄:"
                           "\t请输入学生性别(man/woman):\t请输入学生出生日期(####/##/##):"
                           "\t请输入学生电话:\t请输入学生邮箱:\t请输入学生地址:" +
                           ask_next + refused + "\t请输入学号:" + pause_prompt + menu() + farewell();
    EXPECT_EQ(r.out, expected);
    // With "x" as the sex each later answer moves up one field: "man" becomes the birthday and "e"
    // the address. The "a" left over is refused as the next number before 0 ends the dialogue.
    const full_fields f = {17, "Tom", 20, "x", "man", "d", "t", "e"};
    EXPECT_EQ(r.archive, full_record(f));
}

struct ending_case {
    const char *input;
    // Bytes expected in the archive: 0, or 208 for one whole record.
    size_t archive_size;
};

// Input ending anywhere in the dialogue ends the run at once, status 0,
// nothing more printed, no unfinished record archived.
TEST(full_entry, end_of_input_ends_the_run_quietly)
{
    // "117" is the menu key 1 and then number 17. An "e" at the end leaves the address unanswered,
    // so nothing is archived; once the address is in, the record is there even if input stops at
    // the next number or inside a later menu item.
    const ending_case cases[] = {
        {"", 0},
        {"1", 0},
        {"117\nTom\n20\nman\nd\nt\ne", 0},
        {"117\nTom\n20\nman\nd\nt\ne\na\n", 208},
        {"117\nTom\n20\nman\nd\nt\ne\na\n5\nAnn\n", 208},
        {"117\nTom\n20\nman\nd\nt\ne\na\n0\n", 208},
        {"117\nTom\n20\nman\nd\nt\ne\na\n0\nx", 208},
        {"117\nTom\n20\nman\nd\nt\ne\na\n0\nx2x3", 208},
        {"117\nTom\n20\nman\nd\nt\ne\na\n0\nx4", 208},
        {"117\nTom\n20\nman\nd\nt\ne\na\n0\nx5", 208},
    };
    for (const ending_case &c : cases) {
        SCOPED_TRACE(c.input);
        run_result r = run_program(ROSTER_FULL, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.archive.size(), c.archive_size);
        EXPECT_EQ(r.out.find("谢谢使用"), std::string::npos);
    }
}

TEST(full_entry, records_go_after_what_the_archive_held)
{
    run_result r = run_program(ROSTER_FULL, "1" + tom_line + "0\nx" + esc,
                               [](const std::string &dir) { write_file(dir + "/a.txt", "old"); });
    // Existing contents are kept even when they are not whole records.
    EXPECT_EQ(r.archive, "old" + full_record(tom));
}

TEST(full_entry, roster_full_leaves_a_call_graph_profile)
{
    run_result r = run_program(ROSTER_FULL, esc);
    // A program built for gprof writes gmon.out to its working directory when it exits normally;
    // the file begins with the letters "gmon".
    std::string profile = read_file(r.dir.path + "/work/gmon.out");
    ASSERT_GE(profile.size(), 4u);
    EXPECT_EQ(profile.substr(0, 4), "gmon");
    run_result alt = run_program(ROSTER_ALT, esc);
    // A nonzero result from access() means the file does not exist: ROSTER_ALT must leave no
    // profile behind.
    EXPECT_NE(access((alt.dir.path + "/work/gmon.out").c_str(), F_OK), 0);
}

} // namespace
