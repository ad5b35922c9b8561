// A program started with standard input, output or error closed: no file
// of its own takes the closed number, so the archive holds whole records
// only and a message meant for standard error never lands in it. A closed
// input or output fails as a closed descriptor does (status 1, the reason
// on standard error); a closed standard error stays silent.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "early_records.h"
#include "programs.h"
#include "run_program.h"
#include "students.h"

namespace {

using namespace robust;

// Under the file-size limit (ulimit -f), a.txt has room for part of one
// record: the first record's write fails and a message is due.
const rlim_t size_limit = 16384;
const std::string near_the_limit(size_limit - 100, 'o');

struct ended {
    int status = -1;
    int signal = 0;
    std::string out, err;
    bool has_archive = false;
    std::string archive;
};

// Runs `program` in `dir` on `input` with descriptor `closed` closed and,
// when `limited`, under the file-size limit.
ended run_closed(const char *program, const std::string &dir, const std::string &input, int closed,
                 bool limited, const std::vector<std::string> &args = {})
{
    write_file(dir + "/input", input);
    mkdir((dir + "/work").c_str(), 0777);
    launch how = reading(dir + "/work", dir + "/input");
    how.out = dir + "/out";
    how.err = dir + "/err";
    how.args = args;
    how.in_child = [closed, limited] {
        if (limited) {
            const rlimit limit = {size_limit, size_limit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(126);
        }
        close(closed);
    };
    int wstatus = 0;
    waitpid(start_program(program, how), &wstatus, 0);
    ended e;
    e.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    e.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
    e.out = read_file(how.out);
    e.err = read_file(how.err);
    struct stat st;
    std::string archive = how.dir + "/a.txt";
    if (lstat(archive.c_str(), &st) == 0) {
        e.has_archive = true;
        e.archive = read_file(archive);
    }
    return e;
}

TEST(robust_standard_fds, a_closed_standard_error_keeps_the_failures_message_out_of_the_archive)
{
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        temp_dir dir;
        mkdir((dir.path + "/work").c_str(), 0777);
        write_file(dir.path + "/work/a.txt", near_the_limit);
        ended e = run_closed(p.path, dir.path, archiving_session(p.k, {plain_student("17"), plain_student("5")}),
                             STDERR_FILENO, true);
        EXPECT_EQ(e.signal, 0);
        EXPECT_EQ(e.status, 1);
        EXPECT_TRUE(e.archive == near_the_limit) << "a.txt holds " << e.archive.size() << " bytes, ending in "
                                                 << testing::PrintToString(e.archive.substr(near_the_limit.size()));
        const std::string reported = "file write error\n";
        EXPECT_EQ(e.out.substr(e.out.size() - std::min(e.out.size(), reported.size())), reported);
    }
}

TEST(robust_standard_fds, a_closed_standard_input_fails_as_a_closed_descriptor)
{
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        temp_dir dir;
        ended e = run_closed(p.path, dir.path, archiving_session(p.k, {plain_student("17")}), STDIN_FILENO, true);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.err, std::string(p.name) + ": standard input: Bad file descriptor\n");
        EXPECT_EQ(e.out, first_screen(p.k));
        EXPECT_FALSE(e.has_archive);
    }
}

TEST(robust_standard_fds, a_closed_standard_output_fails_as_a_closed_descriptor)
{
    for (const program &p : programs) {
        SCOPED_TRACE(p.name);
        temp_dir dir;
        ended e = run_closed(p.path, dir.path, archiving_session(p.k, {plain_student("17")}), STDOUT_FILENO, true);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.err, std::string(p.name) + ": write error: Bad file descriptor\n");
        EXPECT_FALSE(e.has_archive) << "the menu could not be shown: no answer taken";
    }
}

// roster_dump reads the archive, whatever descriptor it gets; its messages
// and its table still go where they went, or fail as there.
TEST(robust_standard_fds, roster_dump_with_a_standard_descriptor_closed)
{
    const std::string part = "abc";
    const struct {
        int closed;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {STDIN_FILENO, {"-"}, "roster_dump: cannot read standard input: Bad file descriptor\n"},
        {STDOUT_FILENO, {}, "roster_dump: cannot write the output: Bad file descriptor\n"
                            "roster_dump: a.txt: 3 bytes of a torn record at offset 0; no whole record follows\n"},
        {STDERR_FILENO, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.closed);
        temp_dir dir;
        mkdir((dir.path + "/work").c_str(), 0777);
        write_file(dir.path + "/work/a.txt", part);
        ended e = run_closed(ROSTER_DUMP, dir.path, part, c.closed, true, c.args);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.err, c.err);
        EXPECT_EQ(e.archive, part);
        if (c.closed == STDERR_FILENO) {
            EXPECT_EQ(e.out, "num\tname\tage\tsex\tbirthday\ttel\temail\taddr\n");
        }
    }
}

} // namespace
