// Keys typed after a key read and before the next answer's question has
// shown, at a terminal that edits the lines itself (TERM=dumb): the
// terminal must not echo them before the question. In the programs that
// moment lasts a few microseconds; here the console runs in this process
// on a pseudo-terminal, so the keys can be typed in it for certain.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "console/console.h"
#include "console/input/keyboard.h"
#include "console/input/source.h"
#include "console/output/output.h"
#include "console/readers/prompts.h"
#include "platform/terminal.h"
#include "terminal_session.h"

namespace {

struct dumb_terminal_here {
    int master = -1, slave = -1;
    std::string term;
    dumb_terminal_here()
    {
        const char *was = getenv("TERM");
        term = was ? was : "";
        setenv("TERM", "dumb", 1);
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~dumb_terminal_here()
    {
        con_reset(); // the terminal's modes back, before it closes
        if (slave >= 0)
            close(slave);
        if (master >= 0)
            close(master);
        if (term.empty())
            unsetenv("TERM");
        else
            setenv("TERM", term.c_str(), 1);
    }
};

bool readable(int fd)
{
    pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, hang_ms) == 1;
}

// What the terminal shows until `text` has come, or all it showed.
std::string shown_until(int master, const std::string &text)
{
    std::string screen;
    while (screen.find(text) == std::string::npos) {
        char bytes[256];
        ssize_t n = readable(master) ? read(master, bytes, sizeof bytes) : 0;
        if (n <= 0)
            break;
        screen.append(bytes, size_t(n));
    }
    return screen;
}

TEST(typed_ahead, keys_typed_between_a_key_read_and_the_question_show_after_the_question)
{
    dumb_terminal_here t;
    ASSERT_GE(t.slave, 0);
    con_reset();
    ASSERT_TRUE(terminal_open(t.slave));
    source_reset_fd(t.slave);
    source_use_terminal(TYPED_UTF8, nullptr, false);
    output_reset_fd(t.slave, true);
    output_plain_screen();

    out_text("menu:");
    keyboard_key_coming();
    ASSERT_EQ(write(t.master, "1", 1), 1);
    ASSERT_EQ(read_key(), '1');
    ASSERT_EQ(write(t.master, "17\r", 3), 3);
    ASSERT_TRUE(readable(t.slave)) << "the keys never reached the terminal";
    long long number = 0;
    ASSERT_TRUE(ask_lld("number:", number));
    EXPECT_EQ(number, 17);
    EXPECT_EQ(shown_until(t.master, "number:17\r\n"), "menu:number:17\r\n");
}

} // namespace
