// An answer as the console's line input gives it (UTF-16, ended by CR LF
// when Enter ended it) made into the line the layers above read: GBK, ended
// by a line feed as at a POSIX terminal.
#pragma once
#include <string>

// Appends the line to `to`. False, with nothing appended, for the end of
// input: nothing at all, or Ctrl-Z at the start of the line, the Windows
// runtime's end of input.
bool typed_line_to_gbk(const std::wstring &line, std::string &to);
