/*
 * A name passes through unchanged for UTF-8 output, and otherwise goes from UTF-8 through UTF-16
 * to GBK.
 */
#include "platform/names.h"

#include <cstring>

#include "platform/windows/gbk_wide.h"
#include "platform/windows/utf8_wide.h"

std::string name_for_output(const char *name, bool utf8)
{
    if (utf8)
        return name;
    std::wstring wide;
    utf8_to_wide(name, std::strlen(name), wide);
    std::string gbk;
    wide_to_gbk(wide.data(), wide.size(), gbk);
    return gbk;
}
