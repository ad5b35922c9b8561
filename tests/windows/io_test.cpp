// The I/O table on Windows against real files: the archive opened for
// appending only, so that every write lands at the end whatever else
// writes to the file, and cut back through a handle of its own.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/io.h"

namespace {

namespace fs = std::filesystem;

struct windows_io : ::testing::Test {
    fs::path dir, file;
    void SetUp() override
    {
        const char *test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() / (std::string("roster-io-") + test);
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "a.txt";
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::string bytes() const
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void append(int fd, const std::string &text)
    {
        ASSERT_EQ(io.write(fd, text.data(), text.size()), std::ptrdiff_t(text.size()));
    }
};

TEST_F(windows_io, the_archive_is_created_and_written_in_binary)
{
    int fd = io.open_append(file.string().c_str());
    ASSERT_GE(fd, 0);
    append(fd, std::string("a\nb\r\n\x1a\0z", 8));
    EXPECT_EQ(io.close(fd), 0);
    EXPECT_EQ(bytes(), std::string("a\nb\r\n\x1a\0z", 8));
}

TEST_F(windows_io, every_write_lands_at_the_end_whoever_wrote_last)
{
    std::ofstream(file, std::ios::binary) << "old";
    int one = io.open_append(file.string().c_str());
    int other = io.open_append(file.string().c_str());
    ASSERT_GE(one, 0);
    ASSERT_GE(other, 0);
    append(one, "11");
    append(other, "222");
    append(one, "1");
    EXPECT_EQ(io.position(one), 9);
    EXPECT_EQ(io.size(one), 9);
    EXPECT_EQ(io.close(one), 0);
    EXPECT_EQ(io.close(other), 0);
    EXPECT_EQ(bytes(), "old112221");
}

TEST_F(windows_io, a_torn_record_is_cut_back_through_the_append_only_handle)
{
    int fd = io.open_append(file.string().c_str());
    ASSERT_GE(fd, 0);
    append(fd, "whole-part");
    EXPECT_EQ(io.truncate(fd, 5), 0);
    EXPECT_EQ(io.size(fd), 5);
    append(fd, "+next");
    EXPECT_EQ(io.close(fd), 0);
    EXPECT_EQ(bytes(), "whole+next");
}

TEST_F(windows_io, an_archive_that_is_a_folder_does_not_open)
{
    fs::create_directory(file);
    errno = 0;
    EXPECT_LT(io.open_append(file.string().c_str()), 0);
    EXPECT_NE(errno, 0);
}

TEST_F(windows_io, files_and_pipes_are_no_console)
{
    int fd = io.open_append(file.string().c_str());
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(io.is_terminal(fd));
    EXPECT_EQ(io.close(fd), 0);
}

} // namespace
