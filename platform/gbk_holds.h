// Whether GBK, the system's own encoding, holds a character typed at a
// terminal that works in another character set.
#pragma once
#include <cstddef>
#include <string>

// False when iconv has no conversion from `charset` to GBK.
bool gbk_holds_open(const std::string &charset);
void gbk_holds_close();
// One whole character in the terminal's charset.
bool gbk_holds(const char *p, size_t size);
