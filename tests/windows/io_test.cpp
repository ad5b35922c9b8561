// The I/O table on Windows against real files: the archive opened for
// appending only, so that every write lands at the end whatever else
// writes to the file, and cut back through a handle of its own.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <io.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <windows.h>

#include "platform/files.h"
#include "platform/io.h"
#include "platform/locks.h"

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

// The append-only handle also reads, for the archive's locks (LockFileEx)
// and the look at a torn record's bytes; its writes still append.
TEST_F(windows_io, the_archive_handle_locks_and_reads_and_still_only_appends)
{
    std::ofstream(file, std::ios::binary) << "old";
    int one = io.open_append(file.string().c_str());
    int other = io.open_append(file.string().c_str());
    ASSERT_GE(one, 0);
    ASSERT_GE(other, 0);
    EXPECT_EQ(lock_archive(one, SESSION_LOCK, false, LOCK_TRY), 0);
    EXPECT_EQ(lock_archive(other, SESSION_LOCK, false, LOCK_TRY), 0);
    EXPECT_EQ(lock_archive(one, WRITE_LOCK, true, LOCK_TRY), 0);
    EXPECT_EQ(lock_archive(other, WRITE_LOCK, true, LOCK_TRY), -1);
    EXPECT_EQ(errno, EAGAIN);
    append(other, "22");
    append(one, "1");
    char seen[3] = {};
    EXPECT_EQ(read_at(one, seen, 2, 3), 2);
    EXPECT_EQ(std::string(seen, 2), "22");
    EXPECT_EQ(unlock_archive(one, WRITE_LOCK), 0);
    EXPECT_EQ(lock_archive(other, WRITE_LOCK, true, LOCK_TRY), 0);
    EXPECT_EQ(io.close(one), 0);
    EXPECT_EQ(io.close(other), 0);
    EXPECT_EQ(bytes(), "old221");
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

std::string system_words(DWORD code)
{
    wchar_t text[512];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                             MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, 512, nullptr);
    while (n > 0 && (text[n - 1] == L'\n' || text[n - 1] == L'\r' || text[n - 1] == L' '))
        --n;
    char utf8[2048];
    int size = WideCharToMultiByte(CP_UTF8, 0, text, int(n), utf8, sizeof utf8, nullptr, nullptr);
    return std::string(utf8, size_t(size));
}

TEST_F(windows_io, a_name_in_utf8_opens_the_file_of_that_name_whatever_the_code_page)
{
    const std::string name = dir.u8string() + "/\xe5\xad\xa6\xe7\x94\x9f.txt"; // 学生.txt
    int fd = io.open_append(name.c_str());
    ASSERT_GE(fd, 0);
    append(fd, "record");
    EXPECT_EQ(io.close(fd), 0);
    EXPECT_TRUE(fs::exists(dir / L"\u5b66\u751f.txt"));
    fd = io.open_read(name.c_str());
    ASSERT_GE(fd, 0);
    char got[16];
    EXPECT_EQ(io.read(fd, got, sizeof got), 6);
    EXPECT_EQ(std::string(got, 6), "record");
    EXPECT_EQ(io.close(fd), 0);
}

// Each failure in the words of the system that failed, where it has the
// truer ones; a folder named as a file in POSIX's.
TEST_F(windows_io, each_failure_gives_its_reason_as_windows_words_it)
{
    const std::string missing = (dir / "missing.txt").string(), folder = (dir / "folder").string();
    fs::create_directory(folder);
    errno = 0;
    EXPECT_LT(io.open_read(missing.c_str()), 0);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(io_reason(errno), system_words(ERROR_FILE_NOT_FOUND));

    HANDLE held = CreateFileW(file.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_LT(io.open_append(file.string().c_str()), 0);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(io_reason(errno), system_words(ERROR_SHARING_VIOLATION));
    EXPECT_NE(io_reason(errno), "Permission denied");
    CloseHandle(held);

    EXPECT_LT(io.open_append(folder.c_str()), 0);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(io_reason(errno), "Is a directory");
    // As on Linux, a folder opens for reading and its read fails.
    int fd = io.open_read(folder.c_str());
    ASSERT_GE(fd, 0);
    char byte;
    EXPECT_LT(io.read(fd, &byte, 1), 0);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(io_reason(errno), "Is a directory");
    EXPECT_EQ(io.close(fd), 0);

    // An errno that no failure of the table gave: the C library's words.
    EXPECT_EQ(io_reason(ENOSPC), std::strerror(ENOSPC));
}

// A pipe whose reader has gone takes nothing: EPIPE at once, never a
// write that makes no progress.
TEST_F(windows_io, a_pipe_without_its_reader_fails_the_write_with_the_broken_pipe)
{
    HANDLE reader, writer;
    ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
    CloseHandle(reader);
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(writer), 0);
    ASSERT_GE(fd, 0);
    errno = 0;
    EXPECT_LT(io.write(fd, "x", 1), 0);
    EXPECT_EQ(errno, EPIPE);
    EXPECT_FALSE(io_reason(errno).empty());
    io.close(fd);
}

} // namespace
