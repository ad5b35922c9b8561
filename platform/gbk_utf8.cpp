#include "platform/gbk_utf8.h"

#include "platform/charset.h"

namespace {

size_t convert(void *with, const char *gbk, size_t size, char *to)
{
    return gbk_char_to_utf8(*static_cast<gbk_utf8_conversion *>(with), gbk, size, to);
}

bool fill(gbk_table &t)
{
    gbk_utf8_conversion cd;
    if (!gbk_utf8_open(cd))
        return false;
    gbk_table_fill(t, convert, &cd);
    return true;
}

} // namespace

const gbk_table *gbk_utf8_table()
{
    // Filled at the first use and never changed: read-only state that the
    // screen and roster_dump share.
    static gbk_table table;
    static const bool filled = fill(table);
    return filled ? &table : nullptr;
}
