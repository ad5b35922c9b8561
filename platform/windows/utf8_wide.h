// UTF-8, the form of file names, messages and roster_dump --utf8's text on
// Windows, to and from UTF-16, the form of the system's wide calls.
#pragma once
#include <cstddef>
#include <string>

// Appends `size` UTF-8 bytes to `to` as UTF-16; a byte that begins no
// character becomes U+FFFD. Returns how many bytes at the end begin a
// character cut off there, left for the next call.
size_t utf8_to_wide(const char *from, size_t size, std::wstring &to);
std::wstring utf8_to_wide(const char *text);

std::string wide_to_utf8(const wchar_t *from, size_t size);
