// The early editions' single-character reads (the line end dropped after the
// last answer, then the continue question's answer) take a whole character:
// a Chinese answer is one answer, its first byte compared with "y", and no
// byte of it is left for the next read; through a pipe and at a terminal.
#include <gtest/gtest.h>

#include "early_records.h"
#include "run_program.h"
#include "students.h"
#include "terminal_session.h"

namespace {

using namespace early_expect;
using transcript::pause_prompt;

const fields second = {"n2", "Li", 19, "woman", "2002/03/04", "SH", "139", "li@e"};

struct answer_case {
    const char *what;
    std::string answer; // to the continue question, GBK, with its line end
    std::string typed;  // the same at a UTF-8 terminal
};

const answer_case answer_cases[] = {
    {"a Chinese character", "是\n", "\xe6\x98\xaf\r"},
    {"a pair whose trail byte is y", "\x81y\n", ""},
    {"a lead byte before the line end", "\xca\n", ""},
};

// roster_entry: one student, the answer, the pause key, then item 1 again
// with the second student; his number is asked for and stored as typed.
std::string entry_session(const std::string &answer, const char *enter)
{
    std::string s = "1" + lines({tommy.num, tommy.name, std::to_string(tommy.age), tommy.sex, tommy.birthday,
                                 tommy.addr, tommy.tel, tommy.email},
                                enter);
    s += answer + "x1";
    s += lines({second.num, second.name, std::to_string(second.age), second.sex, second.birthday, second.addr,
                second.tel, second.email, "n"},
               enter);
    return s + "x\x1b";
}

TEST(early_single_char, a_chinese_answer_ends_roster_entry_and_the_next_number_is_asked_for)
{
    for (const answer_case &c : answer_cases) {
        SCOPED_TRACE(c.what);
        run_result r = run_program(ROSTER_ENTRY, entry_session(c.answer, "\n"));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, entry_menu() + "\f" + entry_student() + pause_prompt + entry_menu() + "\f" +
                             entry_student() + pause_prompt + entry_menu() + entry_farewell());
        std::string first = record(tommy, entry_size);
        EXPECT_EQ(r.archive, first + record(second, entry_size, first));
    }
}

TEST(early_single_char, a_chinese_answer_ends_roster_first_whole)
{
    for (const answer_case &c : answer_cases) {
        SCOPED_TRACE(c.what);
        run_result r = run_program(ROSTER_FIRST, "1\n" + typed(tommy) + c.answer);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, first_menu() + first_student());
        EXPECT_EQ(r.archive, record(tommy, first_size));
    }
}

// The line end after the e-mail may be followed by a Chinese character on
// the same line: the first read takes the space, the second the character.
TEST(early_single_char, the_dropped_line_end_is_one_byte_and_the_answer_after_it_whole)
{
    std::string answers = lines({tommy.num, tommy.name, std::to_string(tommy.age), tommy.sex, tommy.birthday,
                                 tommy.addr, tommy.tel});
    run_result r = run_program(ROSTER_ENTRY, "1" + answers + tommy.email + " 是\nx1" + typed(second) + "n\nx\x1b");
    EXPECT_EQ(r.status, 0);
    std::string first = record(tommy, entry_size);
    EXPECT_EQ(r.archive, first + record(second, entry_size, first));
}

TEST(early_single_char, a_chinese_answer_typed_at_a_terminal_is_one_answer)
{
    for (const answer_case &c : answer_cases) {
        if (c.typed.empty())
            continue; // not a character a UTF-8 terminal sends
        SCOPED_TRACE(c.what);
        std::string first = record(tommy, entry_size);
        {
            terminal_session s;
            ASSERT_TRUE(start_on_terminal(s, ROSTER_ENTRY));
            ASSERT_TRUE(wait_for(s, as_shown(entry_menu())));
            type(s, entry_session(c.typed, "\r"));
            ASSERT_TRUE(wait_end(s));
            EXPECT_EQ(s.status, 0);
            expect_as_found(s);
            EXPECT_EQ(archive_of(s), first + record(second, entry_size, first));
        }
        {
            terminal_session s;
            ASSERT_TRUE(start_on_terminal(s, ROSTER_FIRST));
            ASSERT_TRUE(wait_for(s, as_shown(first_menu())));
            type(s, "1\r" + lines({tommy.num, tommy.name, std::to_string(tommy.age), tommy.sex, tommy.birthday,
                                   tommy.addr, tommy.tel, tommy.email},
                                  "\r") +
                        c.typed);
            ASSERT_TRUE(wait_end(s));
            EXPECT_EQ(s.status, 0);
            expect_as_found(s);
            EXPECT_EQ(archive_of(s), record(tommy, first_size));
        }
    }
}

TEST(early_single_char, at_a_terminal_the_dropped_line_end_is_one_byte_and_the_answer_after_it_whole)
{
    std::string answers = lines({tommy.num, tommy.name, std::to_string(tommy.age), tommy.sex, tommy.birthday,
                                 tommy.addr, tommy.tel},
                                "\r");
    std::string again = lines({second.num, second.name, std::to_string(second.age), second.sex, second.birthday,
                               second.addr, second.tel, second.email, "n"},
                              "\r");
    terminal_session s;
    ASSERT_TRUE(start_on_terminal(s, ROSTER_ENTRY));
    ASSERT_TRUE(wait_for(s, as_shown(entry_menu())));
    type(s, "1" + answers + tommy.email + " \xe6\x98\xaf\rx1" + again + "x\x1b");
    ASSERT_TRUE(wait_end(s));
    EXPECT_EQ(s.status, 0);
    expect_as_found(s);
    std::string first = record(tommy, entry_size);
    EXPECT_EQ(archive_of(s), first + record(second, entry_size, first));
}

} // namespace
