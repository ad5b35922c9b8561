// What the operator types: the answers to one student's entry prompts, and
// whole sessions of them, for each kind of dialogue.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "archive_bytes.h"

// Answers one a line, each ended by `enter`.
inline std::string lines(std::initializer_list<std::string> answers, const char *enter = "\n")
{
    std::string s;
    for (const std::string &a : answers)
        s += a + enter;
    return s;
}

// The full editions ask for the telephone before the address.
inline std::string typed(const full_fields &f, const char *enter = "\n")
{
    return lines({std::to_string(f.num), f.name, std::to_string(f.age), f.sex, f.birthday, f.tel, f.email,
                  f.addr},
                 enter);
}

// Item 1 of a full edition: `students` (none: a first number 0), the closing
// 0 and the key for the pause prompt.
inline std::string entry_keys(const std::vector<full_fields> &students)
{
    if (students.empty())
        return "10\nA\n1\nm\nb\nt\ne\na\nx";
    std::string s = "1";
    for (const full_fields &f : students)
        s += typed(f);
    return s + "0\nx";
}

namespace early_expect {

// The early editions ask for the address first.
inline std::string typed(const fields &f)
{
    return lines({f.num, f.name, std::to_string(f.age), f.sex, f.birthday, f.addr, f.tel, f.email});
}

} // namespace early_expect

namespace robust {

enum kind { FULL, EARLY_ENTRY, EARLY_FIRST };

// The eight answers of one student as typed, for any program: a line may
// hold more than one answer, or refused ones before the answer.
struct answers {
    std::string num, name, age, sex, birthday, tel, email, addr;
};

inline std::string typed(kind k, const answers &a)
{
    if (k == FULL)
        return lines({a.num, a.name, a.age, a.sex, a.birthday, a.tel, a.email, a.addr});
    return lines({a.num, a.name, a.age, a.sex, a.birthday, a.addr, a.tel, a.email});
}

// A whole session that archives every one of `students` and ends normally:
// one entry dialogue each in the full editions (only its first record is
// archived), one dialogue going on with "y" in the early ones.
inline std::string archiving_session(kind k, const std::vector<answers> &students)
{
    std::string s;
    if (k == FULL) {
        for (const answers &a : students)
            s += "1" + typed(k, a) + "0\nx";
        return s + "\x1b";
    }
    s = k == EARLY_ENTRY ? "1" : "1\n";
    for (size_t i = 0; i < students.size(); ++i)
        s += typed(k, students[i]) + (i + 1 < students.size() ? "y\n" : "n\n");
    return k == EARLY_ENTRY ? s + "x\x1b" : s;
}

// The record a student of `answers` leaves in the archive, as long as its
// texts are no shorter than those typed before it in the run.
inline std::string record_of(kind k, const answers &a)
{
    if (k == FULL) {
        full_fields f = {std::stoll(a.num), a.name.c_str(), std::stoi(a.age), a.sex.c_str(),
                         a.birthday.c_str(), a.tel.c_str(), a.email.c_str(), a.addr.c_str()};
        return full_record(f);
    }
    early_expect::fields f = {a.num.c_str(), a.name.c_str(), std::stoi(a.age), a.sex.c_str(),
                              a.birthday.c_str(), a.addr.c_str(), a.tel.c_str(), a.email.c_str()};
    return early_expect::record(f, k == EARLY_ENTRY ? early_expect::entry_size : early_expect::first_size);
}

} // namespace robust
