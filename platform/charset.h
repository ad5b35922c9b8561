// The terminal's character set, and the conversions between it and GBK, the
// system's own encoding. Used only when a terminal does not work in GBK.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// GBK, GB2312, GB18030 and CP936 all show the system's GBK bytes as they are.
bool charset_is_gbk(const std::string &charset);

// A stream that writes to `fd`, converting from GBK to `charset`; a GBK
// character split between two flushes is held back until it is whole.
// Null when iconv has no such conversion.
FILE *open_converting_output(int fd, const std::string &charset);

// Typed input: converts bytes in `charset` to GBK and appends them to `to`.
// A character GBK cannot hold becomes "?"; a character cut off at the end
// of `from` is kept for the next call, or made "?" when `at_end`.
bool input_conversion_open(const std::string &charset);
void input_conversion_close();
void convert_input(const char *from, size_t size, bool at_end, std::string &to);
