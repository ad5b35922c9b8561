// Names of character sets, the same on every platform.
#include "console/encoding/charset.h"

#include <strings.h>

namespace {

bool same_name(const std::string &a, const char *b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

} // namespace

bool charset_is_gbk(const std::string &charset)
{
    return same_name(charset, "GBK") || same_name(charset, "GB2312") ||
           same_name(charset, "GB18030") || same_name(charset, "CP936");
}

bool charset_is_utf8(const std::string &charset)
{
    return same_name(charset, "UTF-8") || same_name(charset, "UTF8");
}
