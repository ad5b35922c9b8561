// A file's name as the program was given it (platform/io.h's
// io_arguments), made ready for text written to standard output.
#pragma once
#include <string>

// On POSIX the bytes as they are. On Windows the name is UTF-8: kept for
// UTF-8 output, and made GBK (the system's text) otherwise, so that a
// summary read through a pipe is in one charset.
std::string name_for_output(const char *name, bool utf8);
