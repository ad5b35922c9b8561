// roster_dump end to end: archive files built byte by byte from their
// offsets, and archives written by the editions themselves, read back.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "archive_bytes.h"
#include "built_programs.h"
#include "run_dump.h"
#include "run_program.h"
#include "students.h"
#include "temp_dir.h"
#include "terminal_session.h"
#include "typed_answers.h"

namespace {

// Bytes after a NUL that a reader must not show: what a longer earlier
// entry leaves behind in a reused record.
void put_stale(std::string &rec, size_t offset, const char *text, const char *stale)
{
    put_text(rec, offset + std::strlen(text) + 1, stale);
    put_text(rec, offset, text);
    rec[offset + std::strlen(text)] = '\0';
}

const char full_header[] = "num\tname\tage\tsex\tbirthday\ttel\temail\taddr\n";
const char early_header[] = "num\tname\tage\tsex\tbirthday\taddr\ttel\temail\n";

const char tom_tsv[] = "17\tTom\t20\tman\t2001/02/03\t13800000000\ttom@example.com\tBeijing\n";

TEST(dump_full, records_read_back_field_for_field)
{
    SKIP_UNLESS_BUILT(built_dump);
    std::string stale = full_record({-5, "张三", 19, "woman", "1999/09/09", "110", "a@b.c", "上海"});
    put_stale(stale, 8, "张三", "Longer");
    put_stale(stale, 104, "上海", "the old address");
    put_le(stale, 204, 0xdeadbeef, 4); // the link slot is not shown
    // Widest values: 19-byte name, 99-byte address, extreme numbers.
    const std::string addr(99, 'a');
    std::string wide = full_record({-9223372036854775807LL - 1, "1234567890123456789", -2147483647 - 1,
                                    "woman", "b", "t", "e", addr.c_str()});
    // A field with no NUL at all is shown to its full width. (Every text
    // holds a byte: a slot with an empty text is damage.)
    std::string full_sex = full_record({9223372036854775807LL, "N", 2147483647, "", "b", "t", "e", "a"});
    put_text(full_sex, 32, "abcdefg");

    dump_result r = run_dump({}, {{"a.txt", full_record(tom) + stale + wide + full_sex}});
    EXPECT_EQ(r.out, std::string(full_header) + tom_tsv +
                         "-5\t张三\t19\twoman\t1999/09/09\t110\ta@b.c\t上海\n"
                         "-9223372036854775808\t1234567890123456789\t-2147483648\twoman\tb\tt\te\t" +
                         addr + "\n"
                         "9223372036854775807\tN\t2147483647\tabcdefg\tb\tt\te\ta\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST(dump_early, both_layouts_read_back_field_for_field)
{
    SKIP_UNLESS_BUILT(built_dump);
    const struct {
        const char *layout;
        size_t size;
    } cases[] = {{"entry", 220}, {"first", 216}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        std::string first = early_expect::record({"A17", "王小明", 20, "man", "2001/02/03", "北京", "138", "m@x.cn"}, c.size);
        std::string second = early_expect::record({"", "", -1, "woman", "b", "a", "t", ""}, c.size);
        put_stale(second, 0, "9", "234567890123456");
        put_stale(second, 20, "Li", "王小明");
        put_stale(second, 186, "e", "ail@example.com");
        if (c.size == 220)
            put_le(second, 216, 0xffffffff, 4);
        const std::string email(29, 'e');
        std::string third = early_expect::record({"1234567890123456789", "x", 0, "man", "b", "a", "12345678901234", email.c_str()}, c.size);

        dump_result r = run_dump({"--layout", c.layout, "roster.dat"}, {{"roster.dat", first + second + third}});
        EXPECT_EQ(r.out, std::string(early_header) +
                             "A17\t王小明\t20\tman\t2001/02/03\t北京\t138\tm@x.cn\n"
                             "9\tLi\t-1\twoman\tb\ta\tt\te\n"
                             "1234567890123456789\tx\t0\tman\tb\ta\t12345678901234\t" + email + "\n");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
    }
}

// A GBK character whose second byte is a backslash (0x5C).
const char gbk_backslash[] = "\x95\x5c";

TEST(dump_format, tsv_escapes_tab_line_feed_carriage_return_and_backslash_only)
{
    SKIP_UNLESS_BUILT(built_dump);
    std::string rec = full_record({1, "a\tb", 2, "m", "x\\y", "cr\r", "e", "l1\nl2"});
    put_text(rec, 74, gbk_backslash);
    dump_result r = run_dump({}, {{"a.txt", rec}});
    EXPECT_EQ(r.out, std::string(full_header) + "1\ta\\tb\t2\tm\tx\\\\y\tcr\\r\t" + gbk_backslash + "\tl1\\nl2\n");
}

TEST(dump_format, csv_quotes_as_rfc_4180)
{
    SKIP_UNLESS_BUILT(built_dump);
    std::string rec = full_record({-3, "a,b", 2, "m", "say \"hi\"", "cr\r", "plain", "l1\nl2"});
    std::string rec2 = full_record({4, "张三", 5, "x\\y", "a\tb", "t", "e", gbk_backslash});
    dump_result r = run_dump({"--csv"}, {{"a.txt", rec + rec2}});
    EXPECT_EQ(r.out, "num,name,age,sex,birthday,tel,email,addr\r\n"
                     "-3,\"a,b\",2,m,\"say \"\"hi\"\"\",\"cr\r\",plain,\"l1\nl2\"\r\n"
                     "4,张三,5,x\\y,a\tb,t,e," + std::string(gbk_backslash) + "\r\n");
    EXPECT_EQ(r.status, 0);
}

TEST(dump_format, utf8_converts_the_gbk_text)
{
    SKIP_UNLESS_BUILT(built_dump);
    std::string rec = full_record({1, "张三", 2, "man", "b", "\x80" "5", "e", "上海"});
    put_text(rec, 74, "\xff!"); // not GBK
    dump_result r = run_dump({"--utf8"}, {{"a.txt", rec}});
    // 0x80 is the code page's euro sign.
    EXPECT_EQ(r.out, std::string(full_header) + u8"1\t张三\t2\tman\tb\t€5\t?!\t上海\n");
    // Through a pipe without the option the bytes stay GBK.
    EXPECT_EQ(run_dump({}, {{"a.txt", rec}}).out, std::string(full_header) + "1\t张三\t2\tman\tb\t\x80" "5\t\xff!\t上海\n");
}

TEST(dump_format, text_of_euro_signs_alone_converts_whole)
{
    SKIP_UNLESS_BUILT(built_dump);
    // Each one-byte euro sign takes three bytes in UTF-8: a block of them
    // converts to three times its size. Every text is full, its NUL last.
    std::string rec(208, '\x80');
    put_le(rec, 0, 7, 8);
    put_le(rec, 28, 1, 4);
    for (size_t end : {28, 39, 59, 74, 104, 204})
        rec[end - 1] = '\0';
    rec[204] = rec[205] = rec[206] = rec[207] = '\0';
    std::string euros, line = "7";
    for (size_t width : {19, 0, 6, 19, 14, 29, 99}) {
        std::string field;
        for (size_t i = 0; i < width; ++i)
            field += u8"€";
        line += "\t" + (width == 0 ? std::string("1") : field);
    }
    const int count = 6000;
    std::string archive, expected = full_header;
    for (int i = 0; i < count; ++i) {
        archive += rec;
        expected += line + "\n";
    }
    dump_result r = run_dump({"--utf8"}, {{"a.txt", archive}});
    EXPECT_TRUE(r.out == expected) << "output differs; " << r.out.size() << " bytes, expected " << expected.size();
    EXPECT_EQ(r.status, 0);
}

// At a terminal roster_dump takes the locale's character set by the
// programs' own rule: a C locale, or one not installed, is UTF-8 unless
// its name says GBK.
TEST(dump_format, a_utf8_terminal_gets_utf8_without_the_option)
{
    SKIP_UNLESS_BUILT(built_dump);
    temp_dir dir;
    const std::string path = dir.path + "/a.txt";
    write_file(path, full_record({1, "张三", 2, "man", "b", "t", "e", "上海"}));
    const std::string utf8 = u8"1\t张三\t2\tman\tb\tt\te\t上海\r\n", gbk = "1\t张三\t2\tman\tb\tt\te\t上海\r\n";
    const struct {
        const char *lc_all, *lang;
        std::string line;
    } cases[] = {
        {"C.UTF-8", nullptr, utf8},
        {nullptr, nullptr, utf8},              // nothing set: the C locale
        {nullptr, "xx_YY.UTF-8", utf8},        // not installed
        {nullptr, "zh_CN.GBK", gbk},           // the console shows GBK as it is
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.lc_all ? c.lc_all : "-") + " " + (c.lang ? c.lang : "-"));
        int master = -1;
        pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            unsetenv("LC_ALL");
            unsetenv("LC_CTYPE");
            unsetenv("LANG");
            if (c.lc_all)
                setenv("LC_ALL", c.lc_all, 1);
            if (c.lang)
                setenv("LANG", c.lang, 1);
            execl(built_dump, built_dump, "--layout=full", path.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        std::string out;
        char buf[4096];
        for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;)
            out.append(buf, static_cast<size_t>(n));
        close(master);
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        // The terminal turns each line feed into CR LF.
        EXPECT_EQ(out, "num\tname\tage\tsex\tbirthday\ttel\temail\taddr\r\n" + c.line);
        EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);
    }
}

TEST(dump_format, bom_begins_utf8_csv_and_tsv_with_a_byte_order_mark)
{
    SKIP_UNLESS_BUILT(built_dump);
    const std::string rec = full_record({1, "张三", 2, "man", "b", "t", "e", "上海"});
    const std::string bom = "\xef\xbb\xbf";
    dump_result r = run_dump({"--csv", "--bom"}, {{"a.txt", rec}});
    EXPECT_EQ(r.out, bom + "num,name,age,sex,birthday,tel,email,addr\r\n" + u8"1,张三,2,man,b,t,e,上海\r\n");
    EXPECT_EQ(r.status, 0);
    // --bom converts by itself; with --utf8 the same.
    r = run_dump({"--bom", "--utf8"}, {{"a.txt", rec}});
    EXPECT_EQ(r.out, bom + full_header + u8"1\t张三\t2\tman\tb\tt\te\t上海\n");
    // An empty archive is a header after the mark.
    EXPECT_EQ(run_dump({"--bom"}, {{"a.txt", ""}}).out, bom + full_header);
    // Nothing before the records without the option.
    EXPECT_EQ(run_dump({"--utf8"}, {{"a.txt", rec}}).out.rfind("num", 0), 0u);
}

// The UTF-8 of a code point.
std::string utf8_of(unsigned code)
{
    std::string s;
    if (code < 0x80)
        return std::string(1, char(code));
    if (code < 0x800)
        return {char(0xc0 | code >> 6), char(0x80 | (code & 0x3f))};
    return {char(0xe0 | code >> 12), char(0x80 | (code >> 6 & 0x3f)), char(0x80 | (code & 0x3f))};
}

// Escapes work on characters: a lead byte and any ASCII byte after it.
// Where that byte is a trail byte (0x40-0x7E, the backslash among them) the
// two are one character, copied or converted whole, never escaped; where it
// is not, the lead byte alone is "?" and the byte is itself, escaped when
// TSV escapes it. 81 xx is a common character, A1 xx one of the user's.
TEST(dump_format, escapes_never_land_inside_a_gbk_character)
{
    SKIP_UNLESS_BUILT(built_dump);
    for (unsigned char lead : {0x81, 0xa1}) {
        std::string archive, tsv_raw = full_header, tsv_utf8 = full_header,
                             csv_raw = "num,name,age,sex,birthday,tel,email,addr\r\n";
        for (int b = 1; b < 0x80; ++b) {
            const std::string text = std::string("x") + char(lead) + char(b) + "z";
            std::string rec = full_record({b, "n", 1, "m", "b", "t", "e", ""});
            put_text(rec, 104, text.c_str());
            archive += rec;
            const bool pair = b >= 0x40 && b <= 0x7e;
            std::string escaped = b == '\t' ? "\\t" : b == '\n' ? "\\n" : b == '\r' ? "\\r" : std::string(1, char(b));
            std::string quoted = "x?" + std::string(1, char(b)) + (b == '"' ? "\"" : "") + "z";
            if (b == ',' || b == '"' || b == '\r' || b == '\n')
                quoted = "\"" + quoted + "\"";
            const std::string start = std::to_string(b) + "\tn\t1\tm\tb\tt\te\t";
            tsv_raw += start + (pair ? text : "x?" + escaped + "z") + "\n";
            csv_raw += std::to_string(b) + ",n,1,m,b,t,e," + (pair ? text : quoted) + "\r\n";
            std::string converted;
            if (!pair) {
                converted = "x?" + escaped + "z";
            } else if (lead == 0xa1) {
                converted = "x" + utf8_of(0xe4c6 + unsigned(b - 0x40)) + "z"; // the private use area, as code page 936
            } else {
                converted = "x" + gbk_to_utf8(text.substr(1, 2)) + "z";
            }
            tsv_utf8 += start + converted + "\n";
        }
        SCOPED_TRACE(int(lead));
        EXPECT_EQ(run_dump({}, {{"a.txt", archive}}).out, tsv_raw);
        EXPECT_EQ(run_dump({"--utf8"}, {{"a.txt", archive}}).out, tsv_utf8);
        EXPECT_EQ(run_dump({"--csv"}, {{"a.txt", archive}}).out, csv_raw);
    }
}

TEST(dump_options, help_and_version_to_a_full_disk_fail_with_a_message)
{
    SKIP_UNLESS_BUILT(built_dump);
    for (const char *option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        temp_dir dir;
        launch how;
        how.dir = dir.path;
        how.out = "/dev/full";
        how.err = dir.path + "/err";
        how.args = {option};
        // The program itself on the full disk: a wrapper would put its own
        // pipe between them (wine's), whose writer then fails instead.
        how.wrapped = false;
        int wstatus = 0;
        waitpid(start_program(built_dump, how), &wstatus, 0);
        EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 1);
        EXPECT_EQ(read_file(how.err).rfind("roster_dump: cannot write the output: ", 0), 0u) << read_file(how.err);
    }
}

TEST(dump_file, a_part_record_at_the_end_is_reported_after_the_whole_ones)
{
    SKIP_UNLESS_BUILT(built_dump);
    dump_result r = run_dump({}, {{"a.txt", full_record(tom) + full_record(tom) + std::string(100, 'x')}});
    EXPECT_EQ(r.out, std::string(full_header) + tom_tsv + tom_tsv);
    EXPECT_EQ(r.err, "roster_dump: a.txt: 100 bytes of a torn record at offset 416; no whole record follows\n");
    EXPECT_EQ(r.status, 1);

    // A full record read with the larger entry layout is all torn bytes.
    r = run_dump({"--layout=entry"}, {{"a.txt", full_record(tom)}});
    EXPECT_EQ(r.out, early_header);
    EXPECT_EQ(r.err, "roster_dump: a.txt: 208 bytes of a torn record at offset 0; no whole record follows\n");
    EXPECT_EQ(r.status, 1);
}

TEST(dump_file, an_empty_file_is_a_header_alone)
{
    SKIP_UNLESS_BUILT(built_dump);
    dump_result r = run_dump({"--csv"}, {{"a.txt", ""}});
    EXPECT_EQ(r.out, "num,name,age,sex,birthday,tel,email,addr\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST(dump_file, a_missing_file_is_an_error)
{
    SKIP_UNLESS_BUILT(built_dump);
    for (const std::vector<std::string> &args : {std::vector<std::string>{}, {"nothere.dat"}}) {
        dump_result r = run_dump(args);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(args.empty() ? "a.txt" : "nothere.dat"), std::string::npos) << r.err;
        // As Linux says it, or as Windows does (wine's words, then Windows' own).
        bool reason = false;
        for (const char *words : {"No such file", "File not found", "cannot find the file"})
            reason = reason || r.err.find(words) != std::string::npos;
        EXPECT_TRUE(reason) << r.err;
        EXPECT_EQ(r.status, 1);
    }
}

// A folder opens and its read fails, on Windows as on Linux, with the
// reason Linux gives (Windows would say only that access is denied).
TEST(dump_file, a_folder_is_a_directory_on_every_system)
{
    SKIP_UNLESS_BUILT(built_dump);
    dump_result r = run_dump({"."});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "roster_dump: cannot read .: Is a directory\n");
    EXPECT_EQ(r.status, 1);
}

TEST(dump_file, a_dash_reads_standard_input)
{
    SKIP_UNLESS_BUILT(built_dump);
    const std::string two = full_record(tom) + full_record(tom);
    const struct {
        std::vector<std::string> args;
        std::string input, out, err;
        int status;
    } cases[] = {
        {{"-"}, two, std::string(full_header) + tom_tsv + tom_tsv, "", 0},
        {{"--csv", "-"}, full_record(tom), "num,name,age,sex,birthday,tel,email,addr\r\n"
                                           "17,Tom,20,man,2001/02/03,13800000000,tom@example.com,Beijing\r\n", "", 0},
        {{"-"}, "", full_header, "", 0},
        // The a.txt beside it is not read.
        {{"--", "-"}, full_record(tom) + "xy", std::string(full_header) + tom_tsv,
         "roster_dump: standard input: 2 bytes of a torn record at offset 208; no whole record follows\n", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        dump_result r = run_dump(c.args, {{"a.txt", "not read"}}, c.input);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
    }
    // A file called "-" is reached by its path.
    dump_result r = run_dump({"./-"}, {{"-", full_record(tom)}}, two);
    EXPECT_EQ(r.out, std::string(full_header) + tom_tsv);
}

TEST(dump_file, records_across_read_blocks_all_come_out_in_order)
{
    SKIP_UNLESS_BUILT(built_dump);
    // More than one 4 MiB block of records.
    const int count = 50000;
    std::string archive, expected = full_header;
    for (int i = 0; i < count; ++i) {
        archive += full_record({i, "N", i % 100, "m", "b", "t", "e", "a"});
        expected += std::to_string(i) + "\tN\t" + std::to_string(i % 100) + "\tm\tb\tt\te\ta\n";
    }
    dump_result r = run_dump({"--utf8"}, {{"a.txt", archive}});
    EXPECT_TRUE(r.out == expected) << "output differs; " << r.out.size() << " bytes, expected " << expected.size();
    EXPECT_EQ(r.status, 0);
}

TEST(dump_options, each_command_line_gets_its_status_and_usage)
{
    SKIP_UNLESS_BUILT(built_dump);
    const std::string usage = "Usage: roster_dump ";
    const struct {
        std::vector<std::string> args;
        int status;
        bool usage_on_stdout, usage_on_stderr;
    } cases[] = {
        {{"--help"}, 0, true, false},
        {{"--version"}, 0, false, false},
        {{"--csv", "--version", "nothere.dat"}, 0, false, false},
        {{"--csv", "--help"}, 0, true, false},
        {{"--bogus"}, 2, false, true},
        {{"-x"}, 2, false, true},
        {{"--layout"}, 2, false, true},
        {{"--layout", "wide"}, 2, false, true},
        {{"--layout="}, 2, false, true},
        {{"a.txt", "b.txt"}, 2, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        dump_result r = run_dump(c.args, {{"a.txt", full_record(tom)}});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.rfind(usage, 0) == 0, c.usage_on_stdout) << r.out;
        EXPECT_EQ(r.err.find(usage) != std::string::npos, c.usage_on_stderr) << r.err;
        if (c.status == 2) {
            EXPECT_EQ(r.out, "");
        }
    }
}

// What was wrong, first, in glibc's words and with the program's own name
// (no path), from every build alike (the Windows one under wine too).
TEST(dump_options, a_wrong_option_is_named_as_glibc_names_it)
{
    SKIP_UNLESS_BUILT(built_dump);
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--foo"}, "roster_dump: unrecognized option '--foo'\n"},
        {{"--foo=1"}, "roster_dump: unrecognized option '--foo=1'\n"},
        {{"-x"}, "roster_dump: invalid option -- 'x'\n"},
        {{"--layout"}, "roster_dump: option '--layout' requires an argument\n"},
        {{"--csv=yes"}, "roster_dump: option '--csv' doesn't allow an argument\n"},
        {{"--cs=yes"}, "roster_dump: option '--csv' doesn't allow an argument\n"},
        {{"--csv", "--layout"}, "roster_dump: option '--layout' requires an argument\n"},
        {{"--layout", "wide"}, "roster_dump: unknown layout 'wide'\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        dump_result r = run_dump(c.args);
        EXPECT_EQ(r.err.substr(0, r.err.find("Usage: ")), c.said);
        EXPECT_EQ(r.status, 2);
    }
}

TEST(dump_options, version_names_the_project_and_its_version)
{
    SKIP_UNLESS_BUILT(built_dump);
    dump_result r = run_dump({"--version"});
    EXPECT_TRUE(testing::internal::RE::FullMatch(r.out, "roster_dump \\(roster\\) [0-9]+\\.[0-9]+(\\.[0-9]+)*\n"))
        << r.out;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST(dump_options, the_file_may_come_before_or_after_the_options)
{
    SKIP_UNLESS_BUILT(built_dump);
    std::string rec = early_expect::record({"1", "n", 2, "man", "b", "a", "t", "e"}, 216);
    const char expected[] = "num,name,age,sex,birthday,addr,tel,email\r\n1,n,2,man,b,a,t,e\r\n";
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"x.dat", "--layout", "first", "--csv"}, {"--csv", "--layout=first", "--", "x.dat"}}) {
        dump_result r = run_dump(args, {{"x.dat", rec}});
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.status, 0);
    }
}

// The archives the editions write, read back.

std::string dump_archive_of(const run_result &written, const std::vector<std::string> &args)
{
    dump_result r = run_dump(args, {{"a.txt", written.archive}});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    return r.out;
}

TEST(dump_editions, the_full_edition_archive_reads_back)
{
    SKIP_UNLESS_BUILT(built_dump);
    SKIP_UNLESS_BUILT(built_full);
    SKIP_UNLESS_BUILT(built_alt);
    for (const char *program : {built_full, built_alt}) {
        SCOPED_TRACE(program);
        run_result w = run_program(program, "1" + typed(tom) + "0\nx1" +
                                                "-4\n张三\n19\nwoman\nd\nt\ne\n上海\n0\nx\x1b");
        ASSERT_EQ(w.archive.size(), 2u * 208);
        EXPECT_EQ(dump_archive_of(w, {}),
                  std::string(full_header) + tom_tsv + "-4\t张三\t19\twoman\td\tt\te\t上海\n");
    }
}

// Two students, the second with shorter answers: the reused record keeps
// the tails of the first after each NUL.
const char early_students[] = "1234567890\n王小明\n20\nman\n2001/02/03\nBeijing\n13800000000\nlong@example.com\ny\n"
                              "7\nLi\n21\nwoman\n1999/9/9\nSH\n110\na@b\nn\n";
const char early_dump[] = "1234567890\t王小明\t20\tman\t2001/02/03\tBeijing\t13800000000\tlong@example.com\n"
                          "7\tLi\t21\twoman\t1999/9/9\tSH\t110\ta@b\n";

TEST(dump_editions, the_roster_entry_archive_reads_back)
{
    SKIP_UNLESS_BUILT(built_dump);
    SKIP_UNLESS_BUILT(built_entry);
    run_result w = run_program(built_entry, std::string("1") + early_students);
    ASSERT_EQ(w.archive.size(), 2u * 220);
    EXPECT_EQ(dump_archive_of(w, {"--layout", "entry"}), std::string(early_header) + early_dump);
}

TEST(dump_editions, the_roster_first_archive_reads_back)
{
    SKIP_UNLESS_BUILT(built_dump);
    SKIP_UNLESS_BUILT(built_first);
    run_result w = run_program(built_first, std::string("1\n") + early_students);
    ASSERT_EQ(w.archive.size(), 2u * 216);
    EXPECT_EQ(dump_archive_of(w, {"--layout", "first"}), std::string(early_header) + early_dump);
}

} // namespace

