// The character sets on Windows. The console backend shows and reads the
// console through its wide calls, converting to and from GBK itself
// (console_io.h): to the layers above, the console always works in GBK,
// code page 936, and nothing is converted here.
#include "platform/charset.h"

#include <windows.h>

bool locale_codeset(std::string &codeset)
{
    codeset = "CP936";
    return true;
}

FILE *open_converting_output(int, const std::string &)
{
    return nullptr;
}

bool input_conversion_open(const std::string &)
{
    return false;
}

void input_conversion_close() {}

void convert_input(const char *from, size_t size, bool, std::string &to)
{
    to.append(from, size);
}

bool gbk_holds(const char *, size_t)
{
    return true;
}

// Code page 936 to UTF-16, then to UTF-8; nothing to open.
gbk_utf8_conversion::~gbk_utf8_conversion() {}

bool gbk_utf8_open(gbk_utf8_conversion &)
{
    return true;
}

size_t gbk_char_to_utf8(gbk_utf8_conversion &, const char *gbk, size_t size, char *to)
{
    wchar_t wide[2];
    int n = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk, int(size), wide, 2);
    if (n > 0)
        n = WideCharToMultiByte(CP_UTF8, 0, wide, n, to, 4, nullptr, nullptr);
    return n > 0 ? size_t(n) : 0;
}
