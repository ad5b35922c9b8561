// Scripts written by an editor that ends lines in CR LF: every answer line
// ending in CR LF gives the screens, archive and status of the same script
// with LF. Key bytes stay as they are: a key read takes every byte as a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "students.h"

namespace {

// A script as pieces: a piece ending in "\n" is one answer line, any other
// is key bytes.
using script = std::vector<std::string>;

std::string joined(const script &s, const char *line_end)
{
    std::string bytes;
    for (const std::string &piece : s) {
        if (!piece.empty() && piece.back() == '\n')
            bytes += piece.substr(0, piece.size() - 1) + line_end;
        else
            bytes += piece;
    }
    return bytes;
}

// Each answer of `text` (LF-ended lines) as a piece of its own.
script answer_lines(const std::string &text)
{
    script s;
    for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        s.push_back(text.substr(at, nl + 1 - at));
    return s;
}

script operator+(script a, const script &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct crlf_case {
    const char *what;
    const char *program;
    size_t record_size;
    script input;
    size_t records; // in the archive the LF script leaves
};

TEST(crlf_scripts, answer_lines_ended_in_cr_lf_run_as_with_lf)
{
    using early_expect::ann;
    using early_expect::tommy;
    const script full_entry = script{"1"} + answer_lines(typed(tom) + typed(ann1) + "0\n") + script{"x"};
    const script full_session =
        full_entry + script{"2", "x", "3", "1"} + answer_lines("17\n") + script{"x", "3", "2"} +
        answer_lines("Ann\n") + script{"x", "5"} + answer_lines("1\n") + script{"1"} + answer_lines("Bob\n") +
        script{"y", "2"} + answer_lines("abc\n30\n") + script{"n", "x", "4"} + answer_lines("17\n") +
        script{"x", "2", "x", "\x1b"};
    const script early_students = answer_lines(early_expect::typed(tommy) + "y\n" + early_expect::typed(ann) + "n\n");
    const script wrong_sex = answer_lines("9\nBo\n20\nboy\n\nman\nb\na\nt\ne\nn\n");
    const std::vector<crlf_case> cases = {
        {"full: entry, browse, queries, modify, delete", ROSTER_FULL, 208, full_session, 1},
        {"alt: the same", ROSTER_ALT, 208, full_session, 1},
        {"full: a refused number, then an empty answer line", ROSTER_FULL, 208,
         script{"1"} + answer_lines("x17\n17\n\nTom\n20\nman\nb\nt\ne\na\n0\n") + script{"x", "\x1b"}, 1},
        {"entry: two students going on with y", ROSTER_ENTRY, 220, script{"1"} + early_students + script{"x", "\x1b"}, 2},
        {"entry: a refused sex and an empty line", ROSTER_ENTRY, 220, script{"1"} + wrong_sex + script{"x", "\x1b"}, 1},
        {"first: two students going on with y", ROSTER_FIRST, 216, answer_lines("1\n") + early_students, 2},
        {"first: a refused sex and an empty line", ROSTER_FIRST, 216, answer_lines("1\n") + wrong_sex, 1},
        {"first: a menu number of another item", ROSTER_FIRST, 216, answer_lines("3\n"), 0},
    };
    for (const crlf_case &c : cases) {
        SCOPED_TRACE(c.what);
        run_result lf = run_program(c.program, joined(c.input, "\n"));
        run_result crlf = run_program(c.program, joined(c.input, "\r\n"));
        ASSERT_EQ(lf.status, 0);
        EXPECT_EQ(lf.archive.size(), c.records * c.record_size);
        EXPECT_EQ(crlf.out, lf.out);
        EXPECT_EQ(crlf.archive, lf.archive);
        EXPECT_EQ(crlf.status, lf.status);
    }
}

// A CR that is not right before a LF is the answer's own byte, and key
// reads take a CR as a key.
TEST(crlf_scripts, a_cr_elsewhere_stays_part_of_the_input)
{
    // "Tom\r" at the end of input: the CR is the last answer's own byte.
    run_result r = run_program(ROSTER_ENTRY, "1" + early_expect::typed(early_expect::ann) + "n\r");
    run_result lf = run_program(ROSTER_ENTRY, "1" + early_expect::typed(early_expect::ann) + "n\n");
    EXPECT_EQ(r.archive, lf.archive);
    // A CR as a menu key is a key that matches no item, then Esc.
    run_result key = run_program(ROSTER_FULL, "\r\x1b");
    run_result other = run_program(ROSTER_FULL, "z\x1b");
    EXPECT_EQ(key.out, other.out);
    EXPECT_EQ(key.status, 0);
}

} // namespace
