/*
 * Hands the three locale variables and the locale's codeset, null when setlocale cannot install
 * it, to terminal_charset.
 */
#include "platform/charset.h"

#include <cstdlib>

#include "encoding/terminal_charset.h"

std::string terminal_charset_here()
{
    std::string codeset;
    bool installed = locale_codeset(codeset);
    return terminal_charset(getenv("LC_ALL"), getenv("LC_CTYPE"), getenv("LANG"),
                            installed ? codeset.c_str() : nullptr);
}
