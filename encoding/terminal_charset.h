// The character set a terminal works in, from the locale the user set
// (platform/charset.h asks the environment and the installed locales).
#pragma once
#include <string>

#include "encoding/typed_chars.h"

// `lc_all`, `lc_ctype`, `lang`: the environment's values, null when unset;
// the first one set and not empty names the locale. `codeset`: the
// character set that locale gives once set (nl_langinfo(CODESET)), null when
// it is not installed. The locale's own character set is taken, except that
// a C/POSIX locale or one that is not installed is taken as UTF-8, unless
// its name says GBK, GB2312 or GB18030: today's terminals are UTF-8, and
// the C locale would show every Chinese character as "??".
std::string terminal_charset(const char *lc_all, const char *lc_ctype, const char *lang,
                             const char *codeset);

// GBK and the character sets that show its bytes as they are: GB2312 (a
// part of it), CP936 (its code page) and GB18030 (GBK and four-byte
// characters beyond it). The name as written here, or null for any other
// character set; case, '-' and '_' do not count.
const char *gbk_family_name(const std::string &charset);

// How that character set makes characters of bytes.
typed_charset typed_charset_of(const std::string &charset);
