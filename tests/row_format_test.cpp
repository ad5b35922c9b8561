// The browse row formatter against printf: the same bytes for every value,
// width and flag the table layouts can meet, and whole rows of both layouts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "records/row_format.h"

namespace {

// The attribute needs a declaration of its own, as GCC rejects it on a definition; it has the
// compiler check a literal format (argument 1) against the values from argument 2 on.
std::string printed(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string printed(const char *format, ...)
{
    char buffer[4096];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
    // vsnprintf returns the full length even when it cuts the text, so n is a valid length only
    // while the result stays below 4096 bytes.
    return std::string(buffer, size_t(n));
}

std::string formatted_number(const std::string &format, long long v)
{
    field_format f;
    EXPECT_TRUE(compile_field(format.c_str(), f)) << format;
    // 20 is the longest a long long prints: LLONG_MIN has 19 digits and a sign.
    std::vector<char> out(field_room(f, 20));
    // put_number returns the end of what it wrote, so the distance from the start is the length
    // and no NUL is needed.
    return std::string(out.data(), size_t(put_number(out.data(), f, v) - out.data()));
}

std::string formatted_text(const std::string &format, const std::string &s)
{
    field_format f;
    EXPECT_TRUE(compile_field(format.c_str(), f)) << format;
    std::vector<char> out(field_room(f, s.size()) + 1); // never empty
    return std::string(out.data(), size_t(put_text(out.data(), f, s.data(), s.size()) - out.data()));
}

// Formats as the layouts write them: text around one conversion.
std::vector<std::string> shapes(const char *conversion)
{
    std::vector<std::string> v;
    for (const char *flag : {"", "-"})
        for (int width : {-1, 1, 2, 3, 8, 9, 10, 11, 12, 19, 20, 21, 25})
            for (const char *around : {"", "\t", "x\t"}) {
                // Width -1 stands for no width at all. With "d", flag "-", width 8 and a tab
                // around, the format is "\t%-8d\t".
                std::string w = width < 0 ? "" : std::to_string(width);
                v.push_back(std::string(around) + "%" + flag + w + conversion + around);
            }
    return v;
}

TEST(row_format, numbers_print_as_printf_does)
{
    std::vector<long long> values = {0, 1, -1, 9, 10, -10, 99999999999LL, LLONG_MAX, LLONG_MIN,
                                     LLONG_MIN + 1, INT_MAX, INT_MIN, 1000000000000LL};
    std::mt19937_64 rng(7);
    // The random shift spreads the values over all magnitudes; unshifted, nearly all would have 18
    // or 19 digits. The fixed seed repeats the same values in each run.
    for (int i = 0; i < 2000; ++i)
        values.push_back(static_cast<long long>(rng()) >> (rng() % 64));
    for (const std::string &format : shapes("lld"))
        for (long long v : values)
            ASSERT_EQ(formatted_number(format, v), printed(format.c_str(), v)) << format << " " << v;
    for (const std::string &format : shapes("d"))
        for (long long v : values) {
            // Cut to int first, since printf's %d must be given an int: 99999999999 becomes
            // 1215752191, and both sides print that.
            int i = static_cast<int>(v);
            ASSERT_EQ(formatted_number(format, i), printed(format.c_str(), i)) << format << " " << i;
        }
}

TEST(row_format, texts_print_as_printf_does)
{
    // printf counts width in bytes, not characters: in UTF-8 the two-character name takes 6 bytes,
    // so %-8s adds two spaces.
    std::vector<std::string> texts = {"", "a", "ab", "abc", "abcd", "张三", "中华人民共和国北京市"};
    // Lengths just below, at and above the widths 8 to 12; 29 and 99 exceed every width, which
    // must pad but never cut.
    for (size_t n : {7, 8, 9, 10, 11, 12, 13, 19, 29, 99})
        texts.push_back(std::string(n, 'w'));
    for (const std::string &format : shapes("s"))
        for (const std::string &s : texts)
            ASSERT_EQ(formatted_text(format, s), printed(format.c_str(), s.c_str())) << format << " " << s;
}

TEST(row_format, other_conversions_are_refused)
{
    field_format f;
    for (const char *format : {"%05d", "%+d", "% d", "%x", "%.3s", "%*d", "%%d", "%d%%", "%d%s", "%ld",
                               "plain", "%"})
        EXPECT_FALSE(compile_field(format, f)) << format;
    // A conversion of the wrong kind for its field.
    table_layout swapped = table_layout_b;
    // Age is a number, so a text conversion must fail the whole row even though "\t%-8s" is valid
    // by itself.
    swapped.age = "\t%-8s";
    row_format row;
    EXPECT_FALSE(compile_row(swapped, row));
}

TEST(row_format, whole_rows_of_both_layouts_print_as_printf_does)
{
    std::mt19937_64 rng(11);
    auto fill = [&](char *field, size_t width) {
        size_t n = rng() % width; // up to width - 1 bytes, then the NUL
        for (size_t i = 0; i < n; ++i)
            field[i] = static_cast<char>('a' + rng() % 26);
        field[n] = '\0';
    };
    for (const table_layout *layout : {&table_layout_a, &table_layout_b}) {
        row_format row;
        ASSERT_TRUE(compile_row(*layout, row));
        // The fields are joined in the order in which printf gets its arguments below; the two
        // must change together.
        const std::string format = std::string(layout->num) + layout->name + layout->age + layout->sex +
                                   layout->birthday + layout->tel + layout->email + layout->addr;
        // One buffer serves all rows of a layout, so row_room must cover the longest row the
        // fields allow.
        std::vector<char> out(row_room(row));
        roster list;
        for (int i = 0; i < 3000; ++i) {
            student s{};
            s.num = i == 0 ? LLONG_MIN : i == 1 ? LLONG_MAX : static_cast<long long>(rng()) >> (rng() % 64);
            s.age = i == 2 ? INT_MIN : static_cast<int>(rng()) >> (rng() % 32);
            fill(s.name, sizeof s.name);
            fill(s.sex, sizeof s.sex);
            fill(s.birthday, sizeof s.birthday);
            fill(s.tel, sizeof s.tel);
            fill(s.email, sizeof s.email);
            fill(s.addr, sizeof s.addr);
            if (i % 5 == 0) // a typed NUL: printf stops there, the row from its stored length too
                s.email[rng() % sizeof s.email] = '\0';
            // The view is taken afresh after each store and used before the next one, while the
            // list keeps growing.
            record_view v = view(list, store(list, s));
            std::string mine(out.data(), size_t(put_row(out.data(), row, v) - out.data()));
            ASSERT_EQ(mine, printed(format.c_str(), s.num, s.name, s.age, s.sex, s.birthday, s.tel,
                                    s.email, s.addr));
        }
    }
}

} // namespace
