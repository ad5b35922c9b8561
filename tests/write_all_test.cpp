// The one write-all loop of the console, the archive and roster_dump, under
// writes that misbehave, faked through the I/O table: it goes on after a
// short write or EINTR and gives up, with errno set, on a failure or on a
// write that takes nothing.
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "archive/layouts.h"
#include "dump/printing.h"
#include "io_seam.h"

namespace {

// What the faked write does on each call: -errno to fail with it, else the
// most bytes it takes; calls past the script take everything.
std::vector<long> write_script;
size_t write_calls = 0;
std::string written;

std::ptrdiff_t scripted_write(int, const void *from, size_t size)
{
    long step = write_calls < write_script.size() ? write_script[write_calls] : long(size);
    ++write_calls;
    if (step < 0) {
        errno = int(-step);
        return -1;
    }
    size_t n = std::min(size, size_t(step));
    written.append(static_cast<const char *>(from), n);
    return std::ptrdiff_t(n);
}

struct scripted : io_replaced {
    explicit scripted(std::vector<long> script)
    {
        write_script = std::move(script);
        write_calls = 0;
        written.clear();
        io.write = scripted_write;
    }
};

TEST(write_all, writes_everything_or_says_how_far_it_got)
{
    const struct {
        const char *what;
        std::vector<long> script;
        size_t done;
        int error; // errno after a failure
    } cases[] = {
        {"one write", {}, 10, 0},
        {"short writes", {3, 1, 4}, 10, 0},
        {"EINTR before and between", {-EINTR, 4, -EINTR}, 10, 0},
        {"a write that takes nothing", {2, 0}, 2, EIO},
        {"nothing taken at the first write", {0}, 0, EIO},
        {"a failure after some", {4, -ENOSPC}, 4, ENOSPC},
        {"a pipe with no reader", {-EPIPE}, 0, EPIPE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        scripted s(c.script);
        errno = 0;
        EXPECT_EQ(write_all(1, "0123456789", 10), c.done);
        EXPECT_EQ(written, std::string("0123456789", c.done));
        if (c.done < 10) {
            EXPECT_EQ(errno, c.error);
        }
    }
}

// roster_dump's output on a device that takes nothing: it ends with the
// reason instead of trying for ever.
TEST(write_all, roster_dump_stops_at_a_write_that_takes_nothing)
{
    scripted s({5, 0});
    printer p;
    ASSERT_TRUE(printer_open(p, 1, false, false, false));
    print_header(p, full_layout);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(printer_finish(p));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "roster_dump: cannot write the output: Input/output error\n");
    EXPECT_EQ(write_calls, 2u);
}

} // namespace
