// The entry dialogue's records against the plain store's: the entry reads
// each answer straight to where the store keeps it.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "list_builder.h"
#include "memory_console.h"
#include "records/operations.h"
#include "records/student.h"
#include "temp_dir.h"

namespace {

std::string bytes(const student &s)
{
    return std::string(reinterpret_cast<const char *>(&s), sizeof s);
}

} // namespace

namespace {

// The entry reads each student's answers straight into the arena where the
// record will lie, or, where the arena's chunk has no room left for the
// longest record, into a buffer of its own: either way the records are the
// ones the plain store keeps of the same students. Enough long students to
// fill several chunks, so that both ways are taken.
TEST(record_list, the_entry_stores_what_the_plain_store_stores)
{
    std::mt19937 gen(3);
    auto word = [&gen](size_t width) {
        std::string w;
        size_t size = 1 + gen() % (width - 1); // up to width - 1 bytes: kept whole
        while (w.size() < size)
            if (gen() % 4 == 0 && w.size() + 2 <= size)
                w += "\xd5\xc5"; // a GBK pair
            else
                w += char('!' + gen() % 94);
        return w;
    };
    std::vector<student> typed;
    std::string session;
    for (int i = 0; i < 60000; ++i) {
        student s = {};
        s.num = static_cast<long long>(gen()) * 4096 + i + 1;
        s.age = static_cast<int>(gen() % 100);
        session += std::to_string(s.num) + "\n";
        auto put = [&](char *field, size_t width) {
            std::string w = word(width);
            std::memcpy(field, w.data(), w.size());
            session += w + "\n";
        };
        put(s.name, sizeof s.name);
        session += std::to_string(s.age) + "\n";
        put(s.sex, sizeof s.sex);
        put(s.birthday, sizeof s.birthday);
        put(s.tel, sizeof s.tel);
        put(s.email, sizeof s.email);
        put(s.addr, sizeof s.addr);
        typed.push_back(s);
    }
    session += "0\n";
    inside_temp_dir here; // the entry appends to a.txt
    memory_console console(session);
    roster entered = create();
    roster plain = make_list(typed);
    ASSERT_GT(entered.chunks.size(), 2u);
    ASSERT_EQ(entered.order.size(), typed.size());
    for (size_t i = 0; i < typed.size(); ++i) {
        student a, b;
        unpack(entered, entered.order[i], a);
        unpack(plain, plain.order[i], b);
        EXPECT_EQ(bytes(a), bytes(b)) << i;
        EXPECT_EQ(bytes(a), bytes(typed[i])) << i;
        if (HasFailure())
            return;
    }
    EXPECT_EQ(entered.used, plain.used);
}

} // namespace
