// A key press at the console as the bytes a terminal sends for it, so that
// one key decoding (console/input/keys.h) serves both platforms: a character
// as its GBK bytes (Enter as carriage return, Esc as 27), a cursor, editing
// or function key as its escape sequence, Alt and a character as Esc and
// the character. The bytes are those of one press: a held key's repeat
// count is the reader's to count.
#pragma once
#include <string>

#include <windows.h>

// Appends the bytes of `k` to `bytes`. False, with nothing appended, for an
// event that is no key press: a release, a modifier or lock key alone, the
// high half of a character beyond UTF-16's first plane, a digit of an
// Alt-and-keypad code, a key that sends nothing at a terminal.
bool key_event_bytes(const KEY_EVENT_RECORD &k, std::string &bytes);
