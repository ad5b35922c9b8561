/*
 * Picks a character set name from locale strings and sorts such names into the byte layouts of
 * typed_chars.h. Names from outside are compared only after plain has folded them, while
 * typed_charset_of relies on gbk_family_name returning the spelling of its own list. Nothing is
 * kept between calls.
 */
#include "encoding/terminal_charset.h"

#include <cctype>
#include <cstring>

namespace {

// Lower case without '-' and '_': "GB-18030", "gb18030" and "GB_18030" are one name.
std::string plain(const std::string &name)
{
    std::string p;
    for (char c : name)
        if (c != '-' && c != '_')
            p += char(std::tolower(static_cast<unsigned char>(c)));
    return p;
}

// "zh_CN.GBK@variant" -> "gbk".
std::string codeset_named(const std::string &locale)
{
    size_t dot = locale.find('.');
    if (dot == std::string::npos)
        return "";
    // For "zh_CN.GBK@variant" the count is 9 - 5 - 1 = 3. Without '@', find gives npos and the
    // count stays huge, which substr cuts at the end of the string.
    return plain(locale.substr(dot + 1, locale.find('@', dot) - dot - 1));
}

bool is_ascii(const std::string &codeset)
{
    std::string p = plain(codeset);
    // "ANSI_X3.4-1968" folds to the first name; its dot stays.
    return p == "ansix3.41968" || p == "ascii" || p == "usascii";
}

const char *first_set(const char *lc_all, const char *lc_ctype, const char *lang)
{
    for (const char *value : {lc_all, lc_ctype, lang})
        if (value && *value)
            return value;
    return "C";
}

} // namespace

std::string terminal_charset(const char *lc_all, const char *lc_ctype, const char *lang,
                             const char *codeset)
{
    if (codeset && *codeset && !is_ascii(codeset))
        return codeset;
    const char *gbk = gbk_family_name(codeset_named(first_set(lc_all, lc_ctype, lang)));
    return gbk ? gbk : "UTF-8";
}

const char *gbk_family_name(const std::string &charset)
{
    std::string p = plain(charset);
    for (const char *name : {"GBK", "GB2312", "CP936", "GB18030"})
        if (p == plain(name))
            return name;
    return nullptr;
}

typed_charset typed_charset_of(const std::string &charset)
{
    if (plain(charset) == "utf8")
        return TYPED_UTF8;
    const char *gbk = gbk_family_name(charset);
    if (!gbk)
        return TYPED_SINGLE_BYTE;
    return std::strcmp(gbk, "GB18030") == 0 ? TYPED_GB18030 : TYPED_GBK;
}
