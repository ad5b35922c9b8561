// Archive records built byte by byte from their documented offsets, apart
// from the code that writes them: the full editions' 208 bytes and the early
// editions' 220 (roster_entry) and 216 (roster_first).
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

inline void put_text(std::string &rec, size_t offset, const char *text)
{
    std::memcpy(&rec[offset], text, std::strlen(text));
}

inline void put_le(std::string &rec, size_t offset, uint64_t v, size_t size)
{
    for (size_t i = 0; i < size; ++i, v >>= 8)
        rec[offset + i] = static_cast<char>(v & 0xff);
}

struct full_fields {
    long long num;
    const char *name;
    int age;
    const char *sex, *birthday, *tel, *email, *addr;
};

inline std::string full_record(const full_fields &f)
{
    std::string rec(208, '\0');
    put_le(rec, 0, static_cast<uint64_t>(f.num), 8);
    put_text(rec, 8, f.name);
    put_le(rec, 28, static_cast<uint32_t>(f.age), 4);
    put_text(rec, 32, f.sex);
    put_text(rec, 39, f.birthday);
    put_text(rec, 59, f.tel);
    put_text(rec, 74, f.email);
    put_text(rec, 104, f.addr);
    return rec;
}

namespace early_expect {

const size_t entry_size = 220, first_size = 216;

struct fields {
    const char *num, *name;
    int age;
    const char *sex, *birthday, *addr, *tel, *email;
};

// The record of `f` as the reused global record leaves it: each text and
// its NUL written over what `before` (the previous record of the run, or
// nothing) held, so a shorter text keeps the tail of a longer one.
inline std::string record(const fields &f, size_t size, const std::string &before = "")
{
    std::string rec = before.empty() ? std::string(size, '\0') : before;
    auto text = [&rec](size_t offset, const char *s) { std::memcpy(&rec[offset], s, std::strlen(s) + 1); };
    text(0, f.num);
    text(20, f.name);
    put_le(rec, 40, static_cast<uint32_t>(f.age), 4);
    text(44, f.sex);
    text(51, f.birthday);
    text(71, f.addr);
    text(171, f.tel);
    text(186, f.email);
    return rec;
}

} // namespace early_expect
