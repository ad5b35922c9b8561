// The entry takes a student whose answers lie ahead as plain lines in one
// go: its prompts, its records and the archive must be the bytes that the
// answers read one by one give. Random sessions whose lines are mostly
// plain, with the lines that must not be taken so (a space or a control in
// them, a CR, an empty line, a text at or past its field's width, a number
// that is not one, does not fit, or is 0) mixed in, read from memory in one
// piece and through reads of random sizes, so that students also straddle
// the read-ahead's end.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "memory_console.h"
#include "platform/io.h"
#include "random_reads.h"
#include "records/knobs.h"
#include "records/operations.h"
#include "records/student.h"
#include "temp_dir.h"

namespace {

struct session_maker {
    std::mt19937_64 rng;
    size_t below(size_t n) { return size_t(rng() % n); }

    std::string number(long long lo, long long hi)
    {
        static const char *const odd[] = {"", " 5", "5 ", "\t5", "5\r", "12a", "+7", "-0", "007", "0",
                                          "9223372036854775807", "9223372036854775808", "-9223372036854775808",
                                          "-9223372036854775809", "2147483647", "2147483648", "-2147483648",
                                          "-2147483649", "00000000000000000000042", "123456789012345678901"};
        if (below(40) == 0)
            return odd[below(sizeof odd / sizeof odd[0])];
        long long v = static_cast<long long>(rng());
        if (hi <= INT_MAX)
            v = v % 200;
        if (v == 0)
            v = 1;
        return std::to_string(v < lo || v > hi ? 1 : v);
    }

    std::string text(size_t width)
    {
        static const char odd_bytes[] = {' ', '\t', '\r', '\0', '\x7f', '\x80', '\xff', '\x81', '\xd5', '\xc5', '!', '~'};
        // Mostly a plain word within the width; now and then one about the
        // width, an empty line, or an odd byte somewhere in it.
        size_t size = below(20) == 0 ? width - 2 + below(4) : 1 + below(width - 1);
        if (below(60) == 0)
            size = 0;
        std::string w;
        while (w.size() < size)
            w += char('!' + below(94));
        if (size > 0 && below(30) == 0)
            w[below(size)] = odd_bytes[below(sizeof odd_bytes)];
        return w;
    }

    // A student's lines; the end of input may come anywhere.
    std::string session(size_t students)
    {
        std::string s;
        for (size_t i = 0; i < students; ++i) {
            s += number(LLONG_MIN, LLONG_MAX) + "\n";
#define LINE(member, kind, width, label)                                               \
    if (field_##member != field_num)                                                   \
        s += (kind == FIELD_TEXT ? text(width) : number(INT_MIN, INT_MAX)) + "\n";
            STUDENT_FIELDS(LINE)
#undef LINE
        }
        switch (below(3)) {
        case 0:
            s += "0\n";
            break;
        case 1:
            s.resize(below(s.size() + 1));
            break;
        default:
            s += "0\nx";
        }
        return s;
    }
};

struct entered {
    std::string output, archive, records;
    size_t used = 0, listed = 0;
    bool stopped = false;
};

entered enter(const std::string &session, bool whole, bool through_reads, unsigned seed)
{
    entered e;
    inside_temp_dir here;
    test_knobs.whole_students = whole;
    {
        memory_console console(session);
        if (through_reads)
            read_randomly(session, seed, 700);
        roster list = create();
        e.stopped = con_stopped();
        e.output = console.output();
        for (record_index rec : list.order) {
            student s;
            unpack(list, rec, s);
            e.records.append(reinterpret_cast<const char *>(&s), sizeof s);
        }
        e.used = list.used;
        e.listed = list.listed;
        io = system_io;
    }
    test_knobs.whole_students = true;
    std::ifstream archive("a.txt", std::ios::binary);
    e.archive.assign(std::istreambuf_iterator<char>(archive), std::istreambuf_iterator<char>());
    return e;
}

TEST(whole_students, take_the_bytes_and_records_that_answers_read_one_by_one_take)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        session_maker make{std::mt19937_64(seed)};
        std::string session = make.session(1 + make.below(60));
        for (bool through_reads : {false, true}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (through_reads ? ", through reads" : ""));
            entered one_by_one = enter(session, false, through_reads, seed);
            entered whole = enter(session, true, through_reads, seed);
            ASSERT_EQ(whole.output, one_by_one.output);
            ASSERT_EQ(whole.records, one_by_one.records);
            ASSERT_EQ(whole.archive, one_by_one.archive);
            ASSERT_EQ(whole.used, one_by_one.used);
            ASSERT_EQ(whole.listed, one_by_one.listed);
            ASSERT_EQ(whole.stopped, one_by_one.stopped);
        }
    }
}

// Plain students only, many of them: nearly all are taken whole, across
// the arena's chunks and the read-ahead's refills.
TEST(whole_students, a_long_plain_session_enters_as_it_does_one_by_one)
{
    std::mt19937_64 rng(7);
    std::string session;
    for (int i = 0; i < 30000; ++i) {
        session += std::to_string(static_cast<long long>(rng() | 1)) + "\nname" + std::to_string(i) + "\n" +
                   std::to_string(rng() % 100) + "\nwoman\n2001/02/03\n13800000000\n" + std::string(1 + rng() % 29, 'e') +
                   "\n" + std::string(1 + rng() % 99, 'a') + "\n";
    }
    session += "0\n";
    for (bool through_reads : {false, true}) {
        entered one_by_one = enter(session, false, through_reads, 5);
        entered whole = enter(session, true, through_reads, 5);
        ASSERT_EQ(whole.output, one_by_one.output);
        ASSERT_EQ(whole.records, one_by_one.records);
        ASSERT_EQ(whole.archive, one_by_one.archive);
        ASSERT_EQ(whole.used, one_by_one.used);
    }
}

} // namespace
