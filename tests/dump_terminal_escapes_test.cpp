// roster_dump's fields at a terminal: a control byte stored in a name
// (an escape sequence that would retitle the window or clear the screen) is
// shown as \033; into a pipe or a file every byte is kept.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "archive/layouts.h"
#include "archive/records.h"
#include "dump/printing.h"
#include "io_seam.h"

namespace {

// Writes one student record through the printer into a pipe and compares the bytes read back with
// an expected line. For the terminal cases the terminal check is replaced by one that says yes to
// any descriptor, so no real terminal is needed; the other cases leave it alone.
bool always_a_terminal(int)
{
    return true;
}

std::string printed(bool terminal, bool csv, const char *name)
{
    io_replaced seam;
    if (terminal)
        io.is_terminal = always_a_terminal;
    // Nothing reads the pipe until the record is written, so the output must fit in the pipe's
    // buffer or the write would block.
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    printer p;
    EXPECT_TRUE(printer_open(p, ends[1], csv, false, false));
    student s = {};
    s.num = 7;
    std::snprintf(s.name, sizeof s.name, "%s", name);
    s.age = 17;
    std::snprintf(s.sex, sizeof s.sex, "m");
    std::snprintf(s.birthday, sizeof s.birthday, "b");
    std::snprintf(s.tel, sizeof s.tel, "t");
    std::snprintf(s.email, sizeof s.email, "e");
    std::snprintf(s.addr, sizeof s.addr, "a");
    print_record(p, full_layout, &s);
    EXPECT_TRUE(printer_finish(p));
    // The read loop ends only once no write end is open; left open, this one would make it wait
    // forever.
    close(ends[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(ends[0], buf, sizeof buf)) > 0;)
        out.append(buf, size_t(n));
    close(ends[0]);
    return out;
}

TEST(dump_terminal, control_bytes_in_a_field_are_shown_escaped_at_a_terminal_only)
{
    // 0x1b is 33 in octal, hence \033, and 0x7f is \177; d5 c5 is one GBK character and stays
    // whole beside the escaped byte.
    const char title[] = "\x1b]0;owned\x07Li", clear[] = "\x1b[2J\x7f", gbk[] = "\xd5\xc5\x1b";
    const struct {
        const char *name;
        bool terminal, csv;
        std::string shown;
    } cases[] = {
        {title, true, false, "7\t\\033]0;owned\\007Li\t17\tm\tb\tt\te\ta\n"},
        {clear, true, false, "7\t\\033[2J\\177\t17\tm\tb\tt\te\ta\n"},
        {gbk, true, false, "7\t\xd5\xc5\\033\t17\tm\tb\tt\te\ta\n"},
        {"a\tb", true, false, "7\ta\\tb\t17\tm\tb\tt\te\ta\n"},
        {title, true, true, "7,\\033]0;owned\\007Li,17,m,b,t,e,a\r\n"},
        {title, false, false, std::string("7\t") + title + "\t17\tm\tb\tt\te\ta\n"},
        {clear, false, true, std::string("7,") + clear + ",17,m,b,t,e,a\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.terminal ? "terminal " : "pipe ") + (c.csv ? "csv" : "tsv"));
        EXPECT_EQ(printed(c.terminal, c.csv, c.name), c.shown);
    }
}

} // namespace
