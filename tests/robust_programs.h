// The four programs side by side for the robustness tests: where each is,
// its record size, and how a session that archives students is typed.
#pragma once
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

#include "archive_bytes.h"
#include "early_records.h"

namespace robust {

enum kind { FULL, EARLY_ENTRY, EARLY_FIRST };

struct program {
    const char *name;
    const char *path;
    kind k;
    size_t record_size;
};

const program programs[] = {
    {"roster_full", ROSTER_FULL, FULL, 208},
    {"roster_alt", ROSTER_ALT, FULL, 208},
    {"roster_entry", ROSTER_ENTRY, EARLY_ENTRY, early_expect::entry_size},
    {"roster_first", ROSTER_FIRST, EARLY_FIRST, early_expect::first_size},
};

// The eight answers of one student, in the order the program asks for them.
struct answers {
    std::string num, name, age, sex, birthday, tel, email, addr;
};

inline std::string typed(kind k, const answers &a)
{
    if (k == FULL)
        return a.num + "\n" + a.name + "\n" + a.age + "\n" + a.sex + "\n" + a.birthday + "\n" +
               a.tel + "\n" + a.email + "\n" + a.addr + "\n";
    return a.num + "\n" + a.name + "\n" + a.age + "\n" + a.sex + "\n" + a.birthday + "\n" +
           a.addr + "\n" + a.tel + "\n" + a.email + "\n";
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

// A student who fits every field.
inline answers plain_student(const std::string &num)
{
    return {num, "Tom", "20", "man", "2001/02/03", "13800000000", "tom@example.com", "Beijing"};
}

// Starts `path` in `dir` with standard input from `input` and output dropped.
inline pid_t start(const char *path, const std::string &dir, const std::string &input)
{
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(input.c_str(), O_RDONLY);
        int null = open("/dev/null", O_WRONLY);
        if (in < 0 || null < 0 || chdir(dir.c_str()) != 0)
            _exit(127);
        dup2(in, 0);
        dup2(null, 1);
        execl(path, path, static_cast<char *>(nullptr));
        _exit(127);
    }
    return pid;
}

struct temp_dir {
    std::string path;
    temp_dir()
    {
        char pattern[] = "/tmp/roster-robust-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~temp_dir()
    {
        for (const char *name : {"/a.txt", "/input", "/gmon.out"})
            unlink((path + name).c_str());
        for (int i = 0; i < 16; ++i)
            unlink((path + "/input" + std::to_string(i)).c_str());
        rmdir(path.c_str());
    }
};

} // namespace robust
