/*
 * Tests whether bytes convert whole to GBK, through one converter kept open between calls.
 */
#include "platform/gbk_holds.h"

#include <iconv.h>

namespace {

const iconv_t no_iconv = reinterpret_cast<iconv_t>(-1);
iconv_t to_gbk = no_iconv;

} // namespace

bool gbk_holds_open(const std::string &charset)
{
    gbk_holds_close();
    to_gbk = iconv_open("GBK", charset.c_str());
    return to_gbk != no_iconv;
}

void gbk_holds_close()
{
    if (to_gbk != no_iconv)
        iconv_close(to_gbk);
    to_gbk = no_iconv;
}

bool gbk_holds(const char *p, size_t size)
{
    // With no converter open, every input passes.
    if (to_gbk == no_iconv)
        return true;
    char gbk[8];
    char *src = const_cast<char *>(p), *dst = gbk;
    size_t left = size, room = sizeof gbk;
    // Back to the initial state, so that an earlier test cannot affect this one.
    iconv(to_gbk, nullptr, nullptr, nullptr, nullptr);
    return iconv(to_gbk, &src, &left, &dst, &room) != size_t(-1) && left == 0;
}
