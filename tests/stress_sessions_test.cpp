// Thousands of random but plausible sessions against the built programs
// (under AddressSanitizer and UBSan in the sanitized build): menu keys, wrong
// keys, entries, queries, deletes, modifies, browses and the early
// dialogues, some cut short. Every run ends with status 0 and whole records;
// a session that runs to Esc leaves exactly the archive a model of it says.
//   ROSTER_STRESS_SESSIONS  sessions per program (default 500)
//   ROSTER_STRESS_SEED      first seed (default 1)
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

#include "programs.h"
#include "run_program.h"

namespace {

using namespace robust;

long env_number(const char *name, long fallback)
{
    const char *v = getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

struct generator {
    std::mt19937 random;
    explicit generator(unsigned seed) : random(seed) {}

    int below(int n) { return int(random() % unsigned(n)); }
    bool one_in(int n) { return below(n) == 0; }
    template <size_t N> char pick(const char (&chars)[N]) { return chars[below(int(N - 1))]; }

    // A word as typed and as a field of `cap` bytes stores it.
    std::pair<std::string, std::string> word(size_t cap)
    {
        std::string w;
        if (one_in(4)) {
            size_t chars = size_t(1 + below(int(cap / 2)));
            for (size_t i = 0; i < chars; ++i)
                w += one_in(2) ? "\xd5\xc5" : "\xc8\xfd"; // two GBK characters
            return {w, w};
        }
        size_t len = one_in(8) ? cap + size_t(1 + below(40)) : size_t(1 + below(int(cap)));
        for (size_t i = 0; i < len; ++i)
            w += pick("abcdefghijklmnopqrstuvwxyz0123456789@./-_");
        return {w, w.substr(0, cap)};
    }
    // A number line, sometimes after a line that is refused.
    std::string number_line(long long n)
    {
        std::string s;
        if (one_in(6))
            s += one_in(2) ? "abc\n" : "99999999999999999999999\n";
        return s + std::to_string(n) + "\n";
    }
};

// The full editions: the session and the archive it must leave.
struct full_session {
    std::string input, archive;
    std::vector<long long> nums; // the list, as a multiset of numbers
    bool entered = false;
};

std::string full_student(generator &g, long long num, full_session &s, bool archived)
{
    auto name = g.word(19), sex = g.word(6), birthday = g.word(19), tel = g.word(14),
         email = g.word(29), addr = g.word(99);
    int age = g.below(100);
    if (archived) {
        full_fields f = {num, name.second.c_str(), age, sex.second.c_str(), birthday.second.c_str(),
                         tel.second.c_str(), email.second.c_str(), addr.second.c_str()};
        s.archive += full_record(f);
    }
    return g.number_line(num) + name.first + "\n" + g.number_line(age) + sex.first + "\n" +
           birthday.first + "\n" + tel.first + "\n" + email.first + "\n" + addr.first + "\n";
}

long long some_number(generator &g, const full_session &s)
{
    if (!s.nums.empty() && !g.one_in(4))
        return s.nums[size_t(g.below(int(s.nums.size())))];
    return g.below(20) - 2;
}

void full_turn(generator &g, full_session &s)
{
    int item = g.below(12);
    if (item >= 6) // the common items more often
        item = 1 + g.below(5);
    if (item == 0) {
        s.input += g.pick("0678a\r ");
        if (!s.entered)
            s.input += "x"; // refused, then the pause
        return;
    }
    if (item != 1 && !s.entered) {
        s.input += std::to_string(item) + "x";
        return;
    }
    s.input += std::to_string(item);
    switch (item) {
    case 1: {
        s.nums.clear();
        long long first = g.one_in(10) ? 0 : 1 + g.below(15);
        s.input += full_student(g, first, s, true);
        if (first != 0) {
            s.nums.push_back(first);
            for (int more = g.below(4); more > 0; --more) {
                long long n = 1 + g.below(15);
                s.input += full_student(g, n, s, false);
                s.nums.push_back(n);
            }
            s.input += g.number_line(0);
        }
        s.entered = true;
        break;
    }
    case 2:
        break;
    case 3:
        for (int wrong = g.below(3); wrong > 0; --wrong)
            s.input += g.pick("3459q\x1b");
        if (g.one_in(2))
            s.input += "1" + g.number_line(some_number(g, s));
        else
            s.input += "2" + g.word(19).first + "\n";
        break;
    case 4: {
        long long n = some_number(g, s);
        s.input += g.number_line(n);
        auto at = std::find(s.nums.begin(), s.nums.end(), n);
        if (at != s.nums.end())
            s.nums.erase(at);
        break;
    }
    case 5: {
        long long n = some_number(g, s);
        s.input += g.number_line(n);
        if (std::find(s.nums.begin(), s.nums.end(), n) == s.nums.end())
            break;
        for (;;) {
            int field = g.below(9); // 0 and 8: no such field
            s.input += char('0' + field);
            if (field == 2)
                s.input += g.number_line(g.below(100));
            else if (field >= 1 && field <= 7)
                s.input += g.word(field == 7 ? 99 : 14).first + "\n";
            for (int wrong = g.below(2); wrong > 0; --wrong)
                s.input += g.pick("YNq1");
            if (g.one_in(2)) {
                s.input += "n";
                break;
            }
            s.input += "y";
        }
        break;
    }
    }
    s.input += "x"; // the pause
}

// The early editions: one global record, so a shorter text keeps the tail
// of a longer one before it; the model keeps the last record written.
struct early_session {
    std::string input, archive, last;
    bool entered = false;
};

std::string early_student(generator &g, kind k, early_session &s)
{
    auto num = g.word(19), name = g.word(19), sex = g.one_in(2) ? std::make_pair(std::string("man"), std::string("man"))
                                                                 : std::make_pair(std::string("woman"), std::string("woman"));
    auto birthday = g.word(19), addr = g.word(99), tel = g.word(14), email = g.word(29);
    int age = g.below(100);
    early_expect::fields f = {num.second.c_str(), name.second.c_str(), age, sex.second.c_str(),
                              birthday.second.c_str(), addr.second.c_str(), tel.second.c_str(),
                              email.second.c_str()};
    size_t size = k == EARLY_ENTRY ? early_expect::entry_size : early_expect::first_size;
    if (s.last.empty())
        s.last.assign(size, '\0');
    // A refused sex is stored before it is refused, and its tail stays.
    std::string wrong_sexes;
    for (int wrong = g.below(3); wrong > 0; --wrong) {
        const char *w = g.one_in(2) ? "Man" : "female";
        wrong_sexes += std::string(w) + "\n";
        std::memcpy(&s.last[44], w, std::strlen(w) + 1);
    }
    s.last = early_expect::record(f, size, s.last);
    s.archive += s.last;
    return num.first + "\n" + name.first + "\n" + g.number_line(age) + wrong_sexes + sex.first + "\n" +
           birthday.first + "\n" + addr.first + "\n" + tel.first + "\n" + email.first + "\n";
}

std::string early_dialogue(generator &g, kind k, early_session &s)
{
    std::string d;
    for (;;) {
        d += early_student(g, k, s);
        if (g.one_in(2))
            return d + "n\n"; // what follows the answer on its line would be the next number
        d += "y\n";
    }
}

void entry_turn(generator &g, early_session &s)
{
    char key = g.one_in(3) ? '1' : g.pick("23459a\r");
    s.input += key;
    if (key == '1') {
        s.input += early_dialogue(g, EARLY_ENTRY, s) + "x";
        s.entered = true;
    } else if (!s.entered) {
        s.input += "x";
    }
}

struct session {
    std::string input, archive;
    bool cut = false;
};

session make_session(const program &p, unsigned seed)
{
    generator g(seed);
    session out;
    int turns = 1 + g.below(12);
    if (p.k == FULL) {
        full_session s;
        for (int t = 0; t < turns; ++t)
            full_turn(g, s);
        out.input = s.input + "\x1b";
        out.archive = s.archive;
    } else if (p.k == EARLY_ENTRY) {
        early_session s;
        for (int t = 0; t < turns; ++t)
            entry_turn(g, s);
        out.input = s.input + "\x1b";
        out.archive = s.archive;
    } else {
        early_session s;
        // One typed choice, with no second try: only a plain 1 leads to the dialogue.
        const char *const choices[] = {"1", "0", "2", "3", "4", "5", "abc", "+1", "01"};
        std::string choice = g.one_in(3) ? choices[g.below(9)] : "1";
        out.input = choice + "\n";
        if (choice == "1" || choice == "+1" || choice == "01")
            out.input += early_dialogue(g, EARLY_FIRST, s);
        out.archive = s.archive;
    }
    if (g.one_in(5)) {
        out.input.resize(size_t(g.below(int(out.input.size()))));
        out.cut = true;
    }
    return out;
}

void stress(const program &p)
{
    const long sessions = env_number("ROSTER_STRESS_SESSIONS", 500);
    const unsigned first_seed = unsigned(env_number("ROSTER_STRESS_SEED", 1));
    long whole = 0, cut = 0, archived = 0;
    for (long i = 0; i < sessions; ++i) {
        unsigned seed = first_seed + unsigned(i);
        session s = make_session(p, seed);
        run_result r = run_program(p.path, s.input);
        SCOPED_TRACE(std::string(p.name) + " seed " + std::to_string(seed));
        ASSERT_EQ(r.signal, 0);
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.archive.size() % p.record_size, 0u);
        if (s.cut) {
            ++cut;
            // The last record may hold a word cut short by the end of input.
            size_t before_last = r.archive.empty() ? 0 : r.archive.size() - p.record_size;
            ASSERT_EQ(r.archive.substr(0, before_last), s.archive.substr(0, before_last));
        } else {
            ++whole;
            ASSERT_EQ(r.archive, s.archive);
            if (p.k != EARLY_FIRST) {
                ASSERT_NE(r.out.find("谢谢使用"), std::string::npos) << "the session reached Esc";
            }
        }
        archived += long(r.archive.size() / p.record_size);
    }
    printf("[ stress ] %s: %ld sessions (%ld to the end, checked against the model; %ld cut short), "
           "%ld records archived\n", p.name, sessions, whole, cut, archived);
}

// One test a program, so that they run side by side.
TEST(stress_sessions, roster_full) { stress(programs[0]); }
TEST(stress_sessions, roster_alt) { stress(programs[1]); }
TEST(stress_sessions, roster_entry) { stress(programs[2]); }
TEST(stress_sessions, roster_first) { stress(programs[3]); }

} // namespace
