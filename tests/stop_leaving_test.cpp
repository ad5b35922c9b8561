// What a signal that stops or ends the run writes first, while the screen's
// bytes are being written: a prompt shows on the terminal before its write
// returns, so a Ctrl-Z typed the moment it shows may come before the program
// has noted that its line is open. The note must stand before the write.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/output/output.h"
#include "platform/io.h"
#include "platform/posix/state.h"

namespace {

std::string leaving_now()
{
    const posix_terminal &t = posix_run.terminal;
    const posix_leaving &l = t.leavings[t.leaving_in_use];
    return std::string(l.bytes, size_t(l.size));
}

std::string leaving_at_write;

std::ptrdiff_t noting_write(int, const void *, std::size_t size)
{
    leaving_at_write = leaving_now();
    return std::ptrdiff_t(size);
}

TEST(stop_leaving, a_line_is_ended_by_a_stop_from_the_moment_its_bytes_go_out)
{
    struct written {
        const char *before, *bytes;
        const char *at_write, *after;
    };
    const written cases[] = {
        {"menu\n", "prompt", "\n", "\n"}, // a line opened: ended even mid-write
        {"abc", "def\n", "\n", ""},       // a line closed: still open until written
        {"menu\n", "line\n", "", ""},     // from a line's start to the next's
        {"abc", "def", "\n", "\n"},
    };
    for (const written &c : cases) {
        SCOPED_TRACE(std::string(c.before) + "|" + c.bytes);
        con_reset();
        io.write = noting_write;
        output_reset_fd(100, true); // any descriptor: the write is noted, not made
        out_text(c.before);
        con_flush();
        out_text(c.bytes);
        con_flush();
        EXPECT_EQ(leaving_at_write, c.at_write);
        EXPECT_EQ(leaving_now(), c.after);
        io = system_io;
        con_reset();
    }
}

} // namespace
