// Menu item 2 end to end: the list sorted by number and printed as a table,
// layout A by roster_full and layout B by roster_alt.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"
#include "transcript.h"

namespace {

using namespace transcript;

// Shared by both layouts, so the expected tables of the two programs differ in the heading line
// and the rows.
const char title[] = "\n\n\n******************学生信息表****************\n\n";
const char header_a[] = "\n学号\t\t姓名\t年龄\t性别\t\t出生日期\t电话\t\t邮箱\t\t\t地址\n";
const char header_b[] = "\n学号\t\t姓名\t年龄\t性别\t出生日期\t电话\t邮箱\t地址\n";

// One browse screen, from the cleared screen to the pause prompt.
std::string browse_a(const std::string &rows)
{
    // The leading std::string makes the + operators after it concatenate; two plain character
    // arrays cannot be added.
    return std::string(clear) + title + header_a + rows + pause_prompt;
}

std::string browse_b(const std::string &rows)
{
    return std::string(clear) + title + header_b + rows + pause_prompt;
}

// One script with both renderings of its table, so the two programs are held to the same input.
struct browse_case {
    const char *what;
    // The case whose first number is 0 has no closing 0: that student's seven other answers are
    // typed after the 0, and the entry still counts 0 students.
    const char *typed;  // the entry dialogue's answers, closing 0 included
    int students;
    // Layout A pads the number to 12 bytes, the name to 8, the age to 9, the sex to 12, the
    // birthday to 10 and the tel to 11, and right-aligns the address in 3. No tab stands between
    // name, age and sex, so a 19-letter name, a ten-digit age and the sex run together.
    const char *rows_a; // as roster_full prints them, in order
    // Layout B pads number and name to 10, age and sex to 8 and the tel to 11, with a tab after
    // each; the birthday gets no padding.
    const char *rows_b; // as roster_alt prints them
};

// Padding is counted on the GBK bytes: 张三 is four bytes, so four spaces fill the name column of
// layout A and six that of layout B.
const browse_case cases[] = {
    {"numbers 30, 10, 20 come out ascending with their own fields",
     "30\nc\n3\nman\nd3\nt3\ne3\na3\n"
     "10\na\n1\nwoman\nd1\nt1\ne1\na1\n"
     "20\nb\n2\nm\nd2\nt2\ne2\na2\n0\n",
     3,
     "10          \ta       1        woman       \td1        \tt1         \te1\t a1\n"
     "20          \tb       2        m           \td2        \tt2         \te2\t a2\n"
     "30          \tc       3        man         \td3        \tt3         \te3\t a3\n",
     "10        \ta         \t1       \twoman   \td1\tt1         \te1\t a1\n"
     "20        \tb         \t2       \tm       \td2\tt2         \te2\t a2\n"
     "30        \tc         \t3       \tman     \td3\tt3         \te3\t a3\n"},
    {"of two equal numbers the one typed second comes first",
     "5\nfirst\n1\nm\nd\nt\ne\naddr\n"
     "5\nsecond\n2\nm\nd\nt\ne\naddr\n"
     "1\none\n3\nm\nd\nt\ne\naddr\n0\n",
     3,
     "1           \tone     3        m           \td         \tt          \te\taddr\n"
     "5           \tsecond  2        m           \td         \tt          \te\taddr\n"
     "5           \tfirst   1        m           \td         \tt          \te\taddr\n",
     "1         \tone       \t3       \tm       \td\tt          \te\taddr\n"
     "5         \tsecond    \t2       \tm       \td\tt          \te\taddr\n"
     "5         \tfirst     \t1       \tm       \td\tt          \te\taddr\n"},
    {"a first number 0 leaves only the heading",
     "0\nA\n1\nm\nb\nt\ne\na\n", 0, "", ""},
    {"a negative number sorts first, with its sign",
     "3\np\n1\nm\nd\nt\ne\na\n"
     "-7\nn\n2\nm\nd\nt\ne\na\n0\n",
     2,
     "-7          \tn       2        m           \td         \tt          \te\t  a\n"
     "3           \tp       1        m           \td         \tt          \te\t  a\n",
     "-7        \tn         \t2       \tm       \td\tt          \te\t  a\n"
     "3         \tp         \t1       \tm       \td\tt          \te\t  a\n"},
    {"long fields overflow their columns whole; Chinese widths count GBK bytes",
     "9223372036854775807\nabcdefghijklmnopqrs\n2147483647\nfemale\n1999/12/31/23:59:59\n"
     "01234567890123\nabcdefghijklmnopqrstuvwxyz@cd\n中华人民共和国北京市\n"
     "-9223372036854775808\n张三\n-1\n男\n二零零一\n110\nx@y\n上\n0\n",
     2,
     "-9223372036854775808\t张三    -1       男          \t二零零一  \t110        \tx@y\t 上\n"
     "9223372036854775807\tabcdefghijklmnopqrs2147483647female      \t1999/12/31/23:59:59"
     "\t01234567890123\tabcdefghijklmnopqrstuvwxyz@cd\t中华人民共和国北京市\n",
     "-9223372036854775808\t张三      \t-1      \t男      \t二零零一\t110        \tx@y\t 上\n"
     "9223372036854775807\tabcdefghijklmnopqrs\t2147483647\tfemale  \t1999/12/31/23:59:59"
     "\t01234567890123\tabcdefghijklmnopqrstuvwxyz@cd\t中华人民共和国北京市\n"},
};

struct program_case {
    const char *path;
    std::string (*browse)(const std::string &rows);
    // A pointer to member, so that c.*p.rows picks the column of expected rows that belongs to the
    // program being run.
    const char *browse_case::*rows;
};

const program_case programs[] = {
    {ROSTER_FULL, browse_a, &browse_case::rows_a},
    {ROSTER_ALT, browse_b, &browse_case::rows_b},
};

TEST(browse, prints_the_list_sorted_by_number_in_each_layout)
{
    for (const program_case &p : programs) {
        for (const browse_case &c : cases) {
            SCOPED_TRACE(std::string(p.path) + ": " + c.what);
            // Key 1 opens the entry, x answers its pause, 2 browses, x answers the pause under the
            // table and Esc leaves. The menu is therefore expected three times.
            run_result r = run_program(p.path, std::string("1") + c.typed + "x2x\x1b");
            EXPECT_EQ(r.out, menu() + entry(c.students) + menu() + p.browse(c.*p.rows) + menu() +
                                 farewell());
            EXPECT_EQ(r.status, 0);
        }
    }
}

// The sort stays in effect: a second browse finds the list already in order.
TEST(browse, a_second_browse_prints_the_same_table)
{
    // The case with two equal numbers, picked by its index in the table. Its first browse already
    // shows "second" before "first"; a sort that turned equal numbers round on every run would
    // swap them back here.
    const browse_case &c = cases[1];
    for (const program_case &p : programs) {
        SCOPED_TRACE(p.path);
        run_result r = run_program(p.path, std::string("1") + c.typed + "x2x2x\x1b");
        std::string table = p.browse(c.*p.rows);
        EXPECT_EQ(r.out, menu() + entry(c.students) + menu() + table + menu() + table + menu() +
                             farewell());
    }
}

} // namespace
