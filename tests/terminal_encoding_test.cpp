// The conversions at a terminal that does not work in GBK.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include "console/encoding.h"
#include "run_program.h"
#include "temp_dir.h"

namespace {

// What decides whether the dialogue is converted at a terminal at all.
TEST(terminal_encoding, every_name_of_gbk_is_told_from_other_charsets)
{
    for (const char *name : {"GBK", "gb2312", "GB18030", "CP936"})
        EXPECT_TRUE(charset_is_gbk(name)) << name;
    for (const char *name : {"UTF-8", "ANSI_X3.4-1968", "ISO-8859-1", "BIG5"})
        EXPECT_FALSE(charset_is_gbk(name)) << name;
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
