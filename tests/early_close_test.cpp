// A close that fails is hard to provoke from outside, so this test runs the
// dialogue in-process and makes close(2) fail once for the archive.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

#include "early/editions.h"
#include "early/student.h"
#include "early_records.h"
#include "memory_console.h"
#include "run_program.h"

namespace {

bool fail_archive_close = false;

bool is_archive(int fd)
{
    char link[PATH_MAX];
    std::string proc = "/proc/self/fd/" + std::to_string(fd);
    ssize_t n = readlink(proc.c_str(), link, sizeof link - 1);
    if (n < 0)
        return false;
    std::string target(link, size_t(n));
    return target.size() >= 6 && target.compare(target.size() - 6, 6, "/a.txt") == 0;
}

} // namespace

// Stands in for the C library's close in this test program; it passes every
// call through unless a test has armed it.
extern "C" int close(int fd)
{
    if (fail_archive_close && is_archive(fd)) {
        fail_archive_close = false;
        syscall(SYS_close, fd);
        errno = EIO;
        return -1;
    }
    return static_cast<int>(syscall(SYS_close, fd));
}

namespace {

using namespace early_expect;

// Runs in a fresh directory and goes back where it was.
struct temp_workdir {
    char *home = getcwd(nullptr, 0);
    std::string dir;
    temp_workdir()
    {
        char pattern[] = "/tmp/roster-close-XXXXXX";
        dir = mkdtemp(pattern);
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    ~temp_workdir()
    {
        EXPECT_EQ(chdir(home), 0);
        unlink((dir + "/a.txt").c_str());
        rmdir(dir.c_str());
        free(home);
    }
};

TEST(early_close, a_failed_close_is_reported_with_status_1)
{
    const fields a = {"1", "A", 1, "man", "d", "a", "t", "e"};
    struct variant_case {
        early::edition ed;
        std::string screen;
        size_t size;
    };
    const variant_case cases[] = {
        {early::entry_edition, entry_student(), entry_size},
        {early::first_edition, first_student(), first_size},
    };
    for (const variant_case &c : cases) {
        SCOPED_TRACE(c.size);
        temp_workdir work;
        early::stu = early::student{};
        memory_console con(typed(a) + "n\n");
        fail_archive_close = true;
        early::First(c.ed);
        EXPECT_FALSE(fail_archive_close) << "the archive was never closed";
        fail_archive_close = false;
        EXPECT_EQ(con.output(), c.screen + "can not close the file!\n");
        EXPECT_TRUE(con_stopped());
        EXPECT_EQ(con_close(), 1);
        // The record was written before the close failed.
        EXPECT_EQ(read_file(work.dir + "/a.txt"), record(a, c.size));
    }
}

TEST(early_close, a_normal_close_leaves_the_run_going)
{
    const fields a = {"1", "A", 1, "man", "d", "a", "t", "e"};
    temp_workdir work;
    early::stu = early::student{};
    memory_console con(typed(a) + "n\n");
    early::First(early::first_edition);
    EXPECT_EQ(con.output(), first_student());
    EXPECT_FALSE(con_stopped());
    EXPECT_EQ(read_file(work.dir + "/a.txt"), record(a, first_size));
}

} // namespace
