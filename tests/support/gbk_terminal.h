// The pseudo-terminal harness with a true GBK terminal: the program runs
// under a GBK locale behind luit, which shows the test UTF-8 and takes UTF-8
// keys, so screens and keys are written as for a UTF-8 terminal while the
// program itself reads and writes GBK.
#pragma once
#include "terminal_session.h"

// Starts `program` under `locale` (zh_CN.GBK, zh_CN.GB18030) on a terminal
// in that locale's charset. The terminal's modes seen through `s` are
// luit's, not the program's: wait for what the screen shows instead.
bool start_on_gbk_terminal(terminal_session &s, const char *program, const char *locale = "zh_CN.GBK");
// Whether `locale` is installed; tests/make-locales makes the Chinese ones.
bool locale_installed(const char *locale);
