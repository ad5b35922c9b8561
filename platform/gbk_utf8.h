// The GBK to UTF-8 table (encoding/gbk_utf8.h) as the platform's conversion
// fills it.
#pragma once
#include "encoding/gbk_utf8.h"

// The table, filled by the first call; null (errno says why) when the
// platform has no GBK to UTF-8 conversion.
const gbk_table *gbk_utf8_table();
