/*
 * Starts a program through the gbk-terminal script, leaving its path in ROSTER_GBK_PROGRAM, and
 * tells whether a locale is installed by trying to load it.
 */
#include "gbk_terminal.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// tests/support/gbk-terminal, beside this file.
std::string luit_script()
{
    return ROSTER_TESTS_DIR "/support/gbk-terminal";
}

} // namespace

bool start_on_gbk_terminal(terminal_session &s, const char *program, const char *locale)
{
    // The 1 replaces the path left by an earlier call.
    setenv("ROSTER_GBK_PROGRAM", program, 1);
    return start_on_terminal(s, luit_script().c_str(), locale);
}

bool locale_installed(const char *locale)
{
    locale_t l = newlocale(LC_CTYPE_MASK, locale, static_cast<locale_t>(0));
    if (l)
        freelocale(l);
    return l != static_cast<locale_t>(0);
}
