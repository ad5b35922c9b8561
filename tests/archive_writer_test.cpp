// The archive writer under system calls that misbehave, faked through the
// I/O table: one whole record reaches the file or none of it does.
#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "archive/writer.h"
#include "io_seam.h"
#include "run_program.h"
#include "temp_dir.h"

namespace {

// What the faked write does on each call: -errno to fail with it, else the
// most bytes it passes on (0: none, as a full pipe or device might).
std::vector<long> write_script;
size_t write_calls = 0;
long long size_added_by_others = 0;

std::ptrdiff_t scripted_write(int fd, const void *from, size_t size)
{
    long step = write_calls < write_script.size() ? write_script[write_calls] : long(size);
    ++write_calls;
    if (step < 0) {
        errno = int(-step);
        return -1;
    }
    return system_io.write(fd, from, std::min(size, size_t(step)));
}

long long size_with_others(int fd)
{
    return system_io.size(fd) + size_added_by_others;
}

int closes = 0;

int failing_close(int fd)
{
    ++closes;
    system_io.close(fd); // the descriptor is gone all the same, as on Linux
    errno = EIO;
    return -1;
}

struct archive_writer : ::testing::Test {
    io_replaced seam;
    temp_dir dir;
    std::string path;
    const std::string first = std::string(208, 'a'), second = std::string(208, 'b');

    void SetUp() override
    {
        path = dir.path + "/a.txt";
        write_script.clear();
        write_calls = 0;
        size_added_by_others = 0;
        io.write = scripted_write;
    }
    // The first record written whole, then `second` under the script.
    bool append_second(const std::vector<long> &script)
    {
        archive a;
        EXPECT_TRUE(archive_open(a, path.c_str()));
        EXPECT_TRUE(archive_append(a, first.data(), first.size()));
        write_script = script;
        write_calls = 0;
        bool ok = archive_append(a, second.data(), second.size());
        EXPECT_TRUE(archive_close(a));
        return ok;
    }
};

struct write_case {
    const char *what;
    std::vector<long> script;
};

TEST_F(archive_writer, interrupted_and_short_writes_still_append_the_whole_record)
{
    const write_case cases[] = {
        {"interrupted before anything was written", {-EINTR, -EINTR}},
        {"a few bytes at a time", {7, 7, 100}},
        {"interrupted after a part", {100, -EINTR, 1}},
    };
    for (const write_case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(append_second(c.script));
        EXPECT_EQ(read_file(path), first + second);
        unlink(path.c_str());
    }
}

TEST_F(archive_writer, a_write_that_fails_takes_back_the_part_already_written)
{
    const write_case cases[] = {
        {"nothing written", {-ENOSPC}},
        {"a part, then the failure", {100, -ENOSPC}},
        {"a part, then no progress at all", {1, 0}},
        {"all but the last byte", {207, -EIO}},
    };
    for (const write_case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(append_second(c.script));
        EXPECT_EQ(read_file(path), first) << "the file must hold whole records only";
        unlink(path.c_str());
    }
}

TEST_F(archive_writer, a_torn_record_stays_when_another_writer_has_appended_since)
{
    // The file has grown behind the writer's back: cutting it would take
    // another writer's record, so the part is left alone.
    io.size = size_with_others;
    size_added_by_others = 208;
    EXPECT_FALSE(append_second({100, -ENOSPC}));
    EXPECT_EQ(read_file(path), first + second.substr(0, 100));
}

TEST_F(archive_writer, a_failed_close_fails_once_and_is_not_tried_again)
{
    closes = 0;
    io.close = failing_close;
    {
        archive a;
        ASSERT_TRUE(archive_open(a, path.c_str()));
        EXPECT_TRUE(archive_append(a, first.data(), first.size()));
        EXPECT_FALSE(archive_close(a));
    } // the destructor must not close it a second time
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(read_file(path), first);
}

} // namespace
