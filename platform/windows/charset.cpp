// The console's character set on Windows. The platform layer shows and
// reads the console through its wide calls, converting to and from GBK
// itself (platform/windows/console_io.h): to this layer and the
// ones above, the console always works in GBK, and nothing is converted
// here.
#include "platform/charset.h"
#include "platform/gbk_holds.h"
#include "console/encoding/terminal_charset.h"

std::string terminal_charset_here()
{
    return "CP936";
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

bool gbk_holds_open(const std::string &)
{
    return false;
}

void gbk_holds_close() {}

bool gbk_holds(const char *, size_t)
{
    return true;
}
