// An answer at a terminal that cannot move the cursor: the terminal edits
// the line itself and hands it over whole. Pure: the bytes come from the
// keyboard.
#pragma once
#include <cstddef>
#include <string>

#include "encoding/typed_chars.h"

// Takes the bytes of [p, p + n) up to and through the first line end (CR
// or LF), appending those before it to `answer`: how many it took. `end`:
// that line end, or 0 when none has come yet (then all were taken).
size_t take_plain_line(const char *p, size_t n, std::string &answer, char &end);

// Each character of `answer` (made as `cs` makes them) that GBK does not
// hold, by `holds`, made "?", as the line editor makes it when typed.
void mark_unheld(typed_charset cs, bool (*holds)(const char *, size_t), std::string &answer);
