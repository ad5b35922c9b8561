// GBK, the system's own encoding, to and from UTF-16, the encoding of the
// console's wide calls: the conversions of code page 936, so that the
// dialogue shows and reads right whatever code page the console is in.
#pragma once
#include <cstddef>
#include <string>

// Appends `size` GBK bytes to `to` as UTF-16. A byte that begins no GBK
// character becomes "?", a pair that code page 936 does not map "??" (it
// takes two columns either way). Returns how many bytes at the end are the
// lead byte of a character cut off there, left for the next call.
size_t gbk_to_wide(const char *from, size_t size, std::wstring &to);

// Appends UTF-16 text to `to` as GBK. A character that GBK cannot hold,
// a surrogate pair among them, becomes one "?".
void wide_to_gbk(const wchar_t *from, size_t size, std::string &to);
