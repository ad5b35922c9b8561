// A close that fails is hard to provoke from outside, so this test runs the
// dialogue in-process and makes the archive's close fail once through the
// I/O table.
#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "early/editions.h"
#include "early/student.h"
#include "early_records.h"
#include "io_seam.h"
#include "memory_console.h"
#include "run_program.h"
#include "temp_dir.h"

namespace {

// The dialogue's only close is the archive's.
bool close_failed = false;

int close_failing_once(int fd)
{
    int r = system_io.close(fd);
    if (close_failed)
        return r;
    close_failed = true;
    errno = EIO;
    return -1;
}

} // namespace

namespace {

using namespace early_expect;

TEST(early_close, a_failed_close_is_reported_with_status_1)
{
    const fields a = {"1", "A", 1, "man", "d", "a", "t", "e"};
    struct variant_case {
        early::edition ed;
        const char *program;
        std::string screen;
        size_t size;
    };
    const variant_case cases[] = {
        {early::entry_edition, "roster_entry", entry_student(), entry_size},
        {early::first_edition, "roster_first", first_student(), first_size},
    };
    for (const variant_case &c : cases) {
        SCOPED_TRACE(c.size);
        inside_temp_dir work;
        early::reset_stu();
        memory_console con(typed(a) + "n\n");
        io_replaced seam;
        io.close = close_failing_once;
        close_failed = false;
        con_name(c.program);
        testing::internal::CaptureStderr();
        early::First(c.ed);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(c.program) + ": a.txt: Input/output error\n");
        EXPECT_TRUE(close_failed) << "the archive was never closed";
        EXPECT_EQ(con.output(), c.screen + "can not close the file!\n");
        EXPECT_TRUE(con_stopped());
        EXPECT_EQ(con_close(), 1);
        // The record was written before the close failed.
        EXPECT_EQ(read_file(work.dir.path + "/a.txt"), record(a, c.size));
    }
}

TEST(early_close, a_normal_close_leaves_the_run_going)
{
    const fields a = {"1", "A", 1, "man", "d", "a", "t", "e"};
    inside_temp_dir work;
    early::reset_stu();
    memory_console con(typed(a) + "n\n");
    early::First(early::first_edition);
    EXPECT_EQ(con.output(), first_student());
    EXPECT_FALSE(con_stopped());
    EXPECT_EQ(read_file(work.dir.path + "/a.txt"), record(a, first_size));
}

} // namespace
