#include <cerrno>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "console/input/source.h"
#include "memory_console.h"

namespace {

struct word_case {
    const char *input;
    size_t width;
    const char *word; // what the field holds
    const char *next; // the word read after it
};

// Chinese text here is GBK: two bytes a character.
const word_case word_cases[] = {
    {"Tom\n", 20, "Tom", nullptr},
    {"  \n\t Tom Lee\n", 20, "Tom", "Lee"},
    {"abcdefghij\n", 7, "abcdef", nullptr},
    {"abcdefghij next\n", 7, "abcdef", "next"},
    {"abcdefghijklmnopqrstuvwxyz\n", 20, "abcdefghijklmnopqrs", nullptr},
    {"张三李四王五赵六钱七孙八\n", 20, "张三李四王五赵六钱", nullptr}, // 18 of 19 bytes
    {"a张三李四王五赵六钱七\n", 20, "a张三李四王五赵六钱", nullptr}, // exactly 19
    {"ab张三李四王五赵六钱七\n", 20, "ab张三李四王五赵六", nullptr}, // would split
    {"woman\n", 7, "woman", nullptr},
    {"女性别男\n", 7, "女性别", nullptr},
    {"Tom", 20, "Tom", nullptr}, // last line without a line feed
    {"\x81 x\n", 20, "\x81", "x"}, // a lone lead byte stays one byte
};

TEST(readers, word_is_cut_to_the_field_on_a_character_boundary)
{
    for (const word_case &c : word_cases) {
        SCOPED_TRACE(c.input);
        memory_console con(c.input);
        char field[100];
        ASSERT_TRUE(read_word(field, c.width));
        EXPECT_STREQ(field, c.word);
        if (c.next) {
            ASSERT_TRUE(read_word(field, sizeof field));
            EXPECT_STREQ(field, c.next);
        }
    }
}

// The word where it lies: the same bytes the field gets, a typed NUL among
// them told apart, and a word that sits in the input read ahead.
TEST(readers, word_at_is_what_the_field_gets)
{
    for (const word_case &c : word_cases) {
        SCOPED_TRACE(c.input);
        memory_console con(c.input);
        word_view word;
        ASSERT_TRUE(read_word_at(c.width, word));
        EXPECT_EQ(std::string(word.data, word.size), c.word);
        EXPECT_FALSE(word.nul);
    }
    const std::string typed("a\0b c\0\0 \0\n", 11);
    memory_console con(typed);
    const bool nuls[] = {true, true, true};
    const size_t sizes[] = {3, 3, 1};
    for (size_t i = 0; i < 3; ++i) {
        word_view word;
        ASSERT_TRUE(read_word_at(20, word));
        EXPECT_EQ(word.size, sizes[i]);
        EXPECT_EQ(word.nul, nuls[i]);
    }
}

TEST(readers, word_leaves_bytes_after_its_nul)
{
    memory_console con("ab\n");
    char field[8] = "xxxxxxx";
    ASSERT_TRUE(read_word(field, sizeof field));
    EXPECT_EQ(std::string(field, sizeof field), std::string("ab\0xxxx\0", 8));
}

TEST(readers, word_at_end_of_input_stops_the_run)
{
    memory_console con(" \n  ");
    char field[20];
    EXPECT_FALSE(read_word(field, sizeof field));
    EXPECT_TRUE(con_stopped());
    EXPECT_FALSE(read_word(field, sizeof field));
}

struct number_case {
    const char *input;
    read_result result;
    long long value;
    const char *rest; // the word left for the next read, if any
};

const number_case lld_cases[] = {
    {"17\n", READ_OK, 17, nullptr},
    {"  \n -42\n", READ_OK, -42, nullptr},
    {"+5\n", READ_OK, 5, nullptr},
    {"0000000000000000000000017\n", READ_OK, 17, nullptr},
    {"12abc\n", READ_OK, 12, "abc"},
    {"9223372036854775807\n", READ_OK, LLONG_MAX, nullptr},
    {"-9223372036854775808\n", READ_OK, LLONG_MIN, nullptr},
    {"9223372036854775808 7\n8\n", READ_REFUSED, 0, "8"},
    {"-9223372036854775809\n", READ_REFUSED, 0, nullptr},
    {"1234567890123456789012345678901234567890\n", READ_REFUSED, 0, nullptr},
    {"abc 5\n6\n", READ_REFUSED, 0, "6"},
    {"-\n", READ_REFUSED, 0, nullptr},
    {"- 5\n", READ_REFUSED, 0, nullptr},
    {"", READ_ENDED, 0, nullptr},
    {" \n\n", READ_ENDED, 0, nullptr},
    {"33", READ_OK, 33, nullptr},
    // Around the blocks of eight digits the conversion takes at once.
    {"12345678\n", READ_OK, 12345678, nullptr},
    {"123456789\n", READ_OK, 123456789, nullptr},
    {"-1234567890123456\n", READ_OK, -1234567890123456, nullptr},
    {"12345678901234567\n", READ_OK, 12345678901234567, nullptr},
    {"9999999999999999999\n", READ_REFUSED, 0, nullptr},
    {"18446744073709551616\n", READ_REFUSED, 0, nullptr},
    {"-00000000000000000009223372036854775808\n", READ_OK, LLONG_MIN, nullptr},
    {"00000000\n", READ_OK, 0, nullptr},
};

// Each case read with `read`, then the word left after it, if any.
template <typename T, size_t N>
void check_numbers(const number_case (&cases)[N], read_result (*read)(T &))
{
    for (const number_case &c : cases) {
        SCOPED_TRACE(c.input);
        memory_console con(c.input);
        T v = 0;
        EXPECT_EQ(read(v), c.result);
        if (c.result == READ_OK) {
            EXPECT_EQ(v, c.value);
        }
        if (c.rest) {
            char field[20];
            ASSERT_TRUE(read_word(field, sizeof field));
            EXPECT_STREQ(field, c.rest);
        }
    }
}

TEST(readers, lld_reads_as_scanf_and_refuses_what_does_not_fit)
{
    check_numbers(lld_cases, read_lld);
}

const number_case int_cases[] = {
    {"2147483647\n", READ_OK, INT_MAX, nullptr},
    {"-2147483648\n", READ_OK, INT_MIN, nullptr},
    {"2147483648\n", READ_REFUSED, 0, nullptr},
    {"-2147483649\n", READ_REFUSED, 0, nullptr},
    {"20years\n", READ_OK, 20, "years"},
};

// 1 to `longest` random digits.
std::string random_digits(std::mt19937_64 &rng, size_t longest)
{
    std::string digits(1 + rng() % longest, '0');
    for (char &d : digits)
        d = static_cast<char>('0' + rng() % 10);
    return digits;
}

// Digits of every length, against the C library's conversion.
TEST(readers, lld_converts_as_strtoll_does)
{
    std::mt19937_64 rng(9);
    for (int i = 0; i < 5000; ++i) {
        std::string digits = random_digits(rng, 22);
        if (rng() % 3 == 0)
            digits = "-" + digits;
        SCOPED_TRACE(digits);
        errno = 0;
        long long expected = std::strtoll(digits.c_str(), nullptr, 10);
        bool fits = errno != ERANGE;
        memory_console con(digits + "\n");
        long long v = 0;
        ASSERT_EQ(read_lld(v), fits ? READ_OK : READ_REFUSED);
        if (fits) {
            ASSERT_EQ(v, expected);
        }
    }
}

TEST(readers, int_refuses_what_does_not_fit_32_bits)
{
    check_numbers(int_cases, read_int);
}

TEST(readers, ask_repeats_the_prompt_after_a_refused_number)
{
    memory_console con("x1\n12\n");
    long long v = 0;
    ASSERT_TRUE(ask_lld("N:", v));
    EXPECT_EQ(v, 12);
    EXPECT_EQ(con.output(), "N:输入有误，请按正确格式输入！\nN:");
}

TEST(readers, key_takes_bytes_the_line_buffer_has_not_taken)
{
    // The number read moves "17\n" in; the key read takes "x" after it,
    // and the line feed is still there for the next line read.
    memory_console con("117\nx");
    EXPECT_EQ(read_key(), '1');
    long long v = 0;
    ASSERT_EQ(read_lld(v), READ_OK);
    EXPECT_EQ(read_key(), 'x');
    int c = 0;
    ASSERT_TRUE(read_char(c));
    EXPECT_EQ(c, '\n');
    EXPECT_EQ(read_key(), KEY_ENDED);
    EXPECT_TRUE(con_stopped());
}

TEST(readers, nothing_is_printed_once_the_run_has_stopped)
{
    memory_console con("");
    out("before");
    EXPECT_EQ(read_key(), KEY_ENDED);
    out("after");
    EXPECT_EQ(con.output(), "before");
    EXPECT_EQ(con_close(), 0);
}

TEST(readers, a_long_line_is_read_whole)
{
    std::string word(1 << 20, 'w');
    memory_console con(word + " 7\n");
    char field[20];
    ASSERT_TRUE(read_word(field, sizeof field));
    EXPECT_EQ(std::string(field), word.substr(0, 19));
    long long v = 0;
    ASSERT_EQ(read_lld(v), READ_OK);
    EXPECT_EQ(v, 7);
}

} // namespace

namespace {

// What the line read makes of `word` on a line of its own: its value when
// the number is the whole word.
template <typename T>
bool read_as_whole_word(const std::string &word, read_result (*read)(T &), T &value)
{
    memory_console con(word + "\n");
    return read(value) == READ_OK && run_input.line.pos + 1 == run_input.line.size;
}

} // namespace

// A word taken as a number whole (the entry's plain lines) is read as the
// line read reads it, or refused where that leaves part of the word.
TEST(readers, a_number_word_is_what_the_line_read_takes_of_it)
{
    std::vector<std::string> words = {"0", "-0", "+0", "+", "-", "007", "12a", "1-2", "--1", "+-1", "a1",
                                      "9223372036854775807", "9223372036854775808", "-9223372036854775808",
                                      "-9223372036854775809", "09223372036854775807", "2147483647", "2147483648",
                                      "-2147483648", "-2147483649", "12345678", "-12345678", "1234567x", "123456789",
                                      "1234567890123456x", "99999999999999999999", "18446744073709551616"};
    std::mt19937_64 rng(11);
    for (int i = 0; i < 3000; ++i) {
        std::string w = random_digits(rng, 21);
        if (rng() % 3 == 0)
            w = (rng() % 2 ? "-" : "+") + w;
        if (rng() % 5 == 0)
            w[rng() % w.size()] = "/:a +"[rng() % 5];
        words.push_back(w);
    }
    for (const std::string &w : words) {
        SCOPED_TRACE(w);
        if (w.find(' ') != std::string::npos)
            continue; // a word has none
        long long expected = 0, value = 0;
        bool ok = read_as_whole_word(w, read_lld, expected);
        ASSERT_EQ(lld_word(w.data(), w.size(), value), ok);
        if (ok) {
            ASSERT_EQ(value, expected);
        }
        int expected_int = 0, value_int = 0;
        ok = read_as_whole_word(w, read_int, expected_int);
        ASSERT_EQ(int_word(w.data(), w.size(), value_int), ok);
        if (ok) {
            ASSERT_EQ(value_int, expected_int);
        }
    }
}
