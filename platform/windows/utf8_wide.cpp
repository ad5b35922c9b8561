#include "platform/windows/utf8_wide.h"

#include <cstring>

#include <windows.h>

namespace {

// The length of the character that `lead` begins; 0 for a byte that begins none.
size_t sequence_length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    return 0;
}

} // namespace

size_t utf8_to_wide(const char *from, size_t size, std::wstring &to)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(from);
    // A character cut off at the end: a lead byte among the last three
    // whose sequence runs past the end.
    size_t cut = 0;
    for (size_t back = 1; back <= 3 && back <= size; ++back) {
        unsigned char c = p[size - back];
        if ((c & 0xc0) == 0x80)
            continue;
        size_t need = sequence_length(c);
        if (need > back)
            cut = back;
        break;
    }
    size_t whole = size - cut;
    if (whole > 0) {
        int n = MultiByteToWideChar(CP_UTF8, 0, from, int(whole), nullptr, 0);
        size_t old = to.size();
        to.resize(old + size_t(n));
        MultiByteToWideChar(CP_UTF8, 0, from, int(whole), &to[old], n);
    }
    return cut;
}

std::wstring utf8_to_wide(const char *text)
{
    std::wstring wide;
    size_t size = std::strlen(text);
    size_t cut = utf8_to_wide(text, size, wide);
    if (cut > 0)
        wide += L'\xfffd';
    return wide;
}

std::string wide_to_utf8(const wchar_t *from, size_t size)
{
    if (size == 0)
        return "";
    int n = WideCharToMultiByte(CP_UTF8, 0, from, int(size), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, from, int(size), &utf8[0], n, nullptr, nullptr);
    return utf8;
}
