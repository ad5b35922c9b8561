// A terminal here sends bytes; the program edits the answers itself.
#include "platform/keyboard.h"

bool terminal_edits_lines()
{
    return false;
}

bool console_read_key(int, std::string &)
{
    return false;
}

bool console_read_line(int, std::string &)
{
    return false;
}
