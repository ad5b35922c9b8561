// The record store: the list's order, the number search, taking records out,
// and records that come back out of the arena as they went in.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "archive/layouts.h"
#include "archive_bytes.h"
#include "list_builder.h"
#include "records/student.h"

namespace {

std::string text(const text_view &t)
{
    return std::string(t.data, t.size);
}

std::string bytes(const student &s)
{
    return std::string(reinterpret_cast<const char *>(&s), sizeof s);
}

TEST(record_list, insert_appends_at_the_tail)
{
    roster list;
    student s{};
    s.num = 1;
    record_index first = store(list, s);
    EXPECT_TRUE(list.order.empty()); // stored, not yet in the list
    insert(list, first);
    s.num = 2;
    insert(list, store(list, s));
    EXPECT_EQ(nums_of(list), (std::vector<long long>{1, 2}));
    EXPECT_EQ(list.order[0], first);
}

TEST(record_list, search_finds_the_record_nearest_the_head)
{
    roster list = make_list({3, 5, 5, 9});
    EXPECT_EQ(search_num(list, 5), 1u);
    EXPECT_EQ(search_num(list, 3), 0u);
    EXPECT_EQ(search_num(list, 9), 3u);
    EXPECT_EQ(search_num(list, 4), 4u);
    EXPECT_EQ(search_num(roster(), 4), 0u);
}

TEST(record_list, search_compares_all_64_bits)
{
    roster list = make_list({1LL << 32, 0x100000001LL});
    EXPECT_EQ(search_num(list, 1), 2u);
    EXPECT_EQ(search_num(list, 0x100000001LL), 1u);
}

TEST(record_list, take_out_of_head_middle_and_tail)
{
    roster list = make_list({1, 2, 3, 4});
    take_out(list, 1);
    EXPECT_EQ(nums_of(list), (std::vector<long long>{1, 3, 4}));
    take_out(list, 0);
    EXPECT_EQ(nums_of(list), (std::vector<long long>{3, 4}));
    take_out(list, 1);
    EXPECT_EQ(nums_of(list), (std::vector<long long>{3}));
    take_out(list, 0);
    EXPECT_TRUE(list.order.empty());
}

// Fields as the line reads leave them: full widths, GBK, empty texts, a
// typed NUL with bytes after it (archived, not shown), bytes left after the
// NUL by an edit.
struct packed_case {
    const char *what;
    student rec;
    const char *name_shown;
};

student with(long long num, int age, const char *name, size_t name_bytes, const char *addr)
{
    student s{};
    s.num = num;
    s.age = age;
    std::memcpy(s.name, name, name_bytes);
    std::strcpy(s.sex, "woman");
    std::strcpy(s.birthday, "2001/02/03");
    std::strcpy(s.tel, "13800138000");
    std::strcpy(s.email, "someone@example.com");
    std::memcpy(s.addr, addr, std::strlen(addr));
    return s;
}

TEST(record_list, records_come_back_as_they_were_stored)
{
    const std::string widest(99, 'a');
    const packed_case cases[] = {
        {"plain", with(17, 20, "Tom", 3, "Road1"), "Tom"},
        {"extremes", with(LLONG_MIN, INT_MIN, "", 0, widest.c_str()), ""},
        {"widest name", with(LLONG_MAX, INT_MAX, "abcdefghijklmnopqrs", 19, "x"), "abcdefghijklmnopqrs"},
        {"GBK", with(-1, 0, "\xd5\xc5\xc8\xfd", 4, "\xb1\xb1\xbe\xa9"), "\xd5\xc5\xc8\xfd"},
        {"a typed NUL", with(5, 5, "ab\0cd", 5, ""), "ab"},
        {"an edit's leftover", with(6, 6, "Al\0xander", 9, "y"), "Al"},
    };
    roster list;
    std::vector<record_index> at;
    for (const packed_case &c : cases)
        at.push_back(store(list, c.rec));
    for (size_t i = 0; i < at.size(); ++i) {
        const packed_case &c = cases[i];
        SCOPED_TRACE(c.what);
        student back;
        unpack(list, at[i], back);
        EXPECT_EQ(bytes(back), bytes(c.rec));
        record_view v = view(list, at[i]);
        EXPECT_EQ(v.num, c.rec.num);
        EXPECT_EQ(v.age, c.rec.age);
        EXPECT_EQ(num_of(list, at[i]), c.rec.num);
        EXPECT_EQ(text(v.name), c.name_shown);
        EXPECT_EQ(text(v.sex), c.rec.sex);
        EXPECT_EQ(text(v.birthday), c.rec.birthday);
        EXPECT_EQ(text(v.tel), c.rec.tel);
        EXPECT_EQ(text(v.email), c.rec.email);
        EXPECT_EQ(text(v.addr), c.rec.addr);
        // The archive's block, byte for byte as the record layout encodes the typed record.
        std::vector<unsigned char> block(full_layout.size), expected(full_layout.size);
        encode_archived(list, at[i], block.data());
        encode_record(full_layout, &c.rec, expected.data());
        EXPECT_EQ(block, expected);
    }
    full_fields tom = {17, "Tom", 20, "woman", "2001/02/03", "13800138000", "someone@example.com", "Road1"};
    std::vector<unsigned char> block(full_layout.size);
    encode_archived(list, at[0], block.data());
    EXPECT_EQ(std::string(block.begin(), block.end()), full_record(tom));
}

// A record as typed, its texts either one after another in one buffer (as
// the entry keeps its answers, copied in one go) or apart: stored the same.
TEST(record_list, texts_one_after_another_or_apart_store_the_same_bytes)
{
    const student cases[] = {
        with(17, 20, "Tom", 3, "Road1"),
        with(1, 2, "", 0, ""),
        with(3, 4, "ab\0cd", 5, std::string(99, 'a').c_str()),
        with(-1, 0, "\xd5\xc5\xc8\xfd", 4, "\xb1\xb1\xbe\xa9"),
    };
    // The text of a field up to its last byte that is not NUL, as typed.
    auto typed = [](const char *field, size_t width) {
        size_t n = width;
        while (n > 0 && field[n - 1] == '\0')
            --n;
        return word_view{field, n, std::memchr(field, 0, n) != nullptr};
    };
    for (const student &s : cases) {
        SCOPED_TRACE(s.num);
        typed_record apart = {s.num, typed(s.name, sizeof s.name), s.age, typed(s.sex, sizeof s.sex),
                              typed(s.birthday, sizeof s.birthday), typed(s.tel, sizeof s.tel),
                              typed(s.email, sizeof s.email), typed(s.addr, sizeof s.addr)};
        // In one buffer; `gap` bytes before the address break the run.
        for (size_t gap : {0, 1}) {
            SCOPED_TRACE(gap);
            std::string buffer;
            for (const word_view *t : {&apart.name, &apart.sex, &apart.birthday, &apart.tel, &apart.email})
                buffer.append(t->data, t->size);
            buffer.append(gap, 'x');
            buffer.append(apart.addr.data, apart.addr.size);
            typed_record joined = apart;
            const char *at = buffer.data();
            for (word_view *t :
                 {&joined.name, &joined.sex, &joined.birthday, &joined.tel, &joined.email, &joined.addr}) {
                if (t == &joined.addr)
                    at += gap;
                t->data = at;
                at += t->size;
            }
            roster list;
            record_index one = store(list, apart), other = store(list, joined);
            student a, b;
            unpack(list, one, a);
            unpack(list, other, b);
            EXPECT_EQ(bytes(a), bytes(s));
            EXPECT_EQ(bytes(b), bytes(s));
            std::vector<unsigned char> block_a(full_layout.size), block_b(full_layout.size);
            encode_archived(list, one, block_a.data());
            encode_archived(list, other, block_b.data());
            EXPECT_EQ(block_a, block_b);
            EXPECT_EQ(text(view(list, other).name), text(view(list, one).name));
        }
    }
}

// The archive's layout holds each field of the record in the record's order
// and width, then the list link: a field that the record has and the layout
// lacks would never reach the archive.
TEST(record_list, the_archive_layout_holds_every_field_in_order)
{
    ASSERT_EQ(full_layout.count, size_t(field_count) + 1);
    size_t offset = 0;
    for (size_t i = 0; i < size_t(field_count); ++i) {
        const layout_field &f = full_layout.fields[i];
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.kind, student_fields[i].kind);
        EXPECT_EQ(f.size, student_fields[i].width);
        EXPECT_EQ(f.member, student_fields[i].member);
        EXPECT_EQ(f.offset, offset);
        offset += f.size;
    }
    const layout_field &link = full_layout.fields[field_count];
    EXPECT_EQ(link.kind, FIELD_ZERO);
    EXPECT_EQ(link.offset, offset);
    EXPECT_EQ(full_layout.size, offset + link.size);
}

// Records taken out and written anew at the end, over and over, as modify
// does: the arena is compacted on the way, and the list keeps every record's
// contents and its order.
TEST(record_list, compaction_keeps_the_list)
{
    std::mt19937 rng(3);
    roster list;
    std::vector<student> model;
    for (int i = 0; i < 3000; ++i) {
        student s = with(i, i, "n", 1, std::string(size_t(rng() % 99), 'q').c_str());
        std::snprintf(s.name, sizeof s.name, "n%d", i);
        insert(list, store(list, s));
        model.push_back(s);
    }
    for (int round = 0; round < 20000; ++round) {
        size_t pos = rng() % model.size();
        student s;
        unpack(list, list.order[pos], s);
        take_out(list, pos);
        model.erase(model.begin() + long(pos));
        if (rng() % 4 != 0) { // modified and put back; else deleted
            s.age = round;
            insert(list, store(list, s));
            model.push_back(s);
        }
        if (model.size() < 100)
            break;
        ASSERT_LE(list.used - list.listed, list.used / 2);
    }
    ASSERT_EQ(list.order.size(), model.size());
    for (size_t i = 0; i < model.size(); ++i) {
        student back;
        unpack(list, list.order[i], back);
        ASSERT_EQ(bytes(back), bytes(model[i])) << i;
    }
}

} // namespace
