// The names of the character sets that show GBK as it is, on every platform.
#include "platform/charset.h"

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
