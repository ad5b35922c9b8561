// The terminal's character set from the locale values, installed or not.
#include <gtest/gtest.h>

#include "encoding/terminal_charset.h"

namespace {

// One row: the three locale variables and the codeset go in, `charset` is what must come out. A
// null variable is unset, while "" is set but empty, so the two can be tested apart.
struct locale_case {
    const char *lc_all, *lc_ctype, *lang;
    const char *codeset; // as the installed locale gives it; null: not installed
    const char *charset;
};

// The codeset name glibc reports for the C and POSIX locales. The rows that pass it expect UTF-8,
// unlike the ISO-8859-1 row, whose installed codeset comes back unchanged.
const char ascii[] = "ANSI_X3.4-1968";

TEST(terminal_charset, locale_values_name_the_terminal_charset)
{
    // With a null codeset the locale's name has to decide: "zh_CN.gb-18030@euro" gives GB18030, so
    // case, the hyphen and the @ part do not count, while BIG5 falls back to UTF-8. In {"",
    // "zh_CN.GB18030", "C"} the empty LC_ALL is passed over, LC_CTYPE decides and LANG has no say.
    const locale_case cases[] = {
        {nullptr, nullptr, nullptr, ascii, "UTF-8"},          // nothing set: C
        {"C", nullptr, nullptr, ascii, "UTF-8"},
        {"POSIX", nullptr, nullptr, ascii, "UTF-8"},
        {nullptr, nullptr, "C.UTF-8", "UTF-8", "UTF-8"},
        {nullptr, nullptr, "xx_XX.UTF-8", nullptr, "UTF-8"},   // not installed
        {nullptr, nullptr, "en_US", nullptr, "UTF-8"},
        {nullptr, nullptr, "zh_CN.GBK", "GBK", "GBK"},
        {nullptr, nullptr, "zh_CN.GBK", nullptr, "GBK"},
        {nullptr, nullptr, "zh_CN.gbk", nullptr, "GBK"},
        {nullptr, nullptr, "zh_CN.GB2312", nullptr, "GB2312"},
        {nullptr, nullptr, "zh_CN.GB18030", "GB18030", "GB18030"},
        {nullptr, nullptr, "zh_CN.gb-18030@euro", nullptr, "GB18030"},
        {nullptr, nullptr, "zh_CN.cp936", nullptr, "CP936"},
        {nullptr, nullptr, "zh_CN.UTF-8", "UTF-8", "UTF-8"},
        {nullptr, nullptr, "de_DE.ISO-8859-1", "ISO-8859-1", "ISO-8859-1"}, // installed: its own
        {nullptr, nullptr, "zh_TW.BIG5", nullptr, "UTF-8"},
        // LC_ALL before LC_CTYPE before LANG; an empty value counts as unset.
        {"zh_CN.GBK", "C.UTF-8", "C.UTF-8", nullptr, "GBK"},
        {"", "zh_CN.GB18030", "C", nullptr, "GB18030"},
        {nullptr, "", "zh_CN.GBK", nullptr, "GBK"},
        {"C", nullptr, "zh_CN.GBK", ascii, "UTF-8"},
    };
    for (const locale_case &c : cases) {
        // The null checks are needed because appending a null `const char *` to a string is
        // undefined.
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lc_all ? c.lc_all : "(unset)") +
                     " LC_CTYPE=" + (c.lc_ctype ? c.lc_ctype : "(unset)") +
                     " LANG=" + (c.lang ? c.lang : "(unset)"));
        EXPECT_EQ(terminal_charset(c.lc_all, c.lc_ctype, c.lang, c.codeset), c.charset);
    }
}

TEST(terminal_charset, each_charset_makes_characters_its_own_way)
{
    EXPECT_EQ(typed_charset_of("UTF-8"), TYPED_UTF8);
    EXPECT_EQ(typed_charset_of("utf8"), TYPED_UTF8);
    EXPECT_EQ(typed_charset_of("GBK"), TYPED_GBK);
    EXPECT_EQ(typed_charset_of("GB2312"), TYPED_GBK);
    EXPECT_EQ(typed_charset_of("CP936"), TYPED_GBK);
    // GB18030 also has four-byte characters, so it is kept apart from the one- and two-byte GBK
    // kind.
    EXPECT_EQ(typed_charset_of("GB18030"), TYPED_GB18030);
    EXPECT_EQ(typed_charset_of("gb_18030"), TYPED_GB18030);
    EXPECT_EQ(typed_charset_of("ISO-8859-1"), TYPED_SINGLE_BYTE);
}

TEST(terminal_charset, every_name_of_the_gbk_family_gives_its_own_spelling)
{
    // A null family means the name is outside the family. "gb-2312" must give "GB2312", not "GBK",
    // and "GBK2" must give null, so a matching prefix is not enough.
    const struct {
        const char *name, *family;
    } cases[] = {
        {"GBK", "GBK"},         {"gbk", "GBK"},       {"GB2312", "GB2312"}, {"gb-2312", "GB2312"},
        {"CP936", "CP936"},     {"GB18030", "GB18030"}, {"GB_18030", "GB18030"},
        {"UTF-8", nullptr},     {"BIG5", nullptr},    {"GBK2", nullptr},    {"", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const char *family = gbk_family_name(c.name);
        // Null on either side becomes "(none)", and the std::string on the left makes EXPECT_EQ
        // compare text, not addresses.
        EXPECT_EQ(family ? std::string(family) : "(none)", c.family ? c.family : "(none)");
    }
}

} // namespace
