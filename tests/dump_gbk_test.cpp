// One conversion from GBK: what the screen shows at a UTF-8 terminal and
// what roster_dump prints are the same UTF-8 for every two-byte code and
// for 0x80. Under wine roster_dump is the Windows program, so this holds
// its output against the Linux console's too.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "archive_bytes.h"
#include "encoding/gbk.h"
#include "platform/charset.h"
#include "run_dump.h"
#include "temp_dir.h"

#ifdef ROSTER_DUMP

namespace {

// Every code a lead and a trail byte make, then the euro sign 0x80.
std::vector<std::string> every_code()
{
    std::vector<std::string> codes;
    for (int lead = gbk_lead_min; lead <= gbk_lead_max; ++lead)
        for (int trail = gbk_trail_min; trail <= gbk_trail_max; ++trail)
            if (is_gbk_trail(trail))
                codes.push_back({char(lead), char(trail)});
    codes.push_back("\x80");
    return codes;
}

// `gbk` as the console writes it to a UTF-8 terminal.
std::string shown_at_a_utf8_terminal(const std::string &gbk)
{
    temp_dir dir;
    const std::string path = dir.path + "/screen";
    FILE *file = std::fopen(path.c_str(), "w");
    if (!file)
        return "";
    FILE *screen = open_converting_output(fileno(file), "UTF-8");
    if (!screen) {
        std::fclose(file);
        return "";
    }
    std::fwrite(gbk.data(), 1, gbk.size(), screen);
    std::fclose(screen);
    std::fclose(file);
    return read_file(path);
}

TEST(dump_gbk, every_code_converts_as_the_console_converts_it)
{
    const std::vector<std::string> codes = every_code();
    ASSERT_EQ(codes.size(), 23940u + 1);
    // 33 codes an address, a bar after each.
    std::string archive, screen_text;
    for (size_t i = 0; i < codes.size(); i += 33) {
        std::string addr;
        for (size_t k = i; k < codes.size() && k < i + 33; ++k)
            addr += codes[k] + "|";
        std::string rec = full_record({static_cast<long long>(i), "n", 1, "m", "b", "t", "e", ""});
        put_text(rec, 104, addr.c_str());
        archive += rec;
        screen_text += addr + "\n";
    }
    dump_result r = run_dump({"--utf8"}, {{"a.txt", archive}});
    ASSERT_EQ(r.status, 0) << r.err;
    // The address is the last column.
    std::istringstream lines(r.out);
    std::string line, printed;
    std::getline(lines, line); // the header
    while (std::getline(lines, line))
        printed += line.substr(line.rfind('\t') + 1) + "\n";
    const std::string shown = shown_at_a_utf8_terminal(screen_text);
    ASSERT_FALSE(shown.empty());

    // Code by code, so that a difference names its code.
    std::istringstream a(printed), b(shown);
    std::string from_dump, from_screen;
    size_t n = 0, differ = 0;
    auto next = [](std::istringstream &in, std::string &code) {
        if (in.peek() == '\n')
            in.get();
        return bool(std::getline(in, code, '|'));
    };
    while (next(a, from_dump) && next(b, from_screen)) {
        if (from_dump != from_screen && ++differ <= 10)
            ADD_FAILURE() << "code " << std::hex << (unsigned char)codes[n][0]
                          << (codes[n].size() > 1 ? (unsigned char)codes[n][1] : 0) << ": roster_dump "
                          << testing::PrintToString(from_dump) << ", screen " << testing::PrintToString(from_screen);
        // Every code is one character: none is left without a mapping.
        if (from_dump == "?" && ++differ <= 10)
            ADD_FAILURE() << "code " << n << " maps to nothing";
        ++n;
    }
    EXPECT_EQ(n, codes.size());
    EXPECT_EQ(differ, 0u);
    EXPECT_TRUE(printed == shown);
}

// The codes GBK leaves to the user come out as code page 936 maps them,
// in the private use area, each pair one character.
TEST(dump_gbk, user_codes_map_to_the_private_use_area_as_the_code_page)
{
    const struct {
        const char *gbk, *utf8;
    } cases[] = {
        {"\xaa\xa1\xd7\xfa", "\xee\x80\x80\xee\xa0\x90"}, // U+E000 U+E810
        {"\xa1\x40", "\xee\x93\x86"},                     // U+E4C6
        {"\xf8\xa1", "\xee\x88\xb4"},                     // U+E234
        {"\xa2\xe3", "\xee\x9d\xac"},                     // U+E76C
        {"\xfe\xa0", "\xee\xa1\xa4"},                     // U+E864, the last
        {"\x80", "\xe2\x82\xac"},                         // the euro sign
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.gbk)));
        dump_result r = run_dump({"--utf8"}, {{"a.txt", full_record({1, c.gbk, 2, "m", "b", "t", "e", "a"})}});
        EXPECT_EQ(r.out, "num\tname\tage\tsex\tbirthday\ttel\temail\taddr\n1\t" + std::string(c.utf8) + "\t2\tm\tb\tt\te\ta\n");
        EXPECT_EQ(shown_at_a_utf8_terminal(c.gbk), c.utf8);
    }
}

} // namespace

#endif
