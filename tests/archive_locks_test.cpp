// The archive's two locks: the session lock held shared by every program
// with the archive open and exclusive by a repair, the write lock exclusive
// around each append; eight programs appending at once.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "archive/layouts.h"
#include "archive/record_check.h"
#include "built_programs.h"
#include "platform/locks.h"
#include "programs.h"
#include "run_program.h"
#include "temp_dir.h"
#include "typed_answers.h"

namespace {

using namespace robust;

struct two_descriptors : ::testing::Test {
    temp_dir dir;
    int a = -1, b = -1;
    void SetUp() override
    {
        const std::string path = dir.path + "/a.txt";
        a = open(path.c_str(), O_RDWR | O_CREAT, 0666);
        b = open(path.c_str(), O_RDWR);
    }
    void TearDown() override
    {
        close(a);
        close(b);
    }
};

// Open file description locks: two descriptors of one process conflict as
// two programs would.
TEST_F(two_descriptors, sessions_share_the_session_lock_and_a_repair_cannot_take_it)
{
    ASSERT_EQ(lock_archive(a, SESSION_LOCK, false, LOCK_TRY), 0);
    EXPECT_EQ(lock_archive(b, SESSION_LOCK, false, LOCK_TRY), 0);
    EXPECT_EQ(unlock_archive(b, SESSION_LOCK), 0);
    EXPECT_EQ(lock_archive(b, SESSION_LOCK, true, LOCK_TRY), -1);
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_EQ(unlock_archive(a, SESSION_LOCK), 0);
    EXPECT_EQ(lock_archive(b, SESSION_LOCK, true, LOCK_TRY), 0);
}

TEST_F(two_descriptors, the_write_lock_is_one_writer_at_a_time_and_apart_from_the_session_lock)
{
    ASSERT_EQ(lock_archive(a, SESSION_LOCK, false, LOCK_TRY), 0);
    ASSERT_EQ(lock_archive(a, WRITE_LOCK, true, LOCK_TRY), 0);
    EXPECT_EQ(lock_archive(b, SESSION_LOCK, false, LOCK_TRY), 0);
    EXPECT_EQ(lock_archive(b, WRITE_LOCK, true, LOCK_TRY), -1);
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_EQ(lock_archive(b, WRITE_LOCK, false, LOCK_TRY), -1); // a reader waits for the write
    EXPECT_EQ(unlock_archive(a, WRITE_LOCK), 0);
    EXPECT_EQ(lock_archive(b, WRITE_LOCK, false, LOCK_TRY), 0);
    // Closing another descriptor of the file keeps them (unlike fcntl's
    // process locks).
    int c = open((dir.path + "/a.txt").c_str(), O_RDONLY);
    close(c);
    EXPECT_EQ(lock_archive(a, WRITE_LOCK, true, LOCK_TRY), -1);
}

// Eight sessions appending at once: no size is seen with another's record
// half copied, so no warning; every record whole and in step.
TEST(archive_locks, eight_programs_appending_at_once_tear_nothing_and_warn_of_nothing)
{
    SKIP_UNLESS_BUILT(built_entry);
    const program &roster_entry = programs[2];
    temp_dir dir;
    const int sessions = 8, each = 300;
    std::vector<pid_t> running;
    for (int s = 0; s < sessions; ++s) {
        std::vector<answers> who;
        for (int i = 0; i < each; ++i)
            who.push_back({std::to_string(s * 1000 + i), "Li", "17", "man", "2007/01/01", "139", "li@x.cn", "SH"});
        const std::string in = dir.path + "/in" + std::to_string(s);
        write_file(in, archiving_session(roster_entry.k, who));
        launch how = reading(dir.path, in);
        how.err = dir.path + "/err" + std::to_string(s);
        running.push_back(start_program(roster_entry.path, how));
    }
    for (pid_t p : running) {
        int wstatus = 0;
        waitpid(p, &wstatus, 0);
        EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);
    }
    for (int s = 0; s < sessions; ++s)
        EXPECT_EQ(read_file(dir.path + "/err" + std::to_string(s)), "") << "session " << s;
    const std::string archive = read_file(dir.path + "/a.txt");
    ASSERT_EQ(archive.size(), size_t(sessions * each) * 220);
    for (size_t q = 0; q < archive.size(); q += 220) {
        record_shape shape = shape_of(early::entry_layout, reinterpret_cast<const unsigned char *>(archive.data()) + q);
        EXPECT_TRUE(shape.well_formed && shape.flaws == 0 && shape.empty_texts == 0) << "record at " << q;
    }
}

} // namespace
