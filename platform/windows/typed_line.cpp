/*
 * Tells the end of input from an answer before converting anything.
 */
#include "platform/windows/typed_line.h"

#include "platform/windows/gbk_wide.h"

bool typed_line_to_gbk(const std::wstring &line, std::string &to)
{
    if (line.empty() || line[0] == L'\x1a')
        return false;
    size_t size = line.size();
    // "ab\r\n" becomes "ab\n"; "ab" alone gains no line feed.
    bool crlf = size >= 2 && line[size - 2] == L'\r' && line[size - 1] == L'\n';
    wide_to_gbk(line.data(), crlf ? size - 2 : size, to);
    if (crlf)
        to += '\n';
    return true;
}
