/*
 * Picks the name of the terminal's character set and maps such a name to how its bytes form
 * characters. The choice takes the locale's own codeset first, then the name in the locale
 * variables, then UTF-8. The rules work on arguments alone; only the last step before them reads
 * the environment and touches the process locale.
 */
#include "console/encoding/terminal_charset.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#ifndef _WIN32
#include <langinfo.h>
#endif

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
    // Without an '@' the count wraps to a huge value and substr stops at the end of the string:
    // "zh_CN.GB18030" gives "gb18030".
    return plain(locale.substr(dot + 1, locale.find('@', dot) - dot - 1));
}

bool is_ascii(const std::string &codeset)
{
    std::string p = plain(codeset);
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
    std::string named = codeset_named(first_set(lc_all, lc_ctype, lang));
    if (named == "gbk")
        return "GBK";
    if (named == "gb2312")
        return "GB2312";
    if (named == "gb18030")
        return "GB18030";
    return "UTF-8";
}

// On Windows in platform/windows/charset.cpp.
#ifndef _WIN32
std::string terminal_charset_here()
{
    // Copied, because a later setlocale may overwrite the string it returned; the locale is put
    // back from this copy once the codeset has been copied too.
    std::string before = setlocale(LC_CTYPE, nullptr);
    std::string codeset;
    bool installed = setlocale(LC_CTYPE, "") != nullptr;
    if (installed)
        codeset = nl_langinfo(CODESET);
    setlocale(LC_CTYPE, before.c_str());
    return terminal_charset(getenv("LC_ALL"), getenv("LC_CTYPE"), getenv("LANG"),
                            installed ? codeset.c_str() : nullptr);
}
#endif

typed_charset typed_charset_of(const std::string &charset)
{
    std::string p = plain(charset);
    if (p == "utf8")
        return TYPED_UTF8;
    if (p == "gb18030")
        return TYPED_GB18030;
    if (p == "gbk" || p == "gb2312" || p == "cp936")
        return TYPED_GBK;
    return TYPED_SINGLE_BYTE;
}
