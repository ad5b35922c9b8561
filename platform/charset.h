// The conversions between a terminal's character set and GBK, the system's
// own encoding, and the locale's character set. Used only where a terminal
// does not work in GBK: the backend converts with iconv on POSIX; on Windows
// the console backend shows and reads GBK itself, and nothing is converted.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// The character set of the locale the environment names (LC_ALL, LC_CTYPE,
// LANG), as nl_langinfo(CODESET) gives it once set; false when that locale
// is not installed. The process's own locale is left as it was. On
// Windows CP936: the console shows GBK as it is.
bool locale_codeset(std::string &codeset);
// The character set the terminal works in (encoding/terminal_charset.h),
// from this process's environment and the installed locales.
std::string terminal_charset_here();

// A stream that writes to `fd`, converting from GBK to `charset`; a GBK
// character split between two flushes is held back until it is whole.
// To "GB18030" every byte passes as it is but the euro sign, 0x80, which
// becomes A2 E3. Null when there is no such conversion.
FILE *open_converting_output(int fd, const std::string &charset);

// Typed input: converts bytes in `charset` to GBK and appends them to `to`.
// A character GBK cannot hold becomes "?"; a character cut off at the end
// of `from` is kept for the next call, or made "?" when `at_end`.
bool input_conversion_open(const std::string &charset);
void input_conversion_close();
void convert_input(const char *from, size_t size, bool at_end, std::string &to);
// Whether GBK holds one whole character typed in that charset, through the
// same conversion; true for every character while none is open.
bool gbk_holds(const char *p, size_t size);

// GBK to UTF-8 one character at a time, for roster_dump's table of them.
struct gbk_utf8_conversion {
    void *handle = nullptr; // the backend's
    gbk_utf8_conversion() = default;
    gbk_utf8_conversion(const gbk_utf8_conversion &) = delete;
    gbk_utf8_conversion &operator=(const gbk_utf8_conversion &) = delete;
    ~gbk_utf8_conversion();
};
// False when the platform has no such conversion (errno says why).
bool gbk_utf8_open(gbk_utf8_conversion &c);
// The UTF-8 bytes of the GBK character [gbk, gbk + size) in `to`, which has
// room for four: how many, 0 when it maps to nothing.
size_t gbk_char_to_utf8(gbk_utf8_conversion &c, const char *gbk, size_t size, char *to);
