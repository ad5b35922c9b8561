// The archive only ever grows by whole records: when a program fails to
// open or write it, when it is killed at any moment, and when several
// programs append to one archive at once.
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "early_records.h"
#include "programs.h"
#include "run_program.h"
#include "students.h"
#include "transcript.h"

namespace {

using namespace robust;

enum archive_fault { A_DIRECTORY, A_FULL_DISK, A_SIZE_LIMIT };

// Under the size limit (ulimit -f), a.txt has room for part of one record.
const rlim_t size_limit = 16384;
const std::string near_the_limit(size_limit - 100, 'o');

void make_fault(archive_fault fault, const std::string &dir)
{
    if (fault == A_DIRECTORY)
        ASSERT_EQ(mkdir((dir + "/a.txt").c_str(), 0777), 0);
    else if (fault == A_FULL_DISK)
        ASSERT_EQ(symlink("/dev/full", (dir + "/a.txt").c_str()), 0);
    else
        write_file(dir + "/a.txt", near_the_limit);
}

void limit_file_size()
{
    const rlimit limit = {size_limit, size_limit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(126);
}

const char *fault_name(archive_fault fault)
{
    return fault == A_DIRECTORY ? ": a.txt is a directory" : fault == A_FULL_DISK ? ": a full disk" : ": a file size limit";
}

struct fault_case {
    const program &p;
    archive_fault fault;
    std::string screen; // everything printed, to the report of the fault
    std::string reason; // after "program: a.txt: " on standard error
    int status;
};

// A session of two students: the fault stops the run at the first record,
// before anything of the second is asked. Beside the dialogue's line, one
// line on standard error names the program, the file and the reason; a
// record cut by the size limit is taken back.
TEST(robust_archive, an_archive_that_fails_ends_each_program_after_its_report)
{
    using namespace transcript;
    using namespace early_expect;
    const std::string cannot_open = "cannot open file\n", write_error = "file write error\n";
    const std::string full_prompts = std::string(clear) + entry_intro + ask_num + ask_rest;
    const program &roster_full = programs[0], &roster_alt = programs[1], &roster_entry = programs[2],
                  &roster_first = programs[3];
    const std::string is_directory = "Is a directory", no_space = "No space left on device",
                      too_large = "File too large";
    const fault_case cases[] = {
        {roster_full, A_DIRECTORY, menu() + clear + cannot_open, is_directory, 1},
        {roster_full, A_FULL_DISK, menu() + full_prompts + write_error, no_space, 1},
        {roster_full, A_SIZE_LIMIT, menu() + full_prompts + write_error, too_large, 1},
        {roster_alt, A_DIRECTORY, menu() + clear + cannot_open, is_directory, 1},
        {roster_alt, A_FULL_DISK, menu() + full_prompts + write_error, no_space, 1},
        {roster_alt, A_SIZE_LIMIT, menu() + full_prompts + write_error, too_large, 1},
        {roster_entry, A_DIRECTORY, entry_menu() + clear + cannot_open, is_directory, 1},
        {roster_entry, A_FULL_DISK, entry_menu() + clear + entry_prompts() + write_error, no_space, 1},
        {roster_entry, A_SIZE_LIMIT, entry_menu() + clear + entry_prompts() + write_error, too_large, 1},
        {roster_first, A_DIRECTORY, first_menu() + cannot_open, is_directory, 1},
        {roster_first, A_FULL_DISK, first_menu() + first_prompts() + write_error, no_space, 1},
        {roster_first, A_SIZE_LIMIT, first_menu() + first_prompts() + write_error, too_large, 1},
    };
    for (const fault_case &c : cases) {
        SCOPED_TRACE(std::string(c.p.name) + fault_name(c.fault));
        run_result r = run_program(c.p.path, archiving_session(c.p.k, {plain_student("17"), plain_student("5")}),
                                   [&c](const std::string &dir) { make_fault(c.fault, dir); },
                                   c.fault == A_SIZE_LIMIT ? limit_file_size : std::function<void()>());
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.out, c.screen);
        // The file near the limit is no whole number of records: the
        // program says so before it appends, then fails as ever.
        std::string torn;
        if (c.fault == A_SIZE_LIMIT) {
            const size_t part = near_the_limit.size() % c.p.record_size;
            torn = std::string(c.p.name) + ": a.txt: ends in " + std::to_string(part) +
                   " bytes of a torn record at offset " + std::to_string(near_the_limit.size() - part) +
                   "; roster_dump --repair a.txt mends it\n";
        }
        EXPECT_EQ(r.err, torn + c.p.name + ": a.txt: " + c.reason + "\n");
        EXPECT_EQ(r.status, c.status);
        if (c.fault == A_SIZE_LIMIT) {
            EXPECT_TRUE(r.archive == near_the_limit) << "a.txt holds " << r.archive.size() << " bytes";
        }
    }
}

// Students whose texts all have one length, so each record is as record_of says.
std::vector<answers> numbered_students(char mark, int process, int count)
{
    std::vector<answers> v;
    for (int i = 0; i < count; ++i) {
        char num[16], name[16];
        snprintf(num, sizeof num, "%c%02d%05d", mark, process, i);
        snprintf(name, sizeof name, "n%02d-%05d", process, i);
        answers a = plain_student(num);
        a.name = name;
        v.push_back(a);
    }
    return v;
}

// The full editions' numbers are 64-bit: the mark goes in the low byte, the
// first byte of the record.
std::vector<answers> full_students(char mark, int process, int count)
{
    std::vector<answers> v = numbered_students(mark, process, count);
    for (int i = 0; i < count; ++i)
        v[size_t(i)].num = std::to_string(static_cast<long long>(mark) | (static_cast<long long>(process) * 100000 + i) << 8);
    return v;
}

std::vector<answers> students_for(const program &p, char mark, int process, int count)
{
    return p.k == FULL ? full_students(mark, process, count) : numbered_students(mark, process, count);
}

std::string records_of(const program &p, const std::vector<answers> &students)
{
    std::string all;
    // Only the first record of each dialogue is archived; the full session has one student per dialogue.
    for (const answers &a : students)
        all += record_of(p.k, a);
    return all;
}

TEST(robust_archive, a_program_killed_at_any_moment_leaves_whole_records)
{
    std::mt19937 random(7);
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        temp_dir dir;
        const launch run = reading(dir.path, dir.path + "/input");
        std::vector<answers> students = students_for(p, 'K', 1, 3000);
        std::string expected = records_of(p, students);
        write_file(dir.path + "/input", archiving_session(p.k, students));

        // A whole run first: how long it takes, and the archive it leaves.
        auto begin = std::chrono::steady_clock::now();
        int wstatus = 0;
        waitpid(start_program(p.path, run), &wstatus, 0);
        auto took = std::chrono::steady_clock::now() - begin;
        ASSERT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);
        ASSERT_EQ(read_file(dir.path + "/a.txt"), expected);
        long long micros = std::chrono::duration_cast<std::chrono::microseconds>(took).count();

        for (int kill_no = 0; kill_no < 12; ++kill_no) {
            unlink((dir.path + "/a.txt").c_str());
            std::uniform_int_distribution<long long> delay(0, micros);
            long long after = delay(random);
            SCOPED_TRACE("killed after " + std::to_string(after) + " us");
            pid_t pid = start_program(p.path, run);
            std::this_thread::sleep_for(std::chrono::microseconds(after));
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            std::string archive = read_file(dir.path + "/a.txt");
            // Linux gives up a write between two pages once SIGKILL is
            // pending, so only a record that straddles a page boundary can be
            // cut, and then exactly at that boundary. Nothing else is torn.
            if (archive.size() % p.record_size != 0) {
                EXPECT_EQ(archive.size() % page, 0u) << archive.size();
            }
            EXPECT_EQ(archive, expected.substr(0, archive.size()));
        }
    }
}

TEST(robust_archive, programs_appending_at_once_never_tear_or_interleave_records)
{
    // Two of each program, every record marked by its program's first byte.
    const char marks[] = {'G', 'H', 'E', 'F'};
    const int per_program = 2, students = 400;
    temp_dir dir;
    std::vector<pid_t> running;
    std::vector<std::vector<answers>> typed_by(16);
    for (int i = 0; i < 4; ++i) {
        for (int copy = 0; copy < per_program; ++copy) {
            int process = i * per_program + copy;
            typed_by[size_t(process)] = students_for(programs[i], marks[i], process, students);
            std::string input = dir.path + "/input" + std::to_string(process);
            write_file(input, archiving_session(programs[i].k, typed_by[size_t(process)]));
        }
    }
    for (int process = 0; process < 4 * per_program; ++process)
        running.push_back(start_program(programs[process / per_program].path,
                                        reading(dir.path, dir.path + "/input" + std::to_string(process))));
    for (pid_t pid : running) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);
    }

    // Walk the archive record by record; each process's records come whole and in order.
    std::string archive = read_file(dir.path + "/a.txt");
    std::vector<int> next(16, 0);
    size_t at = 0;
    while (at < archive.size()) {
        const char *mark = static_cast<const char *>(memchr(marks, archive[at], sizeof marks));
        ASSERT_NE(mark, nullptr) << "no record starts at " << at;
        const program &p = programs[mark - marks];
        ASSERT_LE(at + p.record_size, archive.size()) << "a torn record at " << at;
        std::string rec = archive.substr(at, p.record_size);
        int process;
        if (p.k == FULL) {
            long long num = 0;
            for (int b = 7; b >= 0; --b)
                num = num << 8 | static_cast<unsigned char>(rec[size_t(b)]);
            process = int((num >> 8) / 100000);
        } else {
            process = std::stoi(rec.substr(1, 2));
        }
        ASSERT_TRUE(process >= 0 && process < 4 * per_program && process / per_program == mark - marks)
            << "a record of no process at " << at;
        int &n = next[size_t(process)];
        ASSERT_LT(n, students);
        EXPECT_EQ(rec, record_of(p.k, typed_by[size_t(process)][size_t(n)])) << "record at " << at;
        ++n;
        at += p.record_size;
    }
    for (int process = 0; process < 4 * per_program; ++process)
        EXPECT_EQ(next[size_t(process)], students) << "process " << process;
}

} // namespace
