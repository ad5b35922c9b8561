// The conversions at a terminal that does not work in GBK, and none at one
// that does.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive_bytes.h"
#include "encoding/terminal_charset.h"
#include "platform/charset.h"
#include "run_program.h"
#include "students.h"
#include "temp_dir.h"
#include "terminal_session.h"
#include "transcript.h"

namespace {

// What decides whether the dialogue is converted at a terminal at all.
TEST(terminal_encoding, every_name_of_gbk_is_told_from_other_charsets)
{
    for (const char *name : {"GBK", "gb2312", "GB18030", "CP936"})
        EXPECT_TRUE(gbk_family_name(name)) << name;
    for (const char *name : {"UTF-8", "ANSI_X3.4-1968", "ISO-8859-1", "BIG5"})
        EXPECT_FALSE(gbk_family_name(name)) << name;
}

// A GBK locale of the test's own, in `dir`, for LOCPATH: a system seldom has one.
bool build_gbk_locale(const std::string &dir)
{
    launch how;
    how.dir = dir;
    how.args = {"-i", "zh_CN", "-f", "GBK", dir + "/zh_CN.GBK"};
    int wstatus = 0;
    waitpid(start_program("localedef", how), &wstatus, 0);
    return WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0;
}

// LOCPATH for the programs started while it lives.
struct locale_path {
    explicit locale_path(const std::string &dir) { setenv("LOCPATH", dir.c_str(), 1); }
    ~locale_path() { unsetenv("LOCPATH"); }
};

// At a GBK terminal nothing is converted: the dialogue's own bytes are shown
// and the bytes typed are archived as they are.
TEST(terminal_encoding, a_gbk_terminal_gets_and_gives_the_gbk_bytes_unchanged)
{
    using namespace transcript;
    temp_dir locales;
    ASSERT_TRUE(build_gbk_locale(locales.path)) << "localedef (Debian: locales) builds zh_CN.GBK";
    locale_path use(locales.path);
    const char gbk_locale[] = "zh_CN.GBK";
    const std::string menu_shown = on_screen(menu());
    {
        terminal_session s;
        ASSERT_TRUE(start_on_terminal(s, ROSTER_FULL, gbk_locale));
        ASSERT_TRUE(wait_for(s, menu_shown));
        type(s, "2");
        ASSERT_TRUE(wait_for(s, pause_prompt));
        type(s, "q");
        ASSERT_TRUE(wait_for(s, menu_shown, s.screen.size()));
        quit_at_menu(s);
        EXPECT_EQ(s.screen, on_screen(menu() + not_entered + pause_prompt + menu() + farewell() + "\n"));
    }
    terminal_session s;
    ASSERT_TRUE(start_on_terminal(s, ROSTER_FULL, gbk_locale));
    ASSERT_TRUE(wait_for(s, menu_shown));
    type(s, "1");
    ASSERT_TRUE(wait_for(s, ask_num));
    // 0xFF begins no GBK character: a conversion would make it "?".
    full_fields chinese = tom;
    chinese.name = "张三\xff";
    chinese.addr = "北京";
    type(s, typed(chinese, "\r") + "0\r");
    ASSERT_TRUE(wait_for(s, pause_prompt));
    type(s, "x");
    ASSERT_TRUE(wait_for(s, menu_shown, s.screen.find(pause_prompt)));
    quit_at_menu(s);
    EXPECT_EQ(archive_of(s), full_record(chinese));
}

// Output written through a tiny buffer, so that flushes cut GBK characters.
TEST(terminal_encoding, output_is_converted_whole_across_flushes)
{
    temp_dir dir;
    const std::string path = dir.path + "/out";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ASSERT_GE(fd, 0);
    FILE *f = open_converting_output(fd, "UTF-8");
    ASSERT_NE(f, nullptr);
    char buffer[3];
    setvbuf(f, buffer, _IOFBF, sizeof buffer);
    // A byte that begins no GBK character, and a lead byte left at the end.
    fputs("学号\t张三 x\xffy\xd5", f);
    fclose(f);
    close(fd);
    EXPECT_EQ(read_file(path), u8"学号\t张三 x?y?");
}

TEST(terminal_encoding, output_a_charset_cannot_show_keeps_its_columns)
{
    temp_dir dir;
    const std::string path = dir.path + "/out";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ASSERT_GE(fd, 0);
    FILE *f = open_converting_output(fd, "ASCII");
    ASSERT_NE(f, nullptr);
    fputs("张三\tTom", f);
    fclose(f);
    close(fd);
    EXPECT_EQ(read_file(path), "????\tTom");
}

TEST(terminal_encoding, typed_lines_become_gbk_and_what_gbk_cannot_hold_becomes_a_question_mark)
{
    ASSERT_TRUE(input_conversion_open("UTF-8"));
    std::string gbk;
    convert_input(u8"张三 \U0001F600 ก x\n", std::string(u8"张三 \U0001F600 ก x\n").size(), false, gbk);
    EXPECT_EQ(gbk, "张三 ? ? x\n");
    // A character cut between two reads, and one cut off by the end of input.
    std::string split = u8"北京";
    gbk.clear();
    convert_input(split.data(), 4, false, gbk);
    convert_input(split.data() + 4, 2, false, gbk);
    convert_input("\xe4\xba", 2, true, gbk);
    EXPECT_EQ(gbk, "北京?");
    input_conversion_close();
}

} // namespace
